// The role's heroine, with its companions' skills and buffs, equipment, suits, star souls and potency.
#pragma once

#include "battle/actors/DungeonActor.h"
#include "battle/dungeon/UserMyData.h"
#include "player/records/UserAttrSuitCalc.h"

namespace QZ::Game {

// Keeps battle copies of the role's companion and equipment lists beside shared star soul, potency
// and suit records. The derived data hangs on the order of calls: the constructor fills the
// sources and runs OnBuildUserInfo, and BuildBeforeAttribute then uses the result.
class DungeonPlayer : public DungeonActor {
public:
    DungeonPlayer(const DungeonRoleData* myuser, const UserMyData* umd, std::string actorkey);

    int UID() const override { return mUID; }
    const std::string& Nick() const override { return mNick; }
    bool IsPrepareOK() const override { return IsInitOver && mIsPrepareOK; }
    bool OnBirth() override;
    bool HasHelperSkillFullScreenEffect() const override { return true; }
    void MakeMarkAsDie(const ActorPtr& killer) override;
    const std::vector<int>& EquipIDList() const override { return mEquipIDList; }
    int RideTreeID() const override { return mRideTreeID; }
    int WindTreeID() const override { return mWindTreeID; }
    int ModelClothTreeID() const override { return mModelClothTreeID; }
    int ModelWeaponTreeID() const override { return mModelWeaponTreeID; }
    void BuildBeforeAttribute() override;
    void BuildBaseAttribute() override { BuildCappedAttribute(AttrCaps::Player); }

    // The interface's companion-skill button. err: 1 cooling down or unknown, 2 its conditions fail.
    bool OnSetNextUseHelperSkill(int skillid, int& err);
    // False for a null skill, for passive and 三路塔技能 targets, and when mana falls short; the
    // cooldown is left to the caller.
    bool CheckHelperSkillCondition(const ActorSkillInfo* skill) const;
    // Changes model, wing and ride ids alone; equipment attributes and mEquipIDList stay as they
    // are.
    void BuildGuideDungeonEquip();
    // Can run again after its sources change, since it clears the old buffs and suits first. It
    // fills mBuffListExture but does not touch BuffMgr, which gets the list in
    // BuildBeforeAttribute.
    void OnBuildUserInfo();
    void OnUserQuit() {}
    const std::vector<BuffAddDB>& BuffExtureList() const { return mBuffListExture; }

    int NetKey = 0;
    UserHelperEquipList UserHelper;
    UserAttrSuitCalc SuitCalc;
    std::shared_ptr<UserStarSoulEquipList> StarSoulEquipList;
    std::shared_ptr<UserPotencyData> PotencyData;
    std::shared_ptr<UserDynamicSuit> DynamicSuits;

private:
    int mUID = 0;
    std::string mNick;
    int mWork = 0;
    std::vector<int> mCurUseSkillList;
    ActorAttr mBaseActorAttr;
    std::vector<BuffAddDB> mBuffListExture;
    std::vector<int> mEquipIDList;
    int mRideTreeID = 0;
    int mWindTreeID = 0;
    int mModelClothTreeID = 0;
    int mModelWeaponTreeID = 0;
};

}  // namespace QZ::Game
