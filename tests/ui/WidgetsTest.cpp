/*
 * Exercises the small widgets, from paged grids and tabs to links, followers and the fit to the
 * screen. Most tests build a template with Show, act through taps, swipes or direct calls, step
 * time where the widget needs it, and compare positions, shown rows or reported values. Swipe
 * waits for the movement to settle, so positions after it can be compared exactly.
 */
#include <deque>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/support/UiTest.h"
#include "ui/text/QZHyperLinkText.h"
#include "ui/widgets/AutoSizeRoot.h"
#include "ui/widgets/Followers.h"
#include "ui/widgets/QZComSlider.h"
#include "ui/widgets/QZGridPage.h"
#include "ui/widgets/QZScrollSetPage.h"
#include "ui/widgets/QZTabButtonBox.h"
#include "ui/widgets/QZUIPanel.h"
#include "ui/widgets/ReusedRows.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

class WidgetsTest : public UiTest {
protected:
    static std::vector<GridEntry> Entries(int count) {
        std::vector<GridEntry> entries(count);
        std::ranges::generate(entries, [] { return std::make_shared<IQZGridItemData>(); });
        return entries;
    }

    // Across the middle of the screen, and until all has come to rest.
    void Swipe(Vec2 by, float seconds) {
        const Vec2 middle = Screen::Size() * 0.5f;
        DragBetween(middle, middle + by, seconds);
        RunSeconds(1.5f);
    }
};

TEST_F(WidgetsTest, APagedGridSlicesItsDataSpringsBackAtItsEndsAndReusesItsCells) {
    const auto grid =
        Show(R"(<PagedGrid pageSize="400 400"><Image bind="CellPrefab" behaviour="QZGridItem"/></PagedGrid>)")
            ->Get<QZGridPage>();
    const auto entries = Entries(10);
    grid->SetAllDataList(entries, 4);
    std::vector<GridEntry> lastPage;
    // Ten entries at 4 a page fill pages of 4, 4 and 2. The 2 given here counts pages from 0 and
    // so means the third, although CurPage and names such as Page_3 count from 1.
    grid->ForAllCell<QZGridItem>([&](const auto& cell) { lastPage.push_back(cell->ItemData); }, 2);
    EXPECT_THAT(lastPage, ElementsAre(entries[8], entries[9]));

    // Pages lie 440 apart, so page 3 rests at -880. The third swipe pulls past the last page and
    // must spring back to it.
    for (const int page : {2, 3, 3}) {
        Swipe({-60, 0}, 0.2f);
        EXPECT_EQ(grid->CurPage(), page);
        EXPECT_EQ(grid->PageContent->GetAncPos().x, -440 * (page - 1));
    }
    GridEntry clicked;
    grid->ActionItemClick = [&](QZGridItem& cell) { clicked = cell.ItemData; };
    Tap("Page_3/Item_1");
    EXPECT_EQ(clicked, entries[9]);

    // Hidden cells are in this list too, so finding the same ones after the grid was emptied and
    // filled again shows that none was made or destroyed. Without data the grid still has one
    // page, at its start position.
    const auto cells = grid->Object().GetAllInChildren<QZGridItem>();
    grid->SetAllDataList(Entries(0), 4);
    EXPECT_EQ(std::pair(grid->MaxPage(), grid->PageContent->GetAncPos().x), std::pair(1, 0.0f));
    grid->SetAllDataList(entries, 4);
    EXPECT_EQ(grid->Object().GetAllInChildren<QZGridItem>(), cells);
}

TEST_F(WidgetsTest, SnappingPagesJudgeASwipeByItsLengthAndSpeed) {
    const auto scroll = Show(R"(
        <SnapPages pageSize="800 400">
          <Object style="page" size="800 400"/><Object style="page" size="800 400"/><Object style="page" size="800 400"/>
        </SnapPages>)")
                            ->Get<QZScrollPage>();
    // Each swipe starts from the page where the last one ended. 200 in 0.8 seconds is too short
    // and slow to turn the page, 300 in the same time turns it by length, and 120 in 0.1 seconds
    // by speed. The fourth swipe finds no page after 2 and stays there.
    const struct {
        float Distance, Seconds;
        int Page;
    } kSwipes[] = {{-200, 0.8f, 0}, {-300, 0.8f, 1}, {-120, 0.1f, 2}, {-300, 0.2f, 2}, {200, 0.8f, 2}, {120, 0.1f, 1}};
    for (const auto& [distance, seconds, page] : kSwipes) {
        Swipe({distance, 0}, seconds);
        EXPECT_EQ(scroll->Content->AnchoredPosition().x, -800 * page) << distance << " in " << seconds;
        EXPECT_EQ(scroll->TryGetCurPosContent(), scroll->Content->Child(page));
    }
}

TEST_F(WidgetsTest, TabsCanBeSelectedBeforeTheyStartAndReportChangesOnly) {
    const auto object =
        Show(R"(<KeyTabs active="false"><KeyTab BtnKey="a" text="A"/><KeyTab BtnKey="b" text="B"/></KeyTabs>)");
    const auto tabs = object->Get<QZTabButtonBox>();
    std::string heard;
    tabs->OnTabChg = [&](const std::string& key) { heard += key; };
    tabs->OnSelectByKey("a");
    tabs->OnSelectByKey("a");
    tabs->OnSelectByKey("a", true);
    object->SetActive(true);
    for (const char* tab : {"\"A\"", "\"B\"", "\"B\""}) Tap(tab);
    tabs->OnSelectByKey("unknown");
    // The keys run together show both the order and the number of the reports: two of a, then two
    // of b, and no trace of the unknown key.
    EXPECT_EQ(heard, "aabb");
}

TEST_F(WidgetsTest, AHeldStepButtonSpeedsUp) {
    const auto slider = Show(R"(<StepSlider max="100" whole="false"/>)")->Get<QZComSlider>();
    slider->Uix_OnAddBtnDown();
    // Pressing minus while plus is held neither stops nor turns the climb.
    slider->Uix_OnSubBtnDown();
    RunFrames(72);
    EXPECT_EQ(slider->Value(), 26);

    float released = 0;
    // Attached only now, it hears what comes from the release on: 26, the value reached, and no
    // other value in the 20 frames after it.
    slider->OnValChg = [&](float value) { released = value; };
    slider->Uix_OnAddBtnUp();
    RunFrames(20);
    EXPECT_EQ(released, 26);
    slider->SetSliderMinMax(0, 0);
    EXPECT_EQ(slider->Value(), 0);
}

TEST_F(WidgetsTest, ShowingAPanelHidesTheOthersOfItsGroup) {
    const auto root =
        Show(R"(<Object><QZUIPanel Group="g"/><QZUIPanel Group="g"/><QZUIPanel Group="h"/><QZUIPanel/></Object>)");
    const auto panels = root->GetAllInChildren<QZUIPanel>();
    // Panel 3 has no group, so showing it hides nothing. Showing panel 1 then hides only panel 0,
    // the other one of group g; panel 2 belongs to h and stays.
    panels[3]->SetShow(true);
    panels[1]->SetShow(true);
    EXPECT_THAT(root->GetAllInChildren<QZUIPanel>(Hidden::Skip), ElementsAre(panels[1], panels[2], panels[3]));
}

TEST_F(WidgetsTest, AListDrawnAnewShowsItsHiddenRowsAgainBeforeItMakesOne) {
    const auto root = Show("<Object/>");
    int made = 0;
    const auto make = [&] {
        ++made;
        return SceneObject::Create("Row", root)->Add<Image>();
    };
    std::vector<Ref<Image>> shown;
    std::deque<Ref<Image>> hidden;
    for (int i = 0; i < 4; ++i) shown.push_back(TakeRow(hidden, RowOrder::Oldest, make));
    const std::vector<Ref<Image>> first = shown;
    int cleared = 0;
    PutRowsBack(shown, hidden, [&](Image&) { ++cleared; });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(cleared, 4);
    EXPECT_THAT(hidden, ElementsAre(first[0], first[1], first[2], first[3]));
    EXPECT_TRUE(std::ranges::none_of(first, [](const Ref<Image>& row) { return row->Object().IsActive(); }));

    // A row destroyed while hidden is passed over, and only once all are taken is one made.
    first[3]->Object().DestroyNow();
    EXPECT_EQ(TakeRow(hidden, RowOrder::Oldest, make), first[0]);
    // Newest takes from the back of the queue, where the destroyed fourth row lies, and passes
    // over it to the third.
    EXPECT_EQ(TakeRow(hidden, RowOrder::Newest, make), first[2]);
    EXPECT_EQ(TakeRow(hidden, RowOrder::Newest, make), first[1]);
    EXPECT_TRUE(first[1]->Object().IsActive());
    EXPECT_EQ(made, 4);
    EXPECT_TRUE(TakeRow(hidden, RowOrder::Oldest, make));
    EXPECT_EQ(made, 5);
    EXPECT_FALSE(TakeRow(hidden, RowOrder::Oldest, [] { return Ref<Image>(); })) << "nothing made is none";
}

TEST_F(WidgetsTest, ALinkThatWrapsIsClickableOnBothLinesAndEndsWhereItsWordsEnd) {
    const auto text =
        Show(R"(<QZHyperLinkText size="300 200" fontSize="40" align="top-left"/>)")->Get<QZHyperLinkText>();
    text->SetText("<b>Read</b> <a href=rules><color=red>the rules of it</color></a> now");
    std::vector<std::string> clicks;
    text->RegisterClickCallback(
        [&](const std::string& reference, const std::string& words) { clicks.push_back(reference + ":" + words); },
        "00FF00");

    const auto boxes = text->Links().at(0).BoxList;
    ASSERT_EQ(boxes.size(), 2);
    for (const Rect& box : boxes) TapAt(LocalToScreen(text->Object(), box.Center()));
    // Spaces have no quad: the 4 letters of Read and the 12 of the link's words fill quads 0 to
    // 15, so 16 is the first letter of now. A tap there must add no click.
    const Quad& firstAfter = text->GetMesh().Quads.at(16);
    TapAt(LocalToScreen(text->Object(), firstAfter.Bounds().Center()));
    EXPECT_THAT(clicks, ElementsAre("rules:the rules of it", "rules:the rules of it"));
    // The registered green wins over the red tag inside the link.
    EXPECT_EQ(text->GetMesh().Quads.at(15).Vertices[0].Tint, Color(0, 1, 0));
    EXPECT_EQ(firstAfter.Vertices[0].Tint, kWhite);
}

TEST_F(WidgetsTest, FollowersTrackWhatTheyFollowWithoutDrifting) {
    const auto root = Show(R"(
        <Object>
          <Object name="name" x="100" size="100 40"/>
          <QZUIAutoPosFollow name="badge" RTFFollow="../name" ExtureSize="10 5" y="7"/>
          <QZUIFollowSize name="frame" TFBind="../name" XOrY="x" ExtureX="40" MaxSize="180 -1" height="9"/>
        </Object>)");
    // The badge stands 10 past the name's right edge: 100 + 100 / 2 + 10 = 160. The frame is 100 +
    // 40 = 140 wide and keeps its own height.
    EXPECT_EQ(root->Find("badge")->AnchoredPosition(), Vec2(160, 7));
    EXPECT_EQ(root->Find("frame")->Size(), Vec2(140, 9));
    root->Find("name")->SetWidth(160);
    // Several frames run so that an offset added anew in each would show as drift in the badge.
    // For the frame 160 + 40 would be 200, but MaxSize holds it at 180.
    RunFrames(3);
    EXPECT_EQ(root->Find("badge")->AnchoredPosition(), Vec2(190, 7));
    EXPECT_EQ(root->Find("frame")->Size(), Vec2(180, 9));
}

TEST_F(WidgetsTest, TheDesignFitsEveryScreenShape) {
    const auto fitted = Show(R"(<AutoSizeRoot AutoType="ScaleAndSize"/>)");
    fitted->Parent()->Add<QZVelk>()->IsRootInScene = true;
    // The scales match the smaller of width / 1080 and height / 1920: 1536 / 1080 is about 1.42,
    // so 2048 / 1920 decides. The rest is made up by size: at 1080x2400 the scale stays 1 and the
    // box itself grows to 2400.
    const std::pair<Vec2, float> kScreens[] = {
        {{1080, 2400}, 1}, {{1440, 1920}, 1}, {{540, 960}, 0.5f}, {{1536, 2048}, 2048 / 1920.0f}};
    for (const auto& [size, scale] : kScreens) {
        Screen::SetSize(size.x, size.y);
        AutoSizeRoot::OnScreenSizeChange();
        EXPECT_FLOAT_EQ(AutoSizeRoot::CalcAutoScale(), scale);
        EXPECT_FLOAT_EQ(fitted->WorldScale().x, scale);
        EXPECT_NEAR(ScreenRectOf(*fitted).Height(), size.y, 0.01f);
    }
}

}  // namespace
}  // namespace QZ::Game
