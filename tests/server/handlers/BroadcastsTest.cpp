/*
 * Checks what a client is told through broadcast lines and activity notices. Lists are asked for
 * by call, and a link with no role may ask too; a line made by the operator's command is also
 * pushed to the logged-in role. The server's clock is moved back to show that the notice list
 * depends on the time.
 */
#include "protocol/Broadcasts.h"

#include "player/records/BroadcastRecords.h"
#include "player/records/NoticeRecords.h"
#include "protocol/Profile.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;

using Game::ActivityNoticeData;
using Game::BroadcastData;
using Game::BroadcastList;
using testing::HasSubstr;

class BroadcastService : public PlayerServer {
protected:
    // Reads the entries by the keys 0 to Count - 1, so the dictionary must have no gap in them; a
    // reply without a list gives an empty vector.
    static std::vector<BroadcastData> Lines(const Message& reply) {
        std::vector<BroadcastData> lines;
        const auto list = Calls::ReplyOf<Calls::OnGetBroadcast>(reply).broad.Value;
        for (int key = 0; list && key < list->Count; ++key)
            lines.push_back(*list->BroadcastDic.Get<BroadcastData>(key));
        return lines;
    }
};

TEST_F(BroadcastService, GivesTheWorldsLinesEvenBeforeLoginAndPushesTheOperatorsToEveryRole) {
    TestClient stranger(mServer.Port());
    const std::vector<BroadcastData> before = Lines(stranger.Call(Calls::OnGetBroadcast{.GroupID = ""}));
    ASSERT_FALSE(before.empty());
    for (const BroadcastData& line : before) {
        EXPECT_GT(line.BroadID, 0);
        EXPECT_TRUE(line.BroadInfo);
    }

    TestClient& ann = LogIn(MakeRole("安"));
    // Takes the pushes left from the login, so that the next Settle holds just what the command
    // caused.
    Settle(ann);
    const std::string said = mServer.Command("broadcast priority 城门<color=#D40000>今晚</color>关闭");
    EXPECT_THAT(said, HasSubstr("told to 1 roles"));
    const auto pushes = Named(Settle(ann), "OnBroadUpdate");
    ASSERT_EQ(pushes.size(), 1u);
    const auto line = pushes[0].Get<BroadcastData>("data");
    ASSERT_TRUE(line && line->BroadInfo);
    EXPECT_EQ(line->BroadInfo->SystemInfo, "城门<color=#D40000>今晚</color>关闭");
    EXPECT_EQ(line->Lv, 0);
    EXPECT_EQ(line->PlayCount, 3);
    EXPECT_TRUE(Names(stranger.TakePushes()).empty()) << "a link without a role is not told";

    // The operator's line joins the list at its end under the same BroadID that was pushed, so a
    // role asking later finds it too.
    const auto after = Lines(ann.Call(Calls::OnGetBroadcast{.GroupID = "1"}));
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back().BroadID, line->BroadID);

    // These lack both arguments, name an unknown kind, or have only spaces for the text.
    for (const char* bad : {"broadcast", "broadcast loud hello", "broadcast normal   "}) {
        EXPECT_THAT(mServer.Command(bad), HasSubstr("usage:")) << bad;
    }
}

TEST_F(BroadcastService, ListsTheActivityNoticesOfTheServerThatHaveBegun) {
    TestClient stranger(mServer.Port());
    const auto reply = stranger.Call(Calls::OnGetActivityNoticeList{.SID = "1"});
    ASSERT_EQ(Result(reply), 1);
    const auto notices =
        Calls::ReplyOf<Calls::OnGetActivityNoticeList>(reply).DataList->ToIMSList<ActivityNoticeData>();
    ASSERT_FALSE(notices.empty());
    bool system = false, activity = false;
    for (const auto& notice : notices) {
        ASSERT_TRUE(notice);
        EXPECT_FALSE(notice->title.empty());
        EXPECT_FALSE(notice->desContent.empty());
        system |= notice->type == 1;
        activity |= notice->type == 2;
    }
    EXPECT_TRUE(system && activity) << "both tabs have notices";

    // The same request now gives an empty list rather than an error, since the start of each
    // notice lies after the new clock.
    mServer.Command("clock 2020-01-01");
    const auto early = stranger.Call(Calls::OnGetActivityNoticeList{.SID = "1"});
    EXPECT_TRUE(Calls::ReplyOf<Calls::OnGetActivityNoticeList>(early).DataList->ToIMSList<ActivityNoticeData>().empty())
        << "no notice has begun ten years before";
}

}  // namespace
}  // namespace QZ::Server
