// The three chapter lists over the game's own chapters, for a role logged in to a scripted server.
#include <functional>

#include <gmock/gmock.h>

#include "features/chapters/ChapterSelectPanels.h"
#include "features/chapters/MainSingleLevelView.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/device/Preferences.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/GameTaskStatus.h"
#include "player/records/RewardRecords.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/OnTableChgNotify.h"
#include "tables/store/TableDef.h"
#include "tests/support/ListInSight.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

// Drives the chapter lists from a test's side: task state, table rows or preferences are set
// first, then a view is opened by its key, simulated time runs, and tabs and cells are pressed by
// calling their handlers. Results are read back as texts, sizes, active flags, posted messages and
// the chapter ids that arrive by notification in mSelected. State goes in before the opening
// because the lists choose their unfolded tab and locks from it, so a test that changes it closes
// the view and opens it again. The tests at the end repeat the openings for two languages and five
// screen sizes.
class ChapterListsTest : public PlayerTest {
protected:
    // Registered in the constructor, so the listener is in place before a test opens a view. A
    // notification without an int ChapterID is recorded as -1 instead of being dropped, so that it
    // still upsets the expected list. The default language lets plain TEST_F cases construct the
    // fixture without arguments.
    explicit ChapterListsTest(Language language = Language::Chinese) : PlayerTest(language) {
        API().NotifyMgr->Reg(NotifyKeys::OnMainViewSelectChapterID, [this](const NotifyParams& params) {
            mSelected.push_back(params.GetParams<int>("ChapterID").value_or(-1));
        });
    }

    // Names become integer keys through StringEx::ToInt, and both the finished tasks and the
    // current one go out in a single push. A later call can also move the role back: the treasure
    // hunt test goes from 主线_2_1 to 主线_1_1 to lock a chapter that was open.
    void Story(std::vector<std::string_view> closed, std::string_view current) {
        std::vector<int> keys;
        for (const auto name : closed) keys.push_back(StringEx::ToInt(name));
        GameTaskStatus task;
        task.ResetTask(StringEx::ToInt(current));
        Push("OnInitUserTask", {{"CloseTask", keys}, {"CurTask", task}});
    }

    // The lookup comes after half a second of simulated time, which gives the view time to open.
    // The result can be empty, hence the ASSERT_TRUE in many callers. Tests that read pictures run
    // another second themselves.
    template <class View, class Params>
    Ref<View> Open(std::string_view key, Params params) {
        API().ViewMgr->Open(key, ViewParams::NotCloseOher(std::move(params)));
        RunSeconds(0.5f);
        return API().ViewMgr->TryGetView<View>(key);
    }
    // Both ends of the range count: 1 to 5 gives five tabs, and 208 to 208 gives one. The entrance
    // also decides the title, 闯 关 for @冒险界面入口_1 and ★秘境寻宝★ for 秘境寻宝.
    Ref<MainViewChapterSelectPanel> OpenChapters(int start, int end, std::string entrance) {
        return Open<MainViewChapterSelectPanel>(ViewList::MainChapterSelectView,
                                                ChapterSelectViewParams{start, end, std::move(entrance)});
    }
    // The range is matched as for the tabs, but the result is one flat list of items: 120 to 120
    // alone gives three.
    Ref<MainSingleLevelView> OpenSingle(int start, int end, std::string entrance) {
        return Open<MainSingleLevelView>(ViewList::MainSingleLevelView,
                                         MainSingleLevelParams{start, end, std::move(entrance)});
    }

    // Adds a chapter to the tables, as the server's row push does.
    static int AddChapter(std::string_view key, int number, std::string_view condition = "") {
        const int ikey = StringEx::ToInt(key);
        TabRow row{ikey, std::string(key)};
        // The row starts with just its two keys. Widening it to the table's full column count
        // makes the column indexes written below valid; the remaining cells stay empty.
        row.resize(Tables().GetGameTable(TableDef::CHAPTER)->GetFieldShows().size());
        // In the numbers used here, what stands before the last three digits is the group that an
        // opening's range is compared with: 6001 falls in group 6, 208002 in group 208.
        row[TabColumn(TABChapter::Chapter).Index] = number;
        row[TabColumn(TABChapter::ShowName).Index] = std::string(key);
        row[TabColumn(TABChapter::Condition).Index] = std::string(condition);
        // The change is addressed by the table's database file name and the text key, and carries
        // the complete row as a bag.
        Tables().ApplyRowChange({.FileName = Tables().GetGameTable(TableDef::CHAPTER)->DBFileName(),
                                 .SKey = std::string(key),
                                 .Dic = RowToBag(row)});
        // The same integer that a press on the chapter announces, so tests compare it with
        // mSelected directly.
        return ikey;
    }

    // Takes the children of the tab's drop root that carry the wanted cell type and are active.
    // Hidden cells would otherwise count as shown, and other objects under the root are passed
    // over because Peek finds no such cell on them.
    template <class Cell>
    static std::vector<Ref<Cell>> Shown(const ChapterTabBtn& tab) {
        std::vector<Ref<Cell>> cells;
        for (const auto& child : tab.RTFDropRoot->OwnedChildren()) {
            if (Cell* cell = child->Peek<Cell>(); cell && child->IsActive()) cells.emplace_back(cell);
        }
        return cells;
    }
    static std::vector<std::string> Labels(const ChapterListPanel& panel) {
        std::vector<std::string> labels;
        for (const auto& tab : panel.Tabs()) labels.push_back(tab->TextLabel->GetText());
        return labels;
    }

    // A list's tabs and, under each unfolded one, its cells, in their order.
    static std::vector<Ref<SceneObject>> Entries(const ChapterListPanel& panel) {
        std::vector<Ref<SceneObject>> entries;
        for (const auto& tab : panel.Tabs()) {
            // The label's parent stands for the heading. The tab's own object would not do, since
            // it grows over its cells when unfolded and would be measured as one tall entry.
            entries.push_back(tab->TextLabel->Object().Parent());
            // A folded tab gives just its heading, so with all tabs folded the list is as long as
            // the number of tabs.
            if (!tab->IsShowContent()) continue;
            for (const auto& cell : tab->RTFDropRoot->OwnedChildren()) {
                if (cell->IsActive()) entries.emplace_back(cell.get());
            }
        }
        return entries;
    }

    // Chapter ids in the order they were announced. Nothing clears the list, so each comparison
    // covers all selections since the test began.
    std::vector<int> mSelected;
};

TEST_F(ChapterListsTest, AdventureTabsUnfoldIntoTheirChaptersAndGrowTheRoot) {
    const auto panel = OpenChapters(1, 5, "@冒险界面入口_1");
    ASSERT_TRUE(panel);
    // The kind, the title and the two pictures all follow from the opening's parameters; of the
    // two pictures one must be on and the other off.
    EXPECT_EQ(panel->Kind(), ChapterType::MiJing);
    EXPECT_EQ(panel->TextName->GetText(), "闯 关");
    EXPECT_TRUE(panel->ImgMJ->IsActive());
    EXPECT_FALSE(panel->ImgXB->IsActive());
    EXPECT_THAT(Labels(*panel), ElementsAre("暮色森林", "琥珀沙海", "沉钟水城", "霜冠山脉", "烬心火山"));

    const Ref<ChapterTabBtn> tab = panel->Tabs()[1];
    tab->Uix_OnClickTabBtn();
    const auto cells = Shown<ChapterCellBtn>(*tab);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0]->TextShowName->GetText(), "最后的绿洲");
    // Four cells of 120, the heading of 94, a top space of 12 and three gaps of 14.
    EXPECT_FLOAT_EQ(tab->Object().Size().y, 120 * 4 + 94 + 12 + 14 * 3);
    // The root is compared with the sum of the actual tab heights, so the result holds whichever
    // tabs are unfolded. The unfolded tab alone is 480 + 94 + 12 + 42 = 628, and the root adds a
    // fixed 200 to the sum.
    float tabs = 0;
    for (const auto& each : panel->Tabs()) tabs += each->Object().Size().y;
    EXPECT_FLOAT_EQ(panel->RTFTabBtnRoot->Size().y, tabs + 200);

    // The same handler folds an unfolded tab: its height falls back to the heading's 94 and the
    // drop root is switched off as a whole.
    tab->Uix_OnClickTabBtn();
    EXPECT_FLOAT_EQ(tab->Object().Size().y, 94);
    EXPECT_FALSE(tab->RTFDropRoot->IsActive());
}

TEST_F(ChapterListsTest, TheStoryOpensChaptersAndTheCurrentTabUnfoldsByItsGroup) {
    // With the first four tasks closed and 主线_2_1 current, the first chapter of group 2 is open
    // and its second still locked, which gives one cell of each sort under the same tab.
    Story({"主线_1_1", "主线_1_2", "主线_1_3", "主线_1_4"}, "主线_2_1");
    // Adds a chapter without a condition to group 6, the end of the range opened below, so the
    // last tab holds a chapter that is open whatever the story says.
    const int open = AddChapter("无需任务的关卡", 6001);
    // The range starts at group 2, so the current group is the first tab.
    auto panel = OpenChapters(2, 6, "@冒险界面入口_1");
    EXPECT_EQ(Labels(*panel).back(), "第6章");
    const Ref<ChapterTabBtn> dunes = panel->Tabs()[0];
    // Index 0 comes from group 2 less the range's start of 2. Counting from group 1 would unfold
    // index 1 instead, which the next check rules out.
    ASSERT_TRUE(dunes->IsShowContent());
    EXPECT_FALSE(panel->Tabs()[1]->IsShowContent());

    const auto cells = Shown<ChapterCellBtn>(*dunes);
    EXPECT_FALSE(cells[0]->ImgBtn->GetMaterial());
    EXPECT_TRUE(cells[1]->ImgBtn->GetMaterial());  // grey
    // A press on a locked cell still does something: it posts the reason as a message, but
    // announces no chapter.
    cells[1]->Uix_OnClickCell();
    // The task's first condition is to finish an event, which it names.
    EXPECT_THAT(TakeMessages(), ElementsAre("接取<color=#F3F1D7>商队残骸</color>后开启"));
    EXPECT_TRUE(mSelected.empty());
    cells[0]->Uix_OnClickCell();
    // The last tab has to be unfolded first, because Shown returns active cells and the [0] below
    // needs one to be there.
    const Ref<ChapterTabBtn> last = panel->Tabs().back();
    last->Uix_OnClickTabBtn();
    Shown<ChapterCellBtn>(*last)[0]->Uix_OnClickCell();  // no task opens it
    EXPECT_THAT(mSelected, ElementsAre(StringEx::ToInt("关卡_2_1"), open));

    // Another opening forgets the tab it unfolded before.
    Story({}, "主线_1_2");
    API().ViewMgr->Close(ViewList::MainChapterSelectView);
    panel = OpenChapters(1, 6, "@冒险界面入口_1");
    EXPECT_TRUE(panel->Tabs()[0]->IsShowContent());
    // Index 1 is now group 2, the very group that the earlier opening had unfolded.
    EXPECT_FALSE(panel->Tabs()[1]->IsShowContent());
}

TEST_F(ChapterListsTest, TreasureHuntsUnfoldTheRememberedTabAndLockedOnesShowNoAwards) {
    Story({}, "主线_2_1");  // which opens the first treasure hunt
    // With -1 stored, the opening below unfolds the first tab. The value is set before the
    // opening, which is when it is read.
    platform::Preferences::SetInt(MainViewChapterSelectTabBtn::kIndexPreference, -1);
    // The range spans a hundred group numbers, yet just five tabs come of it.
    auto panel = OpenChapters(200, 299, "秘境寻宝");
    // The half second inside Open is followed by another second so that the banner's picture,
    // checked below, has loaded.
    RunSeconds(1);
    EXPECT_EQ(panel->TextName->GetText(), "★秘境寻宝★");
    ASSERT_EQ(panel->Tabs().size(), 5u);
    const Ref<ChapterTabBtn> first = panel->Tabs()[0];
    ASSERT_TRUE(first->IsShowContent());
    // at() throws when no cell is shown, which ends the test with a failure instead of reading
    // past the end.
    const Ref<ChapterXBCellBtn> banner = Shown<ChapterXBCellBtn>(*first).at(0);
    EXPECT_TRUE(banner->ImgBtn->GetSprite());
    EXPECT_TRUE(banner->RTFAward->IsActive());

    // The same cell, locked now, does not keep the strip that it showed.
    Story({}, "主线_1_1");
    // The stored number is an index from 0, so 2 stands for the third tab.
    platform::Preferences::SetInt(MainViewChapterSelectTabBtn::kIndexPreference, 2);
    API().ViewMgr->Close(ViewList::MainChapterSelectView);
    panel = OpenChapters(200, 299, "秘境寻宝");
    RunSeconds(1);
    // The remembered tab is the third, so this press unfolds the first. The tab was fetched from
    // the earlier opening and is still the list's own, and the next check finds the same banner
    // under it.
    first->Uix_OnClickTabBtn();
    EXPECT_EQ(Shown<ChapterXBCellBtn>(*first).at(0), banner);
    EXPECT_FALSE(banner->RTFAward->IsActive());
    const Ref<ChapterTabBtn> third = panel->Tabs()[2];
    // Pressing the first tab has not folded this one: several tabs can be unfolded at a time.
    ASSERT_TRUE(third->IsShowContent());
    EXPECT_FALSE(Shown<ChapterXBCellBtn>(*third).at(0)->RTFAward->IsActive());

    // Folding stores 0; an index beyond the tabs unfolds none.
    third->Uix_OnClickTabBtn();
    EXPECT_EQ(platform::Preferences::GetInt(MainViewChapterSelectTabBtn::kIndexPreference), 0);
    // With five tabs the valid indexes are 0 to 4, so 9 matches none of them and must not be used
    // to reach into the list.
    platform::Preferences::SetInt(MainViewChapterSelectTabBtn::kIndexPreference, 9);
    API().ViewMgr->Close(ViewList::MainChapterSelectView);
    panel = OpenChapters(200, 299, "秘境寻宝");
    RunSeconds(1);
    // The first tab was still unfolded when the view closed, so this also shows that an opening
    // folds what the last one left unfolded.
    for (const auto& tab : panel->Tabs()) EXPECT_FALSE(tab->IsShowContent());
}

TEST_F(ChapterListsTest, TheMapUnfoldsItsFirstTabEveryTimeAndFillsLockedAwards) {
    // Each pass ends by folding the first tab. The second pass therefore proves that the opening
    // itself unfolds it, and not that it merely stayed as it was.
    for (int opening = 0; opening < 2; ++opening) {
        const auto panel =
            Open<MainViewLevelSelectPanel>(ViewList::MainLevelSelectView, LevelSelectViewParams{200, 299, "秘境寻宝"});
        RunSeconds(1);
        EXPECT_EQ(panel->TextName->GetText(), "地 图");
        const Ref<ChapterTabBtn> first = panel->Tabs()[0];
        ASSERT_TRUE(first->IsShowContent());
        const auto banners = Shown<ChapterXBCellBtn>(*first);
        ASSERT_EQ(banners.size(), 1u);
        // No story has been pushed here, yet the award strip shows, whereas the chapter selection
        // hides it on a locked hunt.
        EXPECT_TRUE(banners[0]->RTFAward->IsActive());
        first->Uix_OnClickTabBtn();
        API().ViewMgr->Close(ViewList::MainLevelSelectView);
    }
    // Opened without its parameters, it stays as it was.
    API().ViewMgr->Open(ViewList::MainLevelSelectView, ViewParams::NotCloseOher());
    RunFrames();
    EXPECT_FALSE(
        API().ViewMgr->TryGetView<MainViewLevelSelectPanel>(ViewList::MainLevelSelectView)->Tabs()[0]->IsShowContent());
}

TEST_F(ChapterListsTest, ChaptersThatShareAPictureLoadItOnceAndStillFold) {
    // Both numbers fall in group 208, so the two chapters end up under one tab.
    for (const auto& [key, number] : {std::pair("同图宝库甲", 208001), std::pair("同图宝库乙", 208002)}) {
        const int chapter = AddChapter(key, number);
        // Copies the row just added and changes one cell, because the change pushes a complete row
        // and the other cells must keep their values. The lookup can be dereferenced since
        // AddChapter has created the row.
        TabRow row = *Tables().GetAllTable(TableDef::CHAPTER, chapter);
        row[TabColumn(TABChapter::ButtonImage).Index] = std::string("card_peaks");
        Tables().ApplyRowChange(
            {.FileName = Tables().GetGameTable(TableDef::CHAPTER)->DBFileName(), .SKey = key, .Dic = RowToBag(row)});
    }
    const auto panel =
        Open<MainViewLevelSelectPanel>(ViewList::MainLevelSelectView, LevelSelectViewParams{208, 208, ""});
    RunSeconds(1);
    const Ref<ChapterTabBtn> tab = panel->Tabs()[0];
    ASSERT_TRUE(tab->IsShowContent());
    const auto& chapters = tab->Group()->ChapterIDList;
    // Asserted first, because two missing pictures would also compare equal on the next line.
    ASSERT_TRUE(chapters[0].BKSprite);
    EXPECT_EQ(chapters[0].BKSprite, chapters[1].BKSprite);
    // One picture for two chapters never fills the tab's pictures, so each press goes through the load again.
    tab->Uix_OnClickTabBtn();
    // The fold waits for the load that the press started, so the tab is looked at after that had
    // time to end. Both flags matter: the tab must have left its loading state and also have
    // folded.
    RunSeconds(0.5f);
    EXPECT_FALSE(tab->IsLoading());
    EXPECT_FALSE(tab->IsShowContent());
    EXPECT_FLOAT_EQ(tab->Object().Size().y, ChapterTabBtn::kFoldedHeight);
}

TEST_F(ChapterListsTest, EveryChapterOfARegionIsGatedByTheLevelOfItsRegion) {
    // 310002 belongs to group 310, which the list shows as region 2, so the new chapter comes
    // directly after that region's first one.
    const int deeper = AddChapter("琥珀沙海秘境深处", 310002);
    // Level 40 lies between the 27 that region 3 asks and the 49 that region 4 asks, so the list
    // has items on both sides of the gate.
    User().Level = 40;
    const auto view = OpenSingle(300, 340, "@冒险界面入口_2");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->titleText->GetText(), "五大区");
    std::vector<std::pair<int, bool>> gates;
    for (const auto& item : view->Items()) gates.emplace_back(item->AreaIndex(), item->GetIsUnlock());
    // Regions 1 to 3 open at 1, 13 and 27, the rest later; the second chapter of region 2 follows its region.
    EXPECT_THAT(gates, ElementsAre(std::pair(1, true), std::pair(2, true), std::pair(2, true), std::pair(3, true),
                                   std::pair(4, false), std::pair(5, false)));

    // Index 4 is region 4: the added chapter takes index 2 and moves the later regions down by
    // one.
    view->Items()[4]->Uix_OnClickCell();
    EXPECT_THAT(TakeMessages(), ElementsAre("49级解锁"));
    // A press on a locked item leaves the view open. An unlocked one announces its chapter and
    // closes the view, which takes effect once frames have run.
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::MainSingleLevelView));
    view->Items()[2]->Uix_OnClickCell();
    EXPECT_THAT(mSelected, ElementsAre(deeper));
    RunFrames();
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::MainSingleLevelView));
}

TEST_F(ChapterListsTest, TheDailyTrialsOpenByTaskAndShortTitlesStandAsTheyAre) {
    // No story is pushed, so all three trials are locked by their tasks, unlike the regions, which
    // go by level.
    const auto view = OpenSingle(120, 120, "@冒险界面入口_4");
    ASSERT_EQ(view->Items().size(), 3u);
    for (const auto& item : view->Items()) {
        EXPECT_EQ(item->Type(), 1);
        EXPECT_FALSE(item->GetIsUnlock());
        EXPECT_FALSE(item->RTFAward->IsActive());
    }
    view->Items()[0]->Uix_OnClickCell();
    // Just the start of the message is compared, up to where the name of the event to accept
    // begins.
    EXPECT_THAT(TakeMessages(), ElementsAre(testing::StartsWith("接取<color=#F3F1D7>")));
    EXPECT_TRUE(mSelected.empty());

    // A leading @ does not by itself make a title change: the entrance texts above are shown as
    // other words, while this short one comes out as it went in.
    view->SetTitleText("@甲");
    EXPECT_EQ(view->titleText->GetText(), "@甲");
    view->ClickClose();
    RunFrames();
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::MainSingleLevelView));
}

TEST_F(ChapterListsTest, TheCodexMarkShowsWhileACollectionAwardCanBeClaimed) {
    // The book has 30 points and the first award already claimed, so each case below differs in
    // the points asked or in the award's key.
    const UserTreasureData book{.CurPoints = 30, .AwardKeyGetList = {StringEx::ToInt("宝鉴_收集_1")}};
    struct Case {
        std::string Points;
        std::string Group;
        bool Shown;
    };
    // Points asked are compared with the book's 30: 25 and exactly 30 show the mark, 31 does not.
    // A claimed award, an unknown group and a text that is no number all give false, even where
    // the points would suffice.
    for (const auto& [points, group, shown] : std::vector<Case>{{"25", "宝鉴_收集_2", true},
                                                                {"30", "宝鉴_收集_2", true},
                                                                {"31", "宝鉴_收集_2", false},
                                                                {"10", "宝鉴_收集_1", false},  // claimed
                                                                {"10", "没有的物品组", false},
                                                                {"十", "宝鉴_收集_2", false},
                                                                {"", "宝鉴_收集_2", false}}) {
        EXPECT_EQ(MainViewChapterSelectPanel::JudgeIsShowTreasureTip(points, group, &book), shown) << points << group;
    }
    // A role without a book gets no mark; null is an accepted argument.
    EXPECT_FALSE(MainViewChapterSelectPanel::JudgeIsShowTreasureTip("10", "宝鉴_收集_2", nullptr));

    // "宝鉴_收集奖励" asks 10 points for the first award and 25 for the second.
    User().UserTreasure = book;
    auto panel = OpenChapters(1, 5, "@冒险界面入口_1");
    EXPECT_TRUE(panel->ObjTreasureTip->IsActive());
    // At 20 points the first award is claimed and the second, at 25, is out of reach, so nothing
    // is left to claim. The view is opened again because the mark is judged from the book at that
    // time.
    User().UserTreasure->CurPoints = 20;
    API().ViewMgr->Close(ViewList::MainChapterSelectView);
    panel = OpenChapters(1, 5, "@冒险界面入口_1");
    EXPECT_FALSE(panel->ObjTreasureTip->IsActive());
}

TEST_F(ChapterListsTest, TheMapCanLoadEveryPictureBeforeItShows) {
    const int chapter = AddChapter("带图标的宝库", 209001);
    TabRow row = *Tables().GetAllTable(TableDef::CHAPTER, chapter);
    // The cell holds two names parted by a colon: the first is the button's picture, the second
    // ends up in ButtonIcon, as the last checks show.
    row[TabColumn(TABChapter::ButtonImage).Index] = std::string("card_peaks:icon_chest");
    Tables().ApplyRowChange({.FileName = Tables().GetGameTable(TableDef::CHAPTER)->DBFileName(),
                             .SKey = "带图标的宝库",
                             .Dic = RowToBag(row)});
    const auto panel =
        Open<MainViewLevelSelectPanel>(ViewList::MainLevelSelectView, LevelSelectViewParams{209, 209, ""});
    // Hidden first, so that the active state checked below can come from nothing but the load.
    panel->SetShow(false);
    // Watching starts after the opening, which keeps the events of the opening itself out of
    // mEvents.
    Watch({NotifyKeys::OnMainViewCheckBtnEffectShow});
    // Finish runs the load to its end, so the checks after it see the final state: the panel shown
    // and the event sent twice.
    Finish(panel->TryLoadButtonBK());
    EXPECT_TRUE(panel->Object().IsActive());
    EXPECT_THAT(mEvents,
                ElementsAre(NotifyKeys::OnMainViewCheckBtnEffectShow, NotifyKeys::OnMainViewCheckBtnEffectShow));
    const ChapterListGroup::VO& vo = panel->Tabs()[0]->Group()->ChapterIDList[0];
    EXPECT_EQ(vo.ButtonIcon, "icon_chest");
    EXPECT_TRUE(vo.BKSprite);
}

class ChapterListsInEachLanguageTest : public ChapterListsTest, public testing::WithParamInterface<Language> {
protected:
    // The language has to reach the base constructor, before anything is set up. GetParam is
    // static in GoogleTest, so it may be called although the parameter interface is a later base.
    ChapterListsInEachLanguageTest() : ChapterListsTest(GetParam()) {}
};

// The five regions' list cut a banner's picture at its lower edge, the fourth at 1080 × 1920 and the fifth at 480 ×
// 960, as its frame grows with the screen. Each banner is wholly in sight, out of it, or shows only its top, under
// the last whole one, which says that the list goes on; each name and level is whole or out of sight. The frame ends
// under the list, with 返回 under it, and leaves no empty band above the button.
TEST_P(ChapterListsInEachLanguageTest, TheRegionsListShowsWholeBannersAndTheTopOfTheNextOnEveryScreenShape) {
    struct Shape {
        float Width, Height;
        int Whole;
    };
    // The count of whole banners goes with the shape rather than the pixels: 540 by 960 has the
    // proportions of 1080 by 1920 and both show 3, while 480 by 960 matches 1080 by 2160 and both
    // show 4.
    for (const auto [width, height, whole] :
         {Shape{1080, 1920, 3}, Shape{1080, 2160, 4}, Shape{1080, 2400, 5}, Shape{480, 960, 4}, Shape{540, 960, 3}}) {
        // The size is set while the view is closed, so that each opening lays itself out for the
        // new shape.
        platform::Screen::SetSize(width, height);
        const auto view = OpenSingle(300, 340, MainSingleLevelView::kRegionEntrance);
        ASSERT_TRUE(view);
        RunSeconds(1);
        const std::string where = std::to_string(int(width)) + "x" + std::to_string(int(height));
        std::vector<Ref<SceneObject>> banners;
        for (const auto& item : view->Items()) {
            if (item->Object().IsActive()) banners.emplace_back(&item->Object());
        }
        EXPECT_EQ(banners.size(), 5u);
        // The text in where goes along so that a failure names the screen size it came from.
        EXPECT_EQ(ListInSight::Of(banners, where).Whole, whole) << where;
        const Rect list = ScreenRectOf(*view->itemParent->Parent());
        const Rect back = ScreenRectOf(*view->Object().FindDescendant("Back"));
        // Screen y grows upwards here: the list's lower edge is Min.y and the button's upper edge
        // Max.y, so the difference is the height of the band between them.
        EXPECT_LT(list.Min.y - back.Max.y, back.Height() / 2) << "the band above 返回, " << where;
        API().ViewMgr->Close(ViewList::MainSingleLevelView);
        RunFrames(2);
    }
}

// The chapter selection, its treasure hunts and the map stretch their column of tabs with the frame as the regions'
// list does, and their edge cut a tab or a chapter through its words wherever the screen's height put it. With every
// tab unfolded, each shows whole tabs and chapters and the top of the next; folded again, it shows them all.
TEST_P(ChapterListsInEachLanguageTest, TheChapterListsShowWholeTabsAndChaptersAndTheTopOfTheNextOnEveryScreenShape) {
    Story({}, "主线_2_1");
    // Pairs the key needed for closing with a function that opens the list. The return type is the
    // panels' common base, which lets one loop handle all three.
    struct List {
        std::string_view Key;
        std::function<Ref<ChapterListPanel>()> Open;
    };
    const List lists[] = {
        {ViewList::MainChapterSelectView, [this] { return OpenChapters(1, 5, "@冒险界面入口_1"); }},
        {ViewList::MainChapterSelectView, [this] { return OpenChapters(200, 299, "秘境寻宝"); }},
        {ViewList::MainLevelSelectView,
         [this] {
             return Open<MainViewLevelSelectPanel>(ViewList::MainLevelSelectView,
                                                   LevelSelectViewParams{200, 299, "秘境寻宝"});
         }},
    };
    for (const Vec2& size : {Vec2{1080, 1920}, Vec2{1080, 2160}, Vec2{1080, 2400}, Vec2{480, 960}, Vec2{540, 960}}) {
        platform::Screen::SetSize(size.x, size.y);
        for (const List& list : lists) {
            const Ref<ChapterListPanel> panel = list.Open();
            ASSERT_TRUE(panel);
            RunSeconds(1);
            const std::string where =
                panel->TextName->GetText() + ", " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
            for (const auto& tab : panel->Tabs()) {
                // A press toggles, so a tab that the opening has already unfolded must be left
                // alone or it would fold.
                if (!tab->IsShowContent()) tab->Uix_OnClickTabBtn();
            }
            RunSeconds(1);
            const auto unfolded = Entries(*panel);
            EXPECT_GE(ListInSight::Of(unfolded, where).Whole, 2) << where;
            // Makes sure that unfolding added cells; with headings alone the check above would say
            // nothing about chapters.
            EXPECT_GT(unfolded.size(), panel->Tabs().size()) << where;
            // Every tab is unfolded by now, so one press each folds them all.
            for (const auto& tab : panel->Tabs()) tab->Uix_OnClickTabBtn();
            RunSeconds(1);
            const auto folded = Entries(*panel);
            EXPECT_EQ(ListInSight::Of(folded, where + ", folded").Whole, static_cast<int>(folded.size())) << where;
            // The first two lists share a view key, so the view must be closed before the next one
            // is opened with other parameters.
            API().ViewMgr->Close(list.Key);
            RunFrames(2);
        }
    }
}

// Runs each TEST_P above once per language. The empty first argument leaves the test names without
// a prefix.
INSTANTIATE_TEST_SUITE_P(, ChapterListsInEachLanguageTest, testing::Values(Language::Chinese, Language::English));

}  // namespace
}  // namespace QZ::Game
