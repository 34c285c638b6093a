/*
 * Pins the numbers that seal a battle's report and checks that an event's check data fits that
 * event alone. The first test compares digests of drops, kills and keys with fixed results, so a
 * change to the arithmetic shows at once. The second seals an event, then alters one value at a
 * time and expects the old seal to be refused.
 */
#include "battle/BattleCheck.h"

#include <gtest/gtest.h>

#include "staticdata/drops/DropStaticInfo.h"

namespace QZ::Game {
namespace {

// Servers recompute these from the report, so their values are a contract: these are pinned.
TEST(BattleCheck, DigestsAndKeysAreFixed) {
    const DropResult ember{DropKind::Item, 1234, 2};
    EXPECT_EQ(BattleCheck::DropDigest(ember), BattleCheck::DropDigest(DropResult{DropKind::Item, 1234, 2}));
    EXPECT_NE(BattleCheck::DropDigest(ember), BattleCheck::DropDigest(DropResult{DropKind::Item, 1234, 3}));
    // Read in pairs: (5, 10) and (7, 12) count, while the 9 without a partner is dropped. The sum
    // is made in 64 bits, so that adding digests cannot overflow an int.
    const std::vector<int> kills{5, 10, 7, 12, 9};
    EXPECT_EQ(BattleCheck::KillTotal(kills),
              std::int64_t{BattleCheck::KillDigest(5, 10)} + BattleCheck::KillDigest(7, 12));
    EXPECT_EQ(BattleCheck::KillTotal({}), 0);
    EXPECT_NE(BattleCheck::MakeCK("PVE_0_a", 1001), BattleCheck::MakeCK("PVE_0_a", 1002));

    EXPECT_EQ(BattleCheck::KillDigest(5, 10), 7724843);
    EXPECT_EQ(BattleCheck::DropDigest(ember), 105274212);
    EXPECT_EQ(BattleCheck::MakeCK("PVE_0_a", 1001), 86674883);

    const UserGameEventCheckData sealed = BattleCheck::Seal({{"WK", "w"}, {"KN", "0"}}, {}, "PVE_0_a");
    EXPECT_EQ(sealed.StringKey, "WK=w|KN=0");
    EXPECT_EQ(sealed.IntKey, 156113559);
    // The text is the same, so the difference comes from the battle's key alone, which enters the
    // number but not the text.
    EXPECT_NE(BattleCheck::Seal({{"WK", "w"}, {"KN", "0"}}, {}, "PVE_0_b").IntKey, sealed.IntKey);
}

TEST(BattleCheck, AnEventsCheckDataHoldsOnlyForTheEventItWasMadeFor) {
    UserGameEventData event{.ChapterID = 11, .EventID = 22, .ClnIKey = 333};
    event.SetAward(0, 1, 1234, 2);
    event.SetMonster(0, 55, 3, 2);
    const DropMFValue bonus{.ComMFValue = 40};
    event.MakeCheckData(&bonus);
    EXPECT_TRUE(event.CheckData(event.CkData));
    EXPECT_FALSE(event.CheckData(std::nullopt));

    // The bonus is sealed in the text but is no part of what the record must match.
    UserGameEventData plain = event;
    plain.MakeCheckData(nullptr);
    EXPECT_TRUE(event.CheckData(plain.CkData));

    // Changes a copy and checks it against the seal of the untouched event, so each case below
    // differs in one call.
    const auto altered = [&](auto change) {
        UserGameEventData copy = event;
        change(copy);
        return copy.CheckData(event.CkData);
    };
    EXPECT_FALSE(altered([](UserGameEventData& e) { e.SetAward(0, 1, 1234, 3); }));
    EXPECT_FALSE(altered([](UserGameEventData& e) { e.SetMonster(0, 55, 4, 2); }));
    EXPECT_FALSE(altered([](UserGameEventData& e) { e.EventID = 23; }));
    EXPECT_FALSE(altered([](UserGameEventData& e) { e.ClnIKey = 334; }));
    UserGameEventCheckData forged = *event.CkData;
    // The text grows but the number stays that of the shorter text, so the two no longer agree.
    forged.StringKey += "|x=1";
    EXPECT_FALSE(event.CheckData(forged));
}

}  // namespace
}  // namespace QZ::Game
