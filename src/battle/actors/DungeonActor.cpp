/*
 * Carries a fighter from birth through its skills to its death. While it lives, BaseUpdate runs
 * the timers down, UpdateForSkill keeps the held skill or picks a new one, and UseSkill pays for a
 * skill and runs its effects. SetCurSkill swaps the held skill, and through it the old skill gets
 * its cooldown. Death goes through MakeMarkAsDie, which acts once and tells the dungeon.
 */
#include "battle/actors/DungeonActor.h"

#include <fmt/format.h>

#include "battle/BattleScene.h"
#include "battle/dungeon/GameDungeon.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "player/records/UserPowerCalc.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

using QZBase::StringEx::ToInt;

DungeonActor::DungeonActor(std::string actorkey)
    : mCampFlag(actorkey.empty() ? u'\0' : static_cast<char16_t>(actorkey[0])), mDunActorKey(std::move(actorkey)) {
    mADanger.Add(1, 100, 100000000);
    SkillHandler = std::make_unique<ActorSkillScriptHandler>(*this);
    BuffMgr = std::make_unique<ActorBuffManager>(*this);
    AIMgr.AddAI("默认AI");
    // Reads the member, because the parameter has been moved from by now.
    mADanger.Nick = mDunActorKey;
    const float rate = Tables().GetParameter<float>("PVP伤害衰减系数");
    // A table value of zero or less becomes 1, so the rate kept here stays above zero.
    mPVPDamageRate = rate <= 0 ? 1.0f : rate;
}

DungeonActor::~DungeonActor() = default;

void DungeonActor::ReleaseBattleLinks() {
    // A delayed hit that lands after the battle is gone finds no battle.
    Dungeon = nullptr;
    // Cleared directly and not through SetCurSkill, so the end of the battle sets no cooldown and
    // sends no notice.
    mCurSkill = nullptr;
    for (const auto& skill : mAllSkills) skill->Targets.clear();
}

// A fraction from 0 to 1: 150 of 200 gives 0.75. Taking the smaller of the two keeps it at 1 when
// the maximum has dropped below the current hit points.
float DungeonActor::HPPercent() const {
    const int m = MaxHP() < 2 ? 1 : MaxHP();
    const int least = std::min(m, mCurHP);
    return least <= 0 ? 0.0f : static_cast<float>(least) / static_cast<float>(m);
}

const std::vector<int>& DungeonActor::EquipIDList() const {
    static const std::vector<int> none;
    return none;
}

std::string DungeonActor::GetDebugInfo() const { return fmt::format("UID:{}:Nick:{}", UID(), Nick()); }

// The order matters. The attributes come first because ResetHPMP fills up to the maxima they give,
// and IsInitOver follows because from then on hit points below 1 count as death. The common
// cooldown is set last, since ResetHPMP zeroes it.
bool DungeonActor::OnBirth() {
    BuildBeforeAttribute();
    BuildBaseAttribute();
    ResetHPMP();
    IsInitOver = true;
    // The random part lets fighters born together become ready at different moments.
    mBirthTime = 100 + QZBase::QZRandom::NextInt(400);
    mPubCD = 500;
    ToStatCurAttr();
    return true;
}

void DungeonActor::ResetHPMP() {
    mCurHP = MaxHP();
    mCurMP = MaxMP();
    mPubCD = 0;
}

void DungeonActor::ToStatCurAttr() const {
    if (!Dungeon || Dungeon->RFIFlag() == 0 || !Battle().ToStat) return;
    Battle().ToStat("RFI", {{"FK", Dungeon->RFIFlag()}, {"Nick", Nick()}, {"Kind", 1}, {"A", Attr.ToBytesArr()}});
}

// Does nothing until SetAsPrepareOK has been called, so no timer runs before then.
void DungeonActor::BaseUpdate(int msec) {
    if (!IsPrepareOK()) return;
    BuffMgr->Update(msec);
    mStiffness -= msec;
    mPubCD -= msec;
    mBirthTime -= msec;
    // Refilled on each update, so DieUpdate counts down from the full time once these updates
    // stop.
    mDieToDisappear = DieToDisappearTime;
    mADanger.Update(msec);
    UpdateSkillCD(msec);
    mAddMPCount -= msec;
    // The counter restarts at 1000 and drops any overshoot: with steps of 300 ms the 2 points come
    // on every fourth step, after 1200 ms.
    if (mAddMPCount <= 0) {
        if (mCurMP < Attr[7]) SetMP(mCurMP + 2);
        mAddMPCount = 1000;
    }
    BaseUpdateEx(msec);
}

void DungeonActor::UpdateSkillCD(int msec) {
    for (const auto& skill : mAllSkills) skill->SkillUpdate(msec);
}

// Answers null while a birth, stiffness or common cooldown timer is still running, or when no
// skill fits.
ActorSkillInfo* DungeonActor::UpdateForSkill() {
    if (mBirthTime > 0 || mStiffness > 0 || mPubCD > 0) return nullptr;
    if (mCurSkill) {
        // A skill that is waiting in its hold gives null but stays current, so no other skill can
        // start in the meantime.
        if (!mCurSkill->IsSkillOver() && mCurSkill->CanUse()) return mCurSkill->IsHoldWait() ? nullptr : mCurSkill;
        SetCurSkill(nullptr);
    }
    SetCurSkill(SearchSelectUseSkill());
    return mCurSkill;
}

// The first skill that fits wins, so the order of AddSkill calls sets the priority. Targets are
// sought last, because that step changes the skill, and the winner is returned with its targets
// filled in.
ActorSkillInfo* DungeonActor::SearchSelectUseSkill() {
    for (const auto& skill : mAllSkills) {
        if (!skill || !skill->CanUse() || !skill->AutoSkill) continue;
        if (IsLockHelperSkill && skill->HelperID != 0) continue;
        if (!CheckSkillCondition(skill.get())) continue;
        if (CheckAndSelectSkillTarget(skill.get())) return skill.get();
    }
    return nullptr;
}

bool DungeonActor::CheckSkillCondition(const ActorSkillInfo* skill) const {
    if (!skill) return false;
    const SKILLTarget target = skill->SInfo->STarget;
    if (target == SKILLTarget::被动技能 || target == SKILLTarget::三路塔技能) return false;
    if (mCurMP < skill->SInfo->SkillCost) return false;
    // A NeedState or NoState of 0 asks for nothing and passes. Otherwise each NeedState bit must
    // be set and each NoState bit clear.
    return StateHasAll(skill->SInfo->NeedState) && StateNoAll(skill->SInfo->NoState);
}

bool DungeonActor::CheckAndSelectSkillTarget(ActorSkillInfo* skill) {
    skill->AutoSelectSkillTarget(this);
    return !skill->Targets.empty();
}

// Passive skills and those aimed at all enemies may start with an empty target list; others need
// at least one target.
bool DungeonActor::CheckSkillCanActive(const ActorSkillInfo* skill) const {
    if (!skill || !skill->Targets.empty()) return true;
    const SKILLTarget target = skill->SInfo->STarget;
    return target == SKILLTarget::被动技能 || target == SKILLTarget::所有敌人;
}

void DungeonActor::SetCurSkill(ActorSkillInfo* skill) {
    // Setting the skill already held must do nothing, or it would be ended and prepared again.
    if (skill == mCurSkill) return;
    // The member is cleared before the old skill is wound up, so code called from there sees no
    // held skill and cannot end it twice.
    if (ActorSkillInfo* old = std::exchange(mCurSkill, nullptr)) {
        old->AfterSkillOver();
        OnHandleSkillOver(*old);
    }
    mCurSkill = skill;
    if (skill) skill->Prepare();
}

void DungeonActor::OnHandleSkillOver(ActorSkillInfo& skill) {
    int cd = 0;
    int pubcd = 0;
    skill.GetCD(cd, pubcd);
    CalcCDByAttackSpeed(cd, pubcd);
    // The floor applies after the attack speed: a common cooldown of 500 becomes 800. The skill's
    // own cooldown has no floor here.
    mPubCD = std::max(pubcd, LeastPubCD);
    skill.CDmsec = cd;
    Battle().Notify("GameInOnSetSkillCD", "SkillID", skill.SkillID, "CD", skill.CDmsec, "ActKey", mDunActorKey);
}

bool DungeonActor::UseSkill(ActorSkillInfo* skill) {
    if (!skill) return false;
    mSkillCheckData.UID = UID();
    const std::string& skey = skill->SInfo->SKey;
    const int uses = mSkillCheckData.UseSkillDataDic.Get<int>(skey);
    // Counts a use only in the Prepare state, so later pulses of the same cast write the same
    // number back.
    mSkillCheckData.UseSkillDataDic.Set(skey, skill->State == ActorSkillState::Prepare ? uses + 1 : uses);

    // Read before ActiveSkill runs, so both tests below judge the state the skill came in with.
    const bool wasActive = skill->IsActive();
    skill->AutoSelectSkillTarget(this);
    // A skill that lost every target on its first pulse still costs its mana and runs its effects, but it is no
    // longer held, so it must end here: a dropped skill left holding would never cool down again.
    bool dropped = false;
    if (!wasActive && !CheckSkillCanActive(skill) && skill->HelperID == 0) {
        GameLog("{} drops {} without a target ({})", GetDebugInfo(), skey, skill->DebugStr());
        if (mCurSkill == skill) {
            OverCurSkill();
            dropped = true;
        }
    }
    if (!wasActive) {
        // Paid on the first pulse only. SetMP stops at 0, so a cost of 30 with 20 mana left gives
        // 0.
        SetMP(mCurMP - skill->SInfo->SkillCost);
        skill->ActiveSkill(this);
    }
    const std::string effects = TableDef::GetTableString(TableDef::SKILL, skill->SkillID, TABSkill::Effect);
    if (!effects.empty()) {
        for (const std::string& piece : platform::Split(effects, "|")) HandleSkillEffect(skill, piece);
    }
    const std::string scripts = TableDef::GetTableString(TableDef::SKILL, skill->SkillID, TABSkill::Scripts);
    if (!scripts.empty()) SkillHandler->HandleSkillScripts(scripts, *skill);
    if (skill->State == ActorSkillState::Active && HasHelperSkillFullScreenEffect() && Battle().ShowUseSkillView) {
        Battle().ShowUseSkillView(mDunActorKey, skill->SkillID);
    }
    // OverCurSkill ended the skill before ActiveSkill started it, so it has to be ended once more.
    if (dropped) skill->AfterSkillOver();
    return true;
}

ActorSkillInfo* DungeonActor::FindSkill(int skillid) const {
    for (const auto& skill : mAllSkills) {
        if (skill->SkillID == skillid) return skill.get();
    }
    return nullptr;
}

// Gives null for id 0, for passive skills, which turn into buffs, and for 三路塔技能. An id already
// held returns the existing skill, so nothing is listed twice.
ActorSkillInfo* DungeonActor::AddSkill(int skillid) {
    if (skillid == 0) return nullptr;
    const SkillInfoStaticInfo& info = SkillInfoStaticInfo::Get(skillid);
    if (info.STarget == SKILLTarget::被动技能) {
        AddSkillBeBuff(info.BeSkillBuff);
        return nullptr;
    }
    if (info.STarget == SKILLTarget::三路塔技能) return nullptr;
    if (ActorSkillInfo* held = FindSkill(skillid)) return held;
    return mAllSkills.emplace_back(std::make_unique<ActorSkillInfo>(skillid)).get();
}

void DungeonActor::AddSkillBeBuff(std::string_view buffsys) {
    if (buffsys.empty()) return;
    const BuffStaticInfo& buff = BuffStaticInfo::Get(ToInt(buffsys));
    if (buff.BuffType == BUFFType::非战斗属性Buff) {
        AddSkillStaticBeBuff(buff);
    } else {
        BuffMgr->AddBuff(BuffAddDB::Get(buff.BuffID, 1));
    }
}

// Keeps the highest value each attribute has reached: 120 followed by 90 stays 120.
void DungeonActor::BuildBaseAttribute() {
    for (int kind = 0; kind < ActorAttr::Length; ++kind) mMaxAttr.Set(kind, std::max(mMaxAttr[kind], Attr[kind]));
}

void DungeonActor::RefreshActorAttribute() {
    BuildBaseAttribute();
    RefreshActorDie();
}

// Reports no killer. The scene is told on each call made with hit points below 1, while the
// marking itself happens once.
void DungeonActor::RefreshActorDie() {
    if (mCurHP < 1) {
        MakeMarkAsDie(nullptr);
        if (Battle().Scene) Battle().Scene->PlayerActorDie(mDunActorKey, mCurHP);
    }
}

void DungeonActor::MakeMarkAsDie(const ActorPtr& killer) {
    if (IsMarkAsDie) return;
    // Set before the callbacks, so a nested call from them returns at once.
    IsMarkAsDie = true;
    OnThisBeKill(killer);
    if (Dungeon) Dungeon->MarkActorDie(Self(), killer);
}

// Uses the peak attributes, not the current ones.
std::string DungeonActor::MakeMaxPowerCheckString() const {
    return std::to_string(UserPowerCalc::CalcUserPower(mMaxAttr, Level));
}

// Joins the peaks in index order, such as "120:0:35" for the first three.
std::string DungeonActor::MakeMaxAttrCheckString() const {
    std::string text;
    for (int kind = 0; kind < ActorAttr::Length; ++kind) {
        if (kind > 0) text += ':';
        text += std::to_string(mMaxAttr[kind]);
    }
    return text;
}

}  // namespace QZ::Game
