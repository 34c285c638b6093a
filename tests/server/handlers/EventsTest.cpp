/*
 * Tests chapter events from entry to award: battles, sweeps, cards, the black market, puzzles,
 * hired helpers and team fights. The fixture writes the tables, makes a role with 5 stamina and
 * 100 gold and logs it in. A test builds a sealed record with Made, sends it with Enter, takes the
 * start push or the check key from Settle, and ends the event with Win or with the event's own
 * call. The order matters: a change to awards or monsters needs a new seal, and a battle's report
 * is built from that battle's start push.
 */
#include "protocol/Events.h"

#include <limits>

#include <gtest/gtest.h>

#include "foundation/records/MemoryStreamEx.h"
#include "player/records/GameEventPVPTeam.h"
#include "player/records/PlayerCards.h"
#include "player/records/RewardRecords.h"
#include "player/records/UserGameEventData.h"
#include "protocol/Battles.h"
#include "protocol/Costs.h"
#include "protocol/Empires.h"
#include "protocol/Shops.h"
#include "server/handlers/Empires.h"
#include "server/handlers/Population.h"
#include "server/state/Rewards.h"
#include "staticdata/adventure/EventDropCenter.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using Game::GameEventKind;
using Game::TABChapter;
using Game::TABGameEvent;
using Game::UserGameEventData;
namespace TableDef = Game::TableDef;
namespace Calls = Game::Calls;

class EventsTest : public PlayerServer {
protected:
    // Lies within the 50 to 60 gold that the spoils row can give, so a record with it passes; 999
    // is refused as 11011.
    static constexpr int kGold = 55;

    EventsTest() {
        Row(TableDef::ITEM, "特殊物品_金币");
        Row(TableDef::ITEM, "berry");
        Row(TableDef::ITEM, "通用物品_事件_扫荡卷");
        // A wolf drops one of its loot's entries: berries, or a blade that a drawn count of 1 gives, or a fox cub.
        Row(TableDef::ITEM, "apple");
        Row(TableDef::EQUIP, "fang blade");
        Row(TableDef::FIGHTPET, "lantern fox", {{Game::TABFightPet::Quality, 3}, {Game::TABFightPet::Level, 1}});
        // MaxCount 1 lets one roll give one entry. Two wolves make two rolls, so they can give at
        // most 6 berries, or 3 berries and a blade. The limits in the drop tests follow from these
        // numbers.
        Row(TableDef::DROP, "wolf loot",
            {{Game::TABDrop::Items,
              Game::DropTabData("items", "")
                  .Pack("Item:berry:100000:1:3|Equip:fang blade:100000:1:2|Pet:lantern fox:100000:1:1", {})},
             {Game::TABDrop::MaxCount, 1}});
        // Apples come from this row alone, so an apple in the bag would show that a dragon's loot
        // was given.
        Row(TableDef::DROP, "dragon hoard",
            {{Game::TABDrop::Items, Game::DropTabData("items", "").Pack("Item:apple:100000:1:9", {})},
             {Game::TABDrop::MaxCount, 1}});
        Row(TableDef::NPC, "wolf", {{Game::TABNPC::Drops, "wolf loot"}});
        Row(TableDef::NPC, "dragon", {{Game::TABNPC::Drops, "dragon hoard"}});
        // Every event brings up to four wolves.
        Row(TableDef::NPCMaker, "wolves",
            {{Game::TABNPCMaker::MaxCount, 4}, {Game::TABNPCMaker::NPCList, "1,wolf,100000,2,4"}});
        // A record's awards have to be possible results of this row: Made claims 55 gold and 1
        // berry, inside 50 to 60 and 1 to 2.
        Row(TableDef::DROP, "spoils",
            {{Game::TABDrop::Items,
              Game::DropTabData("items", "").Pack("Item:特殊物品_金币:100000:50:60|Item:berry:100000:1:2", {})},
             {Game::TABDrop::MaxCount, 2}});
        // AppendLv bounds the monsters' levels: Made uses level 4, and level 9 is refused. A new
        // event row also has to be named in EventPool to belong to this chapter; an entry under
        // another chapter is refused with 11013.
        mChapter = Row(TableDef::CHAPTER, "glade",
                       {{TABChapter::Chapter, 1001},
                        {TABChapter::AppendLv, "3|5"},
                        {TABChapter::Weight, 100000},
                        {TABChapter::EventPool,
                         "fight:100000:|cards:100000:|chest:100000:|guarded:100000:|sworn:100000:|carded:100000:|"
                         "imperial:100000:|猎魔_柯罗诺斯:100000:|warden:100000:|arena:100000:|glade path:100000:|"
                         "golden cards:100000:|ridge:100000:|riddle:100000:|market:100000:"}});
        const auto kind = [](GameEventKind kind) { return static_cast<int>(kind); };
        // The last number of Cost is the stamina taken at entry, 2 here. DayCount allows two wins
        // a day, and ResetCost lets the role buy one more entry.
        Row(TableDef::GAMEEVENT, "fight",
            {{TABGameEvent::EventKind, kind(GameEventKind::怪物)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "spoils"},
             {TABGameEvent::Cost, "False,3,,2"},
             {TABGameEvent::Complete, "True"},
             {TABGameEvent::DayCount, 2},
             {TABGameEvent::ResetCost, "1|1000||10"},
             {TABGameEvent::AwardExp, "30"}});
        // A fight of another price, and the automatic fight's filter at two multiples.
        Row(TableDef::GAMEEVENT, "ridge",
            {{TABGameEvent::EventKind, kind(GameEventKind::怪物)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "spoils"},
             {TABGameEvent::Cost, "False,3,,3"}});
        // Twenty gold for one multiple and 40 for two. As the prices differ, the totals in the
        // payment tests show which filter was charged and which was already paid.
        Row(TableDef::ITEMGROUP, "自动战斗筛选消耗_1", {{Game::TABItemGroup::Items, "1,特殊物品_金币,20"}});
        Row(TableDef::ITEMGROUP, "自动战斗筛选消耗_2", {{Game::TABItemGroup::Items, "1,特殊物品_金币,40"}});
        // A stage without a daily limit, whose sweep row is an old one that its wolves do not drop.
        Row(TableDef::GAMEEVENT, "glade path",
            {{TABGameEvent::EventKind, kind(GameEventKind::怪物)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "spoils"},
             {TABGameEvent::Complete, "True"},
             {TABGameEvent::NpcDrops, "dragon hoard"}});
        Row(TableDef::GAMEEVENT, "cards",
            {{TABGameEvent::EventKind, kind(GameEventKind::三选一)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "spoils"}});
        // Cards of which one may be a fox cub.
        Row(TableDef::DROP, "golden spoils",
            {{Game::TABDrop::Items,
              Game::DropTabData("items", "").Pack("Item:berry:100000:1:2|Pet:lantern fox:100000:1:1", {})},
             {Game::TABDrop::MaxCount, 2}});
        Row(TableDef::GAMEEVENT, "golden cards",
            {{TABGameEvent::EventKind, kind(GameEventKind::高级三选一)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "golden spoils"}});
        // A black market whose one goods is three berries for 30 gold.
        Row(TableDef::SHOPITEM, "黑市_berries",
            {{Game::TABShopItem::Group, "黑市"},
             {Game::TABShopItem::Currency, "1|30|60"},
             {Game::TABShopItem::Items, "1|berry|3"},
             {Game::TABShopItem::BuyLimit, "0|0|0|0"}});
        // The market's award is a shop row and not the goods. The record names 黑市_berries, and the
        // pick buys from that row at its price of 30.
        Row(TableDef::DROP, "wares",
            {{Game::TABDrop::Items, Game::DropTabData("items", "").Pack("ShopTab:黑市_berries:100000:1:1", {})},
             {Game::TABDrop::MaxCount, 1}});
        Row(TableDef::GAMEEVENT, "market",
            {{TABGameEvent::EventKind, kind(GameEventKind::黑市商人)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "wares"}});
        Row(TableDef::GAMEEVENT, "chest",
            {{TABGameEvent::EventKind, kind(GameEventKind::宝箱)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "spoils"}});
        // An unmet condition is answered with 11500 plus its number: 1 gives 11501 here, and
        // further down 36 gives 11536, 51 gives 11551, 53 gives 11553 and 70 gives 11570.
        Row(TableDef::GAMEEVENT, "guarded",
            {{TABGameEvent::EventKind, kind(GameEventKind::怪物)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "spoils"},
             {TABGameEvent::ShowCondition, "1:50"}});
        // Conditions that the server judges by its own records: a story task, a month card, an empire.
        Row(TableDef::GAMETASK, "the oath");
        Row(TableDef::GAMEEVENT, "sworn",
            {{TABGameEvent::EventKind, kind(GameEventKind::怪物)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "spoils"},
             {TABGameEvent::ShowCondition, "51:the oath"}});
        Row(TableDef::GAMEEVENT, "carded",
            {{TABGameEvent::EventKind, kind(GameEventKind::怪物)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "spoils"},
             {TABGameEvent::ShowCondition, "36:10"}});
        // Two conditions that must both hold: 70 wants the role in an empire, and 53 wants the
        // task not yet done, the opposite of 51.
        Row(TableDef::GAMEEVENT, "imperial",
            {{TABGameEvent::EventKind, kind(GameEventKind::怪物)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "spoils"},
             {TABGameEvent::ShowCondition, "70:|53:the oath"}});
        // The hunt whose entries grow with what the role has recharged.
        Row(TableDef::GAMEEVENT, "猎魔_柯罗诺斯",
            {{TABGameEvent::EventKind, kind(GameEventKind::怪物)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "spoils"},
             {TABGameEvent::DayCount, 1}});
        Parameter("每日额外次数_系数_5lknw", "FLOAT", "0.2");
        Parameter("每日额外次数_指数_0gnl9", "FLOAT", "0.5");
        Row(TableDef::RECHARGE, "购买_月卡_2", {{Game::TABRecharge::Money, "30"}, {Game::TABRecharge::Diamond, 300}});
        Row(TableDef::RECHARGE, "礼包_100", {{Game::TABRecharge::Money, "100"}});
        Row(TableDef::Country, "帝国_翠叶");
        Row(TableDef::Country, "帝国_金沙");
        // A boss that may hire, at 2000 writs for each 50000 power, with an award for the hire.
        Row(TableDef::ITEM, "writ");
        Row(TableDef::ITEMGROUP, "hire price", {{Game::TABItemGroup::Items, "1,writ,2000"}});
        Row(TableDef::DROP, "hire thanks",
            {{Game::TABDrop::Items, Game::DropTabData("items", "").Pack("Item:berry:100000:3:3", {})},
             {Game::TABDrop::MaxCount, 1}});
        // The bounds 7:7 make the award fixed, so the ranking test can demand exactly 7 gold more
        // for a claim.
        Row(TableDef::DROP, "雇佣_人气奖励",
            {{Game::TABDrop::Items, Game::DropTabData("items", "").Pack("Item:特殊物品_金币:100000:7:7", {})},
             {Game::TABDrop::MaxCount, 1}});
        // HireValue is the popularity that one hire earns, for the one hired and for the role.
        // HireDrop gives 3 berries, again with equal bounds, on top of the record's own awards.
        Row(TableDef::GAMEEVENT, "warden",
            {{TABGameEvent::EventKind, kind(GameEventKind::BOSS)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "spoils"},
             {TABGameEvent::EventBossCost, "hire price"},
             {TABGameEvent::HireValue, 10},
             {TABGameEvent::HireDrop, "hire thanks"}});
        // The team fights' stakes, and a team-fight event.
        Row(TableDef::ITEMGROUP, "团战PVP基础门票_2档", {{Game::TABItemGroup::Items, "1,特殊物品_金币,1000"}});
        Row(TableDef::ITEMGROUP, "团战PVP基础门票_3档", {{Game::TABItemGroup::Items, "1,特殊物品_金币,3000"}});
        Row(TableDef::ITEMGROUP, "团战PVP基础门票_4档", {{Game::TABItemGroup::Items, "1,特殊物品_金币,9000"}});
        Row(TableDef::GAMEEVENT, "arena",
            {{TABGameEvent::EventKind, kind(GameEventKind::PVP3V3)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "spoils"}});
        // A puzzle of one slide right, which allows no free agent, and its prices.
        Row(TableDef::GAMEEVENT, "riddle",
            {{TABGameEvent::EventKind, kind(GameEventKind::解谜)},
             {TABGameEvent::EventMaker, "wolves"},
             {TABGameEvent::Award, "spoils"}});
        // The map is one row of five, and the single move 0,0,4,0 runs from its left end to its
        // right end. With FreeHelp=0 a play that begins with H needs a helper bought beforehand.
        Row(TableDef::PUSHBOXMAP, "系统地图_1",
            {{Game::TABPushBoxMap::SizeW, 5},
             {Game::TABPushBoxMap::SizeH, 1},
             {Game::TABPushBoxMap::MapData, "0#0#201;4#0#301;"},
             {Game::TABPushBoxMap::StepLimit, 3},
             {Game::TABPushBoxMap::Flag, "FreeHelp=0"}});
        // The tip call hands this string out as it stands, and the same string is the play that
        // solves the map.
        Row(TableDef::PARAMETER, "解谜关卡_解法_系统地图_1",
            {{Game::TABParameter::DBType, "STRING"}, {Game::TABParameter::Data, "0,0,4,0"}});
        Row(TableDef::ITEMGROUP, "解谜事件_购买特工花费", {{Game::TABItemGroup::Items, "1,特殊物品_金币,30"}});
        Row(TableDef::ITEMGROUP, "解谜事件_观看提示花费", {{Game::TABItemGroup::Items, "1,特殊物品_金币,10"}});
        // The notices go out after the last row and before the login, so that whatever is derived
        // from these two tables at loading takes in the rows above.
        mServer.With([](LocalServer&) {
            Game::Tables().NotifyTabLoadOK(TableDef::CHAPTER);
            Game::Tables().NotifyTabLoadOK(TableDef::GAMEEVENT);
            return 0;
        });
        mUID = MakeRole("晨星");
        // Later totals count from these two values: one won fight leaves 5 - 2 = 3 stamina and 100
        // + 55 = 155 gold.
        PlayerRecord record = Saved(mUID);
        record.Physical = 5;
        record.Gold = 100;
        Save(mUID, record);
        mClient = &LogIn(mUID);
    }

    // A record as the client makes it: two awards, two wolves of the chapter's levels, sealed.
    UserGameEventData Made(std::string_view event) {
        // Each record gets a new ClnIKey, because a record that was already entered is refused
        // with 11014 when it comes again.
        UserGameEventData made{.ChapterID = mChapter, .EventID = Key(event), .ClnIKey = ++mNextKey};
        made.SetAward(0, 1, Key("特殊物品_金币"), kGold);
        made.SetAward(1, 1, Key("berry"), 1);
        // Two wolves of level 4 stay within the maker's limit of four and the chapter's levels of
        // 3 to 5.
        made.SetMonster(0, Key("wolf"), 4, 2);
        // The seal covers the chapter, the awards and the monsters as they are now. A test that
        // changes them afterwards must seal again, unless it wants the refusal 11010. Teammates
        // and PVPTeam can be set later without a new seal, as the hire and team tests do.
        made.MakeCheckData(nullptr);
        return made;
    }

    Message Enter(const UserGameEventData& event) { return mClient->CellCall(Calls::OnClnEnterEvent{.EData = event}); }
    // Gives 0 when the reply has no ErrNo, so for an entry that must succeed the tests look at
    // Result as well or at what follows.
    static int ErrNo(const Message& reply) { return reply.Find<int>("ErrNo").value_or(0); }

    // Wins the battle that `start` began, as the client's battle reports it, with those kills (id and level each)
    // and drops; or loses it.
    Message Win(const Message& start, int overKind = 3, const std::vector<int>& kills = {},
                const std::vector<Game::DropResult>& drops = {}) {
        // In these tests overKind 3 is a win and 2 a loss. The reply says only whether the report
        // was taken; the awards come with the pushes after it.
        return mClient->CellCall(std::string(Calls::OnDunOver::kFunction), SealedReport(start, overKind, kills, drops));
    }

    // The whole road of a battle event, to its end push; all that came after the report in `after`.
    Message EnterAndWin(const UserGameEventData& event, std::vector<Message>* after = nullptr,
                        std::string_view start = "OnEventDungeon", std::string_view end = "OnDungeonOver",
                        int overKind = 3) {
        EXPECT_EQ(Result(Enter(event)), 1);
        // The first Settle catches the start push, from which the report is built; the second,
        // after the report, gathers the awards and the end push. One Settle for both would come
        // too late for the report.
        const std::vector<Message> started = Named(Settle(*mClient), start);
        EXPECT_EQ(started.size(), 1u);
        if (!mFought.empty()) Command("clock +" + mFought);
        EXPECT_EQ(Result(Win(started.at(0), overKind)), 1);
        std::vector<Message> pushes = Settle(*mClient);
        if (after) *after = pushes;
        return Named(pushes, end).at(0);
    }

    // How long each battle of `EnterAndWin` lasts on the server's clock: a win over other players takes a while.
    std::string mFought;

    // Gives enough stamina and gold that a test meets the rule it is about and not an empty purse.
    // The payment tests count what was spent back from these 100 and 100000.
    void Rich() {
        PlayerRecord record = Saved(mUID);
        record.Physical = 100;
        record.Gold = 100000;
        Save(mUID, record);
    }

    int mChapter = 0;
    int mUID = 0;
    int mNextKey = 1000;
    // A pointer, since LogIn gives a new client when a test links the role again; such tests
    // assign the result here, and the helpers then use it.
    TestClient* mClient = nullptr;
};

TEST_F(EventsTest, APuzzleIsPaidOnlyForAPlayThatSolvesItWithWhatWasBought) {
    const UserGameEventData event = Made("riddle");
    // A helper can be paid for only while a puzzle is open, so this comes before the entry.
    EXPECT_EQ(ErrNo(mClient->CellCall(Calls::OnComCost{.Sys = "解谜事件_购买特工花费"})), 10010) << "no open puzzle";
    const Message entered = Enter(event);
    ASSERT_EQ(Result(entered), 1) << ErrNo(entered);
    const auto open = Calls::Read<Calls::OnOpenSpecialEvent>(Named(Settle(*mClient), "OnOpenSpecialEvent").at(0));
    const auto complete = [&](const std::string& moves) {
        return mClient->CellCall(Calls::OnClnCompletePuzzleEvent{
            .EData = event, .CheckKey = open.CheckKey, .PuzzleID = 1, .GetGold = 0, .Moves = moves});
    };
    const auto gold = [&] { return Saved(mUID).Gold; };
    // Four plays fail as moves with 12207: no move at all, a slide that ends at 3 and not at 4,
    // the same slide a second time, and a step off the map's single row. The one with H fails with
    // 12208, because its slide is right but its helper was not bought.
    for (const std::string bad : {"", "0,0,3,0", "0,0,4,0|0,0,4,0", "H|0,0,4,0", "0,0,0,1"})
        EXPECT_EQ(ErrNo(complete(bad)), bad.starts_with('H') ? 12208 : 12207) << bad;
    EXPECT_EQ(gold(), 100) << "nothing spent";
    // The tip is the map's solution log, and paid once.
    const Message tip = mClient->Call(Calls::OnGetCurPuzzleTipInfo{.CurPuzzleId = 1});
    EXPECT_EQ(tip.Find<std::string>("PuzzleTip").value_or(""), "0,0,4,0");
    EXPECT_EQ(Result(mClient->CellCall(Calls::OnComCost{.Sys = "解谜事件_观看提示花费"})), 1);
    // The second payment is accepted but free: the gold falls from 100 to 90, not to 80.
    EXPECT_EQ(Result(mClient->CellCall(Calls::OnComCost{.Sys = "解谜事件_观看提示花费"})), 1);
    EXPECT_EQ(gold(), 90);
    EXPECT_EQ(Result(mClient->CellCall(Calls::OnComCost{.Sys = "解谜事件_购买特工花费"})), 1);
    EXPECT_EQ(gold(), 60);
    // The same play was refused with 12208 above; the helper bought for 30 gold is what makes it
    // valid now.
    EXPECT_EQ(Result(complete("H|0,0,4,0")), 1);
    const std::vector<Message> pushes = Settle(*mClient);
    EXPECT_EQ(Calls::Read<Calls::OnPuzzleID>(Named(pushes, "OnPuzzleID").at(0)).PuzzleID, 2);
    EXPECT_EQ(Named(pushes, "OnSpecialEventOver").size(), 1u);
    // The helper belongs to the puzzle just solved, and none is carried to the next.
    EXPECT_EQ(Saved(mUID).Adventure.PuzzleHelpersBought, 0);
    // The puzzle number is now 2 and the fixture has a map for 1 alone.
    EXPECT_EQ(ErrNo(Enter(Made("riddle"))), 12202) << "past the last puzzle";
}

TEST_F(EventsTest, EntryTellsTheDaysCountsAndAWonBattleGivesTheRecordsAwards) {
    const auto init = Named(mEntry, "OnEventInit");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].Get<int>("FightTowerID"), 1);
    EXPECT_NE(init[0].Get<Game::UserGameEventDailyCount>("UECount")->YMD, 0);

    const UserGameEventData event = Made("fight");
    EXPECT_EQ(Result(Enter(event)), 1);
    const std::vector<Message> afterEntry = Settle(*mClient);
    // OnMoney comes first because the stamina is taken at entry, before the battle starts.
    EXPECT_THAT(Names(afterEntry), ElementsAre("OnMoney", "OnEventDungeon"));
    const Message start = Named(afterEntry, "OnEventDungeon").at(0);
    EXPECT_EQ(start.Get<int>("DunID"), Key("副本_序章"));
    EXPECT_NE(start.Get<std::string>("WorldKey"), Game::TableDef::WORLDKEY_EVENTGROUPBOSS) << "no boss's world";
    EXPECT_EQ(start.Get<UserGameEventData>("EData")->ClnIKey, event.ClnIKey);

    EXPECT_EQ(Result(Win(start)), 1);
    const std::vector<Message> afterWin = Settle(*mClient);
    EXPECT_THAT(Names(afterWin), ElementsAre("OnMoney", "OnUserBag", "OnLvExp", "OnUserEventCount",
                                             "OnUserCanSweepEvent", "OnDungeonOver"));
    // The result is the last push after a win, behind those that changed the bag, the level and
    // the day's counts, so back() finds the awards.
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
    // Both records claim 999 gold. The first still has the seal made for 55 and fails on that;
    // this copy gets a fitting seal and fails on what its drop can give.
    UserGameEventData resealed = richer;
    resealed.MakeCheckData(nullptr);
    UserGameEventData stronger = Made("fight");
    stronger.SetMonster(0, Key("wolf"), 9, 2);
    stronger.MakeCheckData(nullptr);
    UserGameEventData dragons = Made("fight");
    dragons.SetMonster(1, Key("dragon"), 4, 1);
    dragons.MakeCheckData(nullptr);
    UserGameEventData pack = Made("fight");
    pack.SetMonster(0, Key("wolf"), 4, 5);
    pack.MakeCheckData(nullptr);
    UserGameEventData endless = Made("fight");
    // The sum of the two counts does not fit an int. The server has to refuse the record without
    // relying on a plain sum to compare with the limit of four.
    endless.SetMonster(0, Key("wolf"), 4, std::numeric_limits<int>::max());
    endless.SetMonster(1, Key("wolf"), 4, std::numeric_limits<int>::max());
    endless.MakeCheckData(nullptr);
    UserGameEventData elsewhere = Made("fight");
    // Sealed again below, so that the wrong chapter is the one thing refused.
    elsewhere.ChapterID = Key("序章");
    elsewhere.MakeCheckData(nullptr);
    const std::pair<UserGameEventData, int> cases[] = {
        {richer, 11010},           // changed after it was sealed
        {resealed, 11011},         // sealed again over awards that its drop cannot give
        {stronger, 11012},         // monsters above the chapter's levels
        {dragons, 11012},          // a monster that the event's makers do not bring
        {pack, 11012},             // more wolves than they bring
        {endless, 11012},          // so many that they cannot be counted
        {elsewhere, 11013},        // an event of another chapter
        {Made("guarded"), 11501},  // a level the role has not reached
    };
    for (const auto& [event, errNo] : cases) EXPECT_EQ(ErrNo(Enter(event)), errNo) << errNo;

    const UserGameEventData event = Made("fight");
    EnterAndWin(event);
    // The record is the same one, with the same ClnIKey, which the won battle has used up.
    EXPECT_EQ(ErrNo(Enter(event)), 11014) << "entered twice";
    PlayerRecord tired = Saved(mUID);
    // One of the day's two entries is still left, so it is the stamina that refuses: 1 against a
    // price of 2.
    tired.Physical = 1;
    Save(mUID, tired);
    EXPECT_EQ(ErrNo(Enter(Made("fight"))), 12023) << "out of stamina";
}

// The automatic fight enters a card and then pays its filter. A battle whose player lost it, with the link or the
// reply of either payment, before its report was paid for and never fought: the next battle of the same price, after
// the game has linked again, is not charged for what that one was.
TEST_F(EventsTest, ABattlePaidForAndLostBeforeItsEndPaysForTheNextOfItsPrice) {
    Rich();
    const auto filter = [&](int multiple) {
        return Result(mClient->CellCall(Game::Calls::OnComCost{.Sys = "自动战斗筛选消耗_" + std::to_string(multiple)}));
    };
    // No battle in this test is won, and lost or abandoned battles do not use up the day's count:
    // the fight is entered five times although its DayCount is 2.
    const auto enter = [&](std::string_view event) {
        EXPECT_EQ(Result(Enter(Made(event))), 1) << event;
        return Named(Settle(*mClient), "OnEventDungeon").at(0);
    };
    // The stamina and gold spent since Rich, as running totals. A pair that stays the same after
    // an entry and a filter means that both were covered by an earlier payment.
    const auto paid = [&] {
        const PlayerRecord record = Saved(mUID);
        return std::pair(100 - record.Physical, 100000 - record.Gold);
    };

    // Entered and filtered, the filter's reply lost; linked again, the next card's entry and filter.
    enter("fight");
    EXPECT_EQ(filter(1), 1);
    EXPECT_EQ(paid(), std::pair(2, 20));
    // The battle entered before this login was not reported, so its 2 stamina and 20 gold become
    // owed to the role.
    mClient = &LogIn(mUID);
    const Message second = enter("fight");
    EXPECT_EQ(filter(1), 1);
    EXPECT_EQ(paid(), std::pair(2, 20)) << "charged once";

    // Fought to its end, lost: what it was paid is spent, and the next battle is charged.
    EXPECT_EQ(Result(Win(second, 2)), 1);
    // A reported loss has used up the payment, so this entry and filter cost another 2 and 20,
    // which makes 4 and 40.
    enter("fight");
    EXPECT_EQ(filter(1), 1);
    EXPECT_EQ(paid(), std::pair(4, 40)) << "charged twice";

    // That battle lost too: a battle of another price and a filter of another multiple are charged.
    mClient = &LogIn(mUID);
    // The open debt is for a fight at one multiple. The ridge costs 3 stamina and the double
    // filter 40 gold, so neither fits it, and the totals go to 4 + 3 = 7 and 40 + 40 = 80.
    enter("ridge");
    EXPECT_EQ(filter(2), 1);
    EXPECT_EQ(paid(), std::pair(7, 80));
    // The ridge lost in its turn: the next fight takes what the lost fight was paid, the ridge's waits for a ridge.
    mClient = &LogIn(mUID);
    const Message owed = enter("fight");
    EXPECT_EQ(filter(1), 1);
    EXPECT_EQ(paid(), std::pair(7, 80));
    // This loss settles the fight's debt, so the fight that follows is charged again: 7 + 2 = 9
    // and 80 + 20 = 100.
    EXPECT_EQ(Result(Win(owed, 2)), 1);
    enter("fight");
    EXPECT_EQ(filter(1), 1);
    EXPECT_EQ(paid(), std::pair(9, 100)) << "nothing is owed twice";
    // No login lies between the last fight and this entry. Entering replaces the battle under way,
    // and the ridge still finds the 3 stamina and 40 gold kept for it.
    enter("ridge");
    EXPECT_EQ(filter(2), 1);
    EXPECT_EQ(paid(), std::pair(9, 100)) << "the lost ridge's entry and filter";
}

// What was paid for a battle is saved with the payment. A server restarted from its saved data, as after a kill,
// still owes what a replaced battle was paid, and what the battle under way at the restart was, since it forgets that
// battle and refuses its report; a battle that ends spends it for good.
TEST_F(EventsTest, WhatABattleLostBeforeItsEndWasPaidIsOwedThroughARestart) {
    Rich();
    const auto filter = [&] { return Result(mClient->CellCall(Game::Calls::OnComCost{.Sys = "自动战斗筛选消耗_1"})); };
    // Pays both the entry and the filter, so one call adds 2 stamina and 20 gold to the totals
    // unless something is owed.
    const auto enter = [&] {
        EXPECT_EQ(Result(Enter(Made("fight"))), 1);
        const Message start = Named(Settle(*mClient), "OnEventDungeon").at(0);
        EXPECT_EQ(filter(), 1);
        return start;
    };
    const auto paid = [&] {
        const PlayerRecord record = Saved(mUID);
        return std::pair(100 - record.Physical, 100000 - record.Gold);
    };
    // The old client was linked to the server before it stopped, so the role logs in again and
    // mClient is replaced.
    const auto restart = [&] {
        mServer.Restart();
        mClient = &LogIn(mUID);
    };

    enter();
    restart();
    const Message second = enter();
    EXPECT_EQ(paid(), std::pair(2, 20)) << "charged once";
    restart();
    // The battle itself is not kept over a restart, so its report finds nothing to end. What was
    // paid for it is kept, which is why the third entry is free.
    EXPECT_EQ(Result(Win(second, 2)), 0) << "forgotten";
    const Message third = enter();
    EXPECT_EQ(paid(), std::pair(2, 20)) << "still charged once";
    // Reported in the same run of the server, so this loss counts and the debt is gone before the
    // next restart.
    EXPECT_EQ(Result(Win(third, 2)), 1);
    restart();
    enter();
    EXPECT_EQ(paid(), std::pair(4, 40)) << "spent by the battle that ended";

    // A role saved before battles kept what they were paid owes nothing.
    struct Before {
        std::string SpecialKey;
        // Writes tag 7 alone, the tag under which AdventureRecord reads its SpecialKey. A record
        // written without the tag of Unspent must load with an empty one, and tag 7 must keep its
        // meaning for old saves to load.
        void Tags(QZBase::RecordTags& tag) { tag(7, SpecialKey); }
    };
    const auto old = QZBase::MemoryStreamEx::ConvertBytesToObj<AdventureRecord>(
        QZBase::MemoryStreamEx::ConvertObjToBytes(Before{.SpecialKey = "open"}));
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->SpecialKey, "open");
    EXPECT_THAT(old->Unspent, IsEmpty());
}

TEST_F(EventsTest, AWonBattleGivesWhatItsMonstersDroppedOnceAndALostOneNothing) {
    using Game::DropKind;
    const int wolf = Key("wolf");
    const std::vector<int> twoWolves = {wolf, 4, wolf, 4};
    EXPECT_EQ(Result(Enter(Made("fight"))), 1);
    const Message start = Named(Settle(*mClient), "OnEventDungeon").at(0);
    // Just within what two wolves can give: one roll for the 3 berries and one for the blade.
    const std::vector<Game::DropResult> drops = {{DropKind::Item, Key("berry"), 3},
                                                 {DropKind::Equip, Key("fang blade"), 1}};
    EXPECT_EQ(Result(Win(start, 3, twoWolves, drops)), 1);
    const auto awards = Named(Settle(*mClient), "OnDungeonOver").at(0).Get<Game::AwardResultData>("Awards").value();
    std::vector<std::pair<int, int>> items;
    awards.ForAllBagItem([&items](const Game::BagItem& item) { items.emplace_back(item.ItemID, item.Count); });
    EXPECT_THAT(items, ElementsAre(std::pair(Key("berry"), 1 + 3))) << "the record's berry and the wolves' in one";
    int pieces = 0;
    awards.ForAllEquipItem([&](const Game::EquipItem& piece) { pieces += piece.EquipID == Key("fang blade"); });
    EXPECT_EQ(pieces, 1);
    EXPECT_EQ(CountItems(Saved(mUID), Key("berry")), 4);
    EXPECT_EQ(Saved(mUID).EquipBag.ValidCount(), 1);

    // The same report again finds no battle, and gives nothing more.
    EXPECT_EQ(ErrNo(Win(start, 3, twoWolves, drops)), 1);
    EXPECT_EQ(CountItems(Saved(mUID), Key("berry")), 4);

    // A lost battle keeps nothing of what fell.
    EXPECT_EQ(Result(Enter(Made("fight"))), 1);
    // The same kills and drops as in the won battle, but a loss gives neither them nor the
    // record's own berry, so the count stays at 4.
    EXPECT_EQ(Result(Win(Named(Settle(*mClient), "OnEventDungeon").at(0), 2, twoWolves, drops)), 1);
    EXPECT_EQ(CountItems(Saved(mUID), Key("berry")), 4);
}

TEST_F(EventsTest, DropsThatTheMonstersKilledCannotGiveAreLeftOut) {
    using Game::DropKind;
    Rich();
    const int wolf = Key("wolf");
    const int dragon = Key("dragon");
    const Game::DropResult berries{DropKind::Item, Key("berry"), 3};
    const Game::DropResult blade{DropKind::Equip, Key("fang blade"), 1};
    // berriesGiven counts what the monsters add; the record's own berry comes on top. An
    // impossible claim is dropped whole and not cut to the limit: two wolves can give 6 berries,
    // yet a claim of 7 gives none. In the fifth case 6 berries already need both rolls, so the
    // blade would need a third, and neither is given. An item that no wolf drops does not spoil
    // the possible berries beside it.
    const struct {
        const char* name;
        std::vector<int> kills;
        std::vector<Game::DropResult> drops;
        int berriesGiven;
    } cases[] = {
        {"what no wolf drops", {wolf, 4, wolf, 4}, {{DropKind::Item, Key("apple"), 1}, berries}, 3},
        {"more than two wolves give", {wolf, 4, wolf, 4}, {{DropKind::Item, Key("berry"), 7}}, 0},
        {"a third wolf that the event did not bring",
         {wolf, 4, wolf, 4, wolf, 4},
         {{DropKind::Item, Key("berry"), 9}},
         0},
        {"a dragon that the event did not bring", {dragon, 4}, {{DropKind::Item, Key("apple"), 1}}, 0},
        {"more rolls than two wolves make", {wolf, 4, wolf, 4}, {{DropKind::Item, Key("berry"), 6}, blade}, 0},
        {"what nobody killed", {}, {berries}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRecord before = Saved(mUID);
        // Each case wins a fight and the day allows two, so without new counts the third case
        // would be refused at entry.
        before.Adventure.Counts = {};
        Save(mUID, before);
        EXPECT_EQ(Result(Enter(Made("fight"))), 1);
        EXPECT_EQ(Result(Win(Named(Settle(*mClient), "OnEventDungeon").at(0), 3, c.kills, c.drops)), 1);
        const auto awards = Named(Settle(*mClient), "OnDungeonOver").at(0).Get<Game::AwardResultData>("Awards").value();
        // The difference to the record saved before the battle is compared, since berries pile up
        // from case to case.
        EXPECT_EQ(CountItems(Saved(mUID), Key("berry")) - CountItems(before, Key("berry")), 1 + c.berriesGiven);
        EXPECT_EQ(CountItems(Saved(mUID), Key("apple")), 0);
        EXPECT_EQ(Saved(mUID).EquipBag.ValidCount(), before.EquipBag.ValidCount()) << "no blade";
        EXPECT_FALSE(awards.IsHasAnyEquip());
    }
}

// A pet that falls in a battle joins the pet bag and is listed with the award, as long as the bag has room: a full
// one takes no pet that a battle drops, and the rest of the battle's loot is given all the same.
TEST_F(EventsTest, APetThatABattleDropsJoinsThePetBagWhileItHasRoom) {
    using Game::DropKind;
    const int wolf = Key("wolf");
    const int fox = Key("lantern fox");
    const Game::DropResult berries{DropKind::Item, Key("berry"), 3};
    Rich();
    // held is the number of foxes in the bag before the battle. The second case claims two where
    // one place is free, so exactly one is given and the other is left out.
    const struct {
        const char* name;
        int held;
        std::vector<Game::DropResult> drops;
        int foxesGiven;
    } cases[] = {
        {"an empty bag", 0, {{DropKind::Pet, fox, 1}, berries}, 1},
        {"a bag one short of full", Game::TableDef::PetBagNormalCount - 1, {{DropKind::Pet, fox, 2}}, 1},
        {"a full bag", Game::TableDef::PetBagNormalCount, {{DropKind::Pet, fox, 1}, berries}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRecord before = Saved(mUID);
        before.Adventure.Counts = {};
        // Emptied and filled again for each case, so the number of pets depends on held alone.
        before.PetBag = {};
        for (int i = 0; i < c.held; ++i) {
            Game::PetItem held;
            held.PetID = fox;
            // If this add failed, the bag would hold fewer pets than the case says and the full
            // bag would not be full.
            ASSERT_TRUE(before.PetBag.AddItemToBag(std::make_shared<Game::PetItem>(held)));
        }
        Save(mUID, before);
        EXPECT_EQ(Result(Enter(Made("fight"))), 1);
        const Message start = Named(Settle(*mClient), "OnEventDungeon").at(0);
        EXPECT_EQ(Result(Win(start, 3, {wolf, 4, wolf, 4}, c.drops)), 1);
        const auto pushes = Settle(*mClient);
        const auto awards = Named(pushes, "OnDungeonOver").at(0).Get<Game::AwardResultData>("Awards").value();
        std::vector<int> listed;
        awards.ForAllPetItem([&listed](const Game::PetItem& pet) { listed.push_back(pet.PetID); });
        // The award must list exactly the pets that the bag took, so that the player is not shown
        // a pet that was left out.
        EXPECT_EQ(listed, std::vector<int>(c.foxesGiven, fox));
        EXPECT_EQ(Saved(mUID).PetBag.ValidCount(), c.held + c.foxesGiven);
        const bool withBerries = c.drops.size() > 1;
        // The cases with berries are those with two drops, and they gain 1 + 3. The full bag is
        // one of them: refusing the fox must not cost the berries.
        EXPECT_EQ(CountItems(Saved(mUID), Key("berry")) - CountItems(before, Key("berry")), 1 + (withBerries ? 3 : 0));
        if (c.foxesGiven > 0) {
            const auto bags = Named(pushes, "OnUserBag");
            ASSERT_FALSE(bags.empty());
            EXPECT_EQ(bags.back().Find<Game::UserPetBag>("PBag")->ValidCount(), c.held + c.foxesGiven);
        }
    }
}

TEST_F(EventsTest, TheDailyLimitOffersAPurchaseAndSweepsSpendTickets) {
    PlayerRecord record = Saved(mUID);
    // Enough for all the fights here, so that the daily limit is what stops the third entry and
    // not the 5 stamina of the fixture.
    record.Physical = 100;
    Save(mUID, record);
    EXPECT_EQ(ErrNo(mClient->CellCall(Calls::OnClnSweepingEvent{.EData = Made("fight"), .SweepCount = 1})), 10010)
        << "not won yet";
    // These two wins use up the DayCount of 2, and they are also what opens the event for
    // sweeping.
    EnterAndWin(Made("fight"));
    EnterAndWin(Made("fight"));
    const Message limit = Enter(Made("fight"));
    EXPECT_EQ(ErrNo(limit), 10021);
    const auto counts = Calls::ReplyOf<Calls::OnClnEnterEvent>(limit);
    // The refusal itself tells how many entries were bought and how many may be, so the client can
    // offer the purchase.
    EXPECT_EQ(std::pair(*counts.HasBuyCount, *counts.MaxBuyCount), std::pair(0, 1));

    EXPECT_EQ(Result(mClient->CellCall(Calls::OnBuyEventCount{.EventID = Key("fight")})), 1);
    EXPECT_EQ(ErrNo(mClient->CellCall(Calls::OnBuyEventCount{.EventID = Key("fight")})), 10011);
    const auto bought = Named(Settle(*mClient), "OnUserEventCount");
    ASSERT_FALSE(bought.empty());
    EXPECT_EQ(bought.back().Get<Game::UserGameEventDailyCount>("UECount")->GetBuyCount(Key("fight")), 1);

    const auto sweep = [&](int count) {
        return mClient->CellCall(Calls::OnClnSweepingEvent{.EData = Made("fight"), .SweepCount = count});
    };
    EXPECT_EQ(ErrNo(sweep(1)), 12026) << "no ticket";
    Command(fmt::format("grant {} item 通用物品_事件_扫荡卷 3", mUID));
    // Three tickets would cover two sweeps, but the bought entry is the only one left today: a
    // sweep uses up entries as well as tickets.
    EXPECT_EQ(ErrNo(sweep(2)), 10011) << "one entry left";
    const Message swept = sweep(1);
    EXPECT_EQ(Result(swept), 1);
    // Compared with the least that the spoils row gives, not with the 55 gold in the record that
    // was sent.
    EXPECT_GE(Calls::ReplyOf<Calls::OnClnSweepingEvent>(swept).Awards->value().Gold, 50);
    EXPECT_EQ(CountItems(Saved(mUID), Key("通用物品_事件_扫荡卷")), 2);
}

TEST_F(EventsTest, ASweepGivesWhatTheStagesMonstersDropAndNeedsASealedRecordOfThem) {
    Rich();
    // A stage has to be won once before it can be swept. This one has no daily limit, so 15 sweeps
    // can go in one call.
    EnterAndWin(Made("glade path"));
    Command(fmt::format("grant {} item 通用物品_事件_扫荡卷 20", mUID));
    const PlayerRecord before = Saved(mUID);
    const auto sweep = [&](const UserGameEventData& event) {
        return mClient->CellCall(Calls::OnClnSweepingEvent{.EData = event, .SweepCount = 15});
    };

    UserGameEventData dragons = Made("glade path");
    dragons.SetMonster(0, Key("dragon"), 4, 2);
    dragons.MakeCheckData(nullptr);
    UserGameEventData unsealed = Made("glade path");
    // Three wolves would be allowed, but the change comes after the seal, so this record fails on
    // the seal with 11010, while the sealed dragons fail on the monsters with 11012.
    unsealed.SetMonster(0, Key("wolf"), 4, 3);
    EXPECT_EQ(ErrNo(sweep(dragons)), 11012) << "no dragon comes to the glade";
    EXPECT_EQ(ErrNo(sweep(unsealed)), 11010);
    EXPECT_EQ(CountItems(Saved(mUID), Key("通用物品_事件_扫荡卷")), 20) << "refused before the tickets are spent";

    // Fifteen sweeps of two wolves each roll the wolves' loot 30 times, at least a berry each, where the stage's
    // awards alone give 30 at most; the stage's old sweep row, a dragon's apples, is never rolled.
    const Message swept = sweep(Made("glade path"));
    ASSERT_EQ(Result(swept), 1);
    const auto awards = Calls::ReplyOf<Calls::OnClnSweepingEvent>(swept).Awards->value();
    // Fifteen sweeps of two wolves give at least 30 berries, and the stage's own award at least
    // one for each sweep, which makes 45 or more.
    EXPECT_GE(CountItems(Saved(mUID), Key("berry")) - CountItems(before, Key("berry")), 30 + 15);
    EXPECT_EQ(CountItems(Saved(mUID), Key("apple")), 0);
    EXPECT_GE(awards.Gold, 15 * 50) << "the stage's awards, once a sweep";
    // Twenty tickets less one for each of the 15 sweeps; the two refused calls took none.
    EXPECT_EQ(CountItems(Saved(mUID), Key("通用物品_事件_扫荡卷")), 5);
}

TEST_F(EventsTest, SpecialEventsOpenWithAKeyAndEndWithoutAResultScreen) {
    const UserGameEventData cards = Made("cards");
    EXPECT_EQ(Result(Enter(cards)), 1);
    const auto opened = Named(Settle(*mClient), "OnOpenSpecialEvent");
    ASSERT_EQ(opened.size(), 1u);
    const std::string key = opened[0].Get<std::string>("CheckKey");
    EXPECT_FALSE(key.empty());
    // Sel counts from 0, so 1 picks the second award of the record, the berry.
    const auto select = [&](const std::string& checkKey) {
        return mClient->CellCall(Calls::OnSpecialEventSelect{.EData = cards, .Sel = 1, .CheckKey = checkKey});
    };
    // A wrong key leaves the event open, as the pick with the right key succeeds just below.
    EXPECT_EQ(ErrNo(select("forged")), 11010);
    const Message picked = select(key);
    EXPECT_EQ(Result(picked), 1);
    const auto choices = Calls::ReplyOf<Calls::OnSpecialEventSelect>(picked);
    // The reply shows the cards that were not picked too, but the bag gains the picked berry
    // alone.
    EXPECT_TRUE(choices.Awards1->has_value() && choices.Awards2->has_value());
    EXPECT_EQ(CountItems(Saved(mUID), Key("berry")), 1);
    const auto over = Named(Settle(*mClient), "OnSpecialEventOver");
    ASSERT_EQ(over.size(), 1u);
    // An OverKind above 999 ends the event without a result screen; the chest and the market below
    // end in the same way.
    EXPECT_GT(over[0].Get<int>("OverKind"), 999);
    EXPECT_EQ(ErrNo(select(key)), 11010) << "picked once";

    EXPECT_EQ(Result(Enter(Made("chest"))), 1);
    // A chest needs no second call: the one entry opens it, shows its award and ends it.
    const std::vector<Message> chest = Settle(*mClient);
    const auto chestOpened = Named(chest, "OnOpenSpecialEvent");
    ASSERT_EQ(chestOpened.size(), 1u);
    EXPECT_EQ(chestOpened[0].Get<Game::AwardResultData>("Awards")->Gold, kGold);
    EXPECT_GT(Named(chest, "OnSpecialEventOver").at(0).Get<int>("OverKind"), 999);
}

// The cards show what each gives, a pet as the pick gives it, so that the pick's card is not blank.
TEST_F(EventsTest, APetAmongTheCardsIsShownAsThePickGivesIt) {
    // Built by hand, since Made puts gold first and the golden spoils row cannot give gold. The
    // kinds are written as DropKind values because the second award is a pet.
    UserGameEventData cards{.ChapterID = mChapter, .EventID = Key("golden cards"), .ClnIKey = ++mNextKey};
    cards.SetAward(0, static_cast<int>(Game::DropKind::Item), Key("berry"), 1);
    cards.SetAward(1, static_cast<int>(Game::DropKind::Pet), Key("lantern fox"), 1);
    cards.SetMonster(0, Key("wolf"), 4, 2);
    cards.MakeCheckData(nullptr);
    EXPECT_EQ(Result(Enter(cards)), 1);
    const std::string key = Named(Settle(*mClient), "OnOpenSpecialEvent").at(0).Get<std::string>("CheckKey");
    const Message picked = mClient->CellCall(Calls::OnSpecialEventSelect{.EData = cards, .Sel = 1, .CheckKey = key});
    ASSERT_EQ(Result(picked), 1);
    // Awards1 and Awards2 follow the record's slots 0 and 1, so the pick of Sel 1 is shown in
    // Awards2.
    const auto card = Calls::ReplyOf<Calls::OnSpecialEventSelect>(picked).Awards2->value();
    EXPECT_EQ(card.Kind, static_cast<int>(Game::DropKind::Pet));
    const auto shown = card.GetAwardData();
    ASSERT_TRUE(std::holds_alternative<Game::PetItem>(shown));
    const auto given = Saved(mUID).PetBag.GetItemByPetID(Key("lantern fox"));
    ASSERT_TRUE(given);
    // The whole pet is compared, not just its id. A card filled with a second pet made for show
    // would fail here if any value differed from the pet in the bag.
    EXPECT_EQ(std::get<Game::PetItem>(shown), *given);
    EXPECT_EQ(picked.Get<Game::AwardResultDataSingle>("Awards1")->Kind, static_cast<int>(Game::DropKind::Item));
}

TEST_F(EventsTest, TheBlackMarketSellsItsPickOnceAtTheGoodsPrice) {
    // Built by hand as well: its only award is the shop row, in slot 0, so Sel 0 is the one valid
    // pick.
    UserGameEventData market{.ChapterID = mChapter, .EventID = Key("market"), .ClnIKey = ++mNextKey};
    market.SetAward(0, static_cast<int>(Game::DropKind::ShopTab), Key("黑市_berries"), 1);
    market.SetMonster(0, Key("wolf"), 4, 2);
    market.MakeCheckData(nullptr);
    ASSERT_EQ(Result(Enter(market)), 1);
    const std::string key = Named(Settle(*mClient), "OnOpenSpecialEvent").at(0).Get<std::string>("CheckKey");
    const auto pick = [&](int sel) {
        return mClient->CellCall(Calls::OnSpecialEventSelect{.EData = market, .Sel = sel, .CheckKey = key});
    };
    PlayerRecord record = Saved(mUID);
    // Less than the price of 30, so the valid pick fails on the money.
    record.Gold = 20;
    Save(mUID, record);
    EXPECT_EQ(ErrNo(pick(0)), 10021) << "too little gold";
    EXPECT_EQ(ErrNo(pick(1)), 10010) << "no such slot";
    // Neither refusal may end the event; the same key has to work again once the role has the
    // gold.
    EXPECT_THAT(Names(Settle(*mClient)), testing::Not(testing::Contains("OnSpecialEventOver")));
    EXPECT_EQ(CountItems(Saved(mUID), Key("berry")), 0);

    // Read again and not taken from the copy above, so that saving it does not undo what the
    // server wrote in between.
    record = Saved(mUID);
    record.Gold = 100;
    Save(mUID, record);
    const Message bought = pick(0);
    ASSERT_EQ(Result(bought), 1);
    // 100 less the price of 30, for one pick that gives the row's 3 berries.
    EXPECT_EQ(Saved(mUID).Gold, 70);
    EXPECT_EQ(CountItems(Saved(mUID), Key("berry")), 3);
    const auto over = Named(Settle(*mClient), "OnSpecialEventOver");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_GT(over[0].Get<int>("OverKind"), 999);
    EXPECT_EQ(ErrNo(pick(0)), 11010) << "bought once";
    // The shop row exists like other goods, but the ordinary purchase call must not reach it by
    // its id.
    EXPECT_EQ(ErrNo(mClient->CellCall(Calls::OnShopBuy{.ShopID = Key("黑市_berries"), .Count = 1})), 10010)
        << "sold only through its event";
    EXPECT_EQ(Saved(mUID).Gold, 70);
}

TEST_F(EventsTest, TheConsoleDealsAnEventOnlyOfAChapterWhosePoolHoldsIt) {
    // A second chapter whose pool holds the fight but not the market, which makes the market in
    // camp an error and leaves glade as the one chapter to find for it.
    Row(TableDef::CHAPTER, "camp",
        {{TABChapter::Chapter, 1002}, {TABChapter::Weight, 100000}, {TABChapter::EventPool, "fight:100000:"}});
    // In turn an unknown event, an event that is not in the named chapter's pool, an unknown
    // chapter and an unknown role. None of them may send the client a deal.
    for (const std::string& line : {fmt::format("deal {} nothing", mUID), fmt::format("deal {} market camp", mUID),
                                    fmt::format("deal {} market moor", mUID), fmt::format("deal {} market", mUID + 1)})
        EXPECT_THAT(mServer.Command(line), testing::HasSubstr("error: ")) << line;
    EXPECT_THAT(Names(Settle(*mClient)), testing::Not(testing::Contains("OnDealEvent")));

    // With no chapter named, the server has to find one whose pool holds the event.
    Command(fmt::format("deal {} market", mUID));
    const auto dealt = Named(Settle(*mClient), "OnDealEvent");
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_EQ(dealt[0].Get<int>("ChapterID"), mChapter);
    EXPECT_EQ(dealt[0].Get<int>("EventID"), Key("market"));
}

TEST_F(EventsTest, TasksMonthCardsAndEmpiresAreJudgedByTheServersOwnRecords) {
    Rich();
    // Turns a reply into 0 for an entry that succeeded and its error code otherwise. The battles
    // begun here are left open, and the next entry replaces them.
    const auto entered = [&](std::string_view event) {
        const Message reply = Enter(Made(event));
        return Result(reply) == 1 ? 0 : ErrNo(reply);
    };
    // The login has enrolled the role, so it is taken out first; without a name the command leaves
    // it in no empire.
    Command(fmt::format("empire {}", mUID));
    EXPECT_EQ(entered("imperial"), 11570) << "in no empire";
    Command(fmt::format("empire {} 帝国_翠叶", mUID));
    EXPECT_EQ(entered("imperial"), 0);

    EXPECT_EQ(entered("sworn"), 11551) << "the task is not done";
    PlayerRecord sworn = Saved(mUID);
    // A task counts as done when its key is among the closed ones. The one change opens sworn,
    // which wants the task done, and closes imperial, which wants it undone.
    sworn.ClosedTasks.push_back(Key("the oath"));
    Save(mUID, sworn);
    EXPECT_EQ(entered("sworn"), 0);
    EXPECT_EQ(entered("imperial"), 11553) << "the task that it wants undone is done";

    EXPECT_EQ(entered("carded"), 11536) << "no month card";
    Command(fmt::format("recharge {} 购买_月卡_2", mUID));
    EXPECT_EQ(entered("carded"), 0);
    EXPECT_EQ(Saved(mUID).Diamond, 300);
    // The clock moves past the end of the card, and the entry that was just allowed is refused
    // again. The condition is judged by the time of the entry, not by the card having been bought.
    Command("clock +31d");
    EXPECT_EQ(entered("carded"), 11536) << "the month is over";
}

TEST_F(EventsTest, RechargingEarnsTheHuntItsExtraDailyEntries) {
    Rich();
    // DayCount is 1, so this win uses up the day's free entry and the next one is refused until
    // something has been recharged.
    EnterAndWin(Made("猎魔_柯罗诺斯"));
    EXPECT_EQ(ErrNo(Enter(Made("猎魔_柯罗诺斯"))), 10021);
    Command(fmt::format("recharge {} 礼包_100", mUID));
    const auto told = Named(Settle(*mClient), "OnTolRec");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Get<Game::UserRechargeGift>("RecGift")->TotalRec, 100);
    // 100 to the power 0.5, times 0.2: two more.
    EnterAndWin(Made("猎魔_柯罗诺斯"));
    EnterAndWin(Made("猎魔_柯罗诺斯"));
    // One daily entry and two earned ones have been won, so the fourth attempt of the day fails.
    EXPECT_EQ(ErrNo(Enter(Made("猎魔_柯罗诺斯"))), 10021);
}

TEST_F(EventsTest, ABossHiresPlayersOfTheRolesEmpireAndTheHireEarnsPopularityAndItsAward) {
    Rich();
    const auto hireable = [&] {
        const auto reply =
            Calls::ReplyOf<Calls::GetEventBossPlayerList>(CountryCall(mUID, Calls::GetEventBossPlayerList{}));
        std::vector<Game::FightUser> users;
        for (int i = 0; i < reply.Count; ++i) users.push_back(reply.List->Get<Game::FightUser>(i).value());
        return users;
    };
    const auto withTeammates = [&](const Game::FightUser& left, const Game::FightUser& right) {
        UserGameEventData event = Made("warden");
        // The flag tells the left teammate from the right. The power goes with the id, because the
        // price of the hire depends on it. These values are set after Made has sealed the record,
        // and the entry still passes.
        event.SetEventBossTeammateInfo(left.UID, left.Power, true);
        event.SetEventBossTeammateInfo(right.UID, right.Power, false);
        return event;
    };
    Command(fmt::format("empire {}", mUID));
    EXPECT_THAT(hireable(), IsEmpty()) << "in no empire";
    const Game::FightUser stranger{.UID = Population::kFirstUID, .Power = 1};
    // The warden row has no ShowCondition. The 11570 comes from the hire, which needs the role to
    // be in an empire.
    EXPECT_EQ(ErrNo(Enter(withTeammates(stranger, stranger))), 11570);

    Command(fmt::format("empire {} 帝国_金沙", mUID));
    const std::vector<Game::FightUser> users = hireable();
    ASSERT_GE(users.size(), 2u);
    for (const Game::FightUser& user : users) EXPECT_EQ(PopulationEmpire(user.UID), Key("帝国_金沙")) << user.UID;
    Game::FightUser weaker = users[1];
    // A lower power would make the hire cheaper, so the server compares the power that was sent
    // with the one it knows for that player.
    weaker.Power = 1;
    EXPECT_EQ(ErrNo(Enter(withTeammates(users[0], weaker))), 10010) << "a power of its own";
    EXPECT_EQ(ErrNo(Enter(withTeammates(users[0], users[0]))), 10010) << "the same twice";
    // The price is worked out for each teammate from the power, at the 2000 writs of the hire
    // price row, and then added up.
    const int price = Game::GameEventStaticInfo::HireCost(users[0].Power, 2000) +
                      Game::GameEventStaticInfo::HireCost(users[1].Power, 2000);
    // With a price of 0 the refusal for missing writs just below could not happen.
    ASSERT_GT(price, 0);
    EXPECT_EQ(ErrNo(Enter(withTeammates(users[0], users[1]))), 12206) << "no writs";

    // One writ more than the price, so the single writ left after the fight shows that exactly the
    // price was taken.
    Command(fmt::format("grant {} item writ {}", mUID, price + 1));
    // The boss's world is the one in which the client brings the hired travellers into the fight.
    EXPECT_EQ(Result(Enter(withTeammates(users[0], users[1]))), 1);
    const Message start = Named(Settle(*mClient), "OnEventDungeon").at(0);
    EXPECT_EQ(start.Get<std::string>("WorldKey"), Game::TableDef::WORLDKEY_EVENTGROUPBOSS);
    const auto sent = start.Get<UserGameEventData>("EData").value();
    EXPECT_EQ(std::pair(sent.LeftUID, sent.RightUID), std::pair(users[0].UID, users[1].UID));
    EXPECT_EQ(Result(Win(start)), 1);
    const std::vector<Message> after = Settle(*mClient);
    EXPECT_EQ(CountItems(Saved(mUID), Key("writ")), 1);
    const auto names = Names(after);
    const auto over = std::ranges::find(names, "OnDungeonOver");
    // The distance of 1 means that the hire's result comes directly after the fight's end push,
    // with nothing in between.
    EXPECT_EQ(std::find(over, names.end(), "OnGetHireEventOver") - over, 1) << "the result follows the fight's";
    const Message result = Named(after, "OnGetHireEventOver").at(0);
    const auto info = result.Get<Game::UserHireEventInfo>("InfoList").value();
    // It lists the event that ended, once, however many were hired for it.
    ASSERT_EQ(info.hireDic.Entries().size(), 1u);
    EXPECT_EQ(info.hireDic.Entries().begin()->second.Find<int>(), Key("warden"));
    // Three berries from the hire's drop and one from the record; the battle report names no
    // kills, so the wolves add nothing.
    EXPECT_EQ(CountItems(Saved(mUID), Key("berry")), 3 + 1);

    // Each hire earned 10 to the one hired and 10 to the role.
    const auto ranking = Calls::ReplyOf<Calls::GetHireEventRankData>(CountryCall(mUID, Calls::GetHireEventRankData{}));
    EXPECT_EQ(ranking.MyHireValue.Value, 20);
    const QZBase::MemoryStreamIntDic& rows = ranking.RankDataList;
    const auto first = rows.Get<Game::HireRankData>(0).value();
    // The role leads with two hires at 10 each, and the two hired follow with 10 each, in the
    // order in which they were set.
    EXPECT_EQ(std::tuple(first.uid, first.rank, first.hireValue, first.name), std::tuple(mUID, 1, 20, "晨星"));
    EXPECT_EQ(rows.Get<Game::HireRankData>(1)->hireValue, 10);
    EXPECT_EQ(rows.Get<Game::HireRankData>(2)->uid, users[1].UID);
    EXPECT_THAT(mServer.Command("hire-ranking"),
                testing::HasSubstr(fmt::format("2. {} {}: popularity 10, hired 1", users[0].UID, users[0].Nick)));

    // Reads 0 while the day's award can be claimed and 2 once it was; the new day sets it back to
    // 0.
    const auto state = [&] {
        return Calls::ReplyOf<Calls::GetHireEventAwardState>(CountryCall(mUID, Calls::GetHireEventAwardState{}))
            .HireAwardState.Value;
    };
    EXPECT_EQ(state(), 0);
    const int gold = Saved(mUID).Gold;
    EXPECT_EQ(Result(CountryCall(mUID, Calls::GetEventBossAward{})), 1);
    EXPECT_EQ(Saved(mUID).Gold, gold + 7);
    EXPECT_EQ(Named(Settle(*mClient), "OnGetAward").size(), 1u);
    EXPECT_EQ(state(), 2);
    EXPECT_EQ(ErrNo(CountryCall(mUID, Calls::GetEventBossAward{})), 16003) << "once a day";
    Command("clock +1d");
    EXPECT_EQ(state(), 0);

    // The next day's award claimed from two links of the role at once, three times each, each with its own link's
    // key: they are answered one after the other, and only the first is paid.
    TestClient second(mServer.Port());
    // Logs in by the plain call and not by LogIn, so that mClient and its key stay in use beside
    // this second link.
    ASSERT_EQ(Result(second.Call("TEST", "Login", {{"UID", mUID}})), 1);
    const std::vector<Message> signOn = Named(second.TakePushes(), "OnCountry");
    ASSERT_FALSE(signOn.empty());
    const int secondKey = signOn.back().Get<int>("NKey");
    const auto claim = [&](int key) {
        Calls::GetEventBossAward call;
        call.UID = mUID;
        call.NKey = key;
        return call;
    };
    const int before = Saved(mUID).Gold;
    std::vector<std::shared_ptr<TestClient::SentCall>> claims;
    for (int round = 0; round < 3; ++round) {
        // Send does not wait for the reply, so all six claims are under way before the first is
        // awaited. Calls made one after the other would not show whether two links can be paid at
        // the same time.
        claims.push_back(mClient->Send(claim(mCountryKeys[mUID])));
        claims.push_back(second.Send(claim(secondKey)));
    }
    std::vector<int> results;
    // Claims were sent in turns, so the even ones belong to mClient and the odd ones to the second
    // link; each reply has to be awaited on the link that sent its claim.
    for (std::size_t i = 0; i < claims.size(); ++i)
        results.push_back(ErrNo((i % 2 == 0 ? *mClient : second).Await(*claims[i])));
    EXPECT_EQ(std::ranges::count(results, 0), 1);
    // Six claims in all: one is paid and the other five are told that the day's award is gone. The
    // gold rises by 7 once.
    EXPECT_EQ(std::ranges::count(results, 16003), 5);
    EXPECT_EQ(Saved(mUID).Gold, before + 7);
    EXPECT_EQ(state(), 2);
}

// The hire is paid with the entry for the battle that it begins: a boss fight lost before its end, with the link or
// a reply, never had its hired travellers, and the next hire of the same price takes what it was paid.
TEST_F(EventsTest, AHirePaidForABossFightLostBeforeItsEndPaysForTheNextHireOfItsPrice) {
    Command(fmt::format("empire {} 帝国_金沙", mUID));
    const auto reply =
        Calls::ReplyOf<Calls::GetEventBossPlayerList>(CountryCall(mUID, Calls::GetEventBossPlayerList{}));
    ASSERT_GE(reply.Count.Value, 2);
    const auto hired = [&](int index) { return reply.List->Get<Game::FightUser>(index).value(); };
    // Gives the error code together with the start push, or an empty message when the entry was
    // refused and no battle began. Each call makes a new record but hires the same two players, so
    // the price stays the same.
    const auto enter = [&] {
        UserGameEventData event = Made("warden");
        event.SetEventBossTeammateInfo(hired(0).UID, hired(0).Power, true);
        event.SetEventBossTeammateInfo(hired(1).UID, hired(1).Power, false);
        const Message entered = Enter(event);
        const std::vector<Message> starts = Named(Settle(*mClient), "OnEventDungeon");
        return std::pair(ErrNo(entered), starts.empty() ? Message() : starts.front());
    };
    const int price = Game::GameEventStaticInfo::HireCost(hired(0).Power, 2000) +
                      Game::GameEventStaticInfo::HireCost(hired(1).Power, 2000);
    ASSERT_GT(price, 0);
    // Exactly the price and nothing over: after the first entry no writ is left, so the second can
    // succeed only through what is owed.
    Command(fmt::format("grant {} item writ {}", mUID, price));

    EXPECT_EQ(enter().first, 0);
    EXPECT_EQ(CountItems(Saved(mUID), Key("writ")), 0);
    // The role links again without reporting the first fight, which turns the hire's price into a
    // debt.
    mClient = &LogIn(mUID);
    const auto [again, start] = enter();
    EXPECT_EQ(again, 0) << "the lost fight's hire pays for this one";
    EXPECT_EQ(Result(Win(start)), 1);
    EXPECT_EQ(Named(Settle(*mClient), "OnGetHireEventOver").size(), 1u);
    // The reported win has settled the debt and the bag holds no writs, so the third hire is
    // refused.
    EXPECT_EQ(enter().first, 12206) << "spent by the fight that ended";
}

TEST_F(EventsTest, BountyTeamsStakeJoinFightAndPayOut) {
    Rich();
    const auto myTeam = [&] { return Calls::ReplyOf<Calls::OnGetPVPTeam>(mClient->Call(Calls::OnGetPVPTeam{})).Team; };
    const auto opponentsNow = [&] {
        return Calls::ReplyOf<Calls::OnRandomPVPTeam>(mClient->Call(Calls::OnRandomPVPTeam{}))
            .DTeam->ToIMSList<Game::GameEventPVPTeam>();
    };
    EXPECT_EQ(ErrNo(Enter(Made("arena"))), 12200) << "no team";
    EXPECT_FALSE(myTeam()->has_value());

    // The second tier's stake is 1000, of which the system puts in 30%.
    const Message created =
        mClient->CellCall(Calls::OnCreatePVPTeam{.AKind = Key("团战PVP基础门票_2档"), .UserCount = 1});
    ASSERT_EQ(Result(created), 1);
    const auto team = Calls::ReplyOf<Calls::OnCreatePVPTeam>(created).Team->value();
    // The pool shows the whole stake of 1000, although the role itself pays less for it.
    // OpenUCount repeats the UserCount of 1, so this team needs no further members before it
    // fights.
    EXPECT_EQ(std::tuple(team.State, team.AwardCount, team.UID1, team.OpenUCount), std::tuple(1, 1000, mUID, 1));
    // The system's 30% is 300 of the 1000, so the role pays 700.
    EXPECT_EQ(Saved(mUID).Gold, 100000 - 700);
    EXPECT_EQ(ErrNo(mClient->CellCall(Calls::OnCreatePVPTeam{.AKind = Key("团战PVP基础门票_2档"), .UserCount = 1})),
              10010)
        << "one team at a time";
    EXPECT_EQ(myTeam()->value().TeamID, team.TeamID);

    // Another role joins a team of the population for a member's share of its pool.
    const int other = MakeRole("暮雪");
    TestClient& second = LogIn(other);
    EXPECT_EQ(ErrNo(second.CellCall(Calls::OnCreatePVPTeam{.AKind = Key("团战PVP基础门票_3档"), .UserCount = 1})),
              10021)
        << "too poor";
    Game::PVPTeamList open;
    const auto found = second.Call(Calls::OnSearchPVPTeam{.AKind = Key("团战PVP基础门票_2档"), .UCount = 3});
    // The search reply is itself the team list, so it is read from the message directly and not
    // through ReplyOf.
    open.ReadDataFromMSG(&found);
    ASSERT_FALSE(open.TeamList.empty());
    const Game::GameEventPVPTeam joined = open.TeamList[0];
    // The search asked for teams of three, and this one has two members, so there is a place for
    // the role.
    EXPECT_EQ(joined.UserCount(), 2);
    Command(fmt::format("grant {} gold 5000", other));
    const auto join = [&](int count) {
        return second.CellCall(
            Calls::OnJoinPVPTeam{.TeamID = joined.TeamID, .ItemID = joined.AwardID, .ItemCount = count});
    };
    EXPECT_EQ(ErrNo(join(1)), 10010) << "the wrong price";
    // The price is a member's share at two members, 1000 here. Quitting later gives a third of
    // 3000, the same 1000, so the role ends with its 5000 again.
    const Message welcome = join(joined.CalcPartAwardCount(2));
    ASSERT_EQ(Result(welcome), 1);
    EXPECT_TRUE(Calls::ReplyOf<Calls::OnJoinPVPTeam>(welcome).Team->value().IsInTeam(other));
    EXPECT_EQ(Saved(other).Gold, 5000 - 1000);
    // A member has to stay for five minutes. The refusal gives the seconds left, about 300, and
    // the clock is moved by just that much before the next try.
    const Message early = second.CellCall(Calls::OnQuitPVPTeam{});
    EXPECT_EQ(ErrNo(early), 10016);
    // The server's clock runs on between joining and quitting, so a second may have passed.
    EXPECT_THAT(*Calls::ReplyOf<Calls::OnQuitPVPTeam>(early).Sec, testing::AllOf(testing::Ge(299), testing::Le(300)));
    Command("clock +5m");
    EXPECT_EQ(Result(second.CellCall(Calls::OnQuitPVPTeam{})), 1);
    EXPECT_EQ(Saved(other).Gold, 4000 + 3000 / 3);

    // The role's team challenges a team of the population, once.
    mFought = "1m";
    const auto opponents = opponentsNow();
    ASSERT_FALSE(opponents.empty());
    const Game::GameEventPVPTeam opponent = opponents[0].value();
    EXPECT_NE(opponent.TeamID, team.TeamID);
    UserGameEventData fight = Made("arena");
    // The opponent goes into the record after it was sealed, as the server sent it in the list.
    fight.PVPTeam = opponent;
    const Message over = EnterAndWin(fight, nullptr, "OnEventPVPDungeon", "OnPVPDungeonOver");
    // What one side wins the other loses: the same share is added to the role's pool of 1000 and
    // taken from the opponent's, and ChgCount reports it.
    const int share = opponent.CalcPartAwardCount(1);
    EXPECT_EQ(over.Get<int>("ChgCount"), share);
    EXPECT_EQ(over.Get<Game::GameEventPVPTeam>("ATeam")->AwardCount, 1000 + share);
    EXPECT_EQ(over.Get<Game::GameEventPVPTeam>("DTeam")->AwardCount, opponent.AwardCount - share);
    const auto fightLog = [&](const std::string& teamID) {
        return mClient->Call(Calls::OnGetPVPFightResultInfo{.TeamID = teamID});
    };
    const auto log = Calls::ReplyOf<Calls::OnGetPVPFightResultInfo>(fightLog(team.TeamID))
                         .PVPFightResultInfos->ToIMSList<Game::PVPFightResultInfo>();
    ASSERT_EQ(log.size(), 1u);
    // The log is kept under the role's own team and names the other one; a FightResult of 0 goes
    // with this won challenge.
    EXPECT_EQ(std::tuple(log[0]->OteamId, log[0]->FightResult, log[0]->AwardCount),
              std::tuple(opponent.TeamID, 0, share));
    UserGameEventData again = Made("arena");
    again.PVPTeam = opponent;
    // A team can be challenged once in a campaign, also after a win.
    EXPECT_EQ(ErrNo(Enter(again)), 11515);
    EXPECT_EQ(ErrNo(fightLog("")), 10011);

    // A lost challenge costs nothing; five won ones end the campaign.
    std::vector<std::string> fought = {opponent.TeamID};
    const auto challenge = [&](int overKind) {
        // The opponents come in a random order: ask until one is new.
        for (int ask = 0; ask < 50; ++ask) {
            for (const auto& team : opponentsNow()) {
                if (std::ranges::find(fought, team->TeamID) != fought.end()) continue;
                // Remembered before the fight, so that a later call does not pick the same team
                // and run into the refusal 11515.
                fought.push_back(team->TeamID);
                UserGameEventData next = Made("arena");
                next.PVPTeam = *team;
                return EnterAndWin(next, nullptr, "OnEventPVPDungeon", "OnPVPDungeonOver", overKind);
            }
        }
        // Fifty draws without a new team fail the test here, so a small or unlucky choice of
        // opponents cannot keep it running.
        ADD_FAILURE() << "no opponent left";
        return Message();
    };
    const Message lost = challenge(2);
    EXPECT_EQ(lost.Get<int>("ChgCount"), 0);
    // The pool is the one left by the first win; the loss takes nothing from it.
    EXPECT_EQ(lost.Get<Game::GameEventPVPTeam>("ATeam")->AwardCount, 1000 + share);
    // Counting starts at 2 because the first challenge was already won. These four make five wins,
    // and the loss in between does not count towards them.
    for (int win = 2; win <= 5; ++win) challenge(3);
    EXPECT_EQ(myTeam()->value().State, 4);
    UserGameEventData after = Made("arena");
    // The team is taken from the first list. The end of the campaign is what refuses it, with
    // 12201, and not the rule against challenging a team twice, whether or not it was fought
    // since.
    after.PVPTeam = opponents.back();
    EXPECT_EQ(ErrNo(Enter(after)), 12201);
}

}  // namespace
}  // namespace QZ::Server
