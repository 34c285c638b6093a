/*
 * Pushes the messages that end a role's loading or throw the role out, and checks the events,
 * texts, scene and player data that follow. Watch fills mEvents with the named events and Script
 * sets the answers, so both come before the push that needs them. The entry runs on over later
 * frames, which is why the tests run the game until the world scene is there before they look at
 * its requests. The quit tests go through the window that OnRoleQuit opens and tap its buttons.
 */
#include "platform/device/Engine.h"
#include "protocol/Login.h"
#include "protocol/Profile.h"
#include "tests/support/PlayerTest.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using RoleEntryTest = PlayerTest;

TEST_F(RoleEntryTest, OnlyTheRightRolesFirstLoginEntersTheWorld) {
    Watch({"OnRoleLoginOK"});
    Script<Calls::OnAllOK>(Server::Fail());
    Script<Calls::OnGetNoticeList>(Server::Fail());

    Push("AllLoadOver", {{"UID", kUID + 1}});
    EXPECT_THAT(TakeMessages(), ElementsAre("登录失败，请检查网络或重新登录"));
    Push("AllLoadOver", {{"UID", kUID}, {"isReConnect", 1}});
    // With isReConnect at 1 the right role comes back silently: neither a text nor the login
    // event.
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_THAT(mEvents, IsEmpty());

    User().Level = 0;
    Push("AllLoadOver", {{"UID", kUID}});
    EXPECT_THAT(mEvents, ElementsAre("OnRoleLoginOK"));
    EXPECT_TRUE(RunUntil([] { return GameSceneManager::IsScene(SceneDef::WorldScene); }, 10));
    EXPECT_TRUE(LastRequest<Calls::OnAllOK>());
    EXPECT_TRUE(LastRequest<Calls::OnGetNoticeList>());
}

TEST_F(RoleEntryTest, ALateSecondAnswerToTheLoginEntersTheWorldOnlyOnce) {
    Watch({"OnRoleLoginOK"});
    Script<Calls::OnAllOK>(Server::Fail());
    Script<Calls::OnGetNoticeList>(Server::Fail());
    User().Level = 0;
    Push("AllLoadOver", {{"UID", kUID}});
    Push("AllLoadOver", {{"UID", kUID}});
    EXPECT_TRUE(RunUntil([] { return GameSceneManager::IsScene(SceneDef::WorldScene); }, 10));
    // A second entry would have had these two seconds to put another OnRoleLoginOK in mEvents.
    RunSeconds(2);
    EXPECT_THAT(mEvents, ElementsAre("OnRoleLoginOK"));
}

TEST_F(RoleEntryTest, ALoginElsewhereStopsTheGameAndOffersOnlyToQuit) {
    Push("OnRoleQuit", {{"Type", 101}});
    EXPECT_FALSE(User().HasKey());
    EXPECT_EQ(Time::Scale(), 0);
    RunSeconds(1);
    Expect("帐号已经在其他地方登录");
    EXPECT_FALSE(Sees("重新登录"));
    Tap("\"退出\"");
    EXPECT_TRUE(Engine::IsQuitRequested());
}

TEST_F(RoleEntryTest, LoggingInAgainClearsTheManagersAndWhatTheNextRoleWouldInherit) {
    struct Manager : BaseManager {
        void OnClear() override { Cleared = true; }
        bool Cleared = false;
    } manager;
    User().SetUserByLogin("user", 1, "acc", "secret", "net key");
    EXPECT_EQ(User().Password(), "secret");
    User().Level = 12;
    User().URecGift.emplace();
    User().UserTreasure.emplace();
    User().PowerActivityData->taskStateList.resize(1);
    User().SrcData->Src = "code";
    User().MyBindSrc = "a friend's";
    User().SetHireRankData({{}}, 5);
    User().SetLastRequestHireRankDataTime(Time::Real());

    Push("OnRoleQuit", {{"Type", 7}});
    RunSeconds(1);
    Expect("连接断开");
    Tap("\"重新登录\"");

    EXPECT_TRUE(manager.Cleared);
    EXPECT_FALSE(User().HasKey() || User().URecGift || User().UserTreasure);
    // The joined text is empty only if each of the three strings is.
    EXPECT_EQ(User().Password() + User().NetKey + User().SrcData->Src, "");
    EXPECT_THAT(User().PowerActivityData->taskStateList, IsEmpty());
    EXPECT_EQ(User().MyBindSrc, "NOTGET");
    EXPECT_TRUE(User().NeedRequestHireRankData() && User().GetHireRankData().empty());
    // The level is the one value here that outlives the logout.
    EXPECT_EQ(User().Level, 12);
}

}  // namespace
}  // namespace QZ::Game
