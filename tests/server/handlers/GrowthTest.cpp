/*
 * Drives talent points, class changes and potency through a client's calls to a local server, then
 * compares the replies, the pushes and the saved record. The fixture writes small tables and
 * prepares one role, so the expected numbers follow from those rows. Settle hands over the pushes
 * gathered so far, and a test that checks pushes depends on the earlier ones having been taken.
 */
#include "protocol/Growth.h"

#include "player/records/GameUserFullInfo.h"
#include "protocol/Heroes.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
namespace TableDef = Game::TableDef;
using Game::TABConstellationAttr;
using Game::TABItemGroup;
using Game::TABPotency;
using Game::TABPotencyChart;

// A warrior of level 30 with gold, diamonds and seeds; two potency pages of two charts each, the second opening once
// both charts of the first reach level 2; a chart's level costs seeds and gold.
class Growth : public PlayerServer {
protected:
    Growth() {
        Row(TableDef::ITEM, "seed");
        Parameter("各功能开放等级_转职", "INT", "20");
        Parameter("各功能开放等级_潜能", "INT", "20");
        Parameter("转职消耗钻石", "INT", "200");
        // The cap that makes a fourth raise of chart_a fail with 10014 below.
        Parameter("潜能_命盘_最大等级", "INT", "3");
        // The page names this list in AwakeSys. Each entry pairs a page level with the stage it
        // gives, so page level 2 leads to awake_a_2.
        Parameter("stages_a", "INT_STRING", "1:awake_a_1|2:awake_a_2|3:awake_a_3");
        Row(TableDef::Potency, "page_a",
            {{TABPotency::SerialNum, 1},
             {TABPotency::Charts, "chart_a:0:0|chart_b:10:0"},
             {TABPotency::AwakeSys, "stages_a"}});
        Row(TableDef::Potency, "page_b",
            {{TABPotency::SerialNum, 2}, {TABPotency::Condition, "page_a:2:2"}, {TABPotency::Charts, "chart_c:0:0"}});
        // The charts share one cost prefix, and the level is appended to it: raising any chart to
        // level 2 takes the group cost_2, which is 2 seeds and 100 gold.
        for (const char* chart : {"chart_a", "chart_b", "chart_c"})
            Row(TableDef::PotencyChart, chart, {{TABPotencyChart::Cost, "cost"}, {TABPotencyChart::AttrSys, chart}});
        for (int level = 1; level <= 3; ++level) {
            Row(TableDef::ITEMGROUP, "cost_" + std::to_string(level),
                {{TABItemGroup::Items, "1,seed," + std::to_string(level) + "|1,特殊物品_金币,100"}});
            // The middle number is the index read back as ActAttr[6] and the last is the amount,
            // so level 1 gives 1000.
            Row(TableDef::ConstellationAttr, "chart_a_" + std::to_string(level),
                {{TABConstellationAttr::Attrs, "1:6:" + std::to_string(1000 * level) + "||"}});
            Row(TableDef::ConstellationAttr, "chart_b_" + std::to_string(level),
                {{TABConstellationAttr::Attrs, "2:6:" + std::to_string(10 * level) + "||"}});
        }
        Row(TableDef::ConstellationAttr, "awake_a_1", {{TABConstellationAttr::Attrs, "1:6:500||"}});
        Row(TableDef::ConstellationAttr, "awake_a_2", {{TABConstellationAttr::Attrs, "1:6:900||"}});
        mUID = MakeRole("晨星");
        PlayerRecord record = Saved(mUID);
        record.Level = 30;
        record.Gold = 1000;
        record.Diamond = 250;
        Save(mUID, record);
        mClient = &LogIn(mUID);
        Command(fmt::format("grant {} item seed 12", mUID));
        // Takes the pushes of the login and the grant, so that a test's first Settle returns only
        // what its own calls caused.
        Settle(*mClient);
    }

    Message Call(const auto& declared) { return mClient->CellCall(declared); }
    int ErrNo(const auto& declared) { return Call(declared).template Get<int>("ErrNo"); }
    // The page is fixed to page_a, so passing chart_c asks for a chart that this page lacks.
    // Charts of page_b need the full call.
    Message RaiseA(std::string_view chart) {
        return Call(Calls::OnPotencyChartItemUplevel{.PageID = Key("page_a"), .ChartID = Key(chart)});
    }
    // Reads the power from the server's live state, not from the saved record or a push.
    int Power() {
        return mServer.With([this](LocalServer& server) { return server.State<Players>().Attributes(mUID)->Power; });
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Growth, TalentPointsAreSavedWithinTheLevelsPointsAndPushedBeforeTheAttributes) {
    const Game::UserAddPoint points{.AttrStrength = 300, .AttrLuck = 60};
    EXPECT_EQ(Result(Call(Calls::OnAddPoint{.APData = points})), 1);
    EXPECT_EQ(Saved(mUID).AddPoint, points);
    const std::vector<Message> pushes = Settle(*mClient);
    EXPECT_THAT(Names(pushes), ElementsAre("OnAddPoint", "OnAAttr"));

    // 300 + 60 = 360 was accepted at level 30. The first wrong allocation exceeds that by one; the
    // second also sums to 360, so it is refused for its negative part and not for its total.
    for (const Game::UserAddPoint& wrong :
         {Game::UserAddPoint{.AttrStrength = 361}, Game::UserAddPoint{.AttrStrength = 400, .AttrLuck = -40}}) {
        EXPECT_EQ(Result(Call(Calls::OnAddPoint{.APData = wrong})), 0);
    }
    EXPECT_EQ(Saved(mUID).AddPoint, points);
    // A reset is an empty allocation, which asks nothing more.
    EXPECT_EQ(Result(Call(Calls::OnAddPoint{.APData = Game::UserAddPoint{}})), 1);
    EXPECT_EQ(Saved(mUID).AddPoint, Game::UserAddPoint{});
}

TEST_F(Growth, AClassChangeIsPaidInDiamondsAndThenToldInTheBaseInfo) {
    // The role's present class gives 10012, while 3 and 9 give 10011. All three are refused before
    // any payment, as the balance of 50 below shows: 250 less a single 200.
    EXPECT_EQ(ErrNo(Calls::OnSwitchWork{.Work = kWarrior}), 10012);
    EXPECT_EQ(ErrNo(Calls::OnSwitchWork{.Work = 3}), 10011);
    EXPECT_EQ(ErrNo(Calls::OnSwitchWork{.Work = 9}), 10011);
    EXPECT_EQ(Result(Call(Calls::OnSwitchWork{.Work = 2})), 1);
    EXPECT_EQ(Saved(mUID).Diamond, 50);
    const std::vector<Message> pushes = Settle(*mClient);
    const std::vector<Message> info = Named(pushes, "OnUserBaseInfo");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].Get<Game::GameUserFullInfo>("UInfo")->Work, 2);
    // Too few diamonds for another change: nothing moves.
    EXPECT_EQ(ErrNo(Calls::OnSwitchWork{.Work = 4}), 10022);
    // The class is also held in the Roles state, which must show the paid change to 2 and not the
    // refused one to 4.
    EXPECT_EQ(mServer.With([this](LocalServer& server) { return server.State<Roles>().Find(mUID)->Kind; }), 2);
}

TEST_F(Growth, ChartsRiseStepByStepForTheirCostAndRaiseThePowerByTheModelsSums) {
    const int before = Power();
    const Message raised = RaiseA("chart_a");
    const auto data = Calls::ReplyOf<Calls::OnPotencyChartItemUplevel>(raised).PotencyData.Value;
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->GetPotencyPage(Key("page_a"))->GetChartItemByID(Key("chart_a"))->Level, 1);
    EXPECT_EQ(Saved(mUID).Gold, 900);
    const std::vector<Message> pushes = Settle(*mClient);
    // Unlike a class change, a raise sends no base info; the new attributes come in a single
    // OnAAttr.
    EXPECT_THAT(Named(pushes, "OnUserBaseInfo"), IsEmpty());
    ASSERT_EQ(Named(pushes, "OnAAttr").size(), 1u);
    EXPECT_GT(Power(), before);

    // The server's life is the class's growth plus what the model sums for the pages.
    PlayerRecord record = Saved(mUID);
    record.Potency.CalcAttr();
    EXPECT_EQ(record.Potency.ActAttr[6], 1000);
    // The same record with its potency emptied gives the baseline, so the difference of 1000 can
    // come only from chart_a at level 1.
    const int lifeWithout = [&] {
        PlayerRecord bare = record;
        bare.Potency = {};
        return CalcRoleAttributes(bare, kWarrior).Role[6];
    }();
    EXPECT_EQ(CalcRoleAttributes(record, kWarrior).Role[6], lifeWithout + 1000);

    // The second page waits for the first; the top level and a missing chart are refused.
    EXPECT_EQ(ErrNo(Calls::OnPotencyChartItemUplevel{.PageID = Key("page_b"), .ChartID = Key("chart_c")}), 10020);
    // Three refusals with their own codes: a closed page gives 10020, a chart that is not on the
    // page 10012, and an unknown page 10011.
    EXPECT_EQ(RaiseA("chart_c").Get<int>("ErrNo"), 10012);
    EXPECT_EQ(ErrNo(Calls::OnPotencyChartItemUplevel{.PageID = Key("nowhere"), .ChartID = Key("chart_a")}), 10011);
    EXPECT_EQ(Result(RaiseA("chart_a")), 1);
    EXPECT_EQ(Result(RaiseA("chart_a")), 1);
    EXPECT_EQ(RaiseA("chart_a").Get<int>("ErrNo"), 10014);
    // Of the 12 seeds, chart_a took 1 + 2 + 3 and chart_b takes 1 + 2: chart_c's first two levels take the last 3.
    EXPECT_EQ(Result(RaiseA("chart_b")), 1);
    EXPECT_EQ(Result(RaiseA("chart_b")), 1);
    // chart_a is at 3 and chart_b at 2, and the page counts as 2: the lagging chart holds it back.
    // That is enough to open page_b.
    EXPECT_EQ(Saved(mUID).Potency.GetPotencyPage(Key("page_a"))->Level, 2);
    for (int level = 1; level <= 2; ++level)
        EXPECT_EQ(Result(Call(Calls::OnPotencyChartItemUplevel{.PageID = Key("page_b"), .ChartID = Key("chart_c")})),
                  1);
    const PlayerRecord spent = Saved(mUID);
    // The seeds are gone, but seven raises at 100 gold leave 300 of the 1000. The refusal is
    // therefore about seeds, and the gold must stay untouched.
    EXPECT_EQ(ErrNo(Calls::OnPotencyChartItemUplevel{.PageID = Key("page_b"), .ChartID = Key("chart_c")}), 10016);
    EXPECT_EQ(Saved(mUID).Gold, spent.Gold);
}

TEST_F(Growth, AwakeningLeadsToTheHighestStageThatThePageReaches) {
    EXPECT_EQ(ErrNo(Calls::OnPotencyAwaken{.PageID = Key("page_a")}), 10011);
    RaiseA("chart_a");
    // One chart of two: the page is still at level 0.
    EXPECT_EQ(ErrNo(Calls::OnPotencyAwaken{.PageID = Key("page_a")}), 10012);
    RaiseA("chart_b");
    RaiseA("chart_a");
    RaiseA("chart_b");
    // Takes the pushes of the four raises, so that the check after the awakening sees only its
    // own.
    Settle(*mClient);
    const Message awakened = Call(Calls::OnPotencyAwaken{.PageID = Key("page_a")});
    // Both charts are at level 2, so the first awakening goes straight to the second stage without
    // stopping at awake_a_1.
    EXPECT_EQ(
        Calls::ReplyOf<Calls::OnPotencyAwaken>(awakened).PotencyData.Value->GetPotencyPage(Key("page_a"))->AwarkenSys,
        "awake_a_2");
    EXPECT_THAT(Named(Settle(*mClient), "OnUserBaseInfo"), IsEmpty());
    // The page is still at level 2 and its stage is already taken, so a repeat is refused with the
    // same code as a page at level 0.
    EXPECT_EQ(ErrNo(Calls::OnPotencyAwaken{.PageID = Key("page_a")}), 10012);
}

}  // namespace
}  // namespace QZ::Server
