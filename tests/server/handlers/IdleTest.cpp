/*
 * Checks against a running test server how idle gold and offline hunts gather, cost points and pay
 * out, and how a gift given from the console reaches a role. The fixture fills the tables with
 * small round numbers, makes a role and logs it in, so the expected amounts can be worked out by
 * hand. Tests send declared calls through that client and move the server's clock by command
 * instead of waiting. Steps within a test depend on their order, since points, gold and the clock
 * carry over from one to the next.
 */
#include "player/records/OfflineTreasureData.h"
#include "protocol/Rewards.h"
#include "protocol/Trips.h"
#include "server/state/Rewards.h"
#include "tables/codecs/BlobRecords.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
using Game::OfflineTreasureData;
using Game::SingleTreasureData;
using Game::TABOfflineTreasure;
namespace TableDef = Game::TableDef;

class Idle : public PlayerServer {
protected:
    // The tables are filled before the role is made and logged in, so its creation and entry
    // already meet these values.
    Idle() {
        // Counted in hours: a long absence pays 2 * 60 minutes at 3 gold.
        Parameter("躺赢寻宝_最大寻宝时长", "INT", "2");
        Parameter("躺赢寻宝_每分钟掉落金币", "INT", "3");
        Parameter("躺赢寻宝_每分钟掉落经验", "INT", "0");
        Parameter("躺赢寻宝_每日发放寻宝点数", "INT", "500");
        Parameter("躺赢寻宝_最高累计寻宝点数", "INT", "800");
        Parameter("躺赢寻宝_选择寻宝内容上限", "INT", "2");
        Parameter("躺赢寻宝_增加寻宝点数物品", "STRINGLIST", "compass|200");
        Parameter("02功能开关_离线寻宝购买点数开关", "INT", "1");
        Row(TableDef::ITEM, "compass");
        Row(TableDef::DROP, "gift",
            {{Game::TABDrop::Items, Game::DropTabData("items", "").Pack("Item:compass:100000:3:3", {})},
             {Game::TABDrop::MaxCount, 1}});
        // A count multiplies both columns: three berries cost 300 points and last 60 minutes.
        Row(TableDef::OfflineTreasure, "berries",
            {{TABOfflineTreasure::CostPoints, 100}, {TABOfflineTreasure::Time, 20}});
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
    }

    Message Call(const auto& declared) { return mClient->CellCall(declared); }
    std::string Started() { return Calls::ReplyOf<Calls::GetOnHookStartTime>(Call(Calls::GetOnHookStartTime{})).STIME; }
    static Calls::GetOnHookAward::Reply Claimed(const Message& reply) {
        return Calls::ReplyOf<Calls::GetOnHookAward>(reply);
    }
    // Every reply of the hunt carries it.
    static OfflineTreasureData Hunt(const Message& reply) {
        // Decodes the part that the hunt's replies share, so the answers to a refresh, a start, a
        // query and a claim can be read alike.
        return Calls::Read<Calls::HuntReply>(reply).OffData->value();
    }
    static Game::AwardResultData Award(const Message& reply) {
        return Calls::ReplyOf<Calls::OnGetOfflineTreasureAward>(reply).ARD->value();
    }
    static QZBase::MemoryStreamIntDic Choice(int count) {
        QZBase::MemoryStreamIntDic choice;
        // The treasure's key stands both as the dictionary key and inside the record.
        choice.Set(Key("berries"), SingleTreasureData{Key("berries"), count});
        return choice;
    }

    int mUID = 0;
    // Borrowed through the reference that LogIn returns; the fixture does not free it.
    TestClient* mClient = nullptr;
};

TEST_F(Idle, TheIdleRewardGathersByTheMinuteUpToTheLongestHunt) {
    const std::string start = Started();
    EXPECT_FALSE(start.empty());
    EXPECT_EQ(Started(), start);
    // Less than a minute has passed, so there is nothing to claim yet.
    EXPECT_EQ(Call(Calls::GetOnHookAward{}).Get<int>("ErrNo"), 10012);

    Command("clock +15m");
    const Message claimed = Call(Calls::GetOnHookAward{});
    EXPECT_EQ(Claimed(claimed).Awards->value().Gold, 45);
    // A claim starts the gathering anew, which is why the next one is refused again.
    EXPECT_NE(*Claimed(claimed).STIME, start);
    EXPECT_EQ(Call(Calls::GetOnHookAward{}).Get<int>("ErrNo"), 10012);

    Command("clock +5h");
    // Five hours would be 900 gold, but gathering stops at two hours: 360.
    EXPECT_EQ(Claimed(Call(Calls::GetOnHookAward{})).Awards->value().Gold, 2 * 60 * 3);
    EXPECT_EQ(Saved(mUID).Gold, 45 + 360);
}

TEST_F(Idle, AHuntCostsPointsAndPaysWhenItIsOver) {
    EXPECT_EQ(Hunt(Call(Calls::CheckRefrashOTreasurePoints{})).CurTreasurePoints, 500);
    EXPECT_EQ(Hunt(Call(Calls::CheckRefrashOTreasurePoints{})).CurTreasurePoints, 500);  // once a day
    Command(fmt::format("grant {} item compass 2", mUID));
    EXPECT_EQ(Hunt(Call(Calls::OnAddOTreasurePointsByItem{.ItemID = Key("compass"), .Count = 1})).CurTreasurePoints,
              700);
    // One compass is still in the bag, so the limit refuses it: 700 + 200 would pass 800.
    EXPECT_EQ(Call(Calls::OnAddOTreasurePointsByItem{.ItemID = Key("compass"), .Count = 1}).Get<int>("ErrNo"), 10013);

    EXPECT_EQ(Call(Calls::OnStartOfflineTreasure{.SelectData = Choice(8)}).Get<int>("ErrNo"),
              10012);  // 160 minutes
    EXPECT_EQ(Call(Calls::OnStartOfflineTreasure{.SelectData = Choice(0)}).Get<int>("ErrNo"), 10010);
    const OfflineTreasureData started = Hunt(Call(Calls::OnStartOfflineTreasure{.SelectData = Choice(3)}));
    // 700 less 3 * 100.
    EXPECT_EQ(started.CurTreasurePoints, 400);
    EXPECT_EQ(OfflineTreasureData::ConvertDataToT(started.TreasureDataDic).at(0).TreasureNums, 3);
    // A second hunt cannot start while one is running.
    EXPECT_EQ(Result(Call(Calls::OnStartOfflineTreasure{.SelectData = Choice(1)})), 0);
    EXPECT_EQ(Call(Calls::OnGetOfflineTreasureAward{}).Get<int>("ErrNo"), 10012);

    Command("clock +1h");
    const Message claimed = Call(Calls::OnGetOfflineTreasureAward{});
    EXPECT_EQ(Award(claimed).Gold, 60 * 3);
    // Claiming removes the hunt, so a second claim finds none and gets another error than one made
    // too early.
    EXPECT_FALSE(Hunt(claimed).TreasureDataDic.has_value());
    EXPECT_EQ(Call(Calls::OnGetOfflineTreasureAward{}).Get<int>("ErrNo"), 10013);

    Command("clock +1d");
    // Asking for the hunt's data grants nothing, even on a new day; the refresh does, and 400 +
    // 500 is cut to 800.
    EXPECT_EQ(Hunt(Call(Calls::OnTryGetOffTreasureData{})).CurTreasurePoints, 400);
    EXPECT_EQ(Hunt(Call(Calls::CheckRefrashOTreasurePoints{})).CurTreasurePoints, 800);
}

TEST_F(Idle, AClockSetBackStartsIdlingAndAHuntAgainFromNow) {
    Call(Calls::GetOnHookStartTime{});
    Hunt(Call(Calls::CheckRefrashOTreasurePoints{}));
    Hunt(Call(Calls::OnStartOfflineTreasure{.SelectData = Choice(3)}));
    // Both stored times now lie about a day ahead of the server's clock.
    Command("clock -1d");

    const auto now = [&] { return mServer.With([](LocalServer& server) { return server.Now(); }); };
    const auto start = QZBase::DateTime::Parse(Started());
    EXPECT_LE(start, now());
    const OfflineTreasureData hunt = Hunt(Call(Calls::OnTryGetOffTreasureData{}));
    const auto end = QZBase::DateTime::Parse(hunt.EndTime).value();
    EXPECT_GT(end, now());
    // The hunt gets its full hour again from the new time, not the day and an hour that the old
    // end would leave.
    EXPECT_LE(end, now() + std::chrono::hours(1));

    Command("clock +1h");
    EXPECT_EQ(Claimed(Call(Calls::GetOnHookAward{})).Awards->value().Gold, 60 * 3);
    EXPECT_EQ(Award(Call(Calls::OnGetOfflineTreasureAward{})).Gold, 60 * 3);
}

TEST_F(Idle, ARoleEntersWithoutAHuntAndWithTheDaysPointsDue) {
    const auto hunt = Named(mEntry, "OnUserBaseInfo").at(0).Find<OfflineTreasureData>("OffData").value();
    const auto granted = QZBase::DateTime::Parse(hunt.LastGivePointTime);
    // Stops here on an unreadable time, since the next check dereferences it.
    ASSERT_TRUE(granted);
    EXPECT_FALSE(TableDef::IsSameDay(*granted, QZBase::DateTime::Now()));
    EXPECT_FALSE(hunt.TreasureDataDic.has_value());
    EXPECT_EQ(Hunt(Call(Calls::CheckRefrashOTreasurePoints{})).CurTreasurePoints, 500);
}

TEST_F(Idle, AGiftIsGivenAndShownOnTheAwardScreen) {
    // Takes the pushes of the entry out of the way, so that the next Settle shows those of the
    // gift.
    Settle(*mClient);
    Command(fmt::format("gift {} gift", mUID));
    const auto shown = Named(Settle(*mClient), "OnGetAward");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Get<int>("DropID"), Key("gift"));
    // Summed over the items, so the check holds however the three are split.
    int given = 0;
    shown[0].Find<Game::AwardResultData>("Awards")->ForAllBagItem(
        [&](const Game::BagItem& item) { given += item.Count; });
    EXPECT_EQ(given, 3);
    EXPECT_EQ(CountItems(Saved(mUID), Key("compass")), 3);
    EXPECT_THAT(mServer.Command(fmt::format("gift {} nothing", mUID)), testing::HasSubstr("error: "));
}

}  // namespace
}  // namespace QZ::Server
