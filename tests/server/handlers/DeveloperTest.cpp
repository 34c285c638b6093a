// The developer's test calls: refused without the debug right whatever they carry, and each doing what it says with it.
#include "protocol/Developer.h"

#include "protocol/Guide.h"
#include "server/state/Empires.h"
#include "server/state/Mailboxes.h"
#include "server/state/Rewards.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace TableDef = Game::TableDef;
namespace Calls = Game::Calls;

class Developer : public PlayerServer {
protected:
    // Two tasks in a row, one item, one piece of equipment and an empire with three ranks are all
    // that the calls need. The task and the empire rows come before the role, which starts on the
    // first task.
    Developer() {
        Row(TableDef::ITEM, "药水");
        Row(TableDef::EQUIP, "长剑");
        // The experience table is keyed by the level itself.
        mTopLevel = Row(TableDef::LEVELEXP, "30");
        Row(TableDef::GAMETASK, "初始", {{Game::TABGameTask::NextTask, "林中灯火"}});
        Row(TableDef::GAMETASK, "林中灯火");
        // Rank 1 takes anyone, rank 2 one member with 100, rank 3 one with 400.
        Parameter("帝国_职位_升级贡献需求", "INTLIST", "0|100|400");
        Parameter("帝国_职位_同级数量限制", "INTLIST", "999|1|1");
        // WeekItems1 to WeekItems3 belong to the ranks 1 to 3. Every entry is certain and its
        // count fixed, so the mails can be compared word for word.
        Row(TableDef::Country, "帝国_甲",
            {{Game::TABCountry::WeekItems1, "1:药水:100000:2:2"},
             {Game::TABCountry::WeekItems2, "1:药水:100000:5:5|2:长剑:100000:1:1"},
             {Game::TABCountry::WeekItems3, "1:药水:100000:9:9"}});
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
    }

    // Returns the result and keeps the error number in mErrNo, where 0 means that the reply
    // carried none.
    int Call(const auto& declared) {
        const Message reply = mClient->CellCall(declared);
        mErrNo = reply.Find<int>("ErrNo").value_or(0);
        return Result(reply);
    }

    // The switch and this role's own right.
    void OpenDebug() {
        // Both commands are needed; either one alone opens nothing.
        Command("debug on");
        Command("debug-right " + std::to_string(mUID) + " on");
    }

    int mTopLevel = 0;
    int mUID = 0;
    int mErrNo = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Developer, EveryTestCallIsRefusedWithoutTheDebugRightAndChangesNothing) {
    const PlayerRecord before = Saved(mUID);
    const auto refused = [&](const auto& declared) {
        EXPECT_EQ(Call(declared), 0) << declared.kFunction;
        // The number matters as much as the refusal. Some of these calls would fail anyway, such
        // as the drop without a row, and only this number shows that the right was checked first.
        EXPECT_EQ(mErrNo, Calls::kNoDebugRight.ErrNo) << declared.kFunction;
    };
    refused(Calls::OnTestClearBag{.BKind = "item"});
    refused(Calls::OnTestDrop{.DropID = Key("通用掉落")});
    refused(Calls::OnTestTask{.Kind = "SkipToTask", .Task = "林中灯火"});
    refused(Calls::OnTestLevel{.Level = mTopLevel});
    refused(Calls::OnTestGiveItem{.Kind = 1, .SKey = "药水", .Count = 5});
    refused(Calls::OnSkipPuzzy{.ID = 1});
    refused(Calls::OnSkipTower{.ID = 1});
    refused(Calls::OnTestEnhanceAllEquip{});
    refused(Calls::OnTestDestroyItem{.BKind = 1, .Pos = 0, .ID = Key("药水")});
    refused(Calls::OnTestSetUserInfo{.Level = 30});
    refused(Calls::GetUploadLogRoot{});
    refused(Calls::OnTestClearGuide{.K = 1});
    // These calls go to the empire and not to the role's own cell, so they are sent another way
    // and only their result is compared.
    for (const Message& reply :
         {CountryCall(mUID, Calls::OnStartWar{}), CountryCall(mUID, Calls::OnTestOpenWorldBoss{}),
          CountryCall(mUID, Calls::FormatCountry{}), CountryCall(mUID, Calls::PutWeekAward{})})
        EXPECT_EQ(Result(reply), 0);
    // Level, items and task are what the refused calls would have changed.
    const PlayerRecord after = Saved(mUID);
    EXPECT_EQ(after.Level, before.Level);
    EXPECT_EQ(CountItems(after, Key("药水")), 0);
    EXPECT_EQ(after.CurTask.TaskID, before.CurTask.TaskID);
}

TEST_F(Developer, TheRightIsTheRolesOwnNeedsTheSwitchAndOutlivesARestart) {
    // A second role, online at the same time, shows that the right does not spread from one to the
    // other.
    const int other = MakeRole("暮星");
    TestClient& otherClient = LogIn(other);
    const auto level = [&](TestClient& client) {
        return Result(client.CellCall(Calls::OnTestLevel{.Level = mTopLevel}));
    };
    // The right without the switch, and the switch without the right, open nothing.
    Command("debug-right " + std::to_string(mUID) + " on");
    EXPECT_EQ(level(*mClient), 0);
    Command("debug on");
    EXPECT_EQ(level(*mClient), 1);
    EXPECT_EQ(level(otherClient), 0);
    EXPECT_THAT(mServer.Command("debug-right " + std::to_string(other)), testing::HasSubstr("lacks"));
    EXPECT_THAT(mServer.Command("debug-right 99999 on"), testing::HasSubstr("error: there is no role"));

    // After the restart the role has to log in again, and mClient has to be set to the new client
    // before it is used.
    mServer.Restart();
    EXPECT_THAT(mServer.Command("debug-right " + std::to_string(mUID)), testing::HasSubstr("holds the debug right"));
    mClient = &LogIn(mUID);
    // The switch was not thrown again, so it too has outlived the restart.
    EXPECT_EQ(level(*mClient), 1);
    Command("debug-right " + std::to_string(mUID) + " off");
    EXPECT_EQ(level(*mClient), 0);
}

TEST_F(Developer, WithTheRightItemsAreGivenWithinTheirCountsAndBagsCleared) {
    OpenDebug();
    // The count counts for an item only, up to a limit; equipment comes one at a time; unknown keys and kinds fail.
    const struct {
        int Kind;
        const char* SKey;
        int Count;
        int Result;
    } cases[] = {{1, "药水", 5, 1},       {1, "药水", 0, 0}, {1, "药水", -3, 0},
                 {1, "药水", 100'000, 0}, {2, "长剑", 1, 1}, {2, "长剑", 2, 0},
                 {1, "没有", 1, 0},       {4, "药水", 1, 0}, {1, "", 1, 0}};
    // The cases run on one role, one after another, so a refused case that still gave something
    // would show in the totals below.
    for (const auto& c : cases) {
        EXPECT_EQ(Call(Calls::OnTestGiveItem{.Kind = c.Kind, .SKey = c.SKey, .Count = c.Count}), c.Result)
            << c.Kind << " " << c.SKey << " " << c.Count;
    }
    PlayerRecord record = Saved(mUID);
    // Exactly the 5 of the one item case that succeeds.
    EXPECT_EQ(CountItems(record, Key("药水")), 5);
    EXPECT_TRUE(record.EquipBag.IsHasEquip(Key("长剑")));

    // An unknown bag name is refused. "item" then empties the item bag alone, and the sword stays.
    EXPECT_EQ(Call(Calls::OnTestClearBag{.BKind = "bags"}), 0);
    EXPECT_EQ(Call(Calls::OnTestClearBag{.BKind = "item"}), 1);
    record = Saved(mUID);
    EXPECT_EQ(CountItems(record, Key("药水")), 0);
    EXPECT_TRUE(record.EquipBag.IsHasEquip(Key("长剑")));
}

TEST_F(Developer, LevelAndTaskJumpOnlyToWhatTheTablesHold) {
    OpenDebug();
    // There is no row for this level, so the level cannot be reached.
    EXPECT_EQ(Call(Calls::OnTestLevel{.Level = mTopLevel + 1}), 0);
    EXPECT_EQ(Call(Calls::OnTestLevel{.Level = mTopLevel}), 1);
    EXPECT_EQ(Saved(mUID).Level, mTopLevel);
    EXPECT_EQ(Call(Calls::OnTestTask{.Kind = "SkipToTask", .Task = "没有"}), 0);
    // A jump without a task fails like one to a task that the tables lack.
    EXPECT_EQ(Call(Calls::OnTestTask{.Kind = "SkipToTask"}), 0);
    EXPECT_EQ(Call(Calls::OnTestTask{.Kind = "SkipToTask", .Task = "林中灯火"}), 1);
    const PlayerRecord record = Saved(mUID);
    EXPECT_EQ(record.CurTask.TaskID, Key("林中灯火"));
    // The jump closes the task that was skipped.
    EXPECT_THAT(record.ClosedTasks, ElementsAre(Key("初始")));
    EXPECT_EQ(Call(Calls::OnTestTask{.Kind = "Dance"}), 0);
}

TEST_F(Developer, TheWarGoesThroughItsStagesInOrderAndTheUploadAddressIsTheRolesOwn) {
    OpenDebug();
    // A war needs an enemy.
    Row(TableDef::Country, "帝国_乙");
    const auto war = [&](auto declared) { return Result(CountryCall(mUID, declared)); };
    // Fighting and closing need a war that has been started.
    EXPECT_EQ(war(Calls::OnFightWar{}), 0);
    EXPECT_EQ(war(Calls::OnCloseWar{}), 0);
    EXPECT_EQ(war(Calls::OnStartWar{}), 1);
    // A war already going on cannot be started again.
    EXPECT_EQ(war(Calls::OnStartWar{}), 0);
    // The reset does not end the war, since closing it still succeeds afterwards.
    EXPECT_EQ(war(Calls::OnResetWar{}), 1);
    EXPECT_EQ(war(Calls::OnCloseWar{}), 1);
    // The world boss follows the same rule: it can be closed only once it is open.
    EXPECT_EQ(war(Calls::OnTestCloseWorldBoss{}), 0);
    EXPECT_EQ(war(Calls::OnTestOpenWorldBoss{}), 1);
    EXPECT_EQ(war(Calls::OnTestCloseWorldBoss{}), 1);

    const Message first = mClient->CellCall(Calls::GetUploadLogRoot{});
    const Message second = mClient->CellCall(Calls::GetUploadLogRoot{});
    const std::string http = *Calls::ReplyOf<Calls::GetUploadLogRoot>(first).Http;
    EXPECT_THAT(http, testing::HasSubstr("/logs?key="));
    // Each call makes an address with a new key, even for the same role.
    EXPECT_NE(http, *Calls::ReplyOf<Calls::GetUploadLogRoot>(second).Http);
}

TEST_F(Developer, RanksAreElectedByContributionWithinTheirRoomAndTheWeeksAwardIsMailedByRank) {
    OpenDebug();
    const int second = MakeRole("暮星");
    const int third = MakeRole("辰星");
    for (const int uid : {second, third}) LogIn(uid);
    mClient = &LogIn(mUID);
    // Writes the contribution straight into the server's state, so that the election has numbers
    // known beforehand.
    const auto standing = [&](int uid, int total) {
        mServer.With([=](LocalServer& server) {
            server.State<EmpireMembers>().SetStanding(uid, total, total, 1);
            return 0;
        });
    };
    // The third has what rank 2 needs, but the second took its one place.
    standing(mUID, 500);
    standing(second, 450);
    standing(third, 150);
    const auto rank = [&](int uid) {
        return mServer.With([uid](LocalServer& server) { return server.State<EmpireMembers>().Find(uid)->JoinLv; });
    };
    EXPECT_EQ(Result(CountryCall(mUID, Calls::StatUserCost{})), 1);
    // The role with 500 takes the one place of rank 3. The second has 450, enough for rank 3 as
    // well, but falls to rank 2 as that place is gone. The third, with 150, then finds rank 2 full
    // and stays at 1.
    EXPECT_EQ(rank(mUID), 3);
    EXPECT_EQ(rank(second), 2);
    EXPECT_EQ(rank(third), 1);

    EXPECT_EQ(Result(CountryCall(mUID, Calls::PutWeekAward{})), 1);
    // Collects the items of the weekly award mails alone, told apart by their title, so that other
    // mail in the box does not disturb the comparison.
    const auto awards = [&](int uid) {
        return mServer.With([uid](LocalServer& server) {
            std::vector<std::string> items;
            for (const Game::EmailData& mail : server.State<Mailboxes>().All(uid))
                if (mail.Title == "帝国周奖励") items.push_back(mail.ItemStr);
            return items;
        });
    };
    // The range "9:9" of the table has become the one count 9 in the mail.
    EXPECT_THAT(awards(mUID), ElementsAre("1:药水:9"));
    EXPECT_THAT(awards(second), ElementsAre("1:药水:5|2:长剑:1"));
    EXPECT_THAT(awards(third), ElementsAre("1:药水:2"));

    EXPECT_EQ(Result(CountryCall(mUID, Calls::FormatCountry{})), 1);
    // The member is copied out inside With, so nothing here holds on to the server's state
    // afterwards.
    const EmpireMember formatted =
        mServer.With([this](LocalServer& server) { return *server.State<EmpireMembers>().Find(mUID); });
    // Rank and contribution go back to their start, while the role still belongs to an empire.
    EXPECT_EQ(formatted.JoinLv, 1);
    EXPECT_EQ(formatted.TotalCost, 0);
    EXPECT_NE(formatted.CountryID, 0);
}

}  // namespace
}  // namespace QZ::Server
