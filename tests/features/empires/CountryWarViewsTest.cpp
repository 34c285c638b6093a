/*
 * Opens the empire war's windows and the map on a signed-on test player and checks what they show,
 * when they ask the server and how they react to taps, pushes and passing time. SignOnAtWar puts a
 * war into CountryManager, the views read it from there, and queued replies feed the requests that
 * the views make themselves. Time moves by RunSeconds alone, so the countdowns expected here allow
 * for the second that OpenWith spends. A few tests at the end leave the war aside and check the
 * map's layout and its caravans.
 */
#include "features/empires/CountryWarViews.h"

#include <gmock/gmock.h>

#include "app/GlobalAPI.h"
#include "battle/records/DungeonResultRecords.h"
#include "features/empires/CountryView.h"
#include "features/ladder/LadderManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "player/MyUserData.h"
#include "protocol/Empires.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::DateTime;
using Server::Fail;
using Server::Ok;
using testing::ElementsAre;

std::string At(DateTime time) { return time.ToString("yyyy-MM-dd HH:mm:ss"); }

// Tests share the manager, the user data and the view manager through API(), so each one sets the
// state it depends on before it opens a view.
class CountryWarViewsTest : public PlayerTest {
protected:
    CountryWarViewsTest() { RunSeconds(1.5f); }  // the common cells are loaded by then

    static CountryManager& Empire() { return *API().CountryMgr; }

    // A member of empire 5 in a war against 3, fought since a minute ago, signed up when `signedUp`.
    void SignOnAtWar(int step, bool signedUp = true) {
        const DateTime now = API().GetSvrTime();
        // The dates have to agree with the step, since the manager moves the stage by the clock:
        // step 0 has its fight 10 minutes ahead, and other steps have it a minute behind. The end
        // is 30 minutes ahead in both cases.
        CountryWar war{.WarKey = "w1",
                       .CountryA = 5,
                       .CountryB = 3,
                       .StDate = At(now - std::chrono::minutes(20)),
                       .WarDate = At(now + std::chrono::minutes(step == 0 ? 10 : -1)),
                       .EnDate = At(now + std::chrono::minutes(30)),
                       .WarStep = step};
        std::optional<CountryWWUser> user;
        // WarKey and CountryID must match the war above, or the sign-on drops the record and the
        // player counts as not signed up. The score of 7 is what the war screen shows later.
        if (signedUp) user = CountryWWUser{.UID = kUID, .WarKey = "w1", .CountryID = 5, .JoinLv = 1, .Score = 7};
        Script<Calls::GetSelfData>(Ok(Calls::MemberReply{
            .Data = CountryUserData{.UID = kUID, .CountryID = 5, .JoinLv = 1}, .DWar = war, .UWar = user}));
        Push("OnCountry", {{"NKey", 41}});
        RunSeconds(0.2f);
    }

    template <class View>
    Ref<View> OpenWith(std::string_view key, ViewParams params) {
        // The view is looked up after a second has run, so that it has loaded and made its first
        // requests. The result is empty if it did not open, so callers assert it before use.
        // Replies for those first requests must be queued before this call.
        API().ViewMgr->Open(key, std::move(params));
        RunSeconds(1);
        return API().ViewMgr->TryGetView<View>(key);
    }

    static AtkUserList Targets(std::vector<CountryAtkUser> users, std::string coolTime) {
        // Count and the dictionary's keys have to agree: entries sit under 0 to Count - 1. No
        // users gives a Count of 0 and an empty dictionary.
        AtkUserList list{.CoolTime = std::move(coolTime), .Count = static_cast<int>(users.size())};
        for (int i = 0; i < list.Count; ++i) list.Dic.Set(i, users[i]);
        return list;
    }
};

TEST_F(CountryWarViewsTest, TheChallengePanelSortsItsTargetsCountsDownToTheRefreshAndGreysTheChallenged) {
    SignOnAtWar(1);
    // An atk of 1 marks a target as already challenged; the default of 0 leaves it open to a tap.
    const auto target = [](int uid, int rank, int power, int atk = 0) {
        return CountryAtkUser{.User = {.UID = uid, .Nick = "n" + std::to_string(uid), .Power = power},
                              .JoinLv = rank,
                              .Atk = atk,
                              .WarHP = 40};
    };
    const std::string cool = At(API().GetSvrTime() + std::chrono::seconds(91));
    Script<Calls::GetWarMainViewInfo>(Ok(Calls::WarMainReply{
        .AtkUser = Targets({target(1, 1, 500), target(2, 1, 900), target(3, 5, 10, 1)}, cool), .MyMaxHP = 100}));
    // The panel's name travels as the view's parameter and decides which panel shows first, here
    // the challenges and not the rules.
    const auto tips = OpenWith<CountryWarTipsView>(
        ViewList::CountryWarTipsView, ViewParams::NotCloseOher(std::string(CountryWarTipsView::kChallengePanel)));
    ASSERT_TRUE(tips);
    const auto& panel = tips->ChallengePanel;
    ASSERT_TRUE(panel->Object().IsActive());
    EXPECT_FALSE(tips->RulePanel->IsActive());
    std::vector<int> order;
    // The greyed head is recognised by its nick, because its UID is not to be relied on while it
    // cannot be selected.
    for (const auto& head : panel->Heads()) order.push_back(head->Nick->GetText() == "n3" ? 3 : head->UID());
    EXPECT_THAT(order, ElementsAre(3, 2, 1)) << "rank first, then power; the challenged one is not selectable";
    EXPECT_TRUE(panel->Heads()[0]->Gray());
    EXPECT_EQ(panel->Heads()[0]->TextLift->GetText(), "40/150") << "rank 5's most morale by default";

    // 91 s ahead less the second that the screen stood.
    EXPECT_EQ(panel->DescTime->GetText(), "01:30");
    EXPECT_TRUE(panel->RefPanel->IsActive());
    EXPECT_FALSE(panel->RefBut->IsActive());
    // 90 seconds were left on the clock, so this runs just past zero, where the countdown gives
    // way to the refresh button.
    RunSeconds(91);
    EXPECT_FALSE(panel->RefPanel->IsActive());
    EXPECT_TRUE(panel->RefBut->IsActive());

    // A refused challenge leaves the head selectable; one taken greys it.
    TakeMessages();
    // Index 1 is target 2, the first head that can still be challenged after the greyed one.
    const auto head = panel->Heads()[1];
    Script<Calls::OnEnterWarPVP>(Fail(Calls::OnEnterWarPVP::kBusy));
    head->Uix_OnClickUser();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), ElementsAre("对方正在战斗中"));
    EXPECT_FALSE(head->Gray());
    // The same head is tapped again, now with a success queued. The head turns grey on the reply
    // and not on the tap, which is why the refusal before left it as it was.
    Script<Calls::OnEnterWarPVP>(Ok());
    head->Uix_OnClickUser();
    RunSeconds(0.5f);
    EXPECT_EQ(LastRequest<Calls::OnEnterWarPVP>()->EUID, 2);
    EXPECT_TRUE(head->Gray());
    head->Uix_OnClickUser();
    RunSeconds(0.2f);
    EXPECT_THAT(TakeMessages(), ElementsAre("已经挑战过该玩家"));

    // A failed refresh leaves no target and offers the refresh again.
    Script<Calls::OnRefAtkUserList>(Fail(Calls::OnEnterWarPVP::kBusy));
    // The old targets are cleared on failure, so nobody can challenge from a stale list, and the
    // text for an empty list takes their place.
    panel->Uix_OnRefAtkUserList();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), ElementsAre("暂无目标，请稍后刷新"));
    EXPECT_TRUE(panel->Heads().empty());
    EXPECT_TRUE(panel->emptyTextObj->IsActive());
    EXPECT_TRUE(panel->RefBut->IsActive());
}

// A page that failed releases the fetch lock, so that the next pull asks again; pulls come at most every 2 s, and
// none after an empty page.
TEST_F(CountryWarViewsTest, TheDefenceHistoryPagesOnPullsAndAFailedPageDoesNotLockIt) {
    SignOnAtWar(1);
    // The view asks for its first page as it opens, so this failure is queued beforehand.
    Script<Calls::GetFightLog>(Fail(2));
    const auto view =
        OpenWith<CountryWarDefHistoryView>(ViewList::CountryWarDefHistoryView, ViewParams::NotCloseOher());
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->Locked());
    EXPECT_TRUE(view->Rows().empty());

    // Builds a page from ids: an odd id is a fight the player won, an even one a fight lost. So 30
    // shows a failed defence and 29 a successful one.
    const auto page = [](std::vector<int> ids) {
        Calls::CardsReply reply{.Count = static_cast<int>(ids.size())};
        for (std::size_t i = 0; i < ids.size(); ++i)
            reply.List.Value.Set(
                static_cast<int>(i),
                CountryWarFightLog{.User = {.UID = 9, .Nick = "敌"}, .WinUser = ids[i] % 2 ? kUID : 9, .ID = ids[i]});
        return Ok(reply);
    };
    Script<Calls::GetFightLog>(page({30, 29}));
    // Waits out the 2 s limit between pulls, which would otherwise swallow the next one.
    RunSeconds(2);
    // A vertical position below 0 means the list is dragged past its end, which is what counts as
    // a pull.
    view->OnViewChg({0, -0.1f});
    RunSeconds(0.5f);
    // No row has been loaded yet, so the repeated request starts from 0 again.
    EXPECT_EQ(LastRequest<Calls::GetFightLog>()->FromID, 0);
    ASSERT_EQ(view->Rows().size(), 2u);
    EXPECT_EQ(view->Rows()[0]->Info->GetText(), "<color=#e30800>防守失败</color>");
    EXPECT_EQ(view->Rows()[1]->Info->GetText(), "<color=#45f01a>防守成功</color>");
    EXPECT_TRUE(view->Rows()[1]->WinBk->IsActive());

    Script<Calls::GetFightLog>(page({28}));
    // Comes half a second after the last pull, so it is ignored although a page is ready to be
    // served.
    view->OnViewChg({0, -0.1f});
    RunSeconds(0.5f);
    EXPECT_EQ(view->Rows().size(), 2u) << "within 2 s of the last pull";
    RunSeconds(2);
    view->OnViewChg({0, -0.1f});
    RunSeconds(0.5f);
    // Paging goes on from the last row's ID: the list held 30 and 29, so the server is asked for
    // what follows 29.
    EXPECT_EQ(LastRequest<Calls::GetFightLog>()->FromID, 29);
    EXPECT_EQ(view->Rows().size(), 3u);

    Script<Calls::GetFightLog>(page({}));
    RunSeconds(2);
    view->OnViewChg({0, -0.1f});
    // Longer than the 2 s limit, so the next pull can be stopped only by the empty page and not by
    // the time between pulls.
    RunSeconds(2.5f);
    Script<Calls::GetFightLog>(page({27}));
    view->OnViewChg({0, -0.1f});
    RunSeconds(0.5f);
    EXPECT_EQ(view->Rows().size(), 3u) << "no page after an empty one";
}

TEST_F(CountryWarViewsTest, TheWarScreenRecoversMoraleOnItsTimerAndAsksForTheScoresEveryFifteenSeconds) {
    SignOnAtWar(1);
    // Morale starts at 0 with 3 s to its recovery, so that the countdown is visible and soon runs
    // out.
    Script<Calls::GetWarMainViewInfo>(Ok(Calls::WarMainReply{.MyHP = 0, .MyMaxHP = 100, .Recovery = 3}));
    const auto view = OpenWith<CountryWarView>(ViewList::CountryWarView, ViewParams::CloseOther());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->TextScore->GetText(), "积分：7");
    EXPECT_EQ(view->TextLift->GetText(), "士气：0/100");
    EXPECT_TRUE(view->ObjTitleSec->IsActive());
    EXPECT_EQ(view->TimerText->GetText(), "0:02") << "3 s less the second that the screen stood";
    // The end was 30 minutes ahead at the sign-on. A little time has passed since, and whole
    // minutes are shown, so 29 is left.
    EXPECT_EQ(view->CloseTime->GetText(), "帝国战剩余时间:29分钟");
    EXPECT_EQ(view->LCountry->GetText().substr(0, 2), "0 ");
    // The marquee's strip stays free of the top panel, as it does of the pages under the bar.
    const auto bounds = [](const SceneObject& object) {
        const Rect local = object.LocalRect();
        Rect world = Rect::Nothing();
        world.Include(Vec2(object.ToWorld(Vec3(local.Min, 0))));
        world.Include(Vec2(object.ToWorld(Vec3(local.Max, 0))));
        return world;
    };
    const auto messages = Open<BaseView>(ViewList::SysMessageView);
    ASSERT_TRUE(messages);
    const Ref<SceneObject> strip = messages->Object().FindDescendant("Broadcast");
    const Ref<SceneObject> top = view->Object().Find("Top");
    ASSERT_TRUE(strip && top);
    EXPECT_TRUE(bounds(*strip).Intersection(bounds(*top)).IsEmpty());

    // At 0 the timer hides, and the morale is read again.
    Script<Calls::GetWarMainViewInfo>(Ok(Calls::WarMainReply{.MyHP = 100, .MyMaxHP = 100}));
    // With the second spent on opening, this runs past the 3 s of recovery. The full morale comes
    // from the second reply, so the view did ask again and did not fill the value in itself.
    RunSeconds(2.5f);
    EXPECT_FALSE(view->ObjTitleSec->IsActive());
    EXPECT_EQ(view->TextLift->GetText(), "士气：100/100");

    // The scores come every 15 s, the own empire's on the left whatever side the reply puts it.
    Script<Calls::GWarScore>(Ok(Calls::WarScoreReply{.War = CountryWar{.CountryA = 3, .ScoreA = 4, .ScoreB = 12}}));
    // Opening, recovery and this wait add up to more than 15 s, so the score poll falls due within
    // it.
    RunSeconds(12);
    // Compares the number and the space behind it, which leaves the empire's name out of the
    // check. The reply puts 3 on side A with 4 points, so 12 belongs to the own empire on the
    // left.
    EXPECT_EQ(view->LCountry->GetText().substr(0, 3), "12 ");
    EXPECT_EQ(view->RCountry->GetText().substr(0, 2), "4 ");

    // A push of the own record shows the new morale and score.
    Push("CWarInfo", {{"Score", 19}, {"WarHP", 65}, {"MaxWarHP", 100}, {"HPCD", 0}});
    // The push goes through the manager to the open view, so the labels change without a new
    // request being queued for it.
    RunSeconds(0.2f);
    EXPECT_EQ(view->TextLift->GetText(), "士气：65/100");
    EXPECT_EQ(view->TextScore->GetText(), "积分：19");
}

TEST_F(CountryWarViewsTest, WithoutTheOwnRecordTheWarScreenFillsNothingAndAsksNothing) {
    SignOnAtWar(1, false);
    const auto view = OpenWith<CountryWarView>(ViewList::CountryWarView, ViewParams::CloseOther());
    ASSERT_TRUE(view);
    // Runs past the 15 s at which the scores would be asked for, so the check below covers the
    // timer as well as the opening.
    RunSeconds(16);
    EXPECT_EQ(view->TextNick->GetText(), "");
    EXPECT_FALSE(LastRequest<Calls::GetWarMainViewInfo>());
    EXPECT_FALSE(LastRequest<Calls::GWarScore>());
}

TEST_F(CountryWarViewsTest, SignUpChecksTheStageTheRecordAndTheLaddersHighestPower) {
    SignOnAtWar(0, false);
    // The ladder's figure is one short of the limit while the role's own power is well above it.
    // The refusal therefore shows which of the two is compared.
    API().LadderMgr->LadderMaxPower = CountryManager::SignUpPower() - 1;
    API().MyUser->Power = CountryManager::SignUpPower() + 1000;
    auto view = OpenWith<CountryWarSignUpView>(ViewList::CountryWarSignUpView, ViewParams::NotCloseOher());
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->SignPanel->IsActive());
    // The fight is 10 minutes away, sign-up closes 5 minutes before it, and the second spent on
    // opening brings the whole minutes down to 4.
    EXPECT_EQ(view->DescTime->GetText(), "距离帝国战报名结束：4分钟") << "sign-up ends five minutes early";
    TakeMessages();
    view->Uix_OnSignUp();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), ElementsAre("报名所需战力不足")) << "the role's own power does not count";
    EXPECT_FALSE(LastRequest<Calls::TrySignUp>());

    // Exactly the limit is enough; the comparison includes it.
    API().LadderMgr->LadderMaxPower = CountryManager::SignUpPower();
    view = OpenWith<CountryWarSignUpView>(ViewList::CountryWarSignUpView, ViewParams::NotCloseOher());
    // The record carries the key and empire of the war held, which IsSignWar needs before it
    // counts the player as signed up.
    Script<Calls::TrySignUp>(Ok(Calls::TrySignUp::Reply{.User = CountryWWUser{.WarKey = "w1", .CountryID = 5}}));
    view->Uix_OnSignUp();
    RunSeconds(0.5f);
    EXPECT_TRUE(Empire().IsSignWar());
    // The open view swaps its panels as soon as the sign-up succeeds, without being opened again.
    EXPECT_TRUE(view->SignAfterPanel->IsActive());
    EXPECT_FALSE(view->SignPanel->IsActive());
    view->Uix_OnSignUp();
    RunSeconds(0.2f);
    EXPECT_THAT(TakeMessages(), ElementsAre("您已经报名了"));
}

TEST_F(CountryWarViewsTest, AChallengesResultShowsItsScoresOrWhyItHasNone) {
    SignOnAtWar(1);
    struct Case {
        const char* what;
        DungeonWarResultData result;
        const char* tips;
        bool won;
        const char* mine;
    };
    const CountryWBUser enemy{.UID = 9, .Nick = "敌", .Work = 2};
    // OverKind 3 with a positive score and no error is a win, and 4 is a loss. The last three
    // cases also carry 3, yet an Er of 1, no score on either side or a score of -1 puts a reason
    // in place of the win. The opponent's name shows in all five.
    for (const Case& c : {
             Case{"a win", {.OverKind = 3, .ScoreA = 11, .EUser = enemy}, "", true, "积分 +11"},
             Case{"a loss", {.OverKind = 4, .ScoreB = 8, .EUser = enemy}, "", false, ""},
             Case{"not on the list",
                  {.OverKind = 3, .ScoreA = 11, .Er = 1, .EUser = enemy},
                  "对方不在您的列表中",
                  false,
                  ""},
             Case{"no score at all", {.OverKind = 3, .EUser = enemy}, "战斗记录异常", false, ""},
             Case{"the server timed out", {.OverKind = 3, .ScoreA = -1, .EUser = enemy}, "访问超时", false, ""},
         }) {
        const auto view =
            OpenWith<CountryWarResultView>(ViewList::CountryWarResultView, ViewParams::CloseOther(c.result));
        ASSERT_TRUE(view) << c.what;
        EXPECT_EQ(view->TextWarTips->GetText(), c.tips) << c.what;
        EXPECT_EQ(view->ObjChallengeWin->IsActive(), c.won) << c.what;
        EXPECT_EQ(view->TextPersonScore->GetText(), c.mine) << c.what;
        EXPECT_EQ(view->TextOpponentName->GetText(), "敌") << c.what;
        // Closes the view between cases, so the next one is read from a fresh opening and not from
        // the labels of the last.
        API().ViewMgr->Close(ViewList::CountryWarResultView);
        RunSeconds(0.2f);
    }
}

TEST(CountryWarTipsViewAwardPanel, TheFightLogTellsWinsAndLossesOfAttacksAndDefences) {
    constexpr int kMe = 7;
    // The five records cover the branches: the winner's UID tells win from loss, and DefUID tells
    // whether the player defended. A WinUID of 0 gives no line, so five records make four lines.
    const std::vector<CountryWarFightResultInfo> results = {
        {.WinUID = kMe, .ScoreA = 10, .ONick = "A", .DefUID = 3, .ScoreB = 0},
        {.WinUID = kMe, .ScoreA = 0, .ONick = "B", .DefUID = kMe, .ScoreB = 8},
        {.WinUID = 0, .ScoreA = 5, .ONick = "hidden"},
        {.WinUID = 3, .ScoreA = 15, .ONick = "C", .DefUID = kMe},
        {.WinUID = 3, .ScoreA = 2, .ONick = "D", .DefUID = 3, .ScoreB = 9},
    };
    // The score shown depends on the role: an attacker's points come from ScoreA and a defender's
    // from ScoreB. So the defence against B reads 8, while the lost attack on D reads the player's
    // 2 and not the 9 of the other side. Every line ends with a break, the last one included.
    EXPECT_EQ(CountryWarTipsViewAwardPanel::FightLogText(results, kMe),
              "<color=#f3f1d7>你打败了A，获得10积分</color>\r\n"
              "<color=#f3f1d7>你防守了B的攻击，获得8积分</color>\r\n"
              "<color=#FF0000>你被C打败，敌方获得15积分</color>\r\n"
              "<color=#FF0000>你挑战D失败，获得2积分</color>\r\n");
}

TEST(CountryWarConUI, ThePolarPointIsOnTheRingAtItsAngle) {
    // The angle is in degrees, measured from the positive x axis towards positive y: 90 on a
    // radius of 240 points straight up, and 180 on a radius of 10 points left.
    const Vec2 up = CountryWarConUI::Polar2Rect(90, 240);
    // A tolerance is needed because a right angle has no exact value in radians, which leaves a
    // tiny x after scaling by 240.
    EXPECT_NEAR(up.x, 0, 1e-3);
    EXPECT_NEAR(up.y, 240, 1e-3);
    const Vec2 left = CountryWarConUI::Polar2Rect(180, 10);
    EXPECT_NEAR(left.x, -10, 1e-4);
}

// The marker shows to every member while the war readies, and in its fights only to one signed up; each refresh
// reuses the fight points and the heads that stand on them.
TEST_F(CountryWarViewsTest, TheMapsWarMarkerShowsByStageAndReusesItsFightsAndHeads) {
    SignOnAtWar(1, false);
    const auto map = OpenWith<CountryView>(ViewList::CountryView, ViewParams::CloseOther());
    ASSERT_TRUE(map);
    const auto& war = map->CountryViewMapPanel->WarCon;
    ASSERT_TRUE(war);
    war->RefCountryWar();
    EXPECT_FALSE(war->HasMark()) << "fought, and not signed up";

    // Signs on again while the map stays open, so the marker is refreshed by hand to take up the
    // new record.
    SignOnAtWar(1, true);
    war->RefCountryWar();
    EXPECT_TRUE(war->HasMark());
    ASSERT_EQ(war->Fights().size(), 3u);
    // Counts the heads anew on each call, so heads added by a later refresh would show. Three
    // fights with two heads each make six.
    const auto heads = [&] { return war->UserPr->GetAllInChildren<CountryPlayerHeadInMapUI>().size(); };
    EXPECT_EQ(heads(), 6u);
    war->RefCountryWar();
    war->RefCountryWar();
    // Repeated refreshes must not add objects under the parent, or the map would grow with each
    // one.
    EXPECT_EQ(war->UserPr->ChildCount(), 3) << "no new fight points";
    EXPECT_EQ(heads(), 6u) << "no new heads";

    SignOnAtWar(0, false);
    war->RefCountryWar();
    EXPECT_TRUE(war->HasMark()) << "a war that readies shows to everyone";
    // The readying stage shows the mark without any fight, so the points from the earlier stage no
    // longer count as fights.
    EXPECT_TRUE(war->Fights().empty());
}

// The first opening shows a waiting war award and then offers the sign-up; a later one shows only the award, and one
// without an award known asks the service and offers the sign-up when it has none.
TEST_F(CountryWarViewsTest, TheMapOffersTheWarsAwardAndItsSignUpByTheAwardsState) {
    SignOnAtWar(0, false);
    // Meets the power limit, so that a sign-up window that stays closed below is down to the
    // award's state and not to the player's power.
    API().LadderMgr->LadderMaxPower = CountryManager::SignUpPower();
    MyUserData& user = *API().MyUser;
    const auto open = [](std::string_view key) { return API().ViewMgr->IsViewOpen(key); };
    // Closes both windows first, so whatever is open afterwards came from this opening of the map.
    // The states are 1 for an award that waits, 2 for none and 0 for not known. The extra second
    // leaves room for the question to the service and the window that follows it.
    const auto reopen = [&](int state) {
        API().ViewMgr->Close(ViewList::CountryWarGetAwardView);
        API().ViewMgr->Close(ViewList::CountryWarSignUpView);
        user.WarComAwardGetState = state;
        user.CentCount = 40;
        OpenWith<CountryView>(ViewList::CountryView, ViewParams::CloseOther());
        RunSeconds(1);
    };
    // Set once and left out of reopen: the first opening uses the flag up, so the later calls
    // count as later openings.
    user.IsFirstOpenCountryView = true;
    reopen(1);
    EXPECT_TRUE(open(ViewList::CountryWarGetAwardView));
    EXPECT_TRUE(open(ViewList::CountryWarSignUpView)) << "the first opening offers the sign-up too";

    reopen(1);
    EXPECT_TRUE(open(ViewList::CountryWarGetAwardView));
    EXPECT_FALSE(open(ViewList::CountryWarSignUpView));
    // State 2 says that no award waits, so a later opening has nothing to show and offers no
    // sign-up either.
    reopen(2);
    EXPECT_FALSE(open(ViewList::CountryWarGetAwardView));
    EXPECT_FALSE(open(ViewList::CountryWarSignUpView));

    // An empty success stands for a service that has no award. It is queued here because state 0
    // makes the map ask.
    Script<Calls::OnGetWarCentCount>(Ok());
    reopen(0);
    EXPECT_TRUE(LastRequest<Calls::OnGetWarCentCount>());
    EXPECT_FALSE(open(ViewList::CountryWarGetAwardView));
    EXPECT_TRUE(open(ViewList::CountryWarSignUpView)) << "no award: the sign-up";

    // The award that the service sends at the war's end opens on the map, and nothing else.
    API().ViewMgr->Close(ViewList::CountryWarSignUpView);
    RunSeconds(0.5f);
    Script<Calls::OnGetWarCentCount>(
        Ok(Calls::WarCentReply{.ComWarAward = CountryWarAward{.Win = 1}, .CentCount = 60}));
    // The notification carries no award itself; it makes the map ask the service, whose 60 ends up
    // in the user's count.
    API().NotifyMgr->Notify(NotifyKeys::OnCountryWarGetComAward);
    RunSeconds(0.5f);
    EXPECT_TRUE(open(ViewList::CountryWarGetAwardView));
    EXPECT_EQ(user.CentCount, 60);
    EXPECT_FALSE(open(ViewList::CountryWarSignUpView));
}

TEST_F(CountryWarViewsTest, ARobberyRefusedShowsItsReasonOrTheNumber) {
    SignOnAtWar(1);
    // One number has a text of its own; the other has none and shows the general text with the
    // number behind it.
    for (const auto& [errNo, text] :
         {std::pair{Calls::OnEnterBusiPVP::kCompatriot, "不能掠夺同一帝国成员"}, std::pair{10599, "掠夺失败_10599"}}) {
        TakeMessages();
        Script<Calls::OnEnterBusiPVP>(Fail(errNo));
        bool entered = false;
        // Started as a routine that runs along with the frames, so the half second below has to be
        // enough for it to end. The callback holds a reference to a local, which must outlive the
        // routine.
        API().StartRoutine(Empire().TryEnterBusiPVP(9, 0, 0, [&entered] { entered = true; }));
        RunSeconds(0.5f);
        EXPECT_THAT(TakeMessages(), ElementsAre(text)) << errNo;
        EXPECT_FALSE(entered);
    }
}

// The first opening in a login brings the player's own empire into view, its emblem and its name whole between the
// bars, whichever empire it is and however tall the screen.
TEST_F(CountryWarViewsTest, TheMapOpensWithTheOwnEmpireWholeInView) {
    std::vector<int> empires;
    // The empires come from the game table, so one added there is checked without a change here.
    // The size check below keeps the loop from passing on an empty table.
    Tables().ForAllTable(TableDef::Country, [&empires](int key, const TabRow&) { empires.push_back(key); });
    ASSERT_GE(empires.size(), 4u);
    for (const float height : {1920.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        for (const int own : empires) {
            SignOnToEmpire(own);
            // Opening the map uses the flag up, so it is set again on every turn; without it the
            // map need not bring the empire into view.
            API().MyUser->IsFirstOpenCountryView = true;
            const auto map = OpenWith<CountryView>(ViewList::CountryView, ViewParams::CloseOther());
            ASSERT_TRUE(map);
            const Rect shown = platform::ScreenRectOf(map->CountryViewMapPanel->MapScroll->Object());
            const auto icon = std::ranges::find_if(map->CountryViewMapPanel->Icons(),
                                                   [own](const auto& icon) { return icon->CountryId() == own; });
            ASSERT_NE(icon, map->CountryViewMapPanel->Icons().end());
            for (const Ref<SceneObject>& part :
                 {Ref((*icon)->CountryIcon->Object()), Ref((*icon)->CountryName->Object())}) {
                const Rect at = platform::ScreenRectOf(*part);
                // Both corners must lie inside the scroll area. One pixel is taken off the upper
                // corner so that a part ending exactly at the edge still counts as inside.
                EXPECT_TRUE(shown.Contains(at.Min) && shown.Contains(at.Max - Vec2(1)))
                    << height << " " << own << " " << part->Name();
            }
            API().ViewMgr->Close(ViewList::CountryView);
            RunSeconds(0.2f);
        }
    }
    // The screen's size is shared by all tests in the process, so it is set back for those that
    // follow.
    platform::Screen::SetSize(540, 960);
}

// Caravans that have come as far along one road crowd their heads at one place: their names move apart until none
// covers another.
TEST_F(CountryWarViewsTest, TheNamesOfCaravansThatCrowdOnTheMapDoNotCoverOneAnother) {
    SignOnToEmpire(5);
    const DateTime now = API().GetSvrTime();
    Calls::CardsReply runs{.Count = 6};
    for (int i = 0; i < runs.Count; ++i) {
        // All six use the same road and the same dates, ten minutes into a trip of twenty, so
        // their heads fall on one spot and the names would overlap if nothing moved them.
        runs.List.Value.Set(i, CountryBusiLine{.BusiData = {.UID = 900 + i,
                                                            .BusiLv = 1,
                                                            .FromCountry = 3,
                                                            .ToCountry = 5,
                                                            .StDate = At(now - std::chrono::minutes(10)),
                                                            .EdDate = At(now + std::chrono::minutes(10))},
                                               .BusiUser = {.UID = 900 + i, .Nick = "Kit·Fox" + std::to_string(i)}});
    }
    Script<Calls::GetBusiAtkList>(Ok(runs));
    const auto map = OpenWith<CountryView>(ViewList::CountryView, ViewParams::CloseOther());
    ASSERT_TRUE(map);
    RunSeconds(0.2f);
    std::vector<Rect> names;
    for (const auto& head :
         map->CountryViewMapPanel->PlayerCon->Object().GetAllInChildren<CountryEmenyHeadInMapUI>(Hidden::Skip)) {
        platform::Text& text = *head->NickText;
        ASSERT_TRUE(text.Object().IsActiveInTree());
        // Takes the box of the words themselves and not that of the label, whose spare room around
        // the text may overlap without hiding anything.
        const Rect words = text.Layout().Lines[0].Box;
        Rect drawn = Rect::Nothing();
        drawn.Include(Vec2(text.Object().ToWorld(Vec3(words.Min, 0))));
        drawn.Include(Vec2(text.Object().ToWorld(Vec3(words.Max, 0))));
        names.push_back(drawn);
    }
    // Makes sure that all six names were found, since the comparison of pairs below would pass on
    // an empty list.
    ASSERT_EQ(names.size(), 6u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Starting at i + 1 compares each pair once and no name with itself: 15 pairs for six
        // names.
        for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_TRUE(names[i].Intersection(names[j]).IsEmpty()) << i << " " << j;
    }
}

// A newcomer's caravan is refused at the tap, before the server is asked.
TEST_F(CountryWarViewsTest, ANewcomersCaravanIsProtectedFromRobbers) {
    SignOnAtWar(1);
    const DateTime now = API().GetSvrTime();
    // Makes a caravan that is still on the road, five minutes gone and thirty to go, so that it
    // has a head on the map to tap.
    const auto line = [&](int uid, int power) {
        return CountryBusiLine{.BusiData = {.UID = uid,
                                            .BusiLv = 1,
                                            .FromCountry = 3,
                                            .ToCountry = 5,
                                            .StDate = At(now - std::chrono::minutes(5)),
                                            .EdDate = At(now + std::chrono::minutes(30))},
                               .BusiUser = {.UID = uid, .Nick = "n" + std::to_string(uid), .Power = power}};
    };
    Calls::CardsReply runs{.Count = 1};
    runs.List.Value.Set(0, line(901, 100));
    Script<Calls::GetBusiAtkList>(Ok(runs));
    const auto map = OpenWith<CountryView>(ViewList::CountryView, ViewParams::CloseOther());
    ASSERT_TRUE(map);
    // Skips hidden heads, so the count below is of caravans actually shown.
    const auto heads =
        map->CountryViewMapPanel->PlayerCon->Object().GetAllInChildren<CountryEmenyHeadInMapUI>(Hidden::Skip);
    ASSERT_EQ(heads.size(), 1u);
    // Clears what the opening may have reported, so the text checked below comes from the tap.
    TakeMessages();
    heads[0]->Uix_OnClickHead();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), ElementsAre("新手保护期不可被劫"));
    // No group data was requested, so the refusal rests on what the map already holds about the
    // caravan.
    EXPECT_FALSE(LastRequest<Calls::GetGroupData>());
}

}  // namespace
}  // namespace QZ::Game
