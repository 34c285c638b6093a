/*
 * Checks requests about the player's profile, notices and world records, and the automatic team
 * fight, against scripted replies. A test scripts the reply, runs the request to its end with
 * Finish, and then looks at the callback, the messages shown, the player's fields and the request
 * that was sent. The cases differ in how a request ends: refused, answered with a failing result,
 * or without a reply.
 */
#include "features/events/GameEventManager.h"
#include "network/calls/NetManager.h"
#include "protocol/Profile.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;
using testing::IsEmpty;

using ProfileRequestsTest = PlayerTest;

TEST_F(ProfileRequestsTest, TheHeadChangesOnlyWhenTheServerAgrees) {
    int done = 0;
    Script<Calls::OnSetHeadFrame>(Fail(10011));
    Finish(User().SetHeadFrame("frame", [&] { ++done; }));
    EXPECT_THAT(TakeMessages(), ElementsAre("尚未获得"));
    // A refusal must leave both the callback uncalled and the old frame in place.
    EXPECT_EQ(std::pair(done, User().HeadFrame), std::pair(0, std::string()));

    Script<Calls::OnSetHeadFrame>(Ok());
    Script<Calls::OnSetHead>(Ok());
    Finish(User().SetHeadFrame("frame", [&] { ++done; }));
    Finish(User().SetHeadIcon("icon", 12));
    // The count of 1 covers both attempts, so the callback ran for the success alone.
    EXPECT_EQ(std::tie(done, User().HeadFrame, User().HeadIcon), std::tuple(1, "frame", "icon"));
    EXPECT_EQ(LastRequest<Calls::OnSetHeadFrame>()->HeadFrame.Value, "frame");
    EXPECT_EQ(LastRequest<Calls::OnSetHead>()->HelperID.Value, 12);
}

TEST_F(ProfileRequestsTest, ListsCompleteAfterAFailureAndTheWorldsEvenWithoutAReply) {
    std::vector<int> sizes;
    const auto fetchAll = [&] {
        const auto note = [&](const auto& list) { sizes.push_back(static_cast<int>(list.size())); };
        Finish(User().OnGetActivityNoticeData(note));
        Finish(User().OnGetMMOList(note));
        Finish(User().LoadMMOBaseInfo([&](const auto& info) { sizes.push_back(info ? info->TargetUID : -1); }));
        return std::exchange(sizes, {});
    };
    // The lists and the record come with a failure too.
    const auto answer = [&](int result) {
        // Puts a result beside the records in a message that is itself a success, so the failure
        // is to be seen only in the Result key.
        const auto reply = [result](const auto& keys) {
            KeyValues values = Calls::Values(keys);
            values.push_back({"Result", result});
            return Ok(values);
        };
        Script<Calls::OnGetActivityNoticeList>(reply(Calls::OnGetActivityNoticeList::Reply{
            .DataList = MemoryStreamIntDic::FromIMSList(std::vector<ActivityNoticeData>(2))}));
        Script<Calls::OnGetMMOList>(reply(
            Calls::OnGetMMOList::Reply{.DList = MemoryStreamIntDic::FromIMSList(std::vector<MMOUserFightLog>(3))}));
        Script<Calls::OnLoadBaseMMOInfo>(
            reply(Calls::OnLoadBaseMMOInfo::Reply{.MMODB = MMOUserBaseInfo{.TargetUID = 4}}));
    };

    answer(1);
    EXPECT_THAT(fetchAll(), ElementsAre(2, 3, 4));
    EXPECT_EQ(LastRequest<Calls::OnGetActivityNoticeList>()->SID.Value, "s1");
    answer(0);
    // With a result of 0 the records in the reply are ignored: the lists come empty and the
    // missing record is noted as -1. No message is shown.
    EXPECT_THAT(fetchAll(), ElementsAre(0, 0, -1));
    EXPECT_THAT(TakeMessages(), IsEmpty());
    API().NetMgr->CloseAll();
    // Without a reply two callbacks still run, with an empty list and no record; the notices'
    // callback doesn't, hence two numbers instead of three.
    EXPECT_THAT(fetchAll(), ElementsAre(0, -1));
}

TEST_F(ProfileRequestsTest, TheAutomaticTeamFightIsDecidedOnceItsLevelIsReached) {
    // One level short of the limit, whatever the tables set it to, so that the single step below
    // lands exactly on it.
    User().Level = User().GetFunctionLimitLevel("各功能开放等级_自动开团") - 1;
    Finish(API().GameEventMgr->CheckIsNeedAutoOpen());
    EXPECT_EQ(User().EnterPVPState, AutoTeamFight::Undecided);
    ++User().Level;
    Finish(API().GameEventMgr->CheckIsNeedAutoOpen());
    EXPECT_EQ(User().EnterPVPState, AutoTeamFight::Unwanted);
}

}  // namespace
}  // namespace QZ::Game
