// The main bars, the world screen and the function buttons, over a scripted server.
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/resources/ResourcesManager.h"
#include "app/resources/SuitPictures.h"
#include "battle/scene/world/MMOActor.h"
#include "features/mainscreen/FunctionBtnsView.h"
#include "features/mainscreen/MMOWorldView.h"
#include "features/mainscreen/MainUIBarView.h"
#include "foundation/util/StringEx.h"
#include "login/AreaManager.h"
#include "login/LoginManager.h"
#include "login/SvrGroupView.h"
#include "platform/base/Strings.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/routines/Time.h"
#include "platform/ui/Canvas.h"
#include "player/records/AppearanceBags.h"
#include "player/records/GameUserFullInfo.h"
#include "protocol/Activities.h"
#include "protocol/Login.h"
#include "protocol/Mail.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tests/support/OfflineGame.h"
#include "tests/support/PlayerTest.h"
#include "ui/effects/AwardFlyPanel.h"
#include "ui/figures/UISkeloChange.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

class MainScreenTest : public PlayerTest {
protected:
    // The default parameter closes the other views, so a test that stacks a box on a screen has to
    // pass NotCloseOher. The half second lets the opening finish before the test looks.
    void Open(std::string_view key, ViewParams params = ViewParams::CloseOther()) {
        API().ViewMgr->Open(key, params);
        RunSeconds(0.5f);
    }
    // Looked up anew at each call, and no test opens the bars itself: they come with the main
    // screens. The result is null before the first of those.
    static Ref<MainUIBarView> Bars() { return API().ViewMgr->TryGetView<MainUIBarView>(ViewList::MainUIBarView); }
};

TEST_F(MainScreenTest, TheBarsFollowTheTopmostScreenBelowThem) {
    // The world wants only the top bar and the function buttons want both, so going from one to
    // the other has to bring the bottom bar in.
    Open(ViewList::MMOWorldView);
    EXPECT_TRUE(Bars()->TopShown());
    EXPECT_FALSE(Bars()->BottomShown());

    Open(ViewList::FunctionBtnsView);
    EXPECT_TRUE(Bars()->TopShown());
    EXPECT_TRUE(Bars()->BottomShown());

    // A box above the bars does not decide, and a screen that ignores them never does.
    Open(ViewList::ExitView, ViewParams::NotCloseOher());
    Open(ViewList::ResetNameView, ViewParams::NotCloseOher());
    EXPECT_TRUE(Bars()->BottomShown());

    // A notification can hide the bottom bar while the screen that asked for it is still the
    // topmost.
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewHideBottom);
    EXPECT_FALSE(Bars()->BottomShown());
}

// The mail button among the settings carries the dot that the top bar's settings button shows, and follows it.
TEST_F(MainScreenTest, TheSettingsMailButtonShowsTheUnreadMailsDot) {
    // Set before the panel opens, so that the first state of the dot comes from the service. After
    // that the notifications alone must switch it, in both directions.
    Script<Calls::IsHaveNotRead>(Server::Ok(Calls::IsHaveNotRead::Reply{.Has = 1}));
    Open(ViewList::FunctionBtnsView);
    const auto panel = API().ViewMgr->TryGetView<FunctionBtnsView>(ViewList::FunctionBtnsView);
    ASSERT_TRUE(panel);
    RunSeconds(1);
    // Looks at the parents as well, so the dot counts only if the panel around it is showing too.
    EXPECT_TRUE(panel->emailRedPointObj->IsActiveInTree());
    API().NotifyMgr->Notify(NotifyKeys::OnRefreshMailRedState, "MailRedState", false);
    EXPECT_FALSE(panel->emailRedPointObj->IsActiveInTree());
    API().NotifyMgr->Notify(NotifyKeys::OnRefreshMailRedState, "MailRedState", true);
    EXPECT_TRUE(panel->emailRedPointObj->IsActiveInTree());
}

TEST_F(MainScreenTest, ThePlayersHeadFrameAndClassAreUnpackedAheadOfTheBarsWithEachRecord) {
    // Takes "atlas:name", such as "headicon:icon3". A picture counts as unpacked when its atlas no
    // longer names a packed page for it.
    const auto unpacked = [](std::string_view atlasAndName) {
        const auto parts = Split(atlasAndName, ":");
        return !API().IconMgr->GetAtlas(parts[0])->PackedPageOf(parts[1]);
    };
    API().NotifyMgr->Notify(NotifyKeys::OnUserInfoUpdate);
    // The work is spread over frames, so the test waits for the manager to report it done instead
    // of counting frames.
    ASSERT_TRUE(RunUntil([] { return API().IconMgr->HoldsPlayerAhead(); }, 5));
    EXPECT_TRUE(unpacked(DEFUserWork::GetDefWorkHead(User().Work)));
    EXPECT_TRUE(unpacked("headframeicon:1000"));
    EXPECT_TRUE(unpacked(DEFUserWork::GetWorkImg(User().Work)));

    // The default head of the class has just been unpacked and would prove nothing. Choosing
    // whichever icon is not that default, and asserting that it is still packed, makes the second
    // notification do the work.
    const std::string chosen = DEFUserWork::GetDefWorkHead(User().Work) == "headicon:icon3" ? "icon1" : "icon3";
    ASSERT_FALSE(unpacked("headicon:" + chosen));
    User().HeadIcon = chosen;
    API().NotifyMgr->Notify(NotifyKeys::OnUserInfoUpdate);
    EXPECT_TRUE(RunUntil([&] { return unpacked("headicon:" + chosen); }, 5));
}

TEST_F(MainScreenTest, TheCharacterScreensFigureOfTheClassIsReadAheadWithTheRecordAndHeldTillTheClassChanges) {
    // Gives the reference count of the bundle that holds the figure of a class, or -1 when it is
    // not loaded. A count of 0 means loaded but held by nobody.
    const auto held = [](UserWork work) {
        const std::string bundle =
            ResourcesManager::GetABInfo(TableDef::GetSkeloUIPlayerPath(static_cast<int>(work))).BundleName();
        const AssetBundleInfo* loaded = API().ResMgr->GetLoadedAssetBundle(bundle);
        return loaded ? loaded->ReferencedCount() : -1;
    };
    const UserWork first = User().Work;
    // The offline player's class is not assumed: whichever it is, the other one differs, and so
    // does its bundle.
    const UserWork other = first == UserWork::法师 ? UserWork::战士 : UserWork::法师;
    ASSERT_EQ(held(other), -1);
    API().NotifyMgr->Notify(NotifyKeys::OnUserInfoUpdate);
    ASSERT_TRUE(RunUntil([&] { return held(first) == 1; }, 5));

    // Another record of the same class reads nothing again; one of another class lets the first go.
    API().NotifyMgr->Notify(NotifyKeys::OnUserInfoUpdate);
    RunFrames();
    // The count must stay at exactly 1. Taking a further reference with each record would keep the
    // bundle from ever being let go.
    EXPECT_EQ(held(first), 1);
    User().Work = other;
    API().NotifyMgr->Notify(NotifyKeys::OnUserInfoUpdate);
    ASSERT_TRUE(RunUntil([&] { return held(other) == 1; }, 5));
    // Both 0 and -1 will do, since the bundle may stay loaded for a while after its last reference
    // is gone.
    EXPECT_LE(held(first), 0);
}

// A bag push with one look of the advancement table owned and in use.
template <class Bag>
Bag Wearing(std::string_view look) {
    // The name of the look becomes its table id, which serves as the key in Dic, as the item's id
    // and as CurUse. The three must agree, or the look in use would not be among those owned.
    const int node = StringEx::ToInt(look);
    Bag bag;
    bag.Dic = QZBase::MemoryStreamIntDic{{{node, AppearanceItem{node, 1}}}};
    bag.CurUse = node;
    return bag;
}

TEST_F(MainScreenTest, TheSlotPicturesOfTheLooksInUseAreReadAheadAsTheBagsNameThemAndHeldTillOthersAreWorn) {
    // The reference count of the bundle a picture lies in, or -1 when that bundle is not loaded.
    const auto held = [](std::string_view path) {
        const AssetBundleInfo* loaded =
            API().ResMgr->GetLoadedAssetBundle(ResourcesManager::GetABInfo(path).BundleName());
        return loaded ? loaded->ReferencedCount() : -1;
    };
    const auto weapon = [](int stage) { return fmt::format("武器_战士_0{}阶", stage); };
    const auto cloth = [](int stage) { return fmt::format("时装_战士_0{}阶", stage); };
    // Both bags go in one push, so the cloth and the weapon change together.
    const auto wear = [&](int stage) {
        Push("OnUserBag", {{"MCBag", Wearing<UserModelClothBag>(cloth(stage))},
                           {"MWBag", Wearing<UserModelWeaponBag>(weapon(stage))}});
    };
    // Those of the character screen's figure, which shows the front view.
    const auto allHeld = [&](int stage) {
        auto paths = SuitPictures::Of(SuitType::Weapon, StringEx::ToInt(weapon(stage)), true);
        std::ranges::copy(SuitPictures::Of(SuitType::Body, StringEx::ToInt(cloth(stage)), true),
                          std::back_inserter(paths));
        // The test for an empty list matters, because all_of is true for no elements: a look
        // without pictures would pass as held at once.
        return !paths.empty() &&
               std::ranges::all_of(paths, [&](const auto& picture) { return held(picture.second) >= 1; });
    };
    // Without this check, a bundle loaded by an earlier step could pass for one read ahead.
    ASSERT_EQ(held("rolecloth/warrior_body2"), -1);
    wear(2);
    ASSERT_TRUE(RunUntil([&] { return allHeld(2); }, 5));
    EXPECT_EQ(held("rolecloth/warrior_body2"), 1);
    // The side view belongs to other figures, so it must not be loaded along with the front.
    EXPECT_EQ(held("rolecloth/warrior_body2_side"), -1);

    // A push that changes no look reads nothing again; wearing others lets these go once those are in.
    Push("OnUserBag", {{"EBag", UserEquipBag{}}});
    RunFrames();
    EXPECT_EQ(held("rolecloth/warrior_body2"), 1);
    wear(1);
    ASSERT_TRUE(RunUntil([&] { return allHeld(1); }, 5));
    EXPECT_LE(held("rolecloth/warrior_body2"), 0);
}

// The character screen's figure is dressed on the sheet that was repacked ahead for the look in use, whenever the look
// was changed again: at once, while the pictures of the one before were read, or while its sheet was written. A figure
// dressed before the newer look's sheet is ready repacks its own, in that look, and the two are the same byte for byte.
TEST_F(MainScreenTest, TheCharacterScreensFigureWearsTheSheetRepackedAheadForTheNewestLookOrRepacksItsOwn) {
    User().Work = UserWork::战士;
    API().NotifyMgr->Notify(NotifyKeys::OnUserInfoUpdate);
    RunSeconds(0.5f);
    const auto wear = [](int stage) {
        WearOfflineLook(fmt::format("时装_战士_0{}阶", stage), fmt::format("武器_战士_0{}阶", stage));
    };
    // As the screen dresses it.
    const auto dressed = [] {
        // Reads the looks in use from the bags at the moment of the call, so a figure wears
        // whatever was put on last.
        const auto figure = LoadManager::LoadSceneobj(TableDef::GetSkeloUIPlayerPath(1), {})->Get<UISkeloChange>();
        figure->CombineSkelo(SuitType::Weapon, User().ModelWeaponBag.CurUse, SuitType::Body,
                             User().ModelClothBag.CurUse, true);
        return figure;
    };
    // Returns the address of the sheet behind the body slot. Equal addresses mean two figures
    // share one sheet, while different addresses with equal pixels mean each has its own copy of
    // the same picture.
    const auto sheet = [](const UISkeloChange& figure) {
        return figure.sa->GetSkin().Attachment(figure.sa->Figure()->FindSlot("body"), "body")->Source.get();
    };
    // The gap between the two looks grows from 0 to 12 frames, so that the second change falls
    // into each stage of the work for the first. The trace names the gap in a failure.
    for (int frames = 0; frames <= 12; ++frames) {
        SCOPED_TRACE(frames);
        // Going back to look 0 makes both following calls real changes in every round. Otherwise
        // the round would begin in the second look left by the one before.
        WearOfflineLook("0", "0");
        RunFrames();
        wear(1);
        RunFrames(frames);
        wear(2);
        // Dressed before a frame has run since the change, so the sheet for the second look cannot
        // be ready and this figure has to make its own. The two dressed after half a second share
        // the prepared one.
        const auto early = dressed();
        RunSeconds(0.5f);
        const auto late = dressed();
        const auto again = dressed();
        EXPECT_EQ(sheet(*late), sheet(*again));
        EXPECT_NE(sheet(*early), sheet(*late));
        EXPECT_TRUE(sheet(*early)->Pixels == sheet(*late)->Pixels);
        // Destroyed at once, so that no figure of this round is left holding its sheets in the
        // next.
        for (const auto& figure : {early, late, again}) figure->Object().DestroyNow();
    }
}

TEST_F(MainScreenTest, TheBarsNeverBecomeTheCurrentMainScreen) {
    // The bars open together with both screens, which gives them the chance to be taken for the
    // current main screen.
    Open(ViewList::MMOWorldView);
    EXPECT_EQ(ViewList::CurMainView(), ViewList::MMOWorldView);
    Open(ViewList::FunctionBtnsView);
    EXPECT_EQ(ViewList::CurMainView(), ViewList::FunctionBtnsView);
}

TEST_F(MainScreenTest, TheTopBarFollowsMoneyExperienceAndTheRecordThatALoginBrings) {
    Open(ViewList::MMOWorldView);
    Push("OnMoney", {{"Gold", 1234}, {"Diamond", 56}});
    Push("OnLvExp", {{"Lv", GameUserLv{.Level = 3, .LvExp = 1}}});
    RunFrames();
    Expect("1234");
    Expect("56");
    Expect("Lv.3");

    // A login again after a lost link brings the whole record, which may have moved on meanwhile.
    Push("OnUserBaseInfo", {{"UInfo", GameUserFullInfo{.UID = kUID, .Level = 4, .Work = 1, .Gold = 2345}}});
    RunFrames();
    Expect("2345");
    Expect("Lv.4");
}

TEST_F(MainScreenTest, TheExperienceFillCountsANeedBelowTwoAsOneAndStaysWithinTheBar) {
    const int level = 1;
    const auto need = TableDef::GetTableInt(TableDef::LEVELEXP, level, TABLevelExp::Exp);
    // The half is taken in whole numbers before the division: a need of 5 gives 2, and a fill of
    // 0.4. A need below two is left out here because it counts as one.
    if (need >= 2) EXPECT_FLOAT_EQ(MainUIBarView::ExpFill(need / 2, level), float(need / 2) / float(need));
    EXPECT_FLOAT_EQ(MainUIBarView::ExpFill(-5, level), 0);
    // There is no level -1, so its need counts as one and a single point of experience fills the
    // bar.
    EXPECT_FLOAT_EQ(MainUIBarView::ExpFill(1, -1), 1);
    // Far more experience than any need must stop at a full bar.
    EXPECT_FLOAT_EQ(MainUIBarView::ExpFill(1'000'000'000'000, level), 1);
}

TEST_F(MainScreenTest, APageButtonSettlesAtItsExactScaleHoweverOftenItIsToggled) {
    Open(ViewList::FunctionBtnsView);
    const auto button = Named<MainUIBarViewButton>("Shop");
    for (int toggle = 0; toggle < 5; ++toggle) {
        // The even rounds select, so the fifth and last leaves the button selected. Two frames per
        // round cut each scale change off halfway, and the next one starts from an in-between
        // size.
        button->SetIsSelected(toggle % 2 == 0);
        RunFrames(2);
    }
    RunSeconds(1);
    // Compared exactly and not within a tolerance: the change has to end on the constant itself,
    // or small errors would add up over many toggles.
    EXPECT_EQ(button->Object().LocalScale().x, MainUIBarViewButton::kSelectedScale);
    button->SetIsSelected(false);
    RunSeconds(1);
    EXPECT_EQ(button->Object().LocalScale().x, MainUIBarViewButton::kNormalScale);
}

// The world hides the bottom bar, and the adventure button becomes the current one under it: no routine may be started
// on it then, and its caption follows once the bar shows again.
TEST_F(MainScreenTest, TheAdventureButtonChosenUnderAHiddenBarTakesItsCaptionWhenTheBarShows) {
    Open(ViewList::FunctionBtnsView);
    const auto button = Named<MainUIBarViewButton>("Adventure");
    Open(ViewList::MMOWorldView);
    ASSERT_FALSE(Bars()->BottomShown());
    // Selected while the button's own object tree is hidden. The caption is not looked at yet,
    // only after the bar has been shown again.
    button->SetIsSelected(true);
    RunFrames(2);
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewShowBottom);
    RunFrames(2);
    EXPECT_EQ(button->TextBtnName->GetText(), "回城");
    // With the bar visible, the caption follows the selection within two frames.
    button->SetIsSelected(false);
    RunFrames(2);
    EXPECT_EQ(button->TextBtnName->GetText(), "冒险");
}

TEST_F(MainScreenTest, TheEmpireButtonAsksForItsLevelAndFiftyThousandPower) {
    Open(ViewList::FunctionBtnsView);
    const auto button = Named<MainUIBarViewButton>("Empire");
    // The target is set by hand, so the last check proves that neither click opened it.
    button->ViewName = ViewList::CountryView;
    const int level = Tables().GetParameter<int>("各功能开放等级_帝国");
    // One level too low for the first click, then the right level with one point of power too few
    // for the second. Each click breaks a single rule further than the last and must give exactly
    // one message.
    User().Level = level - 1;
    button->OnPointerClick({});
    User().Level = level;
    User().Power = 49'999;
    button->OnPointerClick({});
    EXPECT_THAT(TakeMessages(), testing::ElementsAre(std::to_string(level) + "级解锁帝国", "5万战斗力解锁"));
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::CountryView));
}

TEST_F(MainScreenTest, TheCompanionTipShowsWhileACompanionCanPayHerNextLevelAndIsLookedAtEveryTenMinutes) {
    const auto companion = std::make_shared<HelperItem>();
    companion->HelperID = StringEx::ToInt("援助_勇者_艾达");
    companion->Level = 1;
    User().HelperBag.AddItemToBag(companion);
    // The level at which upgrading companions opens, so that from here on only the price stands in
    // the way.
    User().Level = Tables().GetParameter<int>("各功能开放等级_援助升级");
    Open(ViewList::MMOWorldView);
    EXPECT_FALSE(Bars()->HelperTipShown());

    // Her first level costs a shake and 30 gold.
    User().ItemBag.AddItemToBag(std::make_shared<BagItem>(BagItem{StringEx::ToInt("通用物品_援助_奶昔_a2mwc"), 1}));
    User().CurGold = 30;
    const auto minutes = [this](float count) {
        // At sixty times the speed, each second run is a minute of game time. The normal scale is
        // put back so that the steps in between are not sped up.
        platform::Time::SetScale(60);
        RunSeconds(count);
        platform::Time::SetScale(1);
    };
    // Nine minutes fall short of the next look, and 1.1 more make 10.1, just past it.
    minutes(9);
    EXPECT_FALSE(Bars()->HelperTipShown());
    minutes(1.1f);
    EXPECT_TRUE(Bars()->HelperTipShown());

    // One of the battle team counts too; at the player's own level she may go no further.
    User().HelperBag.Clear();
    User().HelperEquip.AllList[0].ItemData = companion;
    minutes(10.1f);
    EXPECT_TRUE(Bars()->HelperTipShown());
    companion->Level = User().Level;
    minutes(10.1f);
    EXPECT_FALSE(Bars()->HelperTipShown());
}

TEST(MainUIBarViewAwardPanelUI, AwardPlacesKeepApartAndGiveUpAfterFiveHundredDraws) {
    using Panel = MainUIBarViewAwardPanelUI;
    // A square of 40 holds at most four places 30 apart.
    const auto crowded = Panel::SetAwardPos(40, 40, 0, 0, 10, 30);
    EXPECT_GE(crowded.size(), 1u);
    EXPECT_LE(crowded.size(), 4u);
    for (std::size_t a = 0; a < crowded.size(); ++a) {
        // The lower edge belongs to the area and the upper one does not.
        EXPECT_GE(crowded[a].x, 0);
        EXPECT_LT(crowded[a].x, 40);
        // Two places may share a column or a row, since a distance of 30 along one axis is enough.
        for (std::size_t b = a + 1; b < crowded.size(); ++b)
            EXPECT_TRUE(std::abs(crowded[a].x - crowded[b].x) >= 30 || std::abs(crowded[a].y - crowded[b].y) >= 30);
    }
    // Asking for no places gives an empty list. With ample room, the last call gets all five it
    // asks for.
    EXPECT_TRUE(Panel::SetAwardPos(-50, 910, 50, 970, 0, 30).empty());
    EXPECT_EQ(Panel::SetAwardPos(-500, 0, 500, 2000, 5, 30).size(), 5u);
}

TEST_F(MainScreenTest, DiamondsFlyToTheirSlotUnlessTheSenderNamesAnother) {
    Open(ViewList::MMOWorldView);
    const auto panel = Named<MainUIBarViewAwardPanelUI>("Awards");
    const int diamond = QZBase::StringEx::ToInt("特殊物品_钻石");
    EXPECT_EQ(panel->DropSlot(DropKind::Item, diamond), panel->SlotOf("diamond"));
    // Any other item id goes to the common slot. An equipment drop does too, even when its number
    // equals that of the diamond, because the kind is looked at as well.
    EXPECT_EQ(panel->DropSlot(DropKind::Item, diamond + 1), panel->SlotOf("item"));
    EXPECT_EQ(panel->DropSlot(DropKind::Equip, diamond), panel->SlotOf("item"));
    // An unknown name gives no slot, so a caller has to be ready for a null.
    EXPECT_FALSE(panel->SlotOf("elsewhere"));
    EXPECT_TRUE(panel->SlotOf("helper"));
}

// The world keeps the design's height in the middle of a taller screen, and the idle pile's button keeps to the pile.
TEST_F(MainScreenTest, TheIdlePilesButtonStandsAsFarFromThePileOnATallerScreen) {
    std::vector<float> below;
    for (const float height : {1920.0f, 2400.0f}) {
        // The size is set before the scene and the view are loaded, so that both are laid out for
        // this height.
        platform::Screen::SetSize(1080, height);
        Finish(API().SceneMgr->AsyncLoadScene(SceneDef::WorldScene));
        Open(ViewList::MMOWorldView);
        const auto button = platform::Stage::Root().FindDescendant("OnHook");
        // Shown by hand, so that its place can be measured whether or not an award is ready.
        button->SetActive(true);
        RunFrames();
        const auto pile = platform::Stage::Root().GetInChildren<MMOWorldOnHookAward>();
        ASSERT_TRUE(pile && platform::Camera::Main());
        // The pile stands in the world and the button on the canvas, so the pile is projected to
        // screen coordinates before the two are compared.
        const float pileY = platform::Camera::Main()->WorldToScreen(pile->Object().Position()).y;
        below.push_back(pileY - ScreenRectOf(*button).Center().y);
    }
    // The camera's perspective moves the pile a little on the taller screen; the screen's foot is 240 further away.
    EXPECT_NEAR(below[1], below[0], 30) << "how far the button stands below the pile";
}

TEST(MMOWorldView, TheOnHookAwardNeedsTenFullMinutes) {
    const auto start = QZBase::DateTime::Parse("2026-03-01 10:00:00");
    ASSERT_TRUE(start);
    // The limit itself counts: 600 seconds are ready and 599 are not. A start time that cannot be
    // read is never ready, however late it is.
    EXPECT_TRUE(MMOWorldView::OnHookReady("2026-03-01 10:00:00", *start + QZBase::FromSeconds(600)));
    EXPECT_FALSE(MMOWorldView::OnHookReady("2026-03-01 10:00:00", *start + QZBase::FromSeconds(599)));
    EXPECT_FALSE(MMOWorldView::OnHookReady("soon", *start + QZBase::FromSeconds(6000)));
    EXPECT_FALSE(MMOWorldView::OnHookReady("", *start));
}

class MainScreenServersTest : public MainScreenTest {
protected:
    // The server list answers with one server, the one played on; the game itself holds none, as after its login.
    MainScreenServersTest() {
        MemoryStreamIntDic servers;
        servers.Set(0, SvrGroup{.SID = "s1",
                                .SvrName = "s1名",
                                .OpenDate = "2020-01-01 00:00:00",
                                .IsOpen = 1,
                                .AreaId = "一区",
                                .IsShow = 1});
        Script<Calls::GetAreaList>(Server::Ok(Calls::GetAreaList::Reply{.Count = 1, .Svr = servers}));
        // Matches the SID of the only server in the list, so the screen finds it as the current
        // one and can name it with its area.
        API().LoginMgr->WillLoginSvr = "s1";
        // With an empty list, the server screen depends on a fetch, which the script above
        // answers.
        API().AreaMgr->ClearData();
    }
};

TEST_F(MainScreenServersTest, ThePanelsAndTheHubsServerButtonsOpenTheServerScreenWithTheFetchedList) {
    // One case per button: its path in the scene, and the height at which the server screen's Root
    // is expected when opened from there.
    struct Case {
        std::string_view button;
        float lift;
    };
    for (const Case& c : {Case{"FunctionBtnsView/Buttons/Server", 50}, Case{"ComSetView/Server", 0}}) {
        SCOPED_TRACE(c.button);
        // The first round leaves its list behind, and without clearing it the second would open
        // the screen with no fetch.
        API().AreaMgr->ClearData();
        Open(ViewList::FunctionBtnsView);
        // The second button lies in the settings view, which has to be opened first by its own
        // button.
        if (c.button.starts_with("ComSetView")) Tap("FunctionBtnsView/Buttons/Set");
        Tap(c.button);
        RunSeconds(1);
        const auto screen = API().ViewMgr->TryGetView<SvrGroupView>(ViewList::SvrGroupView);
        ASSERT_TRUE(screen && screen->IsShow);
        EXPECT_EQ(screen->Pages().size(), 1u);
        Expect("当前服务器: 一区 s1名");
        EXPECT_TRUE(Sees("s1名"));
        EXPECT_EQ(screen->Object().FindDescendant("Root")->AnchoredPosition().y, c.lift);
        // The server screen takes the place of the settings view, so that one must be gone by now.
        EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::ComSetView));
        API().ViewMgr->Close(ViewList::SvrGroupView);
        RunSeconds(0.5f);
    }
}

TEST_F(MainScreenServersTest, AServerFetchCutShortByHidingThePanelLeavesTheButtonWorking) {
    Open(ViewList::FunctionBtnsView);
    const auto panel = API().ViewMgr->TryGetView<FunctionBtnsView>(ViewList::FunctionBtnsView);
    // A second press while the list is on its way starts nothing more.
    panel->Uix_OnOpenSvrGroupView();
    panel->Uix_OnOpenSvrGroupView();
    // The lock taken by the first press is what makes the second one do nothing.
    EXPECT_FALSE(panel->CanClickArea());

    // Opening the world closes the panel while its fetch is still under way. The lock must be
    // released at that point or on the next opening, or the button would stay dead.
    Open(ViewList::MMOWorldView);
    Open(ViewList::FunctionBtnsView);
    EXPECT_TRUE(panel->CanClickArea());
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::SvrGroupView));

    // Pressed once more and left to finish: the whole path has to work again, and release its lock
    // at the end.
    panel->Uix_OnOpenSvrGroupView();
    RunSeconds(1);
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::SvrGroupView));
    EXPECT_TRUE(panel->CanClickArea());
}

}  // namespace
}  // namespace QZ::Game

namespace QZ::Game {
namespace {

TEST(MainUIBarView, TheFirstRechargeButtonStaysUntilAllThreeDaysAreClaimedAndMarksADayThatWaits) {
    using Look = MainUIBarView::FirstRechargeLook;
    // Builds the record from the three values that decide. The state holds one digit per day, with
    // 1 for a day already claimed, so "1_0_0" means only the first was.
    const auto look = [](int recharged, int day, std::string state) {
        return MainUIBarView::FirstRechargeShown(
            FirstRechargeData{.isRecharged = recharged, .curDay = day, .awardState = std::move(state)});
    };
    EXPECT_EQ(MainUIBarView::FirstRechargeShown(std::nullopt), Look{});
    EXPECT_EQ(look(1, 3, "1_1_1"), Look{});
    // Before a recharge the button shows but carries no mark, whatever the day, as nothing can be
    // claimed yet.
    EXPECT_EQ(look(0, 1, ""), (Look{.Button = true}));
    EXPECT_EQ(look(0, 1, "0_0_0"), (Look{.Button = true}));
    // On day 1 with the first claimed, nothing waits until tomorrow. On day 2 the second digit is
    // still 0, so the mark appears.
    EXPECT_EQ(look(1, 1, "1_0_0"), (Look{.Button = true}));
    EXPECT_EQ(look(1, 2, "1_0_0"), (Look{.Button = true, .RedSpot = true}));
    // Day 9 lies past the last digit. The days stay within the three there are, and the unclaimed
    // third still waits.
    EXPECT_EQ(look(1, 9, "1_1_0"), (Look{.Button = true, .RedSpot = true}));
}

TEST_F(MainScreenTest, TheBarsAskForEachActivityOnlyOnceThePreviousOneAnswered) {
    // At the level where the activities open, so that the bars ask for them at all.
    User().Level = Tables().GetParameter<int>("各功能开放等级_活动_福利");
    using namespace Calls;
    // Each link of the chain gets an answer, because the next request waits for it.
    Script<GetGrowthActivityData>(
        Server::Ok(GetGrowthActivityData::Reply{.GrowthData = ActivityGrowthRoadData{.curDay = 2}}));
    // A level sprint row waits for its claim: the welfare dot and the shop button's tip show once the chain ends.
    ActivityLevelUpgradeData level;
    level.listStreamData = QZBase::MemoryStreamIntDic::FromIMSList(
        std::vector<ActivityLevelUpgradeTaskData>{{.id = 10, .progress = 20, .awardState1 = 1}});
    Script<GetLevelActivityData>(Server::Ok(GetLevelActivityData::Reply{.LevelData = level}));
    Script<GetPowerActivityData>(Server::Ok(GetPowerActivityData::Reply{.PowerData = ActivityPowerData{}}));
    Script<GetFirstRechargeActivityData>(Server::Ok(GetFirstRechargeActivityData::Reply{
        .FirstData = FirstRechargeData{.isRecharged = 1, .curDay = 2, .awardState = "1_0_0"}}));
    Open(ViewList::MMOWorldView);
    RunSeconds(1);
    // This request comes late in the chain, so its being sent shows that the ones before it were
    // answered.
    EXPECT_TRUE(LastRequest<GetPowerActivityData>());
    ASSERT_TRUE(User().growthActivityData);
    EXPECT_EQ(User().growthActivityData->curDay, 2);
    // Recharged, on day 2 and with only the first day claimed, so the button has to show.
    EXPECT_TRUE(Stage::Root().FindDescendant("FirstRecharge")->IsActive());
    EXPECT_TRUE(Stage::Root().FindDescendant("ShopTip")->IsActive());
}

}  // namespace
}  // namespace QZ::Game
