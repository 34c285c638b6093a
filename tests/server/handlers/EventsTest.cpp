#include <gtest/gtest.h>

#include "battle/BattleCheck.h"
#include "player/records/UserGameEventData.h"
#include "server/state/Rewards.h"
#include "staticdata/adventure/EventDropCenter.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using Game::GameEventKind;
using Game::TABChapter;
using Game::TABGameEvent;
using Game::UserGameEventData;
namespace TableDef = Game::TableDef;

class EventsTest : public PlayerServer {
protected:
    static constexpr int kGold = 55;

    EventsTest() {
        Row(TableDef::ITEM, "特殊物品_金币");
        Row(TableDef::ITEM, "berry");
        Row(TableDef::ITEM, "通用物品_事件_扫荡卷");
        Row(TableDef::NPC, "wolf");
        Row(TableDef::DROP, "spoils",
            {{Game::TABDrop::Items,
              Game::DropTabData("items", "").Pack("Item:特殊物品_金币:100000:50:60|Item:berry:100000:1:2", {})},
             {Game::TABDrop::MaxCount, 2}});
        mChapter = Row(TableDef::CHAPTER, "glade",
                       {{TABChapter::Chapter, 1001},
                        {TABChapter::AppendLv, "3|5"},
                        {TABChapter::Weight, 100000},
                        {TABChapter::EventPool, "fight:100000:|cards:100000:|chest:100000:|guarded:100000:"}});
        const auto kind = [](GameEventKind kind) { return static_cast<int>(kind); };
        Row(TableDef::GAMEEVENT, "fight",
            {{TABGameEvent::EventKind, kind(GameEventKind::怪物)},
             {TABGameEvent::Award, "spoils"},
             {TABGameEvent::Cost, "False,3,,2"},
             {TABGameEvent::Complete, "True"},
             {TABGameEvent::DayCount, 2},
             {TABGameEvent::ResetCost, "1|1000||10"},
             {TABGameEvent::AwardExp, "30"}});
        Row(TableDef::GAMEEVENT, "cards",
            {{TABGameEvent::EventKind, kind(GameEventKind::三选一)}, {TABGameEvent::Award, "spoils"}});
        Row(TableDef::GAMEEVENT, "chest",
            {{TABGameEvent::EventKind, kind(GameEventKind::宝箱)}, {TABGameEvent::Award, "spoils"}});
        Row(TableDef::GAMEEVENT, "guarded",
            {{TABGameEvent::EventKind, kind(GameEventKind::怪物)},
             {TABGameEvent::Award, "spoils"},
             {TABGameEvent::ShowCondition, "1:50"}});
        mServer.With([](LocalServer&) {
            Game::Tables().NotifyTabLoadOK(TableDef::CHAPTER);
            Game::Tables().NotifyTabLoadOK(TableDef::GAMEEVENT);
            return 0;
        });
        mUID = MakeRole("晨星");
        PlayerRecord record = Saved(mUID);
        record.Physical = 5;
        record.Gold = 100;
        Save(mUID, record);
        mClient = &LogIn(mUID);
    }

    // A record as the client makes it: two awards, two wolves of the chapter's levels, sealed.
    UserGameEventData Made(std::string_view event) {
        UserGameEventData made{.ChapterID = mChapter, .EventID = Key(event), .ClnIKey = ++mNextKey};
        made.SetAward(0, 1, Key("特殊物品_金币"), kGold);
        made.SetAward(1, 1, Key("berry"), 1);
        made.SetMonster(0, Key("wolf"), 4, 2);
        made.MakeCheckData(nullptr);
        return made;
    }

    Message Enter(const UserGameEventData& event) { return mClient->CellCall("OnClnEnterEvent", {{"EData", event}}); }
    static int ErrNo(const Message& reply) { return reply.Find<int>("ErrNo").value_or(0); }

    // Wins the battle that `start` began, as the client's battle reports it.
    Message Win(const Message& start) {
        const std::string dunKey = start.Get<std::string>("DunKey");
        const Game::UserGameEventCheckData check =
            Game::BattleCheck::Seal({{"WK", start.Get<std::string>("WorldKey")},
                                     {"DK", dunKey},
                                     {"NK", std::to_string(start.Get<int>("NetKey"))},
                                     {"OK", "3"},
                                     {"KN", "0"},
                                     {"DL", "0"}},
                                    {}, dunKey);
        return mClient->CellCall("OnDunOver", {{"WorldKey", start.Get<std::string>("WorldKey")},
                                               {"DunKey", dunKey},
                                               {"NetKey", start.Get<int>("NetKey")},
                                               {"OverKind", 3},
                                               {"UED", start.At("EData")},
                                               {"KillNPC", std::vector<int>()},
                                               {"DropList", Game::DropResult::ListToBytes({})},
                                               {"ECData", check}});
    }

    // The whole road of a monster event, to its end push.
    Message EnterAndWin(const UserGameEventData& event) {
        EXPECT_EQ(Result(Enter(event)), 1);
        const std::vector<Message> start = Named(Settle(*mClient), "OnEventDungeon");
        EXPECT_EQ(start.size(), 1u);
        EXPECT_EQ(Result(Win(start.at(0))), 1);
        return Named(Settle(*mClient), "OnDungeonOver").at(0);
    }

    int mChapter = 0;
    int mUID = 0;
    int mNextKey = 1000;
    TestClient* mClient = nullptr;
};

TEST_F(EventsTest, EntryTellsTheDaysCountsAndAWonBattleGivesTheRecordsAwards) {
    const auto init = Named(mEntry, "OnEventInit");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].Get<int>("FightTowerID"), 1);
    EXPECT_NE(init[0].Get<Game::UserGameEventDailyCount>("UECount")->YMD, 0);

    const UserGameEventData event = Made("fight");
    EXPECT_EQ(Result(Enter(event)), 1);
    const std::vector<Message> afterEntry = Settle(*mClient);
    EXPECT_THAT(Names(afterEntry), ElementsAre("OnMoney", "OnEventDungeon"));
    const Message start = Named(afterEntry, "OnEventDungeon").at(0);
    EXPECT_EQ(start.Get<int>("DunID"), Key("副本_序章"));
    EXPECT_EQ(start.Get<UserGameEventData>("EData")->ClnIKey, event.ClnIKey);

    EXPECT_EQ(Result(Win(start)), 1);
    const std::vector<Message> afterWin = Settle(*mClient);
    EXPECT_THAT(Names(afterWin), ElementsAre("OnMoney", "OnUserBag", "OnLvExp", "OnUserEventCount",
                                             "OnUserCanSweepEvent", "OnDungeonOver"));
    const auto awards = afterWin.back().Get<Game::AwardResultData>("Awards");
    ASSERT_TRUE(awards.has_value());
    EXPECT_EQ(awards->Gold, kGold);
    EXPECT_EQ(Saved(mUID).Gold, 100 + kGold);
    EXPECT_EQ(Saved(mUID).Physical, 3);
    auto counts = Named(afterWin, "OnUserEventCount").at(0).Get<Game::UserGameEventDailyCount>("UECount").value();
    EXPECT_EQ(counts.GetCount(Key("fight")), 1);
}

TEST_F(EventsTest, AlteredReplayedAndForbiddenEntriesAreRefused) {
    UserGameEventData richer = Made("fight");
    richer.SetAward(0, 1, Key("特殊物品_金币"), 999);
    UserGameEventData resealed = richer;
    resealed.MakeCheckData(nullptr);
    UserGameEventData stronger = Made("fight");
    stronger.SetMonster(0, Key("wolf"), 9, 2);
    stronger.MakeCheckData(nullptr);
    UserGameEventData elsewhere = Made("fight");
    elsewhere.ChapterID = Key("序章");
    elsewhere.MakeCheckData(nullptr);
    const std::pair<UserGameEventData, int> cases[] = {
        {richer, 11010},           // changed after it was sealed
        {resealed, 11011},         // sealed again over awards that its drop cannot give
        {stronger, 11012},         // monsters above the chapter's levels
        {elsewhere, 11013},        // an event of another chapter
        {Made("guarded"), 11501},  // a level the role has not reached
    };
    for (const auto& [event, errNo] : cases) EXPECT_EQ(ErrNo(Enter(event)), errNo) << errNo;

    const UserGameEventData event = Made("fight");
    EnterAndWin(event);
    EXPECT_EQ(ErrNo(Enter(event)), 11014) << "entered twice";
    PlayerRecord tired = Saved(mUID);
    tired.Physical = 1;
    Save(mUID, tired);
    EXPECT_EQ(ErrNo(Enter(Made("fight"))), 12023) << "out of stamina";
}

TEST_F(EventsTest, TheDailyLimitOffersAPurchaseAndSweepsSpendTickets) {
    PlayerRecord record = Saved(mUID);
    record.Physical = 100;
    Save(mUID, record);
    EXPECT_EQ(ErrNo(mClient->CellCall("OnClnSweepingEvent", {{"EData", Made("fight")}, {"SweepCount", 1}})), 10010)
        << "not won yet";
    EnterAndWin(Made("fight"));
    EnterAndWin(Made("fight"));
    const Message limit = Enter(Made("fight"));
    EXPECT_EQ(ErrNo(limit), 10021);
    EXPECT_EQ(std::pair(limit.Get<int>("HasBuyCount"), limit.Get<int>("MaxBuyCount")), std::pair(0, 1));

    EXPECT_EQ(Result(mClient->CellCall("OnBuyEventCount", {{"EventID", Key("fight")}})), 1);
    EXPECT_EQ(ErrNo(mClient->CellCall("OnBuyEventCount", {{"EventID", Key("fight")}})), 10011);
    const auto bought = Named(Settle(*mClient), "OnUserEventCount");
    ASSERT_FALSE(bought.empty());
    EXPECT_EQ(bought.back().Get<Game::UserGameEventDailyCount>("UECount")->GetBuyCount(Key("fight")), 1);

    const auto sweep = [&](int count) {
        return mClient->CellCall("OnClnSweepingEvent", {{"EData", Made("fight")}, {"SweepCount", count}});
    };
    EXPECT_EQ(ErrNo(sweep(1)), 12026) << "no ticket";
    Command(fmt::format("grant {} item 通用物品_事件_扫荡卷 3", mUID));
    EXPECT_EQ(ErrNo(sweep(2)), 10011) << "one entry left";
    const Message swept = sweep(1);
    EXPECT_EQ(Result(swept), 1);
    EXPECT_GE(swept.Get<Game::AwardResultData>("Awards")->Gold, 50);
    EXPECT_EQ(CountItems(Saved(mUID), Key("通用物品_事件_扫荡卷")), 2);
}

TEST_F(EventsTest, SpecialEventsOpenWithAKeyAndEndWithoutAResultScreen) {
    const UserGameEventData cards = Made("cards");
    EXPECT_EQ(Result(Enter(cards)), 1);
    const auto opened = Named(Settle(*mClient), "OnOpenSpecialEvent");
    ASSERT_EQ(opened.size(), 1u);
    const std::string key = opened[0].Get<std::string>("CheckKey");
    EXPECT_FALSE(key.empty());
    const auto select = [&](const std::string& checkKey) {
        return mClient->CellCall("OnSpecialEventSelect", {{"EData", cards}, {"Sel", 1}, {"CheckKey", checkKey}});
    };
    EXPECT_EQ(ErrNo(select("forged")), 11010);
    const Message picked = select(key);
    EXPECT_EQ(Result(picked), 1);
    EXPECT_TRUE(picked.HasKey("Awards1") && picked.HasKey("Awards2"));
    EXPECT_EQ(CountItems(Saved(mUID), Key("berry")), 1);
    const auto over = Named(Settle(*mClient), "OnSpecialEventOver");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_GT(over[0].Get<int>("OverKind"), 999);
    EXPECT_EQ(ErrNo(select(key)), 11010) << "picked once";

    EXPECT_EQ(Result(Enter(Made("chest"))), 1);
    const std::vector<Message> chest = Settle(*mClient);
    const auto chestOpened = Named(chest, "OnOpenSpecialEvent");
    ASSERT_EQ(chestOpened.size(), 1u);
    EXPECT_EQ(chestOpened[0].Get<Game::AwardResultData>("Awards")->Gold, kGold);
    EXPECT_GT(Named(chest, "OnSpecialEventOver").at(0).Get<int>("OverKind"), 999);
}

}  // namespace
}  // namespace QZ::Server
