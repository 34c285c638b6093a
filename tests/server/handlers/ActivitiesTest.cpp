/*
 * Drives the activity calls of a running test server as a logged-in client would, and checks what
 * the saved role then holds. The fixture fills the parameter and item tables, makes a role and
 * logs it in; the tests claim rewards over that link, count the gems paid and read the activity
 * states back. Refusals are told apart by their error numbers. Time is moved with the server's
 * clock command, and one test calls the progress counters directly on a record instead of going
 * through a client.
 */
#include "protocol/Activities.h"

#include "player/records/ActivityRecords.h"
#include "player/records/UserMonthCard.h"
#include "protocol/Rewards.h"
#include "server/state/Activities.h"
#include "server/state/Rewards.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using namespace Game;

// The reward lists pair a threshold with an item group. A new role, at level 1 and with a power of
// 112, finds in each list one entry that it has reached and one that it has not.
class Activities : public PlayerServer {
protected:
    Activities() {
        Parameter("活动_丰碑_等级冲刺_基础奖励", "STRINGLIST", "1|等级冲刺_1|10|等级冲刺_2");
        Parameter("活动_福利_战力突破_基础奖励", "STRINGLIST", "100|战力突破_1|150|战力突破_2");
        // These thresholds count finished growth tasks: one task reaches the first stage, while
        // the second waits for eight.
        Parameter("活动_福利_成长之路_累计奖励", "STRINGLIST", "1|stage|8|成长之路_累计_2");
        Parameter("活动_福利_战力突破_进阶奖励", "STRINGLIST", "100|second|150|second");
        // Unlocking the second line of a power entry costs 30 diamonds at 100 and 40 at 150.
        Parameter("活动_福利_战力突破_进阶消耗钻石", "INTLIST", "100|30|150|40");
        Row(TableDef::ITEM, "gem", {{TABItem::MaxCount, 9999}});
        // One gem a group, so the number of gems counts the rewards paid. A test that is to be
        // paid from another group, such as 等级冲刺_2, needs a row for it here as well.
        for (const char* group :
             {"等级冲刺_1", "战力突破_1", "second", "stage", "task", "七日签到奖励_1", "七日签到奖励_2"})
            Row(TableDef::ITEMGROUP, group, {{TABItemGroup::Items, "1,gem,1"}});
        // A new role is at level 1 already, so this task is finished from the start.
        Row(TableDef::GrowthRoadActivity, "day one",
            {{TABActivity_GrowthRoad::Id, 101},
             {TABActivity_GrowthRoad::Day, 1},
             {TABActivity_GrowthRoad::Type, static_cast<int>(GrowthRoadTaskType::RoleLevel)},
             {TABActivity_GrowthRoad::Param1, 1},
             {TABActivity_GrowthRoad::Award, "task"}});
        // Its condition is met too; what holds it back is its day. It names no award, so a test
        // that claims it with success must add one.
        Row(TableDef::GrowthRoadActivity, "day two",
            {{TABActivity_GrowthRoad::Id, 201},
             {TABActivity_GrowthRoad::Day, 2},
             {TABActivity_GrowthRoad::Type, static_cast<int>(GrowthRoadTaskType::RoleLevel)},
             {TABActivity_GrowthRoad::Param1, 1}});
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
    }

    // Unpacks an activity's task states. The element type comes from taskStateList, but the data
    // is read from listStreamData. The activity must hold a value. The entries are copied out
    // because the list they are read from is a temporary.
    template <class Activity>
    static auto Tasks(const std::optional<Activity>& activity) {
        using Task = decltype(Activity::taskStateList)::value_type;
        std::vector<Task> tasks;
        for (const auto& task : activity->listStreamData.template ToIMSList<Task>()) tasks.push_back(*task);
        return tasks;
    }

    // 0 for a success, else the refusal's number.
    template <class Declared>
    int Claim(const Declared& call) {
        const Message reply = mClient->CellCall(call);
        return Result(reply) == 1 ? 0 : reply.Get<int>("ErrNo");
    }
    // Reads the saved role and not what the client was told, so a reward that is announced but not
    // stored does not count.
    int Gems() { return CountItems(Saved(mUID), Key("gem")); }
    // The whole saved role as bytes. Comparing two of these catches a change in whatever the
    // record writes out, not just in the gems. The role must have been saved, or value() throws.
    auto Snapshot() {
        return mServer.With([this](LocalServer& server) {
            return QZBase::MemoryStreamEx::ConvertObjToBytes(server.State<Players>().LoadSaved(mUID).value());
        });
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Activities, TheBarFetchesTheStatesOfTheRole) {
    using namespace Game::Calls;
    const auto levels =
        Tasks(ReplyOf<GetLevelActivityData>(mClient->Call(GetLevelActivityData{.UID = mUID})).LevelData.Value);
    // The size is asserted and not merely expected, because the lines below index both entries.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].awardState1, 1);
    EXPECT_EQ(levels[1].id, 10);
    EXPECT_EQ(levels[1].awardState1, 0);

    // A power of 112, as the role entry shows.
    const auto powers =
        Tasks(ReplyOf<GetPowerActivityData>(mClient->Call(GetPowerActivityData{.UID = mUID})).PowerData.Value);
    ASSERT_EQ(powers.size(), 2u);
    EXPECT_EQ(powers[0].progress, 112);
    EXPECT_EQ(powers[0].awardState1, 1);
    EXPECT_EQ(powers[1].awardState1, 0);
    // The line that costs diamonds has a state of its own; here, neither reached nor bought, it
    // reads -1 and not 0.
    EXPECT_EQ(powers[1].awardState2, -1);

    const auto growth = ReplyOf<GetGrowthActivityData>(mClient->Call(GetGrowthActivityData{.UID = mUID})).GrowthData;
    // One state for each stage, joined by an underscore: one finished task meets the threshold 1
    // but not 8. The stage opens although the task's own award has not been claimed.
    EXPECT_EQ(growth->value().progressAwardState, "1_0");  // the first day's task reaches the first stage
    const auto days = Tasks(growth.Value);
    ASSERT_EQ(days.size(), 2u);
    // The sum holds whichever of the two days is listed first.
    EXPECT_EQ(days[0].awardState + days[1].awardState, 1);  // the second day has not come

    const Message firstRecharge = mClient->Call(GetFirstRechargeActivityData{}, {{"UID", mUID}});
    EXPECT_EQ(ReplyOf<GetFirstRechargeActivityData>(firstRecharge).FirstData->value().isRecharged, 0);
    EXPECT_EQ(ReplyOf<OnMonthCardInfo>(mClient->CellCall(OnMonthCardInfo{})).MCards->value().Card1->UID, mUID);

    // Only of the role on the link.
    EXPECT_EQ(Result(mClient->Call(GetLevelActivityData{.UID = mUID + 1})), 0);
    EXPECT_EQ(Result(mClient->Call(GetFirstRechargeActivityData{}, {{"UID", mUID + 1}})), 0);
    // A link that never logged in is refused even when it names a role that exists.
    TestClient stranger(mServer.Port());
    EXPECT_EQ(Result(stranger.Call(GetLevelActivityData{.UID = mUID})), 0);
}

// Each reward once; every refusal leaves the role as it was.
TEST_F(Activities, EachRewardIsClaimedOnceAndARefusalChangesNothing) {
    using namespace Game::Calls;
    struct Case {
        const char* what;
        std::function<int()> claim;
    };
    // Each entry makes a fresh call whenever it is run, so the loop can send the same claim twice.
    const std::vector<Case> claims = {
        {"a level", [&] { return Claim(OnGetLevelUpgradeAward{.taskID = 1, .GetType = 1}); }},
        {"a power's first line", [&] { return Claim(OnGetPowerAward{.taskID = 100, .GetType = 1}); }},
        {"a task", [&] { return Claim(OnGetGrowthTaskAward{.taskID = "day one"}); }},
        {"a stage", [&] { return Claim(OnGetGrowthProgressAward{.UID = mUID, .Progress = 1}); }},
        {"today's sign-in", [&] { return Claim(OnGiveToday7Day{}); }},
    };
    for (const Case& c : claims) {
        const int before = Gems();
        EXPECT_EQ(c.claim(), 0) << c.what;
        EXPECT_EQ(Gems(), before + 1) << c.what;
        // Taken after the claim that pays and before the one that is refused, so the comparison
        // shows what the refusal alone did.
        const auto saved = Snapshot();
        EXPECT_NE(c.claim(), 0) << c.what;
        EXPECT_EQ(Snapshot(), saved) << c.what;
    }

    // 10013 answers an entry that exists but cannot be claimed now, 10012 one that is not in the
    // table.
    const auto saved = Snapshot();
    EXPECT_EQ(Claim(OnGetLevelUpgradeAward{.taskID = 10, .GetType = 1}), 10013);  // level 1 is not 10
    EXPECT_EQ(Claim(OnGetLevelUpgradeAward{.taskID = 7, .GetType = 1}), 10012);   // no such level
    EXPECT_EQ(Claim(OnGetPowerAward{.taskID = 150, .GetType = 1}), 10013);        // a power of 112
    EXPECT_EQ(Claim(OnGetPowerAward{.taskID = 100, .GetType = 2}), 10016);        // not bought
    EXPECT_EQ(Claim(OnGetGrowthTaskAward{.taskID = "day two"}), 10013);           // tomorrow's
    EXPECT_EQ(Claim(OnGetGrowthProgressAward{.UID = mUID, .Progress = 2}), 10013);
    // Progress is the stage's place in the list and not its threshold: 2 names the stage at 8
    // tasks, which is not reached, and 3 lies past the end.
    EXPECT_EQ(Claim(OnGetGrowthProgressAward{.UID = mUID, .Progress = 3}), 10012);
    EXPECT_EQ(Claim(OnGetGrowthAllAward{.UID = mUID, .ProgressIndex = 1}), 10013);  // nothing left
    EXPECT_EQ(Claim(OnUnlockPowerActivityAward{.Power = 100}), 20013);              // no diamonds
    // The cost list names 100 and 150 alone, so 120 has no price and gets another number than a
    // price that cannot be paid.
    EXPECT_EQ(Claim(OnUnlockPowerActivityAward{.Power = 120}), 20014);
    EXPECT_EQ(Snapshot(), saved);

    // Bought, the second line pays once too, and is not bought twice.
    PlayerRecord record = Saved(mUID);
    // Enough for one purchase at 30, with 5 left over.
    record.Diamond = 35;
    Save(mUID, record);
    EXPECT_EQ(Claim(OnUnlockPowerActivityAward{.Power = 100}), 0);
    EXPECT_EQ(Saved(mUID).Diamond, 5);
    // The 5 diamonds left could not pay 30 again, yet the answer is 20012 and not 20013: an
    // earlier purchase is noticed before the balance.
    EXPECT_EQ(Claim(OnUnlockPowerActivityAward{.Power = 100}), 20012);
    EXPECT_EQ(Claim(OnGetPowerAward{.taskID = 100, .GetType = 2}), 0);
    EXPECT_EQ(Claim(OnGetPowerAward{.taskID = 100, .GetType = 2}), 10014);
    EXPECT_EQ(Saved(mUID).Diamond, 5);
}

// Calls from two links of one role, sent together, are answered one after the other: the second finds it claimed.
TEST_F(Activities, TwoLinksClaimingOneRewardAtOnceGetItOnce) {
    TestClient second(mServer.Port());
    ASSERT_EQ(Result(second.Call("TEST", "Login", {{"UID", mUID}})), 1);
    // Builds the request by hand and hands back the pending call without waiting for the reply.
    // CellCall returns only with its reply, so it could not keep several claims under way at once.
    const auto send = [&](TestClient& link, std::string_view function, const QZBase::KeyValues& values) {
        Message request(values);
        request.SetAll({{"UID", mUID}, {"GCUKey", "key of " + std::to_string(mUID)}});
        request.SysSet("__CellFunc", std::string(function));
        request.InnerKV.SetServerCall("SVR_USERCOUNT@1@OnCountFunc");
        request.InnerKV.SetWait(30'000);
        return link.Link().Send(request, false);
    };
    using Claims = std::vector<std::pair<std::string_view, QZBase::KeyValues>>;
    for (const auto& [function, values] :
         Claims{{Game::Calls::OnGetLevelUpgradeAward::kFunction, {{"taskID", 1}, {"GetType", 1}}},
                {Game::Calls::OnGiveToday7Day::kFunction, {}},
                {Game::Calls::OnGetGrowthAllAward::kFunction, {{"UID", mUID}, {"ProgressIndex", 1}}}}) {
        const int before = Gems();
        std::vector<std::shared_ptr<TestClient::SentCall>> sent;
        // Six claims go out, alternating between the links, before the first reply is awaited.
        for (int round = 0; round < 3; ++round) {
            sent.push_back(send(*mClient, function, values));
            sent.push_back(send(second, function, values));
        }
        int paid = 0;
        // Even places were sent on the first link and odd ones on the second; each reply must be
        // awaited on the link that sent its request, so this has to match the order of sending
        // above.
        for (std::size_t i = 0; i < sent.size(); ++i)
            paid += Result((i % 2 == 0 ? *mClient : second).Await(*sent[i])) == 1;
        EXPECT_EQ(paid, 1) << function;
        // Not an exact step, since the last call pays two rewards at once.
        EXPECT_GT(Gems(), before) << function;
    }
    EXPECT_EQ(Gems(), 1 + 1 + 2);  // the level, the sign-in, and the task with its stage
}

// The states of a day run from STATE_NOTLOGIN before it comes, through STATE_LOGIN while its
// reward waits, to STATE_GET once claimed.
TEST_F(Activities, TheSignInWeekTurnsWithTheServersDay) {
    using namespace Game::Calls;
    const auto week = [&] { return ReplyOf<OnGet7DayInfo>(mClient->CellCall(OnGet7DayInfo{})).SevenDay->value(); };
    const UserSevenDays first = week();
    const auto end = QZBase::DateTime::Parse(first.EndTime);
    ASSERT_TRUE(end.has_value());
    // The server's own clock, which the clock command moves; the machine's time would not follow
    // it.
    const auto now = mServer.With([](LocalServer& server) { return server.Now(); });
    // Less than seven full days remain, as the day of the first login already counts as day 1.
    EXPECT_LT(*end - now, std::chrono::days(7));
    EXPECT_EQ(first.GetCurDay(now), 1);
    EXPECT_EQ(first.GetDayState(1), UserSevenDays::STATE_LOGIN);

    const Message claimed = mClient->CellCall(OnGiveToday7Day{});
    ASSERT_EQ(Result(claimed), 1);
    EXPECT_TRUE(ReplyOf<OnGiveToday7Day>(claimed).ARD->has_value());
    EXPECT_EQ(Claim(OnGiveToday7Day{}), 10011);
    EXPECT_EQ(week().GetDayState(2), UserSevenDays::STATE_NOTLOGIN);

    Command("clock +1d");
    const UserSevenDays second = week();
    EXPECT_EQ(second.GetDayState(1), UserSevenDays::STATE_GET);
    EXPECT_EQ(second.GetDayState(2), UserSevenDays::STATE_LOGIN);
    EXPECT_EQ(Claim(OnGiveToday7Day{}), 0);
    EXPECT_EQ(Gems(), 2);

    // Eight days after the first login. A finished week gets the same 10011 as a day already
    // claimed.
    Command("clock +7d");
    EXPECT_EQ(Claim(OnGiveToday7Day{}), 10011);  // the week is over
}

// The counted kinds follow what the handlers report; those of a state read the role as it is.
TEST_F(Activities, GrowthTasksCountWhatTheRoleDoes) {
    using enum GrowthRoadTaskType;
    // A working copy: the counters and GrowthProgress act on it directly, and it is never saved
    // back.
    PlayerRecord record = Saved(mUID);
    CountGrowth(record, HelperGetTimes, 10);
    // Without a count the step is one, and a count of zero adds nothing, so the two lines together
    // give 1.
    CountGrowth(record, EquipXiLianTimes);
    CountGrowth(record, EquipXiLianTimes, 0);
    // A won event raises three counters: events in all, events of its kind, and monsters by the
    // last argument. The two wins make 2 events, 3 + 0 monsters and 1 boss.
    CountGrowthEventWon(record, static_cast<int>(GameEventKind::BOSS), 3);
    CountGrowthEventWon(record, static_cast<int>(GameEventKind::宝箱), 0);
    // The tower level counts as one less than this number, hence the 3 expected below.
    record.Adventure.FightTowerID = 4;
    auto pet = std::make_shared<PetItem>();
    pet->PetID = 1;
    pet->Level = 12;
    record.PetBag.CurPet1 = pet;
    const std::vector<std::pair<GrowthTask, int>> cases = {
        {{.Type = HelperGetTimes}, 10},
        {{.Type = EquipXiLianTimes}, 1},
        {{.Type = EquipTiPingTimes}, 0},
        {{.Type = PveEvent}, 2},
        {{.Type = PveMonster}, 3},
        {{.Type = PveEventType, .Param2 = static_cast<int>(GameEventKind::BOSS)}, 1},
        {{.Type = PveEventType, .Param2 = static_cast<int>(GameEventKind::怪物)}, 0},
        {{.Type = TowerLevel}, 3},
        {{.Type = PetLevel}, 12},
        {{.Type = RoleLevel}, 1},
        {{.Type = RoleFightPower}, 500},
    };
    // The power is handed in as 500, and the RoleFightPower task returns just that.
    for (const auto& [task, progress] : cases)
        EXPECT_EQ(GrowthProgress(task, record, 500), progress) << static_cast<int>(task.Type);
}

// A companion won moves the task that asks for one, and the client is told of the growth road as it now stands.
TEST_F(Activities, ATaskMovedIsPushed) {
    Row(TableDef::HELPER, "lyra");
    Row(TableDef::GrowthRoadActivity, "a companion",
        {{TABActivity_GrowthRoad::Id, 102},
         {TABActivity_GrowthRoad::Day, 1},
         {TABActivity_GrowthRoad::Type, static_cast<int>(GrowthRoadTaskType::HelperLevel)},
         {TABActivity_GrowthRoad::Param1, 1}});
    // Drops the pushes already on their way, so that what is collected next comes from the grant.
    Settle(*mClient);
    Command(fmt::format("grant {} helper lyra", mUID));
    const std::vector<Message> pushes = Settle(*mClient);
    const auto moved = Named(pushes, Game::Calls::OnUpdateGrowthActivityTask::kFunction);
    ASSERT_EQ(moved.size(), 1u);
    const auto road = Game::Calls::Read<Game::Calls::OnUpdateGrowthActivityTask>(moved.front()).GrowthData.Value;
    const auto tasks = Tasks(road);
    const auto task = std::ranges::find(tasks, Key("a companion"), &ActivityGrowthRoadTaskData::id);
    ASSERT_NE(task, tasks.end());
    EXPECT_EQ(task->awardState, 1);
    // A change to the growth road does not send the level activity along.
    EXPECT_THAT(Named(pushes, Game::Calls::OnUpdateLevelActivityProgress::kFunction), IsEmpty());
    // Gold moves no growth task, so the client hears nothing of the road.
    Command(fmt::format("grant {} gold 5", mUID));
    EXPECT_THAT(Named(Settle(*mClient), Game::Calls::OnUpdateGrowthActivityTask::kFunction), IsEmpty());
}

}  // namespace
}  // namespace QZ::Server
