/*
 * Builds the player's fighter from role data and carries out its own battle actions. The
 * constructor takes over lists and ids, then OnBuildUserInfo gathers the buffs of passives,
 * companions, equipment, suits, star souls and potency into mBuffListExture. BuildBeforeAttribute
 * later hands those buffs, the skills and the prepared base attributes to the fighter.
 * OnSetNextUseHelperSkill lets a companion skill break off the current one.
 */
#include "battle/actors/DungeonPlayer.h"

#include "battle/BattleScene.h"
#include "foundation/log/LogManager.h"
#include "foundation/records/MemoryStreamEx.h"
#include "foundation/util/StringEx.h"
#include "player/records/EquipItem.h"
#include "player/records/UserAttrSuitCalcCache.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {

namespace {

using QZBase::StringEx::ToInt;

// Ordered by work number, with work 1 at index 0. The words are parts of parameter names, so order
// and spelling must match the tables.
constexpr std::string_view kClassWords[] = {"战士", "法师", "牧师", "刺客", "学士"};

}  // namespace

DungeonPlayer::DungeonPlayer(const DungeonRoleData* myuser, const UserMyData* umd, std::string actorkey)
    : DungeonActor(std::move(actorkey)) {
    if (myuser && umd) {
        mUID = myuser->UID;
        mNick = myuser->Nick;
        Level = umd->Level;
        ClassType = umd->Work;
        AttrGrowthKind = umd->AttrGrowthKind;
        AttrTransKind = umd->AttrTransKind;
        mWork = umd->Work;
        if (!umd->EquipList) GameLog("<color=#FF0000>未能获取自身装备列表：{}</color>", mNick);
        if (umd->HelperList) {
            // Cloned, so that CalcAttr below works on the fighter's own list and not on the
            // role's; if the clone fails, UserHelper stays as constructed.
            if (auto copy = QZBase::MemoryStreamEx::CloneNewData(*umd->HelperList)) UserHelper = std::move(*copy);
        }
        UserHelper.CalcAttr();
        if (umd->EquipList) {
            if (auto copy = QZBase::MemoryStreamEx::CloneNewData(*umd->EquipList)) EquipList = std::move(*copy);
        }
        mEquipIDList.clear();
        EquipList.CalcAttr();
        // Empty places are left out, so an index in mEquipIDList is not an equipment slot.
        for (const auto& piece : EquipList.WornPieces()) {
            if (piece) mEquipIDList.push_back(piece->EquipID);
        }
        mRideTreeID = umd->RideTreeID;
        mWindTreeID = umd->WindTreeID;
        mModelClothTreeID = umd->ModelClothTreeID;
        mModelWeaponTreeID = umd->ModelWeaponTreeID;
        // Unlike the cloned lists, the star soul, potency and suit records are shared with the
        // role data when present, so CalcBuffList and CalcAttr below work on the shared objects.
        StarSoulEquipList =
            myuser->StarSoulEquipList ? myuser->StarSoulEquipList : std::make_shared<UserStarSoulEquipList>();
        PotencyData = myuser->PotencyData ? myuser->PotencyData : std::make_shared<UserPotencyData>();
        DynamicSuits = myuser->DynamicSuits ? myuser->DynamicSuits : std::make_shared<UserDynamicSuit>();
        StarSoulEquipList->CalcBuffList();
        PotencyData->CalcAttr();
        mCurUseSkillList = umd->UseSkillList;
        CurTempleSkills = umd->TempleSkillList;
        mBaseActorAttr = umd->CreateAAttr();
        // Comes last because it reads the work, level, lists and records filled in above.
        OnBuildUserInfo();
    } else {
        GameLogError("用户数据丢失!!!");
    }
    AIMgr.AddAI("二级AI");
    AIMgr.AddAI("三级AI");
}

void DungeonPlayer::OnBuildUserInfo() {
    mBuffListExture.clear();
    std::vector<BuffAddDB> c;
    CombineBuffListBeSkill(c, SkillInfoStaticInfo::GetBeSkillList(mWork, Level));
    UserAttrSuitCalcCache cache;
    cache.InitCount(&UserHelper, &EquipList);
    SuitCalc.Clear();
    const SuitSubCount sub = EquipList.GetSuitSubCount();
    cache.SetEquipSuitSubCount(sub.Equip);
    cache.SetHelperSuitSubCount(sub.Helper);
    // Needs the sub counts set first, and has to run before CombineBuffListSuit reads SuitCalc.
    SuitCalc.BuildData(cache, DynamicSuits.get());
    CombineBuffListHelper(c, &UserHelper);
    CombineBuffListEquip(c, &EquipList);
    CombineBuffListSuit(c, &SuitCalc);
    CombineBuffListConstellation(c, StarSoulEquipList.get());
    CombineBuffListPotencyData(c, PotencyData.get());
    mBuffListExture.insert(mBuffListExture.end(), c.begin(), c.end());
}

bool DungeonPlayer::OnBirth() {
    DungeonActor::OnBirth();
    mBirthTime = 600;
    return true;
}

void DungeonPlayer::BuildBeforeAttribute() {
    // A copy, so mBaseActorAttr keeps its slots 1 to 5 and a second build starts from the same
    // values.
    BaseAttr.CloneFrom(mBaseActorAttr);
    BuffMgr->StopAutoCalcAttr = true;
    for (int slot = 1; slot <= 5; ++slot) {
        BaseAttrEx.Set(slot, BaseAttr[slot]);
        BaseAttr.Set(slot, 0);
    }
    // With no callback set, companion skills release automatically.
    const bool autoRelease = Battle().IsAutoReleaseSkill ? Battle().IsAutoReleaseSkill() : true;
    for (const HelperAndSkill& entry : UserHelper.AllSkillList) {
        if (ActorSkillInfo* skill = AddSkill(entry.SkillID)) {
            skill->HelperID = entry.HelperID;
            skill->AutoSkill = autoRelease;
        }
    }
    for (const int id : mCurUseSkillList) AddSkill(id);
    AddPlayerNormalAttack(mWork);
    for (const BuffAddDB& buff : mBuffListExture) BuffMgr->AddBuff(buff);
    BuffMgr->StopAutoCalcAttr = false;
    BuffMgr->ReCalcBuffAttr();
}

void DungeonPlayer::MakeMarkAsDie(const ActorPtr& killer) {
    DungeonActor::MakeMarkAsDie(killer);
    Battle().Notify("GameInPlayerDie");
}

bool DungeonPlayer::OnSetNextUseHelperSkill(int skillid, int& err) {
    err = 0;
    // Already the current skill: accepted without looking at cooldown or mana.
    if (mCurSkill && mCurSkill->SkillID == skillid) return true;
    ActorSkillInfo* skill = FindSkill(skillid);
    if (!skill || skill->CDmsec >= 1) {
        err = 1;
        return false;
    }
    if (!CheckHelperSkillCondition(skill)) {
        err = 2;
        return false;
    }
    // Reached after all checks have passed, so a refused request leaves the running skill alone.
    if (mCurSkill) mCurSkill->BreakSkill();
    SetCurSkill(skill);
    mPubCD = 0;
    return true;
}

bool DungeonPlayer::CheckHelperSkillCondition(const ActorSkillInfo* skill) const {
    if (!skill) return false;
    const SKILLTarget target = skill->SInfo->STarget;
    // Mana equal to the cost is enough (30 for a cost of 30), and nothing is deducted here.
    return target != SKILLTarget::被动技能 && target != SKILLTarget::三路塔技能 && mCurMP >= skill->SInfo->SkillCost;
}

void DungeonPlayer::BuildGuideDungeonEquip() {
    // Guards the index below; work 2 reads "引导关卡_法师_装备" and the matching wing and ride keys.
    if (mWork < 1 || mWork > 5) return;
    const std::string word(kClassWords[mWork - 1]);
    const auto equips = Tables().GetParameter<std::vector<std::string>>("引导关卡_" + word + "_装备");
    // Entry 0 is the cloth and entry 1 the weapon. A shorter list is ignored whole, while an empty
    // entry keeps the model already set.
    if (equips && equips->size() >= 2) {
        if (!(*equips)[0].empty()) mModelClothTreeID = ToInt((*equips)[0]);
        if (!(*equips)[1].empty()) mModelWeaponTreeID = ToInt((*equips)[1]);
    }
    const auto wing = Tables().GetParameter<std::string>("引导关卡_" + word + "_翅膀");
    if (wing && !wing->empty()) mWindTreeID = ToInt(*wing);
    const auto ride = Tables().GetParameter<std::string>("引导关卡_" + word + "_坐骑");
    if (ride && !ride->empty()) mRideTreeID = ToInt(*ride);
}

}  // namespace QZ::Game
