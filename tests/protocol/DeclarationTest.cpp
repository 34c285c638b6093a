// A declared call writes what the game wrote before it had declarations, byte for byte, and reads back what it wrote.
#include <gmock/gmock.h>

#include "network/transport/KQTCPMessage.h"
#include "protocol/Empires.h"
#include "protocol/Equipment.h"
#include "protocol/Growth.h"
#include "protocol/Ladder.h"
#include "protocol/RecordPushes.h"

namespace QZ::Game::Calls {
namespace {

platform::Bytes Encoded(const QZBase::KeyValues& values) {
    platform::Bytes bytes;
    KQNetwork::KQTCPMessage(values).ToStream(bytes);
    return bytes;
}

// The keys as the requests spelt them before, with a text, numbers, a list and a record.
TEST(Declaration, WritesTheBytesThatTheKeysSpeltOutWrote) {
    EXPECT_EQ(Encoded(Values(SellItem{.BKind = "EBag", .BPos = 4, .ID = 9, .Count = 3})),
              Encoded({{"BKind", "EBag"}, {"BPos", 4}, {"ID", 9}, {"Count", 3}}));
    EXPECT_EQ(Encoded(Values(OnSellSelectEquipItem{.Qualitys = std::vector{1, 3}})),
              Encoded({{"Qualitys", std::vector{1, 3}}}));
    const AlchemyBoxCost cost{.SysID = 5};
    EXPECT_EQ(Encoded(Values(OnAlchemyCombine{.ACost = cost})), Encoded({{"ACost", cost}}));
    // A record that is none is left out, as a message leaves out every none value.
    EXPECT_EQ(Encoded(Values(OnAlchemyCombine{})), Encoded({}));
}

TEST(Declaration, KeepsTheOrderOfItsKeys) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : Values(OnTryWearEquip{})) keys.push_back(key);
    EXPECT_THAT(keys, testing::ElementsAre("Wear", "BagPos", "EquipID", "CurEquipIdx"));
}

// What is missing or of another kind reads as the message's getter has it: 0, empty or none.
TEST(Declaration, ReadsByTheGetterOfTheMessage) {
    const KQNetwork::KQTCPMessage reply({{"Success", 1}, {"Awards", AwardResultData()}, {"CostAwards", "text"}});
    const OnAlchemyCombine::Reply read = ReplyOf<OnAlchemyCombine>(reply);
    EXPECT_EQ(read.Success, 1);
    EXPECT_TRUE(read.Awards->has_value());
    EXPECT_FALSE(read.CostAwards->has_value());

    const SellItem sold = Read<SellItem>(KQNetwork::KQTCPMessage({{"BKind", 7}, {"BPos", std::int64_t{4}}, {"ID", 9}}));
    EXPECT_EQ(*sold.BKind, "");
    EXPECT_EQ(sold.BPos, 0);
    EXPECT_EQ(sold.ID, 9);
    EXPECT_EQ(sold.Count, 0);
}

// A key that a call may leave out is sent only when given; where a message lacks it, or holds another kind, it reads as
// none, and a 0 that was sent as a 0.
TEST(Declaration, SendsAKeyThatMayBeLeftOutOnlyWhenGiven) {
    EXPECT_EQ(Encoded(Values(OnEquipStarSoul{.Wear = 0, .BagPos = 2})), Encoded({{"Wear", 0}, {"BagPos", 2}}));
    EXPECT_EQ(Encoded(Values(OnEquipStarSoul{.Wear = 1, .BagPos = 4, .EquipPos = 0})),
              Encoded({{"Wear", 1}, {"BagPos", 4}, {"EquipPos", 0}}));

    using KQNetwork::KQTCPMessage;
    EXPECT_FALSE(Read<OnEquipStarSoul>(KQTCPMessage({{"Wear", 0}})).EquipPos);
    EXPECT_FALSE(Read<OnEquipStarSoul>(KQTCPMessage({{"EquipPos", "3"}})).EquipPos);
    EXPECT_EQ(Read<OnEquipStarSoul>(KQTCPMessage({{"EquipPos", 0}})).EquipPos, 0);
    const auto astrology = ReplyOf<OnGetAstrologyData>(KQTCPMessage({{"ConSkey", 3}, {"ReplaceSys", ""}}));
    EXPECT_FALSE(astrology.ConSkey);
    EXPECT_EQ(astrology.ReplaceSys, "");
}
static_assert(std::is_constructible_v<MaybeKey<int, "X">, int>);
static_assert(!std::is_constructible_v<MaybeKey<int, "X">, std::int64_t>);
static_assert(!std::is_constructible_v<MaybeKey<std::string, "X">, int>);

// The calls and pushes that the servers send without one of their keys at times declare it as one that may be left out,
// so that it still goes without it.
TEST(Declaration, SendsWithoutTheKeysThatTheServersLeaveOut) {
    EXPECT_EQ(Encoded(Values(OnLFData{.OUID = 7, .ILKey = 42, .UID = 3, .NKey = 9})),
              Encoded({{"OUID", 7}, {"ILKey", 42}, {"UID", 3}, {"NKey", 9}}));
    EXPECT_EQ(Encoded(Values(OnLFData{.OUID = 7, .UID = 3, .NKey = 9})),
              Encoded({{"OUID", 7}, {"UID", 3}, {"NKey", 9}}));
    const AwardResultData awards;
    EXPECT_EQ(Encoded(Values(OnGetAward{.Awards = awards})), Encoded({{"Awards", awards}}));
    EXPECT_EQ(Encoded(Values(OnGetAward{.DropID = 5, .Awards = awards})), Encoded({{"DropID", 5}, {"Awards", awards}}));
    EXPECT_EQ(Encoded(Values(OnCountry{.NKey = 8})), Encoded({{"NKey", 8}}));
    EXPECT_EQ(Encoded(Values(OnCollectionList{.List = std::vector{3, 4}})), Encoded({{"List", std::vector{3, 4}}}));
}

// A value converts to a key only without narrowing, so a wrong kind does not compile.
static_assert(std::is_constructible_v<Key<int, "X">, int>);
static_assert(!std::is_constructible_v<Key<int, "X">, std::int64_t>);
static_assert(!std::is_constructible_v<Key<int, "X">, double>);
static_assert(!std::is_constructible_v<Key<int, "X">, const char*>);
static_assert(!std::is_constructible_v<Key<std::uint8_t, "X">, int>);
static_assert(!std::is_constructible_v<Key<std::string, "X">, int>);

}  // namespace
}  // namespace QZ::Game::Calls
