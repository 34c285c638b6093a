#include <gmock/gmock.h>

#include "player/records/AppearanceBags.h"
#include "player/records/AwardResultData.h"
#include "player/records/OfflineTreasureData.h"
#include "player/records/RewardRecords.h"
#include "player/records/UserAddPoint.h"
#include "player/records/UserCountryTripsData.h"
#include "player/records/UserDynamicSuit.h"
#include "player/records/UserEquipBag.h"
#include "player/records/UserEquipEquipList.h"
#include "player/records/UserHelperEquipList.h"
#include "player/records/UserHelperPetEquipList.h"
#include "player/records/UserMonthCard.h"
#include "player/records/UserPetBag.h"
#include "player/records/UserPotencyData.h"
#include "player/records/UserStarSoulBag.h"
#include "player/records/UserStarSoulEquipList.h"

namespace QZ::Game {
namespace {

using namespace QZBase;
using testing::ElementsAre;

// A record's members by tag, as a server would see them.
template <class T>
std::map<int, Value> Wire(const T& record) {
    const platform::Bytes body = MemoryStreamEx::ConvertObjToBytes(record);
    ByteReader in(body);
    MemoryStreamEx::ReadByte(in);
    std::map<int, Value> members;
    while (const auto tag = MemoryStreamEx::ReadInt(in)) {
        if (const auto value = MemoryStreamEx::ReadTypeAndObjectFromStream(in)) members[*tag] = *value;
    }
    return members;
}

// Each number and text in `record` must have been set to its own tag, so that two swapped members show.
template <class T>
void ExpectTags(const T& record, const std::vector<int>& tags) {
    SCOPED_TRACE(typeid(T).name());
    const auto copy = MemoryStreamEx::CloneNewData(record);
    ASSERT_TRUE(copy);
    EXPECT_EQ(Wire(*copy), Wire(record));

    std::vector<int> written;
    for (const auto& [tag, value] : Wire(record)) {
        written.push_back(tag);
        if (value.GetDBKind() >= MSDBKind::Bytes) continue;
        EXPECT_THAT((std::array{Value(tag), Value(static_cast<std::uint8_t>(tag)), Value(static_cast<float>(tag)),
                                Value(std::to_string(tag))}),
                    testing::Contains(value))
            << "tag " << tag;
    }
    EXPECT_EQ(written, tags);
}

TEST(RecordTags, Items) {
    AffixSet affixes;
    affixes.Affixes.front() = affixes.Affixes.back() = Affix{1, 2};
    const HelperRuneInfo rune{1, {0.5f}};
    const HelperReplaceInfo replace{1, 2, 3, 4};
    const PetItem pet{1, 2, 3, 4, 5, "10", {7}, {}};

    ExpectTags(BagItem{1, 2}, {1, 2});
    ExpectTags(Affix{1, 2, true}, {1, 2});
    ExpectTags(EquipItem{affixes, 1, 2, 3, 4, 5, "6", 7, 21, 22, 23, affixes, 25, 26},
               {1, 2, 3, 4, 5, 6, 7, 21, 22, 23, 24, 25, 26, 31, 36});
    ExpectTags(rune, {1, 2});
    ExpectTags(replace, {1, 2, 3, 4});
    ExpectTags(HelperItem{affixes, 1, 2, 3, 4, 5, rune, replace}, {1, 2, 3, 4, 5, 6, 21, 31, 36});
    ExpectTags(pet, {1, 2, 3, 4, 5, 10, 11});
    ExpectTags(FightPetItem{{9}, pet, {7}, {8}}, {0, 1, 2, 3});
    ExpectTags(StarSoulItem{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6});
}

TEST(RecordTags, Bags) {
    UserEquipBag equips;
    equips.NormalCount = 101;
    equips.MaxMonthCard = 102;
    ExpectTags(equips, {1, 2, 101, 102});

    UserPetBag pets;
    pets.CurPet1 = pets.CurPet2 = std::make_shared<PetItem>();
    pets.NormalCount = 201;
    ExpectTags(pets, {1, 2, 101, 102, 201});

    UserStarSoulBag souls;
    souls.NormalCount = 101;
    ExpectTags(souls, {1, 2, 101});

    ExpectTags(AppearanceItem{1, 2}, {1, 2});
    ExpectTags(UserWindBag{{{}, 101}}, {1, 101});
}

TEST(RecordTags, WornSets) {
    const auto piece = std::make_shared<EquipItem>();
    const auto helper = std::make_shared<HelperItem>();
    ExpectTags(EquipEquipPart{0, piece, piece, piece, {21, 22, 23, 24, 25, 26}, 101},
               {0, 1, 2, 3, 21, 22, 23, 24, 25, 26, 101});
    ExpectTags(HelperEquipPart{0, helper}, {0, 1});
    ExpectTags(UserHelperPetEquipPart{0, 1, helper}, {0, 1, 2});
    ExpectTags(UserHelperPetEquipList(), {1, 11, 12, 13, 14, 15, 21, 31, 32, 33, 34, 35});
    ExpectTags(StarSoulEquipPart{std::make_shared<StarSoulItem>()}, {0});

    UserStarSoulEquipList souls;
    souls.UniverseSkey = "2";
    souls.BaseConstellationSkey = "3";
    ExpectTags(souls, {1, 2, 3, 101, 102, 103, 104});

    ExpectTags(SuitEffect{1}, {1});
    ExpectTags(DynamicSuitItem(), {1});
    ExpectTags(UserDynamicSuit(), {1});
}

TEST(RecordTags, SlotsKeepTheirPositionsAndParts) {
    UserEquipEquipList worn;
    worn.CurUseEquip = 2;
    for (int pos = 0; EquipEquipPart & slot : worn.AllList) slot.Baoshi[0] = pos++;
    const auto wire = Wire(worn);
    EXPECT_EQ(wire.at(0), Value(2));

    std::vector<int> positions, parts;
    for (const int field : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 23}) {
        const auto slot = wire.at(100 + field).Get<EquipEquipPart>().value();
        positions.push_back(slot.Baoshi[0]);
        parts.push_back(slot.Part);
    }
    EXPECT_THAT(positions, ElementsAre(10, 0, 2, 9, 11, 4, 5, 12, 7, 15, 6, 13, 1, 8, 3, 17, 14, 16));
    EXPECT_THAT(parts, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 12, 12, 13, 14, 18, 18));

    const UserHelperEquipList team;
    for (int part = 1; part <= 16; ++part) EXPECT_EQ(Wire(team).at(100 + part).Get<HelperEquipPart>()->Part, part);
    EXPECT_THAT((std::array{team.Item(0)->Part, team.Item(7)->Part, team.Item(12)->Part}), ElementsAre(13, 12, 1));
}

TEST(RecordTags, GrowthAndRewards) {
    const UserMonthCard card{1, 2, "3", "4", 5, "6", 7, 9, 10};
    ExpectTags(UserAddPoint{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
    ExpectTags(PotencyChartItem{1, 2, 3}, {1, 2, 3});
    ExpectTags(PotencyPage{1, 2, {}, "4"}, {1, 2, 3, 4});
    ExpectTags(UserPotencyData(), {1});
    ExpectTags(AwardResultData{1, 11, 12, {}}, {1, 11, 12, 101});
    ExpectTags(AwardResultDataSingle{1, {9}}, {1, 2});
    ExpectTags(card, {1, 2, 3, 4, 5, 6, 7, 9, 10});
    ExpectTags(UserALLMonthCard{card, {}, card}, {1, 3});
    ExpectTags(UserSevenDays{1, "2", "3", {11, 12, 13, 14, 15, 16, 17}, {}}, {1, 2, 3, 11, 12, 13, 14, 15, 16, 17});
    ExpectTags(UserRechargeGift{1, "2", {5}}, {1, 2, 21});
    ExpectTags(UserTreasureData{1, {5}, {6}}, {1, 2, 3});
    ExpectTags(GameUserLv{1, 2, 3}, {1, 2, 3});
    ExpectTags(UserHireEventInfo(), {1});
    ExpectTags(SingleTreasureData{1, 2}, {1, 2});
    ExpectTags(OfflineTreasureData{1, 2, "3", "4", "5", MemoryStreamIntDic()}, {1, 2, 3, 4, 5, 11});
}

TEST(RecordTags, TripsAndTheirEvents) {
    const GameEventPVPUser user{1, 2, "3", "4", 5, "6", "7", "8"};
    const GameEventPVPTeam team{"1", 2, "3", 4, 5, 6, 7, "8", 10, 11, 12, 13, 14, 21, 22, 23, user, user, user};
    UserGameEventCheckData check;
    check.StringKey = "1";
    check.IntKey = 2;
    check.SkillCheckDataDic.emplace();
    const UserGameEventData event{1, 2, 3, {}, 5, team, 20, 21, 22, 23, 24, 25, 26, 101, check, 0, ""};
    const TripEventData stop{event, 2, 3};
    const CurCountryTrip trip{{7}, "2", 3, 4, 5, {8}, stop, stop, stop, 101};

    ExpectTags(user, {1, 2, 3, 4, 5, 6, 7, 8});
    ExpectTags(team, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 21, 22, 23, 31, 32, 33});
    ExpectTags(check, {1, 2, 101});
    ExpectTags(UserGameEventDailyCount{MemoryStreamIntDic(), 2, MemoryStreamIntDic()}, {1, 2, 3});
    ExpectTags(UserGameEventCanSweep{MemoryStreamIntDic()}, {1});
    ExpectTags(event, {1, 2, 3, 4, 5, 11, 20, 21, 22, 23, 24, 25, 26, 101, 120});
    ExpectTags(stop, {1, 2, 3});
    ExpectTags(trip, {1, 2, 3, 4, 5, 6, 7, 8, 9, 101});
    ExpectTags(UserCountryTripsData{1, 2, "3", trip}, {1, 2, 3, 4});
}

}  // namespace
}  // namespace QZ::Game
