// The server, role, connection and lock screens, against a scripted server.
#include "app/LoginMode.h"
#include "app/settings/SettingManager.h"
#include "login/AreaManager.h"
#include "login/ConnectNetView.h"
#include "login/LoginManager.h"
#include "login/NameTables.h"
#include "login/SvrGroupView.h"
#include "login/SvrListView.h"
#include "login/SvrListViewCreatePanel.h"
#include "network/calls/NetManager.h"
#include "platform/device/InputEvent.h"
#include "platform/device/Preferences.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "protocol/Login.h"
#include "shell/GameStart.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

SvrGroupPtr Listed(std::string sid, std::string area, double openedDaysAgo, int isOpen = 1, int state = 0) {
    return std::make_shared<SvrGroup>(
        SvrGroup{.SID = sid,
                 .SvrName = sid + "_名",
                 .OpenDate = (API().GetSvrTime() - FromSeconds(openedDaysAgo * 86400)).ToString(),
                 .IsOpen = isOpen,
                 .AreaId = std::move(area),
                 .IsShow = 1,
                 .NewTime = 24,
                 .ServerState = state});
}

class LoginScreensTest : public PlayerTest {
protected:
    explicit LoginScreensTest(Language language = Language::Chinese) : PlayerTest(language) {
        // The area manager's list is the login manager's, as one reply would give both.
        for (const auto& server : {Listed("s1", "一区", 9), Listed("s2", "远山", 5), Listed("s3", "一区", 2),
                                   Listed("full", "一区", 1, 1, 1), Listed("shut", "一区", 3, 0)}) {
            API().AreaMgr->SvrGroupList.push_back(server);
            API().LoginMgr->SvrGroupList.push_back(server);
        }
        API().LoginMgr->SvrGroupList[1]->User = UserInfo{30, "Bo", "s2", "远山", ""};
        Script<Calls::GetAreaList>(Server::Fail(20008));
    }

    // 晨星 made on s1 and logged in, as the server takes both.
    void CreateTheRole() {
        Script<Calls::OnCreateRole>(
            Server::Ok(Calls::RoleKeys{.UID = kUID, .GDUKey = "d", .GCUKey = "cell key", .Nick = "晨星", .Sid = "s1"}));
        Script<Calls::OnLogin>(Server::Ok());
        Tap("\"创建角色\"");
        RunSeconds(1);
    }

    template <class View>
    Ref<View> Open(std::string_view key, ViewParams params) {
        API().ViewMgr->Open(key, params);
        // Past the opening animation.
        RunSeconds(0.5f);
        return API().ViewMgr->TryGetView<View>(key);
    }
};

TEST_F(LoginScreensTest, TheServerScreenPagesTheServersByRoleAndAreaAndRefusesAFullOne) {
    std::vector<std::string> chosen;
    const auto view = Open<SvrGroupView>(
        ViewList::SvrGroupView,
        ViewParams::NotCloseOher(SvrGroupInitParams{
            .SelSvrGroupFuns = [&](const std::string& sid) { chosen.push_back(sid); }, .isImmediatelyEnter = false}));
    ASSERT_TRUE(view);
    // From the last server up: the area of "shut" first, then that of "s2".
    Texts titles;
    for (const SvrGroupPage& page : view->Pages()) {
        titles.push_back(page.HaveRolePage ? "已有角色" : page.SvrGroups.front()->AreaId);
    }
    EXPECT_THAT(titles, ElementsAre("已有角色", "一区", "远山"));
    Expect("最近登录服务器");

    Tap("PageToggle[2]");
    Expect("s2名");
    // Newest first: full, s3, shut, s1. The full one is refused and the screen stays.
    Tap("PageToggle[1]");
    Tap("ServerCell");
    EXPECT_THAT(TakeMessages(), ElementsAre("服务器已满，请选择其它服务器或稍后再试"));
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::SvrGroupView));
    Expect("shut名(维护中)");
    Tap("ServerCell[2]");
    EXPECT_TRUE(chosen.empty());
    Tap("ServerCell[1]");
    EXPECT_THAT(chosen, ElementsAre("s3"));
    EXPECT_EQ(API().LoginMgr->WillLoginSvr, "s3");
    RunFrames();
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::SvrGroupView));
}

TEST_F(LoginScreensTest, InTheGameTheServerScreenFetchesTheListFirstAndShowsTheCurrentServerFirst) {
    API().AreaMgr->ClearData();
    MemoryStreamIntDic servers;
    for (int key = 0; const auto& server : {Listed("s1", "一区", 9), Listed("s3", "一区", 2)})
        servers.Set(key++, *server);
    Script<Calls::GetAreaList>(Server::Ok(Calls::GetAreaList::Reply{.Count = 2, .Svr = servers}));
    API().LoginMgr->WillLoginSvr = "s1";
    Finish(SvrGroupView::OpenInGame(false));
    RunSeconds(0.5f);
    Expect("当前服务器: 一区 s1名");
    // The older server first, since the player is on it; choosing it again only closes the screen.
    Tap("ServerCell");
    RunFrames();
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::SvrGroupView));
    EXPECT_EQ(API().LoginMgr->WillLoginSvr, "s1");
}

TEST_F(LoginScreensTest, TheAreaScreenNamesTheServerThatItEntersAndRefusesMaintenanceAndFullServers) {
    // The default server is newer, but the screen was opened for s1.
    Open<BaseView>(ViewList::SvrAreaView, ViewParams::CloseOther(std::string("s1_0_1_0")));
    // The day's first visit shows the notice board over it.
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::ActivityNoticeView));
    API().ViewMgr->Close(ViewList::ActivityNoticeView);
    RunFrames();
    Expect("一区 s1名");
    EXPECT_FALSE(Sees("s3名"));
    EXPECT_FALSE(API().LoginMgr->isEnterAreaView);

    Open<BaseView>(ViewList::SvrAreaView, ViewParams::CloseOther(std::string("shut_0_0_0")));
    Tap("\"进入游戏\"");
    Tap("\"进入游戏\"");
    EXPECT_THAT(TakeMessages(), ElementsAre("该服务器正在维护中", "该服务器正在维护中"));
    Open<BaseView>(ViewList::SvrAreaView, ViewParams::CloseOther(std::string("full_0_1_1")));
    Expect("爆满");
    Tap("\"进入游戏\"");
    EXPECT_THAT(TakeMessages(), ElementsAre("服务器已满，请选择其它服务器或稍后再试"));
}

TEST_F(LoginScreensTest, CreatingARoleTriesAgainAfterEveryFailureAndEntersWithTheNewKeys) {
    const auto view = Open<SvrListView>(ViewList::SvrListView, ViewParams::CloseOther(std::string("s1_0_1_0")));
    ASSERT_TRUE(view);
    EXPECT_FALSE(LastRequest<Calls::OnRoleLogin>());
    RunSeconds(2);
    Expect("射    手");
    EXPECT_FALSE(Named<InputField>("Nick")->GetText().empty());

    Type("Nick", "");
    Tap("\"创建角色\"");
    EXPECT_THAT(TakeMessages(), ElementsAre("请输入昵称"));
    Type("Nick", "晨星");
    // A name in use, an error without a number, and a success without keys: each leaves the button working.
    for (const Server::Message& reply : {Server::Fail(2011), Server::Fail(), Server::Ok({{"UID", 0}})}) {
        Script<Calls::OnCreateRole>(reply);
        Tap("\"创建角色\"");
        RunSeconds(1);
        EXPECT_TRUE(view->couldClickCreate);
        TakeMessages();
    }
    const auto sent = LastRequest<Calls::OnCreateRole>().value();
    EXPECT_EQ(sent.Sid.Value, "s1");
    EXPECT_EQ(sent.Nick.Value, "晨星");
    EXPECT_EQ(sent.Work.Value, 5);
    EXPECT_EQ(LastRequest(std::string(Calls::OnCreateRole::kFunction))->InnerKV.Wait(), 20'000);

    // The keys that the server's session holds for the role.
    CreateTheRole();
    EXPECT_EQ(User().Nick, "晨星");
    EXPECT_EQ(User().Work, static_cast<UserWork>(5));
    EXPECT_EQ(API().LoginMgr->WillLoginSvr, "s1");
    EXPECT_EQ(LastRequest<Calls::OnLogin>()->IsReConnect.Value, 0);
    EXPECT_FALSE(view->couldClickCreate);
}

// A log-out marks every screen to be destroyed, one a frame, and a screen opened again before its turn is kept: the
// player who made a role and then, from the server screen in the game, goes over to a server without one, comes to
// the same creation screen, and makes a role there too.
TEST_F(LoginScreensTest, ARoleIsMadeOnAnotherServerAfterOneWasMadeEarlierInTheRun) {
    Script<Calls::OnLogin>(Server::Ok());
    for (const auto& [sid, nick, uid] : {std::tuple{"s1", "晨星", kUID}, std::tuple{"s3", "晚星", kUID + 1}}) {
        const auto view =
            Open<SvrListView>(ViewList::SvrListView, ViewParams::CloseOther(fmt::format("{}_0_1_0", sid)));
        ASSERT_TRUE(view);
        RunSeconds(2);
        Type("Nick", nick);
        Script<Calls::OnCreateRole>(
            Server::Ok(Calls::RoleKeys{.UID = uid, .GDUKey = "d", .GCUKey = "cell key", .Nick = nick, .Sid = sid}));
        Tap("\"创建角色\"");
        RunSeconds(1);
        const auto sent = LastRequest<Calls::OnCreateRole>();
        ASSERT_TRUE(sent) << sid;
        EXPECT_EQ(sent->Sid.Value, sid);
        EXPECT_EQ(sent->Nick.Value, nick);
        EXPECT_EQ(User().Nick, nick);
        API().ViewMgr->OnClear();
    }
}

// The game login's pushes come before its reply, but the game takes them one at a time: a link cut while it asks for
// what one of them needs (the empire's record of the role, say) loses the rest, the world's "AllLoadOver" among
// them, and the reconnect at the login screens logs no role in again. The role is made: while the link holds the
// creation waits for the world, and once it is lost the screen says so and gives its button back.
TEST_F(LoginScreensTest, ACreationWhoseRolesEntryIsLostWithTheLinkGivesItsButtonBack) {
    const auto view = Open<SvrListView>(ViewList::SvrListView, ViewParams::CloseOther(std::string("s1_0_1_0")));
    ASSERT_TRUE(view);
    RunSeconds(2);
    Type("Nick", "晨星");
    CreateTheRole();
    EXPECT_FALSE(view->couldClickCreate);

    mServer.With([](Server::LocalServer& server) {
        for (Server::Session* session : server.Sessions()) session->Close();
        return true;
    });
    mServer.Command("help");
    ASSERT_TRUE(RunUntil([] { return !API().NetMgr->IsConnected(); }, 5));
    RunFrames();
    EXPECT_TRUE(view->couldClickCreate);
    Expect("登录失败，请检查网络或重新登录");
}

class LoginScreensInEachLanguageTest : public LoginScreensTest, public testing::WithParamInterface<Language> {
protected:
    LoginScreensInEachLanguageTest() : LoginScreensTest(GetParam()) {}
};

// A creation that fails inside the server, as when its storage is full, says so as any other failed creation does,
// and the button works again.
TEST_P(LoginScreensInEachLanguageTest, ACreationThatFailsInsideTheServerIsToldAndMayBeTriedAgain) {
    mServer.With([](Server::LocalServer& server) {
        Server::On<Calls::OnCreateRole>(
            server, [](Server::Call&) -> Server::Message { throw std::runtime_error("database or disk is full"); });
        return true;
    });
    const auto view = Open<SvrListView>(ViewList::SvrListView, ViewParams::CloseOther(std::string("s1_0_1_0")));
    ASSERT_TRUE(view);
    RunSeconds(2);
    Type("Nick", "晨星");
    Tap("CreateRole/Naming/Create");
    RunSeconds(1);
    Expect(GetParam() == Language::English ? "Could not create the heroine" : "创建角色失败");
    EXPECT_TRUE(view->couldClickCreate);
}

INSTANTIATE_TEST_SUITE_P(, LoginScreensInEachLanguageTest, testing::Values(Language::Chinese, Language::English));

// Until the class's picture is in, the creation screen stands in its ink: a backdrop without a picture would be white.
TEST_F(LoginScreensTest, TheCreationScreenShowsNoBackdropUntilItsPictureAndGivesItBackWhenItHides) {
    API().ViewMgr->Open(ViewList::SvrListView, ViewParams::CloseOther(std::string("s1_0_1_0")));
    const auto backdrop = Named<Image>("Background");
    for (int frame = 0; frame < 120 && !backdrop->GetSprite(); ++frame) {
        EXPECT_FALSE(backdrop->Object().IsActiveInTree()) << "frame " << frame;
        RunFrames();
    }
    RunSeconds(2);
    EXPECT_TRUE(backdrop->Object().IsActiveInTree());
    const std::weak_ptr<Sprite> shown = backdrop->GetSprite();
    ASSERT_FALSE(shown.expired());
    API().ViewMgr->Close(ViewList::SvrListView);
    // Its bundle goes three seconds after the last holder.
    RunSeconds(5);
    EXPECT_TRUE(shown.expired());
}

TEST_F(LoginScreensTest, AFailedGameLoginIsTriedFiveTimesFiveSecondsApartThenGivenUp) {
    Script<Calls::OnRoleLogin>(Server::Ok(
        Calls::RoleKeys{.UID = kUID, .GDUKey = "d", .GCUKey = "cell key", .Nick = "Bo", .Work = 2, .Sid = "s2"}));
    Script<Calls::OnLogin>(Server::Fail(5));
    API().ViewMgr->Open(ViewList::LoadingView, ViewParams::NotCloseOher());
    Open<SvrListView>(ViewList::SvrListView, ViewParams::CloseOther(std::string("s2_7")));
    RunSeconds(3);
    EXPECT_EQ(LastRequest<Calls::OnRoleLogin>()->UID.Value, kUID);
    EXPECT_EQ(User().Nick, "Bo");
    EXPECT_EQ(LastRequest<Calls::OnLogin>()->IsReConnect.Value, 0);
    // Each failure waits 5 s; the fifth is followed by a last tip, and the loading view goes.
    RunSeconds(24);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::LoadingView));
}

TEST_F(LoginScreensTest, ARefusedRoleLoginRefreshesTheListWithoutLosingTheRoles) {
    Script<Calls::OnRoleLogin>(Server::Fail(10004));
    MemoryStreamIntDic servers;
    servers.Set(0, *Listed("s2", "远山", 5));
    Script<Calls::GetAreaList>(Server::Ok(Calls::GetAreaList::Reply{.Count = 1, .Svr = servers}));
    API().LoginMgr->mRoles = "30,s2,Bo";
    API().ViewMgr->Open(ViewList::SvrListView, ViewParams::CloseOther(std::string("s2_7")));
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), ElementsAre("该分区未开放"));
    ASSERT_TRUE(API().LoginMgr->FindSvr("s2"));
    ASSERT_TRUE(API().LoginMgr->FindSvr("s2")->User);
    EXPECT_EQ(API().LoginMgr->FindSvr("s2")->User->UID, 30);
}

TEST(RoleCreation, StepsThroughTheFourClassesAndCutsLongNames) {
    using Panel = SvrListViewCreatePanel;
    const auto next = [](int work) { return static_cast<int>(Panel::NextWork(static_cast<UserWork>(work))); };
    const auto previous = [](int work) { return static_cast<int>(Panel::PreviousWork(static_cast<UserWork>(work))); };
    EXPECT_EQ((std::vector{next(0), next(1), next(2), next(3), next(4), next(5)}), (std::vector{1, 2, 4, 4, 5, 1}));
    EXPECT_EQ((std::vector{previous(1), previous(2), previous(3), previous(4), previous(5)}),
              (std::vector{5, 1, 2, 2, 4}));
    EXPECT_EQ(Panel::CheckInputWord("十个汉字的名字真的很长"), "十个汉字的名字");
    EXPECT_EQ(Panel::CheckInputWord("FourteenLetter"), "FourteenLetter");
    EXPECT_EQ(Panel::CheckInputWord("FifteenLetters!"), "FifteenLetters");
}

TEST(RandomNicks, DrawUpToAHundredAndOneTimesAndFallBackWithoutNames) {
    EXPECT_EQ(RandomNick({}, {{0, "艾娃"}}), FallbackNick);
    EXPECT_EQ(RandomNick({{0, "长长的姓"}}, {{0, "长长的名"}}), "长长的名·长长的姓");
    const std::string nick = RandomNick({{0, "长长的姓"}, {1, "星"}}, {{0, "长长的名字"}, {1, "米"}});
    EXPECT_LT(Utf16Length(nick), 8);
}

TEST_F(LoginScreensTest, TheWaitingViewGivesUpAfterSixSecondsButNotBeforeALongerCallEnds) {
    // While a creation waits for its reply, which it may do for 20 s, so does the waiting view.
    mServer.With([](Server::LocalServer& server) {
        Server::On<Calls::OnCreateRole>(server, [](Server::Call&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return Server::Fail(2011);
        });
        return true;
    });
    const auto view = Open<SvrListView>(ViewList::SvrListView, ViewParams::CloseOther(std::string("s1_0_1_0")));
    API().ViewMgr->Open(ViewList::ConnectNetView, ViewParams::NotCloseOher(ConnectNetViewParamsData{}));
    RunFrames();
    const auto waiting = API().ViewMgr->TryGetView<ConnectNetView>(ViewList::ConnectNetView);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->TimeLimit(), 6);
    API().StartRoutine(view->OnTryCreateRole("晨星", 5));
    EXPECT_EQ(waiting->TimeLimit(), 20);
    EXPECT_TRUE(RunUntil([&] { return view->couldClickCreate; }, 20));

    // Without a call under way it gives up after six seconds, for the login screen.
    RunFrames(3);
    API().ViewMgr->Open(ViewList::ConnectNetView, ViewParams::NotCloseOher(ConnectNetViewParamsData{}));
    RunSeconds(5.9f);
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::ConnectNetView));
    RunSeconds(0.2f);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::ConnectNetView));
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::LoginView));
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::ReConnectNetView));
}

TEST_F(LoginScreensTest, TheLockMutesWithoutTouchingTheSavedVolumes) {
    SettingManager& settings = *API().SetMgr;
    settings.SetMusicVolume(0.6f);
    settings.SetSoundVolume(0.8f);
    Open<BaseView>(ViewList::LockScreenView, ViewParams::NotCloseOher());
    EXPECT_EQ(settings.HeardMusicVolume(), 0);
    EXPECT_EQ(settings.HeardEffVolume(), 0);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(SettingManager::MusicTotalVolume), 0.6f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(SettingManager::MusicEffVolume), 0.8f);
    RunSeconds(1.2f);
    Expect(".");

    // Short of the end it springs back; the whole way unlocks.
    Drag("Handle", {300, 0});
    RunFrames();
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::LockScreenView));
    Drag("Handle", {1000, 0});
    RunFrames();
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::LockScreenView));
    EXPECT_FLOAT_EQ(settings.HeardMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(settings.HeardEffVolume(), 0.8f);
}

// The handle unlocks where it is seen to reach the end of the track, flush with it as it starts from the other end,
// however many steps the window breaks the drag into; a little short of that it springs back.
TEST_F(LoginScreensTest, TheLockOpensWhereTheHandleIsSeenToReachTheEndOfTheTrack) {
    platform::Screen::SetSize(480, 960);
    struct Case {
        float toX;
        int steps;
        bool unlocks;
    };
    for (const auto [toX, steps, unlocks] :
         {Case{360, 8, false}, Case{420, 8, true}, Case{420, 21, true}, Case{430, 21, true}, Case{440, 8, true}}) {
        Open<BaseView>(ViewList::LockScreenView, ViewParams::NotCloseOher());
        RunFrames();
        const platform::Rect handle = platform::ScreenRectOf(*platform::Stage::Root().FindDescendant("Handle"));
        const platform::Vec2 from{110, handle.Center().y};
        ASSERT_TRUE(handle.Contains(from));
        const platform::Vec2 to{toX, from.y};
        Send(platform::PointerInput{platform::PointerInput::Action::Down, from});
        for (int step = 1; step <= steps; ++step)
            Send(platform::PointerInput{platform::PointerInput::Action::Move,
                                        from + (to - from) * (static_cast<float>(step) / steps)});
        const auto& dragged = *platform::Stage::Root().FindDescendant("Handle");
        const float reached = dragged.LocalPosition().x;
        // Nor does it ever hang past the track.
        EXPECT_LE(platform::ScreenRectOf(dragged).Max.x,
                  platform::ScreenRectOf(*platform::Stage::Root().FindDescendant("Track")).Max.x + 0.5f);
        Send(platform::PointerInput{platform::PointerInput::Action::Up, to});
        RunFrames();
        EXPECT_NE(API().ViewMgr->IsViewOpen(ViewList::LockScreenView), unlocks)
            << toX << " in " << steps << " steps: handle at " << reached;
        API().ViewMgr->Close(ViewList::LockScreenView);
        RunFrames();
    }
}

}  // namespace
}  // namespace QZ::Game

namespace QZ::Game {
namespace {

TEST_F(LoginScreensTest, AReconnectLogsTheRoleInAgainWhereThePlayerWas) {
    GlobalAPI::NetStep = GameNetStep::WithUserCount;
    API().MainObj->ServerIP = Server::LocalServer::kAddress;
    API().MainObj->ServerPort = mServer.Port();
    // A new link has no role until the role login gives it one.
    mServer.With([](Server::LocalServer& server) {
        Server::On<Calls::OnRoleLogin>(server, [](Server::Call& call) {
            call.From.UID = kUID;
            call.From.GCUKey = "new key";
            return Server::Ok(
                Calls::RoleKeys{.UID = kUID, .GDUKey = "d", .GCUKey = "new key", .Nick = "Ada", .Sid = "s1"});
        });
        return true;
    });
    Script<Calls::OnLogin>(Server::Ok());
    API().ViewMgr->Open(ViewList::ConnectNetView, ViewParams::NotCloseOher(ConnectNetViewParamsData{true}));
    EXPECT_TRUE(RunUntil([] { return !API().ViewMgr->IsViewOpen(ViewList::ConnectNetView); }, 5));
    EXPECT_EQ(LastRequest<Calls::OnLogin>()->IsReConnect.Value, 1);
    EXPECT_EQ(User().GCUKey, "new key");
    EXPECT_EQ(API().LoginMgr->WillLoginSvr, "s1");
    GlobalAPI::NetStep = GameNetStep::WithDown;
}

// The link cut before the game login's reply comes back without the role, whose keys the login service gave the old
// link, so that the server refuses every later attempt: each attempt after a failed one logs the role in again first.
TEST_F(LoginScreensTest, AGameLoginWhoseLinkIsCutEntersOnceTheRoleIsLoggedInAgainOnTheNewLink) {
    GlobalAPI::NetStep = GameNetStep::WithLogin;
    auto entered = std::make_shared<std::atomic<int>>(0);
    AnswerRoleLogin([entered](Server::Call&) { ++*entered; });
    ASSERT_EQ(mServer.Command("fault OnLogin 1 cut"), "ok");
    API().ViewMgr->Open(ViewList::SvrListView, ViewParams::CloseOther(std::string("s1_7")));
    // The cut attempt was taken before its link went.
    EXPECT_TRUE(RunUntil([&] { return *entered == 2; }, 30));
    EXPECT_TRUE(API().NetMgr->IsConnected());
    GlobalAPI::NetStep = GameNetStep::WithDown;
}

// A role login that the server screen's entry started by itself, lost with its cut link or refused for no reason the
// screen names, left the screen with nothing but "正在进入游戏" on it and no link: the login screen takes over, which
// links again and leads back to the server screen. From the list of roles, that list is still there to choose from.
TEST_F(LoginScreensTest, ARoleLoginThatTheScreenStartedByItselfAndLostLeadsBackToTheLoginScreen) {
    const struct {
        std::string Fault;
        std::string Opened;
        bool Leaves;
    } cases[] = {{"cut", "s1_7", true}, {"", "s1_7", true}, {"", "s1", false}};
    GlobalAPI::NetStep = GameNetStep::WithLogin;
    for (const auto& [fault, opened, leaves] : cases) {
        SCOPED_TRACE(opened + " " + fault);
        Script<Calls::OnRoleLogin>(Server::Fail(fault.empty() ? 5 : 0));
        if (!fault.empty()) ASSERT_EQ(mServer.Command("fault OnRoleLogin 1 " + fault), "ok");
        API().LoginMgr->mRoles = "7,s1,晨星";
        const auto view = Open<SvrListView>(ViewList::SvrListView, ViewParams::CloseOther(opened));
        if (!leaves) view->SelRoleLogin(kUID);
        if (leaves) {
            EXPECT_TRUE(RunUntil([] { return API().ViewMgr->IsViewOpen(ViewList::LoginView); }, 15));
        } else {
            RunSeconds(1);
        }
        EXPECT_EQ(API().ViewMgr->IsViewOpen(ViewList::LoginView), leaves);
        EXPECT_NE(API().ViewMgr->IsViewOpen(ViewList::SvrListView), leaves);
        EXPECT_THAT(TakeMessages(), testing::Contains("登录错误"));
        mServer.Command("fault clear");
        API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther());
        ASSERT_TRUE(RunUntil([] { return API().NetMgr->IsConnected(); }, 15));
    }
    GlobalAPI::NetStep = GameNetStep::WithDown;
}

TEST_F(LoginScreensTest, ALogOutStopsTheRoleLoginUnderWay) {
    Script<Calls::OnRoleLogin>(
        Server::Ok(Calls::RoleKeys{.UID = kUID, .GDUKey = "d", .GCUKey = "cell key", .Nick = "Bo"}));
    ;
    ;
    auto attempts = std::make_shared<std::atomic<int>>(0);
    mServer.With([attempts](Server::LocalServer& server) {
        Server::OnCell<Calls::OnLogin>(server, [attempts](Server::Call&) {
            ++*attempts;
            return Server::Fail(5);
        });
        return true;
    });
    API().ViewMgr->Open(ViewList::SvrListView, ViewParams::CloseOther(std::string("s2_7")));
    RunSeconds(1);
    EXPECT_EQ(*attempts, 1);
    API().ExitGame(LoginMode::LoginOut);
    RunSeconds(12);
    EXPECT_EQ(*attempts, 1);
}

}  // namespace
}  // namespace QZ::Game

namespace QZ::Game {
namespace {

TEST_F(LoginScreensTest, TheReconnectProgressHidesFloatingMessagesUntilItIsGone) {
    mServer.With([](Server::LocalServer& server) {
        for (Server::Session* session : server.Sessions()) session->Close();
        return true;
    });
    mServer.Command("help");
    ASSERT_TRUE(RunUntil([] { return !API().NetMgr->IsConnected(); }, 5));
    // Nowhere to reconnect to.
    API().MainObj->ServerIP = Server::LocalServer::kAddress;
    API().MainObj->ServerPort = 1;
    API().ViewMgr->Open(ViewList::ReConnectNetView, ViewParams::NotCloseOher());
    RunSeconds(0.7f);
    Expect("正在尝试重新连接.");
    RunSeconds(0.5f);
    Expect("正在尝试重新连接..");
    API().SysMessage_Red("看不见");
    EXPECT_FALSE(Sees("看不见"));
    API().ViewMgr->Close(ViewList::ReConnectNetView);
    RunFrames(3);
    API().SysMessage_Red("看得见");
    EXPECT_THAT(TakeMessages(), ElementsAre("看得见"));
}

}  // namespace
}  // namespace QZ::Game
