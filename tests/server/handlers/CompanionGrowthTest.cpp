/*
 * Checks how a companion is levelled, reset and given a rune, with the exact price of each. The
 * fixture writes its own cost tables and a role with known stocks, so each expected count can be
 * worked out from the rows. Tests send a call through one helper, then compare the reply, the
 * saved record and sometimes the pushes. Refused calls are followed by checks that nothing was
 * spent. Several tests edit the saved record between calls to reach a case.
 */
#include "protocol/Companions.h"
#include "server/state/Rewards.h"
#include "staticdata/companions/HelperGrowthCosts.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using Game::HelperItem;
using Game::HelperRuneInfo;
using Game::TABHelper;
using Game::TABItemGroup;
using Game::TABRune;
using testing::UnorderedElementsAre;
namespace TableDef = Game::TableDef;
namespace Calls = Game::Calls;

// These go into the Type of a call and choose where BPos points: a slot of HelperBag or a place of
// HelperEquip.
constexpr int kBag = 1;
constexpr int kTeam = 2;

// A supporting companion of part 5 at level 3 in bag slot 1, a fighter at level 10 in formation slot 0; a role of
// level 8 with shakes, gold and diamonds.
class CompanionGrowth : public PlayerServer {
protected:
    CompanionGrowth() {
        Row(TableDef::ITEM, "shake");
        Row(TableDef::ITEM, "ink");
        Row(TableDef::ITEM, "特殊物品_金币");
        // The refund's item, whose key is 54248394.
        Row(TableDef::ITEM, "通用物品_援助_奶昔_a2mwc");
        // A companion may be at most 2 levels above the role, so at role level 8 the limit is 10.
        Parameter("援助等级差值", "INT", "2");
        // From level 4 on, each step is paid from group 4, which is why no group 5 is needed for a
        // reset from level 6.
        Parameter("援助_升级_默认消耗等级", "INT", "4");
        Parameter("援助_重塑_返还奶昔比例", "INT", "50");
        Parameter("各功能开放等级_援助升级", "INT", "2");
        // The role is made at exactly this level, so runes are just open to it.
        Parameter("各功能开放等级_援助纹身", "INT", "8");
        Row(TableDef::ITEMGROUP, "援助升级消耗_1", {{TABItemGroup::Items, "1,shake,10"}});
        Row(TableDef::ITEMGROUP, "援助升级消耗_2", {{TABItemGroup::Items, "1,shake,12|1,特殊物品_金币,3"}});
        Row(TableDef::ITEMGROUP, "援助升级消耗_3", {{TABItemGroup::Items, "1,shake,20"}});
        Row(TableDef::ITEMGROUP, "援助升级消耗_4", {{TABItemGroup::Items, "1,shake,1|1,特殊物品_金币,10"}});
        Row(TableDef::ITEMGROUP, "援助重塑消耗", {{TABItemGroup::Items, "1,ink,1"}});
        Row(TableDef::HELPER, "kiki", {{TABHelper::Parts, 5}});
        Row(TableDef::HELPER, "ada", {{TABHelper::Parts, 1}});
        // Activating costs 2 ink, each reroll 500 gold and removal 1 ink. Part 5 and quality 3
        // suit kiki, who has part 5 and quality 4; the two runes below each break one of these
        // conditions.
        Row(TableDef::Rune, "quill",
            {{TABRune::UsePart, 5},
             {TABRune::Quality, 3},
             {TABRune::Cost, "1,ink,2"},
             {TABRune::Attr, "8,10,20|12,2,5"},
             {TABRune::ResetCost, "False,1,,500"},
             {TABRune::PickCost, "True,0,ink,1"},
             {TABRune::SortValue, 1}});
        Row(TableDef::Rune, "crown", {{TABRune::UsePart, 5}, {TABRune::Quality, 6}, {TABRune::Cost, "1,ink,1"}});
        Row(TableDef::Rune, "blade", {{TABRune::UsePart, 1}, {TABRune::Quality, 2}, {TABRune::Cost, "1,ink,1"}});

        mUID = MakeRole("晨星");
        PlayerRecord record = Saved(mUID);
        record.Level = 8;
        record.Gold = 1000;
        record.HelperBag.SetMaxCount(4);
        const auto kiki = std::make_shared<HelperItem>();
        kiki->HelperID = Key("kiki");
        kiki->Level = 3;
        kiki->Quality = 4;
        record.HelperBag.SetByPos(1, kiki);
        const auto ada = std::make_shared<HelperItem>();
        ada->HelperID = Key("ada");
        ada->Level = 10;
        ada->Quality = 5;
        // Ada is written straight into the formation and has no copy in the bag, so bag calls
        // cannot find her.
        record.HelperEquip.AllList[0].ItemData = ada;
        Save(mUID, record);
        mClient = &LogIn(mUID);
        Command(fmt::format("grant {} item shake 100", mUID));
        Command(fmt::format("grant {} item ink 5", mUID));
        // Clears the pushes of the login and the two grants; otherwise the tests that compare push
        // names would see those as well.
        Settle(*mClient);
    }

    // A growth call on the companion named by her key at a place; `value` is the level or the rune, for a call that
    // names one.
    template <Calls::ToPlayerCell Declared>
    Message Call(int type, int pos, std::string_view helper, int value = 0) {
        Declared call{};
        call.HelperID = Key(helper);
        call.Type = type;
        call.BPos = pos;
        // The check is made at compile time for each call type, so one helper also serves the
        // reset, whose call sets neither field.
        if constexpr (requires { call.Level; }) call.Level = value;
        if constexpr (requires { call.RuneID; }) call.RuneID = value;
        return mClient->CellCall(call);
    }
    static int Err(const Message& reply) { return reply.Get<int>("ErrNo"); }
    // Returns a copy from a freshly read record, so changing it does not touch the stored
    // companion. Slot 1 must be filled, since the pointer is dereferenced unchecked.
    HelperItem Kiki() { return *Saved(mUID).HelperBag.GetByPos(1); }
    int Count(std::string_view item) { return CountItems(Saved(mUID), Key(item)); }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(CompanionGrowth, LevellingPaysEachStepsGroupAndPushesMoneyThenOneBagThenPower) {
    // 3 to 5: group 3 (20 shakes), then group 4 (1 shake, 10 gold).
    EXPECT_EQ(Result(Call<Calls::OnLvUpHelperItem>(kBag, 1, "kiki", 5)), 1);
    EXPECT_EQ(Kiki().Level, 5);
    // 100 - 20 - 1 = 79 shakes, and 1000 - 10 = 990 gold.
    EXPECT_EQ(Count("shake"), 79);
    EXPECT_EQ(Saved(mUID).Gold, 990);
    const auto pushes = Settle(*mClient);
    EXPECT_THAT(Names(pushes), ElementsAre("OnMoney", "OnUserBag"));
    EXPECT_THAT(Keys(Named(pushes, "OnUserBag").at(0)), UnorderedElementsAre("IBag", "HBag"));
}

TEST_F(CompanionGrowth, LevellingRefusesWhatTheClientsGatesHideAndSpendsNothing) {
    const struct {
        int Type, Pos;
        const char* Helper;
        int Level, ErrNo;
    } refused[] = {
        {kBag, 1, "ada", 4, 10010},    // another companion at that place
        {kBag, 2, "kiki", 4, 10010},   // an empty place
        {3, 1, "kiki", 4, 10050},      // no such bag
        {kBag, 1, "kiki", 3, 10012},   // not above her level
        {kBag, 1, "kiki", 14, 10010},  // more than ten steps
        {kTeam, 0, "ada", 11, 10013},  // not below the role's level and its lead
    };
    // Kiki to 14 is eleven steps and also over the limit of 10; the answer 10010 shows that the
    // step count is judged before the limit.
    for (const auto& call : refused) {
        const Message reply = Call<Calls::OnLvUpHelperItem>(call.Type, call.Pos, call.Helper, call.Level);
        EXPECT_EQ(Err(reply), call.ErrNo) << call.Helper << " to " << call.Level;
    }
    // Below the level that opens levelling.
    PlayerRecord young = Saved(mUID);
    young.Level = 1;
    Save(mUID, young);
    EXPECT_EQ(Err(Call<Calls::OnLvUpHelperItem>(kBag, 1, "kiki", 4)), 10151);
    EXPECT_EQ(Err(Call<Calls::OnActiveHelperRune>(kBag, 1, "kiki", Key("quill"))), 10151);
    // The level goes back to 8 first, or the next call would stop at 10151 and never reach the
    // price.
    young.Level = 8;
    Save(mUID, young);
    // Short of gold on the second step: the first step's shakes stay too.
    PlayerRecord record = Saved(mUID);
    // Group 3 alone could be paid, but group 4 asks 10 gold, so a server paying step by step would
    // leave her at level 4 with 80 shakes.
    record.Gold = 5;
    Save(mUID, record);
    EXPECT_EQ(Err(Call<Calls::OnLvUpHelperItem>(kBag, 1, "kiki", 5)), 10021);
    EXPECT_EQ(Kiki().Level, 3);
    EXPECT_EQ(Count("shake"), 100);
    EXPECT_EQ(Saved(mUID).Gold, 5);
}

// The refund of level 6 with D = 4: groups 1, 2, 3, 4, 4 hold 10 + 15 + 20 + 11 + 11 = 67 units; 50 % is 33.5,
// which rounds up.
TEST_F(CompanionGrowth, AResetCostsItsGroupAndRefundsExactlyThePreview) {
    PlayerRecord record = Saved(mUID);
    record.HelperBag.GetByPos(1)->Level = 6;
    Save(mUID, record);
    // Ties the name used for the item row to the constant used by the refund; if they differed,
    // the refund would pay an item other than the one set up.
    ASSERT_EQ(Key("通用物品_援助_奶昔_a2mwc"), Game::HelperGrowthCosts::kResetRefundItem);
    EXPECT_EQ(Game::HelperGrowthCosts::ResetRefund(6), 34);
    // Level 2 took only group 1, and half of its 10 units is 5.
    EXPECT_EQ(Game::HelperGrowthCosts::ResetRefund(2), 5);

    const Message reply = Call<Calls::OnResetHelperItem>(kBag, 1, "kiki");
    ASSERT_EQ(Result(reply), 1);
    EXPECT_EQ(Kiki().Level, 1);
    EXPECT_EQ(Count("ink"), 4);
    EXPECT_EQ(CountItems(Saved(mUID), Game::HelperGrowthCosts::kResetRefundItem), 34);
    EXPECT_TRUE(reply.Get<Game::AwardResultData>("Award").has_value());

    EXPECT_EQ(Err(Call<Calls::OnResetHelperItem>(kBag, 1, "kiki")), 10011);
    // Ada is far above level 1, yet a reset in the formation is refused, with a different number
    // from that of a companion already at level 1.
    EXPECT_EQ(Err(Call<Calls::OnResetHelperItem>(kTeam, 0, "ada")), 10010);
    record = Saved(mUID);
    // The reset left her at level 1, which is refused by itself, so she is raised again to let the
    // missing ink be the reason.
    record.HelperBag.GetByPos(1)->Level = 6;
    TakeItems(record, Key("ink"), 4);
    Save(mUID, record);
    EXPECT_EQ(Err(Call<Calls::OnResetHelperItem>(kBag, 1, "kiki")), 10012);
    EXPECT_EQ(Kiki().Level, 6);
}

TEST_F(CompanionGrowth, ARuneIsActivatedRerolledAndRemovedAtItsPrices) {
    const struct {
        const char* Rune;
        int ErrNo;
    } refused[] = {{"blade", 10013}, {"crown", 10014}, {"nothing", 10012}};
    // Blade is for part 1, crown has quality 6 against her 4, and the last name has no row.
    for (const auto& call : refused)
        EXPECT_EQ(Err(Call<Calls::OnActiveHelperRune>(kBag, 1, "kiki", Key(call.Rune))), call.ErrNo);
    EXPECT_EQ(Err(Call<Calls::OnRandomHelperRune>(kBag, 1, "kiki", Key("quill"))), 10011);
    EXPECT_EQ(Count("ink"), 5);

    ASSERT_EQ(Result(Call<Calls::OnActiveHelperRune>(kBag, 1, "kiki", Key("quill"))), 1);
    const HelperRuneInfo rolled = *Kiki().Rune;
    EXPECT_EQ(rolled.RuneID, Key("quill"));
    // One rate is rolled for each of the two entries in the rune's Attr text.
    ASSERT_EQ(rolled.AttrRateList.size(), 2u);
    for (const float rate : rolled.AttrRateList) EXPECT_TRUE(rate >= 0 && rate < 1);
    EXPECT_EQ(Count("ink"), 3);
    EXPECT_THAT(Keys(Named(Settle(*mClient), "OnUserBag").at(0)), UnorderedElementsAre("IBag", "HBag"));
    EXPECT_EQ(Err(Call<Calls::OnActiveHelperRune>(kBag, 1, "kiki", Key("quill"))), 10011);

    EXPECT_EQ(Result(Call<Calls::OnRandomHelperRune>(kBag, 1, "kiki", Key("quill"))), 1);
    EXPECT_EQ(Saved(mUID).Gold, 500);
    EXPECT_EQ(Result(Call<Calls::OnRandomHelperRune>(kBag, 1, "kiki", Key("quill"))), 1);
    // Two rerolls used up the 1000 gold, so the third is refused with the same number as levelling
    // without gold.
    EXPECT_EQ(Err(Call<Calls::OnRandomHelperRune>(kBag, 1, "kiki", Key("quill"))), 10021);
    EXPECT_EQ(Saved(mUID).Gold, 0);

    EXPECT_EQ(Result(Call<Calls::OnPickHelperRune>(kBag, 1, "kiki", Key("quill"))), 1);
    EXPECT_FALSE(Kiki().Rune);
    // Ink went from 5 to 3 on activation, and the removal takes 1 more.
    EXPECT_EQ(Count("ink"), 2);
}

}  // namespace
}  // namespace QZ::Server
