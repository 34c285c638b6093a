// The plain data of the player record, in two parts: what a log-out resets, and what the next login replaces.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/Game.h"
#include "foundation/util/DateTime.h"
#include "player/records/ActivityRecords.h"
#include "player/records/AppearanceBags.h"
#include "player/records/AstrologicalData.h"
#include "player/records/OfflineTreasureData.h"
#include "player/records/RewardRecords.h"
#include "player/records/SaveTripTimeLimit.h"
#include "player/records/SrcStateDB.h"
#include "player/records/UserAddPoint.h"
#include "player/records/UserCountryTripsData.h"
#include "player/records/UserDynamicSuit.h"
#include "player/records/UserEquipBag.h"
#include "player/records/UserEquipEquipList.h"
#include "player/records/UserHelperBag.h"
#include "player/records/UserHelperEquipList.h"
#include "player/records/UserHelperPetEquipList.h"
#include "player/records/UserItemBag.h"
#include "player/records/UserMonthCard.h"
#include "player/records/UserPetBag.h"
#include "player/records/UserPotencyData.h"
#include "player/records/UserShopLimitData.h"
#include "player/records/UserStarSoulBag.h"
#include "player/records/UserStarSoulEquipList.h"
#include "tables/declarations/Enums.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Game {

// Whether the main screen opens the three-against-three fight by itself.
enum class AutoTeamFight { Undecided, Wanted, Unwanted, Started };

// Every field here is back at its start value after a log-out, as are the login's keys.
struct LoginState {
    static constexpr char kBindSrcNotFetched[] = "NOTGET";

    // ---- Rewards, activities and features; absent until the server has sent them

    std::optional<UserALLMonthCard> UAMCard;
    std::optional<UserSevenDays> USevenDay;
    std::optional<UserRechargeGift> URecGift;
    std::optional<UserTreasureData> UserTreasure;
    std::optional<AstrologicalData> AstrologicalInfos;
    std::optional<UserCountryTripsData> UserTripsData;
    std::optional<SaveTripTimeLimit> SaveTripLimitData;
    std::optional<OfflineTreasureData> UserOfflineTreasureData;
    std::optional<UserPotencyData> PotencyData;

    // ---- Empty until a request has fetched them. `Clear` leaves the first four absent.

    std::optional<UserShopLimitData> mShopLimit{std::in_place};
    std::optional<FirstRechargeData> firstRechargeData{std::in_place};
    std::optional<ActivityGrowthRoadData> growthActivityData{std::in_place};
    std::optional<ActivityLevelUpgradeData> LevelUpgradeActivityData{std::in_place};
    std::optional<ActivityPowerData> PowerActivityData{std::in_place};
    std::optional<SrcStateDB> SrcData{std::in_place};
    std::string MyBindSrc = kBindSrcNotFetched;
    std::string ConstellationSkey;
    std::string ReplaceConSkey;

    // A number by the reservation's id: how many players have made it, and this player's state.
    using Reservations = std::map<int, int>;
    Reservations mDZCountDic;
    Reservations mUserDZStateDic;
    // Despite its name, when the reservations were last fetched.
    DateTime mLastGetLadderDataTime;

    // ---- What screens remember for one login

    AutoTeamFight EnterPVPState = AutoTeamFight::Undecided;
    bool IsFirstOpenCountryView = true;
    // The text of the last team fights' results.
    std::string FightResultInfo;
    // The award of the empire war: 0 not fetched, 1 claimable, 2 claimed or none.
    int WarComAwardGetState = 0;
    int CentCount = 0;
    int WarResult = 1;
    // When idle fighting began, as the server wrote it.
    std::string OnHookStartTime;
    // Whether astrology still asks before it spends diamonds.
    bool IsShowCostTip = true;
    // Where the recruitment screen was opened from: 0 the companion bag, 1 the shop.
    int lastOpenHelpCardViewType = 0;
};

// It outlasts a log-out, so that the closing screens still have something to show.
struct RoleState {
    // The level that brings the class's starting skills.
    static constexpr int kStartingSkillsLevel = 3;

    std::string HeadIcon;
    std::string HeadFrame;

    int GrowthKind = 0;
    int TransKind = 0;
    int Level = 1;
    // The role whose level `Level` holds, 0 for none. Like the level it outlasts the log-out that every entry from the
    // server screen makes, and a login of another role does not count it.
    int LevelRole = 0;
    // The role whose starting skills are owed, 0 for none. They are owed from the level that brings them until the
    // server has answered their save: a save lost with the link, or a level push that went with it (a record of the
    // same role that finds the level held below theirs and brings it to them or beyond), leaves them owed, and the
    // role's next end of loading gives them, after a reconnect or after a login again from the server screen.
    int StartingSkillsOwed = 0;
    std::int64_t CurExp = 0;
    std::int64_t MaxExp = 1;

    int CurGold = 0;
    int CurDiamond = 0;
    // "Physical" is stamina.
    int CurPhysical = 0;
    float PhysicalRecoveryRate = 0;
    int TripPoints = 0;
    DateTime DTLastResetTrioPoint;
    DateTime LastGetMCardTime;

    // The server computes these three.
    ActorAttr AAttr;
    int Power = 0;
    int MFValue = 0;
    std::optional<UserAddPoint> UAddPoint;

    // ---- Bags. A push replaces them whole, so an item that a screen keeps goes stale, but its position does not.

    UserItemBag ItemBag;
    UserEquipBag EquipBag;
    UserEquipEquipList EquipList;
    UserHelperBag HelperBag;
    UserHelperEquipList HelperEquip;
    UserHelperPetEquipList PetHelper;
    UserHelperPetEquipAttrCln PetHelperAttr;
    Game::UserPetBag UserPetBag;
    UserStarSoulBag StarSoulBag;
    UserStarSoulEquipList StarSoulEquipList;
    UserRideBag RideBag;
    UserWindBag WindBag;
    UserModelClothBag ModelClothBag;
    UserModelWeaponBag ModelWeaponBag;
    UserDynamicSuit DynamicSuits;
};

}  // namespace QZ::Game
