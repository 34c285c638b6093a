// The target AIs of a fighter: named, shared choosers of the one target of a single-enemy skill.
#pragma once

#include <string_view>
#include <vector>

#include "battle/BattleTypes.h"

namespace QZ::Game {

// The name under which an AI class is filed, as the monster and pet tables write it.
struct ActorAIAttribute {
    std::string_view Name;
};

class DungeonActorSkillAIBase {
public:
    virtual ~DungeonActorSkillAIBase() = default;
    // Same lane, else the nearest lane, else a random one.
    virtual DungeonActor* SelectActorOne(DungeonActor* me, const ActorList& list) const;

    // One shared instance per name; none for an empty or unknown one.
    static const DungeonActorSkillAIBase* Get(std::string_view name);
};

// "默认AI"
class ActorAIDefault : public DungeonActorSkillAIBase {
public:
    static constexpr ActorAIAttribute Attribute{"默认AI"};
};

// "二级AI": the one candidate of highest threat above 0.
class ActorAICom2 : public DungeonActorSkillAIBase {
public:
    static constexpr ActorAIAttribute Attribute{"二级AI"};

    DungeonActor* SelectActorOne(DungeonActor* me, const ActorList& list) const override;
};

// "三级AI": the one candidate below a fifth of its hit points.
class ActorAICom3 : public DungeonActorSkillAIBase {
public:
    static constexpr ActorAIAttribute Attribute{"三级AI"};

    DungeonActor* SelectActorOne(DungeonActor* me, const ActorList& list) const override;
};

class DungeonAIManager {
public:
    // The latest is asked first.
    void AddAI(std::string_view ainame);
    void Clear() { mAIList.clear(); }
    DungeonActor* SelectActorOne(DungeonActor* me, const ActorSkillInfo* si, const ActorList& list) const;
    static void FilterList(const ActorList& listfrom, ActorList& listto, int needstate, int nostate);

    const std::vector<const DungeonActorSkillAIBase*>& AIList() const { return mAIList; }

private:
    std::vector<const DungeonActorSkillAIBase*> mAIList;
};

}  // namespace QZ::Game
