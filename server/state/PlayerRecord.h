// All that the server keeps of a role beyond its name and class: what it owns, wears and has earned.
#pragma once

#include <string>
#include <vector>

#include "player/records/ActivityRecords.h"
#include "player/records/AppearanceBags.h"
#include "player/records/AstrologicalData.h"
#include "player/records/GameTaskStatus.h"
#include "player/records/HelperItem.h"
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
#include "server/state/AdventureRecord.h"

namespace QZ::Server {

struct PlayerRecord {
    int Level = 1;
    int Exp = 0;
    int Gold = 0;
    int Diamond = 0;
    int Physical = 0;  // stamina
    // Since when stamina has been recovering by itself; now, while it is at its natural limit.
    std::string StaminaSince;
    int TripPoints = 0;
    std::string HeadIcon;
    std::string HeadFrame;
    Game::UserAddPoint AddPoint;

    std::vector<int> Skills;  // in slot order
    std::vector<int> TempleSkills;
    std::vector<int> OpenTempleSkills;

    Game::UserItemBag ItemBag;
    Game::UserEquipBag EquipBag;
    Game::UserEquipEquipList EquipList;
    Game::UserHelperBag HelperBag;
    Game::UserHelperEquipList HelperEquip;
    Game::UserHelperPetEquipList PetHelper;
    Game::UserPetBag PetBag;
    Game::UserDynamicSuit DynamicSuits;
    Game::UserRideBag RideBag;  // the mounts won
    Game::UserWindBag WindBag;
    Game::UserModelClothBag ModelClothBag;
    Game::UserModelWeaponBag ModelWeaponBag;
    Game::UserStarSoulBag StarSoulBag;
    std::vector<int> HelperCollections;  // the collection awards claimed
    // The collection book: its points, the awards claimed and every entry ever held.
    Game::UserTreasureData Treasure;
    std::string Constellation;
    // The four worn star souls, with the keys of the sets that they make active; the astrology's balls and free draws;
    // a constellation drawn that waits to be taken or dropped.
    Game::UserStarSoulEquipList StarSoulEquip;
    Game::AstrologicalData Astrology;
    std::string DrawnConstellation;
    Game::UserPotencyData Potency;  // the pages, with the levels of their charts and their awakening

    // When the idle reward last began to gather.
    std::string IdleSince;
    Game::OfflineTreasureData OfflineTreasure;
    Game::SrcStateDB Referral;
    std::string BoundReferral;  // the code of another role that this one has entered
    // The duplicates drawn that wait for the player's choice, by their replacement key.
    QZBase::MemoryStreamIntDic PendingReplacements;
    int LastReplaceKey = 0;  // the key that the latest duplicate was given
    // The recruitment draws: the day of the last one (yyyymmdd) and how many were made that day, and the history of
    // `HelperCardRecordData`s, the latest first.
    int DrawDay = 0;
    int DrawsThatDay = 0;
    QZBase::MemoryStreamIntDic DrawHistory;
    // The story: the task under way (none before the role's first entry) and those closed, in order.
    Game::GameTaskStatus CurTask;
    std::vector<int> ClosedTasks;
    AdventureRecord Adventure;
    // What the role has recharged, and its month cards.
    Game::UserRechargeGift Recharge;
    Game::UserALLMonthCard MonthCards;
    // The first recharge's line of three daily gifts, from the first recharge booked.
    Game::FirstRechargeData FirstRecharge;
    // How much of each goods of the shops it has bought today, this week, this month and ever.
    Game::UserShopLimitData ShopLimits;
    Game::UserSevenDays SevenDay;  // the sign-in week, from the role's first entry
    // The activities' rewards claimed: the growth road's tasks (by their row's key) and stages (from 1), the level
    // sprint's levels, the power breakthrough's thresholds on each line and those whose second line is bought.
    std::vector<int> GrowthTasksClaimed;
    std::vector<int> GrowthStagesClaimed;
    std::vector<int> LevelSprintClaimed;
    std::vector<int> PowerClaimed1;
    std::vector<int> PowerClaimed2;
    std::vector<int> PowerUnlocked;
    // What the role has done towards the growth road's counted tasks, by task kind, and the adventure events won by
    // their kind after 100.
    std::vector<int> GrowthCounts;
    // The dimension trips: the trip record, the rescues of the day and when the trip points were last given.
    Game::UserCountryTripsData Trips;
    Game::SaveTripTimeLimit TripLimit;
    std::string TripPointsGiven;
    // When the current stop's events were drawn: those not entered lapse at the turn of the server day.
    std::string TripEventsDrawn;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Level);
        tag(2, Exp);
        tag(3, Gold);
        tag(4, Diamond);
        tag(5, Physical);
        tag(6, TripPoints);
        tag(7, HeadIcon);
        tag(8, HeadFrame);
        tag(9, AddPoint);
        tag(10, StaminaSince);
        tag(11, Skills);
        tag(12, TempleSkills);
        tag(13, OpenTempleSkills);
        tag(21, ItemBag);
        tag(22, EquipBag);
        tag(23, EquipList);
        tag(24, HelperBag);
        tag(25, HelperEquip);
        tag(26, PetHelper);
        tag(27, PetBag);
        tag(28, DynamicSuits);
        tag(29, HelperCollections);
        tag(30, Constellation);
        tag(31, RideBag);
        tag(32, StarSoulBag);
        tag(41, IdleSince);
        tag(42, OfflineTreasure);
        tag(43, Referral);
        tag(44, BoundReferral);
        tag(45, PendingReplacements);
        tag(46, CurTask);
        tag(47, ClosedTasks);
        tag(51, Adventure);
        tag(53, Recharge);
        tag(54, MonthCards);
        tag(55, Treasure);
        tag(56, LastReplaceKey);
        tag(57, DrawDay);
        tag(58, DrawsThatDay);
        tag(59, DrawHistory);
        tag(60, Potency);
        tag(61, ShopLimits);
        tag(70, WindBag);
        tag(71, ModelClothBag);
        tag(72, ModelWeaponBag);
        tag(73, StarSoulEquip);
        tag(74, Astrology);
        tag(75, DrawnConstellation);
        tag(80, SevenDay);
        tag(81, GrowthTasksClaimed);
        tag(82, GrowthStagesClaimed);
        tag(83, LevelSprintClaimed);
        tag(84, PowerClaimed1);
        tag(85, PowerClaimed2);
        tag(86, PowerUnlocked);
        tag(87, GrowthCounts);
        tag(90, FirstRecharge);
        tag(100, Trips);
        tag(101, TripLimit);
        tag(102, TripPointsGiven);
        tag(120, TripEventsDrawn);
    }
};

}  // namespace QZ::Server
