/*
 * Plays a short story of three tasks and checks how each is offered, accepted, reported and paid.
 * A task moves by states sent from the client, while the server counts the targets and gives the
 * award. The tests read the saved record for the outcome and the pushes for what the client is
 * told, so they empty the link before the step they look at. Later tests replace the row of the
 * last task to try other kinds of award.
 */
#include "server/state/StoryTasks.h"

#include "player/records/GameTaskStatus.h"
#include "player/records/UserPetBag.h"
#include "server/state/Rewards.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using Game::GameTaskState;
using Game::GameTaskStatus;
using Game::PetItem;
using Game::TABFightPet;
using Game::TABGameTask;
using Game::TABHelper;
namespace TableDef = Game::TableDef;

class StoryTasksTest : public PlayerServer {
protected:
    StoryTasksTest() {
        Row(TableDef::GAMEEVENT, "守住余烬");
        Row(TableDef::GAMETASK, "初始", {{TABGameTask::NextTask, "林中灯火"}});
        // Three targets: win the event twice, win it once as kind 1, and reach level 2. Their
        // counters are LC_1, LC_2 and LC_3, in the same order. The award is 300 gold and 5
        // diamonds.
        Row(TableDef::GAMETASK, "林中灯火",
            {{TABGameTask::Complete, "2,守住余烬,2|4,1,1|5,,2"},
             {TABGameTask::NextTask, "黎明"},
             {TABGameTask::AwardGold, 300},
             {TABGameTask::Award, "1:特殊物品_钻石:100000:5:5"}});
        // The next task named here has no row in this fixture; the story ends with this one.
        Row(TableDef::GAMETASK, "黎明", {{TABGameTask::NextTask, "空任务"}});
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
    }

    Message Reply(const std::string& function, const QZBase::KeyValues& values) {
        return mClient->CellCall(function, values);
    }
    // Sends a state for whichever task is current in the saved record: 1 accepts it, 2 reports its
    // targets as met, 3 claims the award and closes it.
    Message Step(int state) { return Reply("OnUpdateCurTask", {{"TaskID", Task().TaskID}, {"State", state}}); }
    GameTaskStatus Task() { return Saved(mUID).CurTask; }
    // The task of the last "UpdateCurTask" that has arrived.
    GameTaskStatus Pushed() {
        // Takes everything that has arrived, so other pushes of the same step are gone afterwards.
        // At least one task push must have come.
        return Named(Settle(*mClient), "UpdateCurTask").back().Find<GameTaskStatus>("CurTask").value();
    }

    // Counts a won event directly on the server, without fighting a battle. The player is loaded,
    // changed and saved within one visit to the server.
    void WinEvent(int kind) {
        mServer.With([this, kind](LocalServer& server) {
            Player player(server, mUID);
            StoryTasks::CountEventWon(server, mUID, *player, Key("守住余烬"), kind);
            player.Save();
            return 0;
        });
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(StoryTasksTest, TheStoryBeginsAtEntryAndMovesOnlyByItsRoad) {
    const auto init = Named(mEntry, "OnInitUserTask").at(0);
    EXPECT_EQ(init.Find<GameTaskStatus>("CurTask")->TaskID, Key("初始"));
    EXPECT_THAT(init.Get<std::vector<int>>("CloseTask"), IsEmpty());

    // The current task is not closed yet, so there is no next one to take; asking for the current
    // one again has its own number.
    EXPECT_EQ(Reply("OnGetTask", {{"TaskID", 0}}).Get<int>("ErrNo"), 10010);
    EXPECT_EQ(Reply("OnGetTask", {{"TaskID", Key("初始")}}).Get<int>("ErrNo"), 10012);
    // States go 1, 2, 3. Skipping one or repeating one is refused with 10010, and any step after
    // the close with 10001.
    EXPECT_EQ(Step(2).Get<int>("ErrNo"), 10010);
    EXPECT_EQ(Result(Step(1)), 1);
    EXPECT_EQ(Pushed().State(), GameTaskState::WaitComplete);
    EXPECT_EQ(Step(1).Get<int>("ErrNo"), 10010);
    EXPECT_EQ(Step(3).Get<int>("ErrNo"), 10010);
    // This task has no targets, so it can be reported as soon as it is accepted.
    EXPECT_EQ(Result(Step(2)), 1);
    EXPECT_EQ(Result(Step(3)), 1);
    EXPECT_EQ(Step(3).Get<int>("ErrNo"), 10001);
    EXPECT_EQ(Saved(mUID).ClosedTasks, std::vector{Key("初始")});

    // Only the task that follows may be taken.
    EXPECT_EQ(Reply("OnGetTask", {{"TaskID", Key("黎明")}}).Get<int>("ErrNo"), 10010);
    EXPECT_EQ(Reply("OnGetTask", {{"TaskID", Key("初始")}}).Get<int>("ErrNo"), 10011);
    Settle(*mClient);
    EXPECT_EQ(Result(Reply("OnGetTask", {{"TaskID", Key("林中灯火")}})), 1);
    const GameTaskStatus offered = Pushed();
    EXPECT_EQ(std::tuple(offered.TaskID, offered.State()), std::tuple(Key("林中灯火"), GameTaskState::WaitPickUp));
}

TEST_F(StoryTasksTest, TheServerCountsTheTargetsAndPaysTheAward) {
    Command(fmt::format("task {} 林中灯火", mUID));
    // A victory before the task is accepted is lost and is not credited later.
    WinEvent(1);
    EXPECT_EQ(Task().Dic().Get<int>("LC_1"), 0) << "an offered task counts nothing";
    Step(1);
    EXPECT_EQ(Pushed().Dic().Get<int>("LC_3"), 1) << "the level is counted as the task is accepted";

    WinEvent(1);
    const GameTaskStatus once = Pushed();
    // A win of kind 1 serves two targets at once.
    EXPECT_EQ(std::tuple(once.Dic().Get<int>("LC_1"), once.Dic().Get<int>("LC_2")), std::tuple(1, 1));
    // Short of one victory and one level.
    EXPECT_EQ(Step(2).Get<int>("ErrNo"), 10010);
    WinEvent(3);
    EXPECT_EQ(Task().Dic().Get<int>("LC_1"), 2);
    // Both event targets are met now, so only the level, 1 of 2, still holds the task back.
    EXPECT_EQ(Step(2).Get<int>("ErrNo"), 10010);

    // The level is read again as the targets are reported.
    PlayerRecord record = Saved(mUID);
    // Raised in the saved record alone, with no call that would count it, so the step must look at
    // the level itself.
    record.Level = 2;
    Save(mUID, record);
    Settle(*mClient);
    EXPECT_EQ(Result(Step(2)), 1);
    EXPECT_EQ(Result(Step(3)), 1);
    const auto pushes = Settle(*mClient);
    // Covers both steps: the report, then the money, the closing and the finished task. The last
    // push carries the award, which the client needs in order to show it.
    EXPECT_THAT(Names(pushes), ElementsAre("UpdateCurTask", "OnMoney", "OnCloseTask", "UpdateCurTask"));
    const GameTaskStatus over = Named(pushes, "UpdateCurTask").back().Find<GameTaskStatus>("CurTask").value();
    EXPECT_EQ(over.State(), GameTaskState::TaskOver);
    EXPECT_EQ(over.Award->Gold, 300);
    // The record was read before the claim, so the difference is the award alone.
    EXPECT_EQ(Saved(mUID).Gold, record.Gold + 300);
    EXPECT_EQ(Saved(mUID).Diamond, record.Diamond + 5);

    // The last task of the story has no next one.
    Command(fmt::format("task {} 黎明", mUID));
    Step(1);
    Step(2);
    Step(3);
    EXPECT_EQ(Reply("OnGetTask", {{"TaskID", 0}}).Get<int>("ErrNo"), 10101);
    // The first task was not played in this test, yet it is listed as closed after the jump past
    // it.
    EXPECT_EQ(Saved(mUID).ClosedTasks, (std::vector{Key("初始"), Key("林中灯火"), Key("黎明")}));
}

TEST_F(StoryTasksTest, APetOfTheAwardJoinsThePetBagAndIsListedWithTheRest) {
    // A quality and four skills are set so that the pet made from the row can be told from a
    // default one.
    Row(TableDef::FIGHTPET, "星烬龙",
        {{TABFightPet::Quality, 6},
         {TABFightPet::Level, 1},
         {TABFightPet::Spiritual, "60|76"},
         {TABFightPet::Skills, "龙息|狐火|利爪|复仇"}});
    // Takes the place of the fixture's row and adds an award of one pet, kind 5, and 1000
    // diamonds, kind 1.
    Row(TableDef::GAMETASK, "黎明",
        {{TABGameTask::NextTask, "空任务"},
         {TABGameTask::Award, "5:星烬龙:100000:1:1|1:特殊物品_钻石:100000:1000:1000"}});
    const PlayerRecord before = Saved(mUID);
    Command(fmt::format("task {} 黎明", mUID));
    Step(1);
    Step(2);
    // Leaves only the pushes of the claim for the checks below.
    Settle(*mClient);
    EXPECT_EQ(Result(Step(3)), 1);

    const PlayerRecord after = Saved(mUID);
    EXPECT_EQ(after.Diamond, before.Diamond + 1000);
    ASSERT_EQ(after.PetBag.ValidCount(), 1);
    const auto pet = after.PetBag.GetItemByPetID(Key("星烬龙"));
    ASSERT_TRUE(pet);
    // As its row has it: purple, level 1, the least spirit of 60 to 76, and its first three skills, the innate one
    // first.
    EXPECT_EQ(std::tuple(pet->Quality, pet->Level, pet->Spiritual), std::tuple(6, 1, 60));
    EXPECT_THAT(pet->SkillList, ElementsAre(Key("龙息"), Key("狐火"), Key("利爪")));

    const auto pushes = Settle(*mClient);
    const GameTaskStatus over = Named(pushes, "UpdateCurTask").back().Find<GameTaskStatus>("CurTask").value();
    std::vector<PetItem> listed;
    over.Award->ForAllPetItem([&listed](const PetItem& one) { listed.push_back(one); });
    // The pet listed in the award equals the one in the bag, so the client is shown the pet that
    // was really made.
    EXPECT_THAT(listed, ElementsAre(*pet));
    const auto bags = Named(pushes, "OnUserBag");
    // The bags are pushed once for the whole award.
    ASSERT_EQ(bags.size(), 1u);
    EXPECT_EQ(bags[0].Find<Game::UserPetBag>("PBag")->ValidCount(), 1);
}

TEST_F(StoryTasksTest, EveryKindOfTheAwardIsGivenAndACompanionOwnedAlreadyTurnsIntoHerKeepsake) {
    // The price of 400 decides how many keepsakes a second copy is worth: a tenth, 40.
    Row(TableDef::HELPER, "艾达",
        {{TABHelper::Quality, 4}, {TABHelper::Level, 1}, {TABHelper::Price, 400}, {TABHelper::Parts, 1}});
    Row(TableDef::ITEM, "通用物品_援助_留念水晶", {{Game::TABItem::MaxCount, 999999}});
    Row(TableDef::StarSoul, "英雄星魂", {{Game::TABStarSoul::Quality, 3}});
    Row(TableDef::EQUIPADVANCED, "灯火坐骑");
    // One companion, one mount and two star souls, of kinds 3, 4 and 6.
    Row(TableDef::GAMETASK, "黎明",
        {{TABGameTask::NextTask, "空任务"},
         {TABGameTask::Award, "3:艾达:100000:1:1|4:灯火坐骑:100000:1:1|6:英雄星魂:100000:2:2"}});
    // Plays the last task from the start and returns only the pushes of its closing step. The
    // command can set a task that is already closed, so the award can be claimed a second time.
    const auto claim = [this] {
        Command(fmt::format("task {} 黎明", mUID));
        Step(1);
        Step(2);
        Settle(*mClient);
        EXPECT_EQ(Result(Step(3)), 1);
        return Settle(*mClient);
    };

    const auto pushes = claim();
    const PlayerRecord after = Saved(mUID);
    const auto ada = after.HelperBag.GetItemByHelperID(Key("艾达"));
    ASSERT_TRUE(ada);
    EXPECT_EQ(std::tuple(ada->Quality, ada->Level), std::tuple(4, 1));
    EXPECT_TRUE(after.RideBag.HasRideTreeID(Key("灯火坐骑")));
    // Two souls take two places in the bag; they do not stack.
    EXPECT_EQ(after.StarSoulBag.ValidCount(), 2);
    const GameTaskStatus over = Named(pushes, "UpdateCurTask").back().Find<GameTaskStatus>("CurTask").value();
    std::vector<int> listed;
    over.Award->ForAllHelperItem([&listed](const Game::HelperItem& one) { listed.push_back(one.HelperID); });
    EXPECT_THAT(listed, ElementsAre(Key("艾达")));
    // One push of the bags carries all three.
    const auto bags = Named(pushes, "OnUserBag");
    ASSERT_EQ(bags.size(), 1u);
    EXPECT_EQ(bags[0].Find<Game::UserHelperBag>("HBag")->ValidCount(), 1);
    EXPECT_TRUE(bags[0].Find<Game::UserRideBag>("RBag")->HasRideTreeID(Key("灯火坐骑")));
    EXPECT_EQ(bags[0].Find<Game::UserStarSoulBag>("SSBag")->ValidCount(), 2);

    // In the battle team she is owned as much as in the bag: given again, she leaves a tenth of her price.
    Command(fmt::format("formation {} 艾达", mUID));
    const auto again = claim();
    const PlayerRecord twice = Saved(mUID);
    // Empty because she stands in the team and no second copy was added.
    EXPECT_EQ(twice.HelperBag.ValidCount(), 0);
    EXPECT_EQ(CountItems(twice, Key("通用物品_援助_留念水晶")), 40);
    const GameTaskStatus second = Named(again, "UpdateCurTask").back().Find<GameTaskStatus>("CurTask").value();
    std::vector<Game::HelperReplaceInfo> converted;
    // She is still listed in the award, now with a note of what replaced her; without that note
    // the value call would throw.
    second.Award->ForAllHelperItem([&](const Game::HelperItem& one) { converted.push_back(one.ReplaceInfo.value()); });
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(std::tuple(converted[0].ReplaceKey, converted[0].ConvertItemIkey, converted[0].ConvertItemCount),
              std::tuple(0, Key("通用物品_援助_留念水晶"), 40));
}

}  // namespace
}  // namespace QZ::Server
