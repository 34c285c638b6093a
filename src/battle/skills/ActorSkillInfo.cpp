/*
 * Drives one skill of a fighter through its use: cooldown, pulses while it is held, and the choice
 * of whom it hits. ActiveSkill resets the hold timers and sets Active; AfterSkillUse then either
 * ends the skill or arms the wait for the next pulse, and SkillUpdate runs the timers down in
 * between. Target selection fills the Targets list by the row's target kind, with the selectors
 * that the row names or fixed ones from the factory. Times are in milliseconds.
 */
#include "battle/skills/ActorSkillInfo.h"

#include <fmt/format.h>

#include "battle/actors/DungeonActor.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/skills/ActorSkillScripts.h"
#include "platform/base/Strings.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

ActorSkillInfo::ActorSkillInfo(int skillid)
    : SInfo(&SkillInfoStaticInfo::Get(skillid)),
      SkillID(skillid),
      CfgSkillDuration(SInfo->SkillDuration),
      CfgSkillInterval(SInfo->SkillInterval) {
    const std::string scripts = TableDef::GetTableString(TableDef::SKILL, skillid, TABSkill::Scripts);
    if (scripts.empty()) return;
    for (const std::string& piece : platform::Split(scripts, "|")) {
        // An unknown name leaves a null entry, which SelSkillTargetByScript skips. The order of
        // the names is kept, because it is the order in which they are tried.
        mScripts.push_back(ActorSkillScriptsFactory::Ins().Get(piece));
    }
}

void ActorSkillInfo::ResetSkill(DungeonActor*) {
    CfgSkillInterval = SInfo->SkillInterval;
    // A duration of 100 is held for 100; one of 99 gives no hold time, so the first AfterSkillUse
    // ends the skill after a single pulse.
    mHoldTolTime = CfgSkillDuration >= MinSkillMilSec ? CfgSkillDuration : 0;
    mHoldInterval = 0;
}

void ActorSkillInfo::ActiveSkill(DungeonActor* me) {
    ResetSkill(me);
    State = ActorSkillState::Active;
}

// With a duration of 1000 and an interval of 300, uses at 0, 300, 600 and 900 find 1000, 700, 400
// and 100 left. The last is not more than one interval, so the state becomes Over after four
// pulses.
void ActorSkillInfo::AfterSkillUse() {
    if (State == ActorSkillState::Active) {
        if (mHoldTolTime < 1) {
            State = ActorSkillState::Over;
            return;
        }
        State = ActorSkillState::Doing;
    } else if (State == ActorSkillState::Doing) {
        if (mHoldTolTime <= CfgSkillInterval) {
            State = ActorSkillState::Over;
            return;
        }
    } else {
        return;
    }
    // Adding instead of assigning carries an overshoot over: at -20 an interval of 300 gives a
    // wait of 280, so late updates do not stretch the rhythm.
    if (mHoldInterval <= 0) mHoldInterval += CfgSkillInterval;
}

void ActorSkillInfo::AfterSkillOver() {
    State = ActorSkillState::Over;
    mHoldTolTime = 0;
    mHoldInterval = 0;
}

void ActorSkillInfo::SkillUpdate(int msec) {
    if (State == ActorSkillState::Over) {
        // The cooldown runs down only once the skill is over, so hold time does not shorten it.
        CDmsec -= msec;
    } else if (State == ActorSkillState::Doing) {
        mHoldTolTime -= msec;
        mHoldInterval -= msec;
    }
}

void ActorSkillInfo::TryAddToTargetList(const ActorPtr& actor) {
    if (!actor || FindTarget(actor.get()) >= 0) return;
    if (!actor->StateHasAll(SInfo->TargetState) || !actor->StateNoAll(SInfo->TargetNoState)) return;
    Targets.push_back(actor);
}

int ActorSkillInfo::FindTarget(const DungeonActor* actor) const {
    if (!actor) return -1;
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        if (Targets[i].get() == actor) return static_cast<int>(i);
    }
    return -1;
}

void ActorSkillInfo::AddTargetToFirst(const ActorPtr& actor) {
    if (!actor) return;
    const int at = FindTarget(actor.get());
    if (at < 0) {
        Targets.insert(Targets.begin(), actor);
    } else if (at > 0) {
        std::swap(Targets[0], Targets[at]);
    }
}

void ActorSkillInfo::AutoSelectSkillTarget(DungeonActor* me) {
    if (!me) return;
    static const ActorList none;
    GameDungeon* dungeon = me->Dungeon;
    const ActorList& enemies = dungeon ? dungeon->GetEnemyList(*me) : none;
    const ActorList& companions = dungeon ? dungeon->GetCompanionList(*me) : none;
    const ActorPtr focus = dungeon ? dungeon->GetPointedTarget(*me) : nullptr;
    const ActorSkillScriptsFactory& scripts = ActorSkillScriptsFactory::Ins();
    switch (SInfo->STarget) {
        case SKILLTarget::自身释放:
            Targets.clear();
            TryAddToTargetList(me->shared_from_this());
            break;
        case SKILLTarget::所有友方:
            Targets.clear();
            scripts.Get("全部目标")->AutoSelTarget(me, none, companions, this);
            break;
        case SKILLTarget::单个敌人:
            Targets.clear();
            if (focus) {
                Targets.push_back(focus);
            } else if (DungeonActor* one = me->AIMgr.SelectActorOne(me, this, enemies)) {
                Targets.push_back(one->shared_from_this());
            } else {
                scripts.Get("随机选择")->AutoSelTarget(me, enemies, none, this);
            }
            break;
        case SKILLTarget::所有敌人:
            Targets.clear();
            if (focus) Targets.push_back(focus);
            // The focus is already first, and TryAddToTargetList refuses it a second time.
            scripts.Get("全部目标")->AutoSelTarget(me, enemies, none, this);
            break;
        case SKILLTarget::脚本选怪: {
            Targets.clear();
            if (focus) Targets.push_back(focus);
            SelSkillTargetByScript(me);
            // The focus heads only what the scripts aim at enemies: when they picked allies alone, it leaves.
            const bool picked = Targets.size() > (focus ? 1u : 0u);
            // The test of picked guards the empty case: all_of over no elements is true, and the
            // focus would be dropped although the scripts chose nobody.
            const bool allies =
                picked && std::all_of(Targets.begin() + (focus ? 1 : 0), Targets.end(),
                                      [me](const ActorPtr& t) { return t->CampFlag() == me->CampFlag(); });
            if (focus && allies) Targets.erase(Targets.begin());
            break;
        }
        case SKILLTarget::被动技能:
            Targets.clear();
            break;
        default:
            break;
    }
}

void ActorSkillInfo::SelSkillTargetByScript(DungeonActor* me) {
    if (!me) return;
    static const ActorList none;
    GameDungeon* dungeon = me->Dungeon;
    const ActorList& enemies = dungeon ? dungeon->GetEnemyList(*me) : none;
    const ActorList& companions = dungeon ? dungeon->GetCompanionList(*me) : none;
    for (const ActorSkillScriptsBase* script : mScripts) {
        // A selector that fails lets the next name try, so the names work as fallbacks; the first
        // success that also asks to stop ends the search.
        if (script && script->AutoSelTarget(me, enemies, companions, this) && script->StopContinue()) return;
    }
}

std::string ActorSkillInfo::DebugStr() const {
    static constexpr const char* kNames[] = {"None", "Prepare", "Active", "Doing", "Over"};
    return fmt::format("总时间:{} 间隔:{} 剩余时间:{} 间隔:{} IsActive:{}", CfgSkillDuration, CfgSkillInterval,
                       mHoldTolTime, mHoldInterval, kNames[static_cast<int>(State)]);
}

}  // namespace QZ::Game
