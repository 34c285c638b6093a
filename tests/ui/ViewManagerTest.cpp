/*
 * Tests how screens open, stack, close and are released, and then how the language tables are
 * read. The fixture writes small templates, each with a SpyView that logs its callbacks to gSteps,
 * where the fixture's event listeners write too, so the list shows the order between screens and
 * events. gSteps outlives a test, so a test that compares it clears it just before the calls it
 * measures.
 */
#include "ui/views/ViewManager.h"

#include "app/resources/ResourcesManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"
#include "tests/support/TestBundles.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

std::vector<std::string> gSteps;

class SpyView : public BaseView {
public:
    void Declare(Fields& fields) override {
        BaseView::Declare(fields);
        FIELDS(Delay);
    }
    float DestroyReleaseDelay() const override { return Delay; }

    float Delay = 0;
    int Place = -1;

private:
    void OnParams(const ViewParams& vp) override {
        gSteps.push_back("show " + ViewKey + (vp.GetData<int>() ? " with data" : ""));
    }
    void OnHideParams(const ViewParams&) override { gSteps.push_back("hide " + ViewKey); }
    void OnShowEnd() override { gSteps.push_back("end " + ViewKey); }
    void OnViewListChange(int index, const std::vector<Ref<BaseView>>&) override { Place = index; }
};
REGISTER_COMPONENT(SpyView);

class ViewManagerTest : public GameTest {
protected:
    ViewManagerTest() {
        // The bundles and the English table are put on disk before StartGame, so that the game
        // finds them when it starts; the listeners come after it because they need the running
        // game's notifier.
        WriteTestBundles(mStorage.Path(),
                         {{"MainView", R"(<SpyView DrawOrder="100"><Text name="Label" text="确定"/></SpyView>)"},
                          {"MainUIBarView", R"(<SpyView DrawOrder="-5"/>)"},
                          {"ShopView", R"(<SpyView DrawOrder="110" DestroyOnHide="true" Delay="1"/>)"},
                          {"EmailView", R"(<SpyView DrawOrder="50"/>)"},
                          {"AwardView", R"(<SpyView DrawOrder="999"/>)"},
                          {"LockScreenView", R"(<SpyView DrawOrder="1000"/>)"}});
        EXPECT_TRUE(WriteTextFile(mStorage / "lan/landir_lan_en/lan.csv", "header\n确定,OK,,,:E\n"));
        StartGame();
        for (const char* event :
             {NotifyKeys::OnViewOpen, NotifyKeys::OnViewClose, NotifyKeys::OnMainUIBarViewChangeSelButton}) {
            API().NotifyMgr->Reg(event, [event] { gSteps.emplace_back(event); });
        }
    }

    static ViewManager& Views() { return *API().ViewMgr; }
    static Ref<SpyView> Spy(std::string_view key) { return Views().TryGetView<SpyView>(key); }
};

TEST_F(ViewManagerTest, OpeningClosesOthersShowsCompanionsAndAnnouncesInOrder) {
    Views().Open("LockScreenView");
    Views().Open("EmailView");
    gSteps.clear();
    Views().Open("MainView", ViewParams::CloseOther(7));
    // The 7 passed along is what marks MainView as shown with data. MainUIBarView was not asked
    // for: it comes as a companion, before the screen it accompanies. The lock screen is spared by
    // CloseOther.
    EXPECT_THAT(gSteps, ElementsAre("hide EmailView", "show MainUIBarView", "show MainView with data",
                                    "OnMainUIBarViewChangeSelButton", "OnViewOpen", "end MainView"));
    EXPECT_TRUE(Views().IsViewOpen("LockScreenView"));
    EXPECT_EQ(ViewList::CurMainView(), "MainView");

    gSteps.clear();
    Views().Open("NoSuchView");
    Views().Close("TaskView");
    // The unknown key leaves no trace, while closing a screen that is not open still announces a
    // close.
    EXPECT_THAT(gSteps, ElementsAre("OnViewClose"));

    // One whose template is missing leaves the screens open as they were.
    gSteps.clear();
    Views().Open("TaskView", ViewParams::CloseOther());
    EXPECT_THAT(gSteps, testing::IsEmpty());
    EXPECT_TRUE(Views().IsViewOpen("MainView"));
}

TEST_F(ViewManagerTest, ScreensStackByDrawOrderWhateverTheOrderOfOpening) {
    // Nothing is closed on the way, so all four stay open. The shop (110) is opened before
    // EmailView (50) and MainView (100), and stacking by order of opening would put it below them.
    for (const char* key : {"AwardView", "ShopView", "EmailView", "MainView"})
        Views().Open(key, ViewParams::NotCloseOher());
    const auto sibling = [](const char* key) { return Spy(key)->Object().SiblingIndex(); };
    EXPECT_LT(sibling("EmailView"), sibling("MainView"));
    EXPECT_LT(sibling("MainView"), sibling("ShopView"));
    EXPECT_EQ(API().MainPage->Children().back()->Name(), "MainPageBKForTouch");
    EXPECT_EQ(Spy("AwardView")->Object().Get<Canvas>()->SortingOrder(), 999);
    EXPECT_EQ(ViewList::CurMainView(), "ShopView");
    EXPECT_EQ(Spy("MainView")->Place, 2);
}

TEST_F(ViewManagerTest, AReleasedScreenGoesAfterItsDelayUnlessItIsOpenedAgain) {
    Views().Open("ShopView");
    const auto shop = Spy("ShopView");
    Views().Close("ShopView");
    RunSeconds(0.9f);
    // Opening again at 0.9 has to call off the release due at 1.0. The 2 seconds that follow would
    // otherwise destroy the screen, and the very same object must still be there.
    Views().Open("ShopView");
    RunSeconds(2);
    EXPECT_EQ(Spy("ShopView"), shop);

    Views().Open("EmailView");
    RunSeconds(1.1f);
    // Opening EmailView closed the shop, and 1.1 seconds is past its delay of 1: the reference
    // turns false and its bundle is no longer held.
    EXPECT_FALSE(shop);
    EXPECT_EQ(API().ResMgr->GetLoadedAssetBundle("prefibs_ShopView_prefab")->ReferencedCount(), 0);
}

TEST_F(ViewManagerTest, LogOutDestroysOneScreenAFrameAndSparesTheLastingOnes) {
    for (const char* key : {"AwardView", "ShopView", "LockScreenView"}) Views().Open(key, ViewParams::NotCloseOher());
    GlobalAPI::ClearByLoginOut();
    RunFrames();
    EXPECT_TRUE(!Spy("AwardView") && Spy("ShopView"));
    RunFrames();
    EXPECT_FALSE(Spy("ShopView"));
    EXPECT_TRUE(Views().IsViewOpen("LockScreenView") && Views().IsViewOpen("MainUIBarView"));
}

TEST_F(ViewManagerTest, LabelsFollowTheLanguageUnlessTheCodeReplacedThem) {
    Views().Open("MainView");
    const auto label = Spy("MainView")->GetChildTF<Text>("Label");
    const auto replaced = Clone(*label, API().MainPage);
    const auto copy = Clone(*label, API().MainPage);
    replaced->SetText("Ilya");

    Lan::SetCurUseLanguage(Language::English);
    Finish(Lan::InitLanguage());
    API().NotifyMgr->Notify(NotifyKeys::OnSwitchLanguage);
    // The copy follows the language although it is a clone, so cloning keeps the tie to the
    // label's key. SetText cut that tie for the other clone, which keeps its own text.
    EXPECT_EQ(label->GetText() + copy->GetText() + replaced->GetText(), "OKOKIlya");
}

TEST(Lan, ReadsRecordsThatSpanLinesAndKeepsTheFirstOfAKey) {
    // Split cuts the first record into three lines, which the reader has to join again while a
    // quote is open. The break inside the key is dropped, giving a,b, and the one inside the
    // translation becomes a carriage return and line feed. The later record of a,b raises Count to
    // 2 but leaves the first translation.
    const auto lines =
        Split("head\n\"a,\nb\",\"1\n2\",,,:E\n\nempty,,,,:E\nshort,x,,:E\n\"a,b\",later,,,:E\nopen,x,,,", "\n");
    Lan::Table table;
    EXPECT_EQ(Lan::ConvertLinesToDictionary(lines, table), 1);
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table["a,b"].Translate, "1\r\n2");
    EXPECT_EQ(table["a,b"].Count, 2);
}

}  // namespace
}  // namespace QZ::Game
