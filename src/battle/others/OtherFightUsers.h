// Other players' fight data, as the player-data services send it, for the fighters that battles build from it.
//
//     DungeonLadderUser user;
//     user.InitFromMSG(reply);
//
// No key is required: what is missing reads as 0, nothing or an empty list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/records/PetItem.h"
#include "player/records/UserDynamicSuit.h"
#include "player/records/UserEquipEquipList.h"
#include "player/records/UserHelperEquipList.h"
#include "player/records/UserPotencyData.h"
#include "player/records/UserStarSoulEquipList.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Game {

// What every kind of record holds; `Pet` is the kind of its two pets.
template <class Pet>
struct OtherFightUser {
    int Level = 0;
    int Work = 0;
    std::string Nick;
    std::optional<UserHelperEquipList> HelperList;
    std::optional<UserEquipEquipList> EquipList;
    std::optional<Pet> Pet1;
    std::optional<Pet> Pet2;
    std::vector<int> UseSkill;
    std::vector<int> TempleSkill;
    ActorAttr MainAttr;
    platform::Bytes AATTRBytes;
    int GrowthID = 0;
    int TransID = 0;
    int RideTreeID = 0;
    int WindTreeID = 0;
    int ModelClothTreeID = 0;
    int ModelWeaponTreeID = 0;
    std::optional<UserStarSoulEquipList> StarSoulList;
    std::optional<UserPotencyData> PotencyData;
    std::optional<UserDynamicSuit> DynamicSuits;

    // `msg` is any message or bag of named values.
    void InitFromMSG(const auto& msg) {
        Level = msg.template Get<int>("Level");
        Work = msg.template Get<int>("Work");
        Nick = msg.template Get<std::string>("Nick");
        HelperList = msg.template Get<UserHelperEquipList>("HEquip");
        EquipList = msg.template Get<UserEquipEquipList>("EEquip");
        UseSkill = msg.template Get<std::vector<int>>("Skills");
        TempleSkill = msg.template Get<std::vector<int>>("TSkills");
        if (msg.template Holds<platform::Bytes>("AAttr")) {
            AATTRBytes = msg.template Get<platform::Bytes>("AAttr");
            MainAttr.Clear();
            MainAttr.FromBytesArr(AATTRBytes);
        }
        GrowthID = msg.template Get<int>("GrowthID");
        TransID = msg.template Get<int>("TransID");
        RideTreeID = msg.template Get<int>("Ride");
        WindTreeID = msg.template Get<int>("Wind");
        ModelClothTreeID = msg.template Get<int>("MCloth");
        ModelWeaponTreeID = msg.template Get<int>("MWeapon");
        StarSoulList = msg.template Get<UserStarSoulEquipList>("SSEList");
        PotencyData = msg.template Get<UserPotencyData>("PotencyData");
        DynamicSuits = msg.template Get<UserDynamicSuit>("DynSuits");
    }
};

// The trade run's, and the adventure battle's companions.
struct DungeonCountryUser : OtherFightUser<PetItem> {
    std::string ConstellationSkey;

    void InitFromMSG(const auto& msg) {
        OtherFightUser::InitFromMSG(msg);
        ConstellationSkey = msg.template Get<std::string>("ConSkey");
    }
};

// The team fights', and the players among the adventure battle's waves. Its pets are never filled.
struct DungeonEventPVPUser : OtherFightUser<PetItem> {};

// The empire war's and the ladder's, whose two fight pets fight too.
struct DungeonLadderUser : OtherFightUser<FightPetItem> {
    void InitFromMSG(const auto& msg) {
        OtherFightUser::InitFromMSG(msg);
        Pet1 = msg.template Get<FightPetItem>("Pet1");
        Pet2 = msg.template Get<FightPetItem>("Pet2");
    }
};

}  // namespace QZ::Game
