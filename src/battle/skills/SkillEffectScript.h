// Pieces of battle behaviour that a skill effect names beside its numbers and buffs, one shared instance per name.
#pragma once

#include <string_view>

namespace QZ::Game {

class DungeonActor;

// The name under which a script class is filed, as the skill-effect table writes it.
struct SkillEffScriptAttribute {
    std::string_view Name;
};

class SkillEffectScript {
public:
    virtual ~SkillEffectScript() = default;
    virtual void HandleScripts(DungeonActor* actor) const;
    const SkillEffectScript* Clone() const { return this; }

    // None for an empty or unknown name.
    static const SkillEffectScript* Get(std::string_view name);
    static void BuildCache();
};

// "驱散减益BUFF": dispels the fighter's debuffs.
class ClearDeBuff : public SkillEffectScript {
public:
    static constexpr SkillEffScriptAttribute Attribute{"驱散减益BUFF"};

    void HandleScripts(DungeonActor* actor) const override;
};

// Scripts that a fighter keeps appended to itself; none exists yet.
class IDungeonActorScripts {
public:
    virtual ~IDungeonActorScripts() = default;
};

}  // namespace QZ::Game
