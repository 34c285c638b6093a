// Target selectors: stateless, shared objects by Chinese name that pick fighters out of candidate lists.
#pragma once

#include <string_view>

#include "battle/BattleTypes.h"

namespace QZ::Game {

// The name under which a selector class is filed, as the skill table writes it.
struct ASScriptAttribute {
    std::string_view Name;
};

class ActorSkillScriptsBase {
public:
    virtual ~ActorSkillScriptsBase() = default;
    // Adds targets to `si`; answers whether it reports success.
    virtual bool AutoSelTarget(DungeonActor* me, const ActorList& enemy, const ActorList& companion,
                               ActorSkillInfo* si) const;
    // Appends chosen fighters of `srclist` that `list` lacks, with no state test.
    virtual void SelTargetToList(const ActorList& srclist, ActorList& list) const;
    virtual const ActorSkillScriptsBase* Clone() const { return this; }
    virtual bool StopContinue() const { return true; }
};

class ActorSkillScriptsFactory {
public:
    static ActorSkillScriptsFactory& Ins();
    // None, with a log line, for an unknown name.
    const ActorSkillScriptsBase* Get(std::string_view name) const;

private:
    ActorSkillScriptsFactory();
    std::vector<std::pair<std::string_view, const ActorSkillScriptsBase*>> mDic;
};

// The bound fighter's hook for the script column of a skill row.
class ActorSkillScriptHandler {
public:
    explicit ActorSkillScriptHandler(DungeonActor& owner) : Owner(owner) {}
    // The names take effect through target selection only.
    void HandleSkillScripts(std::string_view scripts, ActorSkillInfo& skill) const;

    DungeonActor& Owner;
};

namespace SkillSelectors {
// Shared helpers of the HP searches: among selectable fighters of `sellist` not in `list`, strictly lowest or highest,
// the first winning ties.
ActorPtr GetHPMinTargetList(const ActorList& sellist, const ActorList& list);
ActorPtr GetHPMaxTargetList(const ActorList& sellist, const ActorList& list);
}  // namespace SkillSelectors

}  // namespace QZ::Game
