// The collection map, the gallery and the collection book with its award strip.
#include "features/companions/HelperAppreciateView.h"
#include "features/companions/HelperMapView.h"
#include "features/companions/TreasureMapView.h"
#include "foundation/util/StringEx.h"
#include "player/MyUserData.h"
#include "protocol/Companions.h"
#include "protocol/Rewards.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/OnTableChgNotify.h"
#include "tables/store/TableDef.h"
#include "tests/support/PlayerTest.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;

// Checks the companion collection views at two levels: plain functions for scroll positions and
// award texts are called directly with numbers, and the views are opened for a logged-in role
// whose server answers are scripted. A test prepares table cells, owned companions or collection
// points first, opens the view, runs simulated time and then presses its handlers. Claims need
// their reply scripted before the press; the request sent, the events watched and the messages
// posted are compared afterwards. Several checks deliberately run before time passes, to catch
// what a view does ahead of the server's answer.
constexpr char kAda[] = "援助_勇者_艾达";
constexpr char kVesper[] = "援助_魔女_薇丝珀";

// Tables, bags and requests hold integer keys, so expectations turn a name into its number the
// same way.
int Key(std::string_view name) { return QZBase::StringEx::ToInt(name); }

// Copies the current row, replaces one cell and applies the complete row, so the other cells keep
// their values. An unknown key makes value() throw and the test fail. Called before a view opens,
// so that the view reads the changed row.
void SetCell(std::string_view table, std::string_view key, TabColumn column, TabCell value) {
    const GameBaseTable& rows = *Tables().GetGameTable(table);
    TabRow row = Tables().GetAllTable(table, Key(key)).value();
    row[column.Index] = std::move(value);
    Tables().ApplyRowChange({.FileName = rows.DBFileName(), .SKey = std::string(key), .Dic = RowToBag(row)});
}

TEST(CollectionRules, TheMapScrollsToItsGroupAndWithNoGroupsToTheTop) {
    // Groups are counted from 1, and 1 is the top of the scroll range. The first of three gives 1
    // - 1/3 + 0.1, about 0.767, and the last gives 0.1.
    EXPECT_NEAR(HelperMapScrollY(1, 3), 1 - 1 / 3.0f + 0.1f, 1e-6);
    EXPECT_NEAR(HelperMapScrollY(3, 3), 0.1f, 1e-6);
    // With no groups there is nothing to divide by, so the result is the top itself.
    EXPECT_EQ(HelperMapScrollY(1, 0), 1);
}

// The start leaves one award to the left of the first claimable one, each 180 wide: index 2 gives
// -(2 - 1) * 180 = -180. Index 8 would give -1260, but ten awards are 1800 wide and a viewport of
// 900 stops at 900 - 1800 = -900. Indexes 1, 0 and -1, the last for no claimable award, all stay
// at 0.
TEST(CollectionRules, TheAwardStripStartsBeforeItsFirstClaimableAward) {
    struct Case {
        int first, awards;
        float viewport, start;
    };
    for (const Case& c : {Case{2, 10, 900, -180},  // awards 0 and 1 claimed, 2 claimable
                          Case{1, 10, 900, 0}, Case{0, 10, 900, 0}, Case{-1, 10, 900, 0},
                          Case{8, 10, 900, -900},  // near the end the strip's end meets the right edge
                          Case{3, 5, 1000, 0}})    // a strip narrower than its viewport stays put
        EXPECT_EQ(AwardStripStart(c.first, c.awards, c.viewport), c.start) << c.first << " of " << c.awards;
}

// The count is the fifth part, 45 in the first text. With four parts the award is still read, with
// a count of 0; with three it is refused. A kind that is no number reads as 0 and does not refuse
// the award.
TEST(CollectionRules, TheGalleryReadsAnAwardOfFourPartsAsNoneOfItsItem) {
    const auto five = ReadGalleryAward("1:特殊物品_钻石:100000:40:45");
    ASSERT_TRUE(five);
    EXPECT_EQ(five->Kind, 1);
    EXPECT_EQ(five->Item, Key("特殊物品_钻石"));
    EXPECT_EQ(five->Count, 45);
    const auto four = ReadGalleryAward("1:特殊物品_钻石:100000:40");
    ASSERT_TRUE(four);
    EXPECT_EQ(four->Count, 0);
    EXPECT_FALSE(ReadGalleryAward("1:特殊物品_钻石:100000"));
    EXPECT_EQ(ReadGalleryAward("x:特殊物品_钻石:1:1:y")->Kind, 0);
}

class CollectionsViewTest : public PlayerTest {
protected:
    CollectionsViewTest() {
        User().Level = 20;
        // Own copies this bag, its limit included, for each companion it adds.
        User().HelperBag.SetMaxCount(99);
        // The common cells load a moment after start-up.
        RunSeconds(3);
    }

    // As the server's bag push after she joined.
    void Own(std::string_view skey) {
        auto helper = std::make_shared<HelperItem>();
        helper->HelperID = Key(skey);
        // Works on a copy that already holds the earlier companions and pushes the whole bag, so
        // owning one more does not lose the others. The role's own bag changes through the push,
        // as it would in play.
        UserHelperBag bag = User().HelperBag;
        bag.AddItemToBag(helper);
        Push("OnUserBag", {{"HBag", bag}});
    }

    // The result is empty when the view is not there, which the tests use both to assert an
    // opening and to prove a closing.
    template <class T>
    static Ref<T> Opened(std::string_view key) {
        return API().ViewMgr->TryGetView<T>(key);
    }

    // Gives the inner panel, or null when the gallery did not open, so callers assert it before
    // use. The full second lets the picture load; a test that needs the time before that opens the
    // view itself.
    Ref<HelperAppreciatePanel> OpenGallery(std::string_view skey, std::vector<std::string> pages) {
        API().ViewMgr->Open(ViewList::HelperAppreciateView,
                            ViewParams::CloseOther(HelperAppreciateViewParams{
                                .Skey = std::string(skey),
                                .SKeyList = std::make_shared<std::vector<std::string>>(std::move(pages)),
                                .showIndex = 1}));
        RunSeconds(1);
        const auto view = Opened<HelperAppreciateView>(ViewList::HelperAppreciateView);
        return view ? view->helperAppreciatePanel : nullptr;
    }

    // Starts from a new book, so nothing is claimed, and sets its points before the opening, when
    // the strip works out which awards can be taken. A test that needs claimed awards adds them
    // afterwards and opens the view again.
    Ref<TreasureMapView> OpenBook(int points) {
        User().UserTreasure = UserTreasureData{};
        User().UserTreasure->CurPoints = points;
        API().ViewMgr->Open(ViewList::TreasureMapView, ViewParams::CloseOther());
        RunSeconds(1);
        return Opened<TreasureMapView>(ViewList::TreasureMapView);
    }

    static Ref<SceneObject> Find(const Ref<SceneObject>& root, std::string_view name) {
        return root->FindDescendant(name);
    }
};

TEST_F(CollectionsViewTest, ALockedCompanionIsABlackPictureAndTurnsToColourOnceOwned) {
    // No skeleton for her, so that her picture shows owned as well.
    SetCell(TableDef::HELPER, kVesper, TABHelper::Model, std::string("bs0010"));
    const auto panel = OpenGallery(kVesper, {kAda, kVesper});
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->TextLockDes->Object().IsActive());
    EXPECT_FALSE(panel->TextDes->Object().IsActive());
    EXPECT_TRUE(Sees("薇丝珀的秘籍"));
    // The material is what turns the picture black; an owned companion's picture has none.
    EXPECT_TRUE(panel->ImgHalf->GetMaterial());
    EXPECT_TRUE(Sees("未解锁"));
    EXPECT_FALSE(Find(panel->ItemRoot, "GetBtn")->IsActive());

    // Back to her once she is owned: the same picture, and its material follows.
    Own(kVesper);
    // The push alone is not relied on to redraw the page. Paging to the first companion and back
    // fills the panel for her again, with the pauses letting each page settle.
    panel->Uix_OnClickLeftArrowButton();
    RunSeconds(1);
    panel->Uix_OnClickRightArrowButton();
    RunSeconds(1);
    EXPECT_EQ(panel->HelperId(), Key(kVesper));
    EXPECT_TRUE(panel->ImgHalf->Object().IsActive());
    EXPECT_FALSE(panel->ImgHalf->GetMaterial());
    EXPECT_TRUE(Sees("点击领取"));
    EXPECT_TRUE(Find(panel->ItemRoot, "GetBtn")->IsActive());
    EXPECT_TRUE(Find(panel->ItemRoot, "QZAwardItem")->IsActive());
}

TEST_F(CollectionsViewTest, APictureForTheCompanionPagedAwayFromNeverLands) {
    // The two companions get different pictures, so the sprite's name tells whose picture landed.
    SetCell(TableDef::HELPER, kAda, TABHelper::Model, std::string("bs0010"));
    SetCell(TableDef::HELPER, kVesper, TABHelper::Model, std::string("bs0020"));
    API().ViewMgr->Open(
        ViewList::HelperAppreciateView,
        ViewParams::CloseOther(HelperAppreciateViewParams{
            .Skey = kAda,
            .SKeyList = std::make_shared<std::vector<std::string>>(std::vector<std::string>{kAda, kVesper})}));
    // Just a few frames, enough for the view to exist. OpenGallery would run a whole second, and
    // the first picture would have arrived before the arrow is pressed.
    RunFrames();
    const auto panel = Opened<HelperAppreciateView>(ViewList::HelperAppreciateView)->helperAppreciatePanel;
    panel->Uix_OnClickRightArrowButton();  // before the first picture has come
    RunSeconds(1);
    // The path tells which picture the panel wants and the sprite which one it has; both must be
    // the second companion's.
    EXPECT_EQ(panel->ImgHalfPath(), "imgs/halfbody/bs0020");
    ASSERT_TRUE(panel->ImgHalf->GetSprite());
    EXPECT_THAT(panel->ImgHalf->GetSprite()->Name, testing::HasSubstr("bs0020"));
    // At the list's end the arrow does nothing.
    panel->Uix_OnClickRightArrowButton();
    // Index 1 is the last of the two pages.
    EXPECT_EQ(panel->PageIndex(), 1);
}

TEST_F(CollectionsViewTest, AClaimHidesAndFliesTheAwardBeforeTheServerAnswers) {
    Own(kAda);
    Watch({"OnMainUIBarViewGetAward"});
    // The scripted failure is what later appears as the message that the award was already
    // claimed.
    Script<Calls::OnGetCollectionAward>(Fail(10010));
    const auto panel = OpenGallery(kAda, {kAda});
    ASSERT_TRUE(Find(panel->ItemRoot, "QZBagItem")->IsActive());
    panel->Uix_OnClickReceiveAward();
    // No time has run since the press, so the server cannot have answered yet: the hidden item and
    // the event come from the press itself.
    EXPECT_FALSE(Find(panel->ItemRoot, "QZBagItem")->IsActive());
    EXPECT_THAT(mEvents, ElementsAre("OnMainUIBarViewGetAward"));
    RunSeconds(1);
    EXPECT_EQ(LastRequest<Calls::OnGetCollectionAward>()->HelperID.Value, Key(kAda));
    EXPECT_THAT(TakeMessages(), ElementsAre("奖励已经领取了"));
    // The refusal does not bring the award back into view.
    EXPECT_FALSE(Find(panel->ItemRoot, "QZBagItem")->IsActive());
}

TEST_F(CollectionsViewTest, TheMapCountsItsGroupsAndShowsTheUnownedBlack) {
    Own(kAda);
    API().ViewMgr->Open(ViewList::HelperMapView, ViewParams::CloseOther());
    RunSeconds(1);
    const auto view = Opened<HelperMapView>(ViewList::HelperMapView);
    ASSERT_TRUE(view);
    const HelperMapViewPanel& panel = *view->HelperMapViewPanel;
    EXPECT_EQ(panel.HaveNum(), 1);
    EXPECT_EQ(panel.AllNum(), 16);
    ASSERT_FALSE(panel.Groups().empty());
    int cards = 0;
    for (const auto& group : panel.Groups()) {
        // Only the first group has folded out, and only its cards are made.
        const int made = static_cast<int>(group->DropDownBox->ChildCount());
        // A group's cards are children of its drop-down box, so a count above 0 means that the
        // group has been filled.
        EXPECT_EQ(made > 0, group == panel.Groups().front()) << group->BarKey();
        cards += made;
    }
    const auto& first = panel.Groups().front();
    for (const Ref<SceneObject>& card : first->DropDownBox->Children()) {
        const auto ui = card->Get<HelperMapViewCardUI>();
        // A card's icon without a material belongs to an owned companion. Ada is the one owned
        // here, so the award and its mark must be on her card and on no other.
        const bool ada = ui && card->Get<QZHelperBagItem>()->ImgIcon->GetMaterial() == nullptr;
        EXPECT_EQ(ui->HasAward(), ada);
        EXPECT_EQ(ui->IsShowTip(), ada);  // her award is still to claim
    }
    // Without this the loop over the cards could pass by finding none.
    EXPECT_GT(cards, 0);
    // The group's own mark follows from the unclaimed award on Ada's card.
    EXPECT_TRUE(first->ObjTip->IsActive());
}

TEST_F(CollectionsViewTest, BackFromTheGalleryTheOpenGroupsAndThePlaceInTheListComeBack) {
    API().ViewMgr->Open(ViewList::HelperMapView, ViewParams::CloseOther());
    RunSeconds(1);
    auto view = Opened<HelperMapView>(ViewList::HelperMapView);
    const auto groups = view->HelperMapViewPanel->Groups();
    // The tap below goes to Group[2], so there must be at least three groups.
    ASSERT_GE(groups.size(), 3u);
    // All open, so that the list is longer than its view.
    for (const auto& group : groups) {
        // The first group opens by itself, so only those still closed are pressed.
        if (!group->IsDrop()) group->Uix_OpenHelperItem();
    }
    RunSeconds(1);
    const Ref<SceneObject> list = view->HelperMapViewPanel->TarBoxRoot;
    list->SetAnchoredPosition({0, 150});
    RunSeconds(1);
    // Read back after a second rather than taken as 150, since the list may settle elsewhere
    // within its limits.
    const float place = list->AnchoredPosition().y;
    // A place well away from 0 is needed: otherwise a list that came back at its top could pass
    // the last check, which allows a difference of 1.
    ASSERT_GT(place, 100);

    Tap("HelperMapView/Content/List/Content/Group[2]/DropDownRoot/Card");
    RunSeconds(1);
    ASSERT_TRUE(Opened<HelperAppreciateView>(ViewList::HelperAppreciateView));
    Opened<HelperAppreciateView>(ViewList::HelperAppreciateView)->Uix_OnCloseThisView();
    RunSeconds(1);
    // Fetched again, because the map was left for the gallery and has come back since.
    view = Opened<HelperMapView>(ViewList::HelperMapView);
    ASSERT_TRUE(view);
    for (const auto& group : view->HelperMapViewPanel->Groups()) {
        EXPECT_TRUE(group->IsDrop()) << group->BarKey();
        EXPECT_FALSE(group->IsMoving());
    }
    EXPECT_NEAR(view->HelperMapViewPanel->TarBoxRoot->AnchoredPosition().y, place, 1);
}

TEST_F(CollectionsViewTest, TheStripStartsNearItsFirstClaimableAwardAndAClaimFliesIt) {
    const auto view = OpenBook(60);
    ASSERT_TRUE(view);
    auto cells = view->AwardBox->Cells();
    ASSERT_EQ(cells.size(), 10u);
    // At 60 points the third award, which asks 50, can be claimed and the fourth cannot.
    EXPECT_TRUE(cells[2]->IsCanGetAward);
    EXPECT_FALSE(cells[3]->IsCanGetAward);
    // The first claimable award is index 0, so there is nothing to scroll past.
    EXPECT_EQ(view->AwardBox->RTFContentRoot->AnchoredPosition().x, 0);

    // With the first two claimed, the one before the first claimable award stands at the left edge.
    API().ViewMgr->Close(ViewList::TreasureMapView);
    User().UserTreasure->AwardKeyGetList = {Key("宝鉴_收集_1"), Key("宝鉴_收集_2")};
    API().ViewMgr->Open(ViewList::TreasureMapView, ViewParams::CloseOther());
    RunSeconds(1);
    // The viewport matters to the start: ten awards of 180 in 1000 stop at -800, so the -180
    // expected below is not held back by the strip's end.
    ASSERT_EQ(view->AwardBox->RTFScrollRoot->Size().x, 1000);
    EXPECT_EQ(view->AwardBox->RTFContentRoot->AnchoredPosition().x, -180);

    Watch({"OnMainUIBarViewGetDropResult", "OnUpdateBaoJianRedPoint"});
    // The book as the server would send it back after the claim, with the third award among those
    // claimed.
    UserTreasureData after = *User().UserTreasure;
    after.AwardKeyGetList.push_back(Key("宝鉴_收集_3"));
    AwardResultData award;
    award.AwardDic.Set(AwardResultData::START_POS_ITEM, BagItem{Key("特殊物品_钻石"), 200});
    Script<Calls::OnGetTreasureCollectAward>(Ok(Calls::OnGetTreasureCollectAward::Reply{.UTD = after, .ARD = award}));
    // The cells were fetched at the first opening and serve the second as well, as the view kept
    // them.
    cells[2]->Uix_OnClickGetAward();
    RunSeconds(0.5f);
    // The request names the award by the points it asks, not by its key.
    EXPECT_EQ(LastRequest<Calls::OnGetTreasureCollectAward>()->GetLvPoints.Value, 50);
    EXPECT_TRUE(cells[2]->ObjGetFlag->IsActive());
    EXPECT_FALSE(cells[2]->ObjGetAwardBtn->IsActive());
    // The mask is on half a second after the press and gone two seconds later, so it covers just
    // the time of the animation.
    EXPECT_TRUE(cells[2]->ObjAnimMask->IsActive());
    EXPECT_THAT(mEvents, ElementsAre("OnMainUIBarViewGetDropResult", "OnUpdateBaoJianRedPoint"));
    RunSeconds(2);
    EXPECT_FALSE(cells[2]->ObjAnimMask->IsActive());
}

TEST_F(CollectionsViewTest, AnOddAwardListLeavesItsLastTextOut) {
    const GameBaseTable& rows = *Tables().GetGameTable(TableDef::PARAMETER);
    TabRow row = Tables().GetAllTable(TableDef::PARAMETER, Key("宝鉴_收集奖励")).value();
    // Points and keys come in pairs. The last 25 has no key and gives no cell, although the 30
    // points of the book opened below would reach it.
    row[TabColumn(TABParameter::Data).Index] = std::string("10|宝鉴_收集_1|25");
    Tables().ApplyRowChange({.FileName = rows.DBFileName(), .SKey = "宝鉴_收集奖励", .Dic = RowToBag(row)});
    const auto view = OpenBook(30);
    ASSERT_TRUE(view);
    const auto cells = view->AwardBox->Cells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_TRUE(cells[0]->IsCanGetAward);
    EXPECT_EQ(cells[0]->Points(), 10);
}

TEST_F(CollectionsViewTest, AClaimWhoseBookHasClosedStillCompletes) {
    Watch({"OnUpdateBaoJianRedPoint"});
    const auto view = OpenBook(30);
    const auto cell = view->AwardBox->Cells().front();
    AwardResultData award;
    award.AwardDic.Set(AwardResultData::START_POS_ITEM, BagItem{Key("特殊物品_钻石"), 50});
    // The reply returns the book unchanged; this test is about the claim running to its end, not
    // about what it changes.
    Script<Calls::OnGetTreasureCollectAward>(
        Ok(Calls::OnGetTreasureCollectAward::Reply{.UTD = *User().UserTreasure, .ARD = award}));
    cell->Uix_OnClickGetAward();
    // Hiding now destroys the view. No time runs between the press and the opening of the next
    // view, so the book is on its way out before the answer is handled.
    view->DestroyOnHide = true;
    API().ViewMgr->Open(ViewList::RoleInfoView, ViewParams::CloseOther());
    RunSeconds(2);
    EXPECT_FALSE(Opened<TreasureMapView>(ViewList::TreasureMapView));
    EXPECT_TRUE(LastRequest<Calls::OnGetTreasureCollectAward>());
    // The red point is updated even though the book that sent the claim no longer exists.
    EXPECT_THAT(mEvents, ElementsAre("OnUpdateBaoJianRedPoint"));
}

}  // namespace
}  // namespace QZ::Game
