// Focus fire, lane switching, slot effects and the effect-target rule of a battle.
#include "battle/BattleScene.h"
#include "battle/actors/DungeonActor.h"
#include "battle/actors/DungeonPlayer.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/skills/ActorSkillScripts.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

namespace {

constexpr int kPlayerMoveBlocked = 81;  // dead, stunned or frozen

// The result is dereferenced at once, so the name must be one for which the factory holds a
// script.
const ActorSkillScriptsBase& Selector(std::string_view name) { return *ActorSkillScriptsFactory::Ins().Get(name); }

}  // namespace

// Starts a focus only when IsCanSet allows it. The index is stored unchecked; GetPointedTarget
// compares it with the size of the enemy list when the focus is used.
bool GameDungeon::PointTargetInfo::SetTarget(int index) {
    if (!IsCanSet()) return false;
    CD = 0;
    TargetIndex = index;
    Time = MaxTime;
    NotifyState();
    return true;
}

// Runs the two phases one after the other: first the focus time, then the cooldown, both in
// seconds. Overshoot is not carried over: with 0.01 left and a dt of 0.03 the cooldown still
// starts at the full MaxCD. Listeners are told only when a phase ends, so they have to count down
// in between by themselves.
void GameDungeon::PointTargetInfo::PassTime(float dt) {
    if (Time > 0) {
        Time -= dt;
        if (Time <= 0) {
            TargetIndex = -1;
            Time = 0;
            CD = MaxCD;
            NotifyState();
        }
        // Leaving here keeps the cooldown from losing this same dt in the call that started it.
        return;
    }
    TargetIndex = -1;
    if (CD > 0) {
        CD -= dt;
        if (CD <= 0) {
            CD = 0;
            NotifyState();
        }
    }
}

void GameDungeon::PointTargetInfo::NotifyState() const {
    Battle().Notify("DungeonPointTarget", "Camp", Camp, "Index", TargetIndex, "Time", Time, "MaxTime", MaxTime, "CD",
                    CD, "MaxCD", MaxCD);
}

void GameDungeon::UpdateForPointedTarget(float dt) {
    // The tables are read on the first update and then kept for the battle. They hold
    // milliseconds, so an entry of 5000 becomes 5.0 seconds.
    if (!mTargetForA.InitTargetCDOver || !mTargetForB.InitTargetCDOver) {
        const float duration = static_cast<float>(Tables().GetParameter<int>("战斗_集火_集火时间")) / 1000.0f;
        const float cooldown = static_cast<float>(Tables().GetParameter<int>("战斗_集火_集火CD")) / 1000.0f;
        for (PointTargetInfo* info : {&mTargetForA, &mTargetForB}) {
            info->MaxTime = duration;
            info->MaxCD = cooldown;
            info->InitTargetCDOver = true;
        }
    }
    mTargetForA.PassTime(dt);
    mTargetForB.PassTime(dt);
}

// A refused order changes nothing: the running focus keeps its target and its remaining time.
void GameDungeon::SetPointTarget(char16_t camp, int index) {
    PointTargetInfo& info = camp == CampB ? mTargetForB : mTargetForA;
    if (info.SetTarget(index)) return;
    // The camp AI asks on its own schedule; only the player hears why a focus was refused.
    if (camp == CampB) return;
    if (info.IsInTarget()) {
        Battle().MessageRed("正在集火");
    } else if (info.CD > 0) {
        Battle().MessageRed("集火冷却中");
    }
}

// Writes index even when the answer is false, and after a focus has run out that value is -1. A
// caller that wants a default must set it again after the call.
bool GameDungeon::IsInPointTarget(char16_t camp, int& index) const {
    const PointTargetInfo& info = camp == CampB ? mTargetForB : mTargetForA;
    index = info.TargetIndex;
    return info.IsInTarget();
}

// The focus names a slot of the enemy camp, not a fighter. After that camp has rotated, the same
// focus falls on whoever stands in the slot now. Null means no focus, an empty slot or a fighter
// that cannot be selected at present; the focus time goes on running in these cases.
ActorPtr GameDungeon::GetPointedTarget(char16_t camp) const {
    const PointTargetInfo& info = camp == CampA ? mTargetForA : mTargetForB;
    const ActorList& enemies = camp == CampA ? mListB : mListA;
    if (!info.IsInTarget() || info.TargetIndex >= static_cast<int>(enemies.size())) return nullptr;
    const ActorPtr& actor = enemies[info.TargetIndex];
    return actor && actor->IsCanSelAsEnemy() ? actor : nullptr;
}

ActorPtr GameDungeon::GetPointedTarget(const DungeonActor& actor) const {
    return GetPointedTarget(actor.CampFlag() == CampA ? CampA : CampB);
}

// Only announces the move and starts its waiting time; CheckSwitchPosA and CheckSwitchPosB rotate
// the camp once that time is over. A new order for camp A replaces the pending direction and
// restarts the wait, while camp B ignores orders until its pending one is done.
void GameDungeon::SetSwitchDunPos(char16_t camp, ActorMoveDirection movedirection) {
    if (camp == CampA) {
        int slot = -1;
        for (int i = 0; i < CampSlotCount && slot < 0; ++i) {
            if (mListA[i] && !mListA[i]->IsDieOrQuit() && dynamic_cast<DungeonPlayer*>(mListA[i].get())) slot = i;
        }
        if (slot < 0) {
            Battle().MessageRed("玩家已战败，无法移动");
            return;
        }
        FlagSwitchPosA = movedirection;
        const float distance = CalcMoveDistance(slot, movedirection);
        // Speed is a percentage with 100 as the base, so an attribute value of 30 gives 130 and a
        // shorter wait.
        const int speed = 100 + mListA[slot]->Attr[20];
        mSwitchWaitTimeA = CalcSwitchPosWaitTime(distance, speed);
        Battle().Notify("DungeonSwitchPosition", "Camp", CampA, "Index", slot, "Time", mSwitchWaitTimeA, "MaxTime",
                        mSwitchWaitTimeA, "MoveType", static_cast<int>(movedirection));
    } else if (camp == CampB) {
        if (FlagSwitchPosB != ActorMoveDirection::NotMove) return;
        FlagSwitchPosB = movedirection;
        const float step = Tables().GetParameter<float>("战斗_移动每步距离");
        mSwitchWaitTimeB = CalcSwitchPosWaitTime(step, 100);
        // The notice for camp B carries the slot that camp A is focusing on, or 1 without a focus.
        // The second assignment is needed because IsInPointTarget overwrites index even when it
        // answers false.
        int index = 1;
        if (!IsInPointTarget(CampA, index)) index = 1;
        Battle().Notify("DungeonSwitchPosition", "Camp", CampB, "Index", index, "Time", mSwitchWaitTimeB, "MaxTime",
                        mSwitchWaitTimeB, "MoveType", static_cast<int>(movedirection));
    }
}

// A move that wraps round the end of the camp counts as two steps. In a camp of three with a step
// of 8, moving down from slot 0 to 1 gives 8, and from slot 2 back to 0 gives 16. This matches the
// directions in RotateCamp.
float GameDungeon::CalcMoveDistance(int playerindex, ActorMoveDirection direction) const {
    float step = Tables().GetParameter<float>("战斗_移动每步距离");
    if (step <= 0) step = 8;
    switch (direction) {
        case ActorMoveDirection::MoveDown:
            return playerindex + 1 < static_cast<int>(mListA.size()) ? step : 2 * step;
        case ActorMoveDirection::MoveUp:
            return playerindex < 1 ? 2 * step : step;
        default:
            return step;
    }
}

// Turns a distance and a percentage speed into seconds, replacing unusable table values with
// fallbacks. With the fallbacks, a distance of 8 at speed 100 gives 8 / 2 = 4 seconds, and at 130
// it gives 8 / 2.6, about 3.1 seconds.
float GameDungeon::CalcSwitchPosWaitTime(float movedistance, int movespeed) const {
    float realSpeed = Tables().GetParameter<float>("战斗_真实移动速度");
    if (realSpeed <= 0) realSpeed = 2;
    float minTime = Tables().GetParameter<float>("战斗_最小移动时间");
    if (minTime <= 0) minTime = 1;
    int minSpeed = Tables().GetParameter<int>("战斗_玩家最小移动速度");
    if (minSpeed < 1) minSpeed = 10;
    // Slowed fighters are lifted to the minimum speed first. Speed 5 with a minimum of 10 counts
    // as 10, giving 2 * 10 / 100 = 0.2 and 40 seconds for a distance of 8. The floor of 0.01 below
    // keeps the division from growing without bound.
    float effective = realSpeed * static_cast<float>(std::max(movespeed, minSpeed)) / 100.0f;
    if (effective < 0.01f) effective = 0.01f;
    const float wait = movedistance / effective;
    return wait < minTime ? minTime : wait;
}

// Moving down turns {a, b, c} into {c, a, b}, moving up turns it into {b, c, a}. Empty slots
// travel along like fighters. A list of another size stays as it is.
void GameDungeon::RotateCamp(ActorList& list, ActorMoveDirection direction) {
    if (list.size() != 3) return;
    if (direction == ActorMoveDirection::MoveDown) {
        // The braces copy all three pointers before the list is overwritten, so no fighter is lost
        // on the way.
        list = {list[2], list[0], list[1]};
    } else if (direction == ActorMoveDirection::MoveUp) {
        list = {list[1], list[2], list[0]};
    }
}

// The player's condition is checked when the wait ends, not when the move is ordered. A player who
// is blocked during the wait but free again at its end still moves.
void GameDungeon::CheckSwitchPosA(float dt) {
    if (FlagSwitchPosA == ActorMoveDirection::NotMove) return;
    mSwitchWaitTimeA -= dt;
    if (mSwitchWaitTimeA > 0) return;
    DungeonActor* player = nullptr;
    for (const ActorPtr& actor : mListA) {
        if (actor && !actor->IsDieOrQuit() && dynamic_cast<DungeonPlayer*>(actor.get())) player = actor.get();
    }
    // Clearing the direction is what ends the order. If it stayed set, the spent wait would bring
    // the next update here again and repeat the message.
    const auto cancel = [this] {
        FlagSwitchPosA = ActorMoveDirection::NotMove;
        mSwitchWaitTimeA = 0;
        Battle().MessageRed("移动中断!");
    };
    if (!player) return cancel();
    if (player->StateHasAny(kPlayerMoveBlocked)) {
        cancel();
        GameLog("<color=#FF0000>玩家状态不允许移动！ 取消移动</color>");
        return;
    }
    RotateCamp(mListA, FlagSwitchPosA);
    FlagSwitchPosA = ActorMoveDirection::NotMove;
    mSwitchWaitTimeA = 0;
    static const int switchKey = QZBase::StringEx::ToInt("OnSwitchPosition");
    for (const ActorPtr& actor : mListA) {
        if (!actor) continue;
        // Each fighter of the camp loses its buffs of group 10000, whether it is alive or not.
        // Camp B has no such step when it switches.
        actor->BuffMgr->DelBuffByGroup(10000);
        if (dynamic_cast<DungeonPlayer*>(actor.get())) actor->mADanger.Add(switchKey, -100, 4000);
    }
    // Has to come after the rotation, which has just moved the fighters to other slots, and before
    // the notice, so that listeners do not meet the old order.
    RefreshActorIndex();
    for (const auto& eff : mPosEffList) {
        // Slot effects stay with their slot while the fighters move, so a fighter comes under a
        // different effect after the switch.
        if (eff->Camp == CampA) eff->Reset();
    }
    Battle().Notify("GameInActorSwitchPos");
    ResetAListPosEffect();
}

// Unlike camp A, no fighter's state is looked at here, so a switch of camp B that has begun is not
// cancelled.
void GameDungeon::CheckSwitchPosB(float dt) {
    if (FlagSwitchPosB == ActorMoveDirection::NotMove) return;
    mSwitchWaitTimeB -= dt;
    if (mSwitchWaitTimeB > 0) return;
    RotateCamp(mListB, FlagSwitchPosB);
    FlagSwitchPosB = ActorMoveDirection::NotMove;
    mSwitchWaitTimeB = 0;
    RefreshActorIndex();
    for (const auto& eff : mPosEffList) {
        if (eff->Camp == CampB) eff->Reset();
    }
    Battle().Notify("GameInActorSwitchPos");
    ResetBListPosEffect();
}

DungeonPosEffect::DungeonPosEffect(GameDungeon& dungeon, char16_t camp, int pos, int skillid)
    : Dungeon(dungeon),
      MaxCD(SkillInfoStaticInfo::Get(skillid).CD),
      SkillID(skillid),
      Pos(pos),
      Camp(camp),
      Icon(TableDef::GetTableString(TableDef::SKILL, skillid, TABSkill::Icon)) {}

// Adding MaxCD instead of assigning it keeps the rhythm exact: with 10 left, a step of 33 and a
// MaxCD of 3000, the next wait is 2977. One call fires at most once; a longer backlog is worked
// off by the following calls. Without the first check, an effect with no cooldown would fire on
// every update.
void DungeonPosEffect::Update(int milsec) {
    if (MaxCD < 1) return;
    mCD -= milsec;
    if (mCD <= 0) {
        // The time is renewed before the effect fires, because OnHandlePosEffect passes mCD on to
        // the scene as the new wait.
        mCD += MaxCD;
        Dungeon.OnHandlePosEffect(Pos, *this);
    }
}

platform::Routine GameDungeon::InitPosEff() {
    mPosEffList.clear();
    for (const char16_t camp : {CampA, CampB}) {
        const ActorList& list = CampList(camp);
        // One fighter supplies the effects for the whole camp: the first in the order middle,
        // first, last slot that has temple skills. Skills of the others are not used. The list
        // must have three entries, though they may be null.
        for (const int slot : {1, 0, 2}) {
            const ActorPtr& actor = list[slot];
            if (actor && actor->CurTempleSkills) {
                InitPosEffectByPlayer(camp, actor, actor->CurTempleSkills);
                break;
            }
        }
    }
    co_return;
}

void GameDungeon::InitPosEffectByPlayer(char16_t camp, const ActorPtr& actor,
                                        const std::optional<std::vector<int>>& skills) {
    if (!actor || !skills) return;
    // The place in the skill list is the slot, and 0 leaves that slot without an effect: {7, 0, 9}
    // gives skill 7 to slot 0 and skill 9 to slot 2.
    for (int p = 0; p < static_cast<int>(skills->size()); ++p) {
        if ((*skills)[p] != 0) mPosEffList.push_back(std::make_unique<DungeonPosEffect>(*this, camp, p, (*skills)[p]));
    }
}

// Puts the camp's effects back to a full wait, so each next fires after a whole MaxCD. The time is
// reset even if the slot is empty; only the display needs a fighter and a scene.
void GameDungeon::ResetPosEffect(char16_t camp) {
    const ActorList& list = CampList(camp);
    for (const auto& eff : mPosEffList) {
        if (eff->Camp != camp || eff->SkillID == 0 || eff->Pos < 0 || eff->Pos >= static_cast<int>(list.size()))
            continue;
        eff->mCD = eff->MaxCD;
        if (const ActorPtr& actor = list[eff->Pos]; actor && Battle().Scene) {
            Battle().Scene->ShowPosCD(actor->DunActorKey(), eff->mCD, eff->MaxCD);
        }
    }
}

void GameDungeon::PosEffUpdate(int msec) {
    // Looping by index stays valid if an effect fired from Update leads to the list growing.
    for (std::size_t i = 0; i < mPosEffList.size(); ++i) mPosEffList[i]->Update(msec);
}

// Applies the effect to whoever holds the slot at this moment. If the slot is empty or its fighter
// is out, this round is lost, since Update has already renewed the time.
void GameDungeon::OnHandlePosEffect(int pos, DungeonPosEffect& eff) {
    const ActorList& list = CampList(eff.Camp);
    if (pos < 0 || pos >= static_cast<int>(list.size())) return;
    // Copying the pointer keeps the fighter alive until the end, whatever the effects do to the
    // camp list.
    const ActorPtr actor = list[pos];
    if (!actor || actor->IsDieOrQuit()) return;
    const std::string effect = TableDef::GetTableString(TableDef::SKILL, eff.SkillID, TABSkill::Effect);
    ActorList targets;
    // Entries are handled in order, each with its own targets. In "101:x|y", the first hands x to
    // the fighter itself through code 101; the second has no code, so y goes to the fighter as
    // well.
    for (const std::string& entry : platform::Split(effect, "|", platform::EmptyPieces::Drop)) {
        std::string effsys = entry;
        CalcPosEffectTarget(effsys, actor, entry, targets);
        for (const ActorPtr& target : targets) target->HandlePosEff(effsys);
    }
    if (Battle().Scene) Battle().Scene->ShowPosCD(actor->DunActorKey(), eff.mCD, eff.MaxCD);
}

// Splits an entry into target code and effect text. Without a code, or with one that is 0 or not a
// number, the slot's fighter is the target. A nonzero code unknown to GetTempTarget leaves targets
// empty, so the entry has no effect.
void GameDungeon::CalcPosEffectTarget(std::string& effsys, const ActorPtr& actor, std::string_view eff,
                                      ActorList& targets) {
    if (eff.empty() || !actor) return;
    // The caller reuses one list for all entries; without this, targets of the previous entry
    // would be hit again.
    targets.clear();
    const std::vector<std::string> parts = platform::Split(eff, ":");
    int code = 0;
    if (parts.size() >= 2) {
        code = platform::ParseInt(parts[0]).value_or(0);
        effsys = parts[1];
        if (code != 0) {
            GetTempTarget(actor.get(), code, targets);
            return;
        }
    }
    targets.push_back(actor);
}

// The pointer belongs to mPosEffList and is valid only until InitPosEff clears that list.
const DungeonPosEffect* GameDungeon::GetPosEff(char16_t camp, int pos) const {
    if (camp == 0 || pos < 0) return nullptr;
    for (const auto& eff : mPosEffList) {
        if (eff->Camp == camp && eff->Pos == pos) return eff.get();
    }
    return nullptr;
}

// Goes by the slot the fighter holds now, so the answer for the same key can change after a
// switch.
const DungeonPosEffect* GameDungeon::GetPosEff(std::string_view actorkey) const {
    for (const char16_t camp : {CampA, CampB}) {
        const ActorList& list = camp == CampA ? mListA : mListB;
        for (int slot = 0; slot < static_cast<int>(list.size()); ++slot) {
            if (list[slot] && list[slot]->DunActorKey() == actorkey) return GetPosEff(camp, slot);
        }
    }
    return nullptr;
}

// Appends to list without clearing it, and an unknown code adds nothing. Codes 101 to 201 choose
// from the fighter's own side, 501 to 601 from the enemies.
void GameDungeon::GetTempTarget(DungeonActor* me, int target, ActorList& list) const {
    if (!me) return;
    const ActorList& own = GetCompanionList(*me);
    const ActorList& enemies = GetEnemyList(*me);
    const ActorPtr focus = GetPointedTarget(*me);
    // A valid focus replaces the selection entirely: code 502 takes the focused enemy whatever its
    // selector would have picked.
    const auto focusOr = [&](std::string_view selector) {
        if (focus) {
            list.push_back(focus);
        } else {
            Selector(selector).SelTargetToList(enemies, list);
        }
    };
    switch (target) {
        case 101:
            list.push_back(me->shared_from_this());
            break;
        case 102:
            Selector("血量最少").SelTargetToList(own, list);
            break;
        case 103:
            Selector("血量最多").SelTargetToList(own, list);
            break;
        case 104:
            Selector("随机选择").SelTargetToList(own, list);
            break;
        case 201:
            Selector("全部目标").SelTargetToList(own, list);
            break;
        case 501:
            focusOr("顺序选择");
            break;
        case 502:
            focusOr("血量最少");
            break;
        case 503:
            focusOr("血量最多");
            break;
        case 504:
            focusOr("随机选择");
            break;
        case 601:
            // The focused enemy goes in ahead of the others, so it is handled first.
            if (focus) list.push_back(focus);
            Selector("全部目标").SelTargetToList(enemies, list);
            break;
        default:
            break;
    }
}

}  // namespace QZ::Game
