/*
 * Turns another player's fight record into a fighter. The constructor copies the record and its
 * optional parts, with empty ones for those absent; OnBirth recalculates these parts, and
 * BuildBeforeAttribute draws attributes, skills and buffs from them. Buffs from all sources are
 * gathered in mBuffListExture before any is handed to the buff manager. The template is
 * instantiated here for the three record kinds in use.
 */
#include "battle/others/DungeonOtherActors.h"

#include "foundation/util/StringEx.h"
#include "player/records/EquipItem.h"
#include "player/records/UserAttrSuitCalcCache.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"

namespace QZ::Game {
namespace {

// Id 0 means no buff, so callers can pass table values unchecked.
void AddBuff(std::vector<BuffAddDB>& list, int buffid, int level) {
    if (buffid != 0) list.push_back(BuffAddDB::Get(buffid, level));
}

void AddBuff(std::vector<BuffAddDB>& list, std::string_view key) {
    if (!key.empty()) AddBuff(list, QZBase::StringEx::ToInt(key), 1);
}

}  // namespace

template <class User>
DungeonOtherPlayerActor<User>::DungeonOtherPlayerActor(const User& user, std::string actorkey)
    : DungeonActor(std::move(actorkey)), mLUser(user) {
    Level = user.Level;
    mNick = user.Nick;
    ClassType = user.Work;
    AttrGrowthKind = user.GrowthID;
    AttrTransKind = user.TransID;
    EquipList = user.EquipList.value_or(UserEquipEquipList());
    for (const auto& piece : EquipList.WornPieces()) {
        // Empty slots are skipped; BuildBeforeAttribute later counts suits from these ids.
        if (piece) mEquipIDList.push_back(piece->EquipID);
    }
    UserHelper = user.HelperList.value_or(UserHelperEquipList());
    UserHelper.CalcAttr();
    CurTempleSkills = user.TempleSkill;
    StarSoulList = user.StarSoulList.value_or(UserStarSoulEquipList());
    PotencyData = user.PotencyData.value_or(UserPotencyData());
    DynamicSuits = user.DynamicSuits.value_or(UserDynamicSuit());
    // While this is false the fighter is not ready, and IsDieOrQuit does not take its hit points
    // below 1 for a death.
    IsInitOver = false;
    AIMgr.AddAI("二级AI");
    AIMgr.AddAI("三级AI");
}

template <class User>
bool DungeonOtherPlayerActor<User>::OnBirth() {
    UserHelper.CalcAttr();
    EquipList.CalcAttr();
    StarSoulList.CalcBuffList();
    PotencyData.CalcAttr();
    DungeonActor::OnBirth();
    // Set after the shared birth step, so that step cannot overwrite it.
    mBirthTime = 600;
    return true;
}

template <class User>
void DungeonOtherPlayerActor<User>::BuildBeforeAttribute() {
    // A fresh copy each time matters: the loop below zeroes slots 1 to 5, and a second run without
    // it would move zeros into BaseAttrEx.
    BaseAttr.CloneFrom(mLUser.MainAttr);
    mBuffListExture.clear();
    std::vector<BuffAddDB>& buffs = mBuffListExture;
    for (const int id : SkillInfoStaticInfo::GetBeSkillList(ClassType, Level))
        AddBuff(buffs, SkillInfoStaticInfo::Get(id).BeSkillBuff);
    // Holds back recalculation while skills and buffs go in; it is switched off at the end and
    // followed by a single ReCalcBuffAttr.
    BuffMgr->StopAutoCalcAttr = true;
    for (int slot = 1; slot <= 5; ++slot) {
        // Moves the value rather than copying it: 120 in slot 3 ends as 120 in BaseAttrEx and 0 in
        // BaseAttr, so it is not held in both.
        BaseAttrEx.Set(slot, BaseAttr[slot]);
        BaseAttr.Set(slot, 0);
    }

    UserAttrSuitCalcCache cache;
    cache.InitCount(&UserHelper, &EquipList);
    SuitCalc.Clear();
    const SuitSubCount sub = UserEquipEquipList::CalcSuitSubCountOfEquipList(mEquipIDList);
    // The counts must be in the cache before BuildData reads it.
    cache.SetEquipSuitSubCount(sub.Equip);
    cache.SetHelperSuitSubCount(sub.Helper);
    SuitCalc.BuildData(cache, &DynamicSuits);
    for (const HelperAndSkill& entry : UserHelper.AllSkillList) {
        // Helper skills are marked automatic and remember their helper; AddSkill may give nothing,
        // and that entry is then passed over.
        if (ActorSkillInfo* skill = AddSkill(entry.SkillID)) {
            skill->AutoSkill = true;
            skill->HelperID = entry.HelperID;
        }
    }
    for (const int id : mLUser.UseSkill) AddSkill(id);
    AddPlayerNormalAttack(ClassType);

    // Helper buffs keep their own level, while those from equipment, suits, star souls and potency
    // go in at level 1.
    for (const BuffAddDB& buff : UserHelper.AllBuffList) AddBuff(buffs, buff.BuffID, buff.Level);
    for (const BuffAddDB& buff : EquipList.AllBuffList) AddBuff(buffs, buff.BuffID, 1);
    for (const std::string& key : SuitCalc.BuffList()) AddBuff(buffs, key);
    for (const BuffAddDB& buff : StarSoulList.AllBuffList) AddBuff(buffs, buff.BuffID, 1);
    for (const std::string& key : PotencyData.BuffSysList()) AddBuff(buffs, key);
    for (const BuffAddDB& buff : buffs) BuffMgr->AddBuff(buff);
    BuffMgr->StopAutoCalcAttr = false;
    BuffMgr->ReCalcBuffAttr();
}

// Both refusals come before the current skill is broken off, so a failed request changes nothing.
// A cooldown of even 1 millisecond refuses, and asking for the skill already in use succeeds
// without restarting it.
template <class User>
bool DungeonOtherPlayerActor<User>::OnSetNextUseHelperSkill(int skillid) {
    if (mCurSkill && mCurSkill->SkillID == skillid) return true;
    ActorSkillInfo* skill = FindSkill(skillid);
    if (!skill || skill->CDmsec >= 1) return false;
    if (mCurSkill) mCurSkill->BreakSkill();
    mPubCD = 0;
    SetCurSkill(skill);
    return true;
}

// The member bodies are visible only here, so a further record kind needs its own line or its
// users fail to link.
template class DungeonOtherPlayerActor<DungeonCountryUser>;
template class DungeonOtherPlayerActor<DungeonEventPVPUser>;
template class DungeonOtherPlayerActor<DungeonLadderUser>;

DungeonCountryActor::DungeonCountryActor(const DungeonCountryUser& user, std::string actorkey)
    : DungeonOtherPlayerActor(user, std::move(actorkey)), ConstellationSkey(user.ConstellationSkey) {}

// The pets are kept as plain data; GameDungeonDuel::BuildOthers passes them to PlacePet once this
// fighter is placed, and an absent one yields no fighter.
DungeonLadderActor::DungeonLadderActor(const DungeonLadderUser& user, std::string actorkey)
    : DungeonOtherPlayerActor(user, std::move(actorkey)), Pet1(user.Pet1), Pet2(user.Pet2) {}

}  // namespace QZ::Game
