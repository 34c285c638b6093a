// One skill of one fighter: its row, cooldown, hold timing, state and current targets.
#pragma once

#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"

namespace QZ::Game {

class ActorSkillScriptsBase;

class ActorSkillInfo {
public:
    // Below this hold time a skill fires one pulse.
    static constexpr int MinSkillMilSec = 100;

    explicit ActorSkillInfo(int skillid);

    void Prepare() { State = ActorSkillState::Prepare; }
    void ActiveSkill(DungeonActor* me);
    void ResetSkill(DungeonActor* me);
    void AfterSkillUse();
    void AfterSkillOver();
    void SkillUpdate(int msec);
    void GetCD(int& cd, int& pubcd) const {
        cd = SInfo->CD;
        pubcd = SInfo->PubCD;
    }

    void AutoSelectSkillTarget(DungeonActor* me);
    void SelSkillTargetByScript(DungeonActor* me);
    void TryAddToTargetList(const ActorPtr& actor);
    int FindTarget(const DungeonActor* actor) const;
    void AddTargetToFirst(const ActorPtr& actor);
    void BreakSkill() {}

    // Compares by the order of the enumerators, so that order must be kept.
    bool IsActive() const { return State > ActorSkillState::Prepare; }
    bool IsSkillOver() const { return State == ActorSkillState::Over; }
    // Positive between two pulses of a held skill; at zero or below the next pulse is due.
    bool IsHoldWait() const { return mHoldInterval > 0; }
    // A late update can take the cooldown below zero, hence the test for less than 1.
    bool CanUse() const { return SkillID != 0 && CDmsec < 1; }
    int HoldTimeLeft() const { return mHoldTolTime; }
    std::string DebugStr() const;

    // Stays ahead of the two Cfg fields: members are initialised in declaration order, and the
    // constructor reads those from it.
    const SkillInfoStaticInfo* SInfo;
    int SkillID;
    int CDmsec = 0;
    bool AutoSkill = true;
    int HelperID = 0;
    int CfgSkillDuration;
    int CfgSkillInterval;
    ActorSkillState State = ActorSkillState::None;
    ActorList Targets;

private:
    int mHoldTolTime = 0;
    int mHoldInterval = 0;
    // Borrowed from the factory, whose instances live until the program ends; entries can be null.
    std::vector<const ActorSkillScriptsBase*> mScripts;
};

}  // namespace QZ::Game
