// The fighters of other players, built from their fight data in place of the player's own state. They act by their
// AI alone, have no user id, and are not held to the caps of the player's own fighter.
#pragma once

#include <vector>

#include "battle/actors/DungeonActor.h"
#include "battle/others/OtherFightUsers.h"
#include "player/records/UserAttrSuitCalc.h"

namespace QZ::Game {

// What the three kinds share; `User` is the kind of record that they are built from.
template <class User>
class DungeonOtherPlayerActor : public DungeonActor {
public:
    DungeonOtherPlayerActor(const User& user, std::string actorkey);

    int UID() const override { return mUID; }
    // Unlike the player's own, it does not wait for its figure.
    bool IsPrepareOK() const override { return IsInitOver; }
    const std::string& Nick() const override { return mNick; }
    bool IsQuit() const override { return false; }
    bool IsDieOrQuit() const override { return IsInitOver && HP() < 1; }
    const std::vector<int>& EquipIDList() const override { return mEquipIDList; }
    int RideTreeID() const override { return mLUser.RideTreeID; }
    int WindTreeID() const override { return mLUser.WindTreeID; }
    int ModelClothTreeID() const override { return mLUser.ModelClothTreeID; }
    int ModelWeaponTreeID() const override { return mLUser.ModelWeaponTreeID; }
    void ToC(std::string_view, const QZBase::KeyValues&) override {}
    void ToCount(std::string_view, const QZBase::KeyValues&) override {}
    bool OnBirth() override;
    void BuildBeforeAttribute() override;
    void BuildBaseAttribute() override { BuildCappedAttribute(AttrCaps::None); }

    // Makes `skillid` the next skill. Nothing of the battle asks it of these fighters.
    bool OnSetNextUseHelperSkill(int skillid);
    void OnUserQuit() {}
    const std::vector<BuffAddDB>& BuffExtureList() const { return mBuffListExture; }

    int NetKey = 0;
    UserHelperEquipList UserHelper;
    UserAttrSuitCalc SuitCalc;
    UserStarSoulEquipList StarSoulList;
    UserPotencyData PotencyData;
    UserDynamicSuit DynamicSuits;

protected:
    int mUID = 0;
    std::string mNick;
    User mLUser;
    std::vector<int> mEquipIDList;
    std::vector<BuffAddDB> mBuffListExture;
};

// The trade run's, and the companions of the adventure battle.
class DungeonCountryActor : public DungeonOtherPlayerActor<DungeonCountryUser> {
public:
    DungeonCountryActor(const DungeonCountryUser& user, std::string actorkey);

    std::string ConstellationSkey;
};

// The team fight's, and the players among the adventure battle's waves.
class DungeonEventPVPActor : public DungeonOtherPlayerActor<DungeonEventPVPUser> {
public:
    using DungeonOtherPlayerActor::DungeonOtherPlayerActor;
};

// The empire war's and the ladder's, whose two fight pets the battle turns into fighters of their own.
class DungeonLadderActor : public DungeonOtherPlayerActor<DungeonLadderUser> {
public:
    DungeonLadderActor(const DungeonLadderUser& user, std::string actorkey);

    std::optional<FightPetItem> Pet1;
    std::optional<FightPetItem> Pet2;
};

extern template class DungeonOtherPlayerActor<DungeonCountryUser>;
extern template class DungeonOtherPlayerActor<DungeonEventPVPUser>;
extern template class DungeonOtherPlayerActor<DungeonLadderUser>;

}  // namespace QZ::Game
