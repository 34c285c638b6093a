// The character screen against a scripted server: the skill dot, the worn slots, the set switch and its lock, and the
// bag grid that fills from the left, sorts, grows past its bottom and reuses its cells across tabs.
#include "features/roles/RoleInfoView.h"

#include <array>

#include <gmock/gmock.h>

#include "foundation/util/StringEx.h"
#include "platform/device/Preferences.h"
#include "platform/ui/Canvas.h"
#include "player/requests/EquipOpsLock.h"
#include "protocol/Equipment.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tests/support/PlayerTest.h"
#include "tools/playtest/player/Sight.h"
#include "ui/cells/QZBagItem.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;

// Each call makes a separate shared object, so two pieces of the same key can differ in quality
// and grade.
std::shared_ptr<EquipItem> Piece(std::string_view key, int quality = 1, int grade = 1) {
    auto piece = std::make_shared<EquipItem>(EquipItem::MakeClnEquip(ToInt(key)));
    piece->Quality = quality;
    piece->Grade = grade;
    return piece;
}

class RoleInfoViewTest : public PlayerTest {
protected:
    // A common starting point: tests that need another level or class overwrite it before they
    // open the screen.
    RoleInfoViewTest() {
        User().Level = 20;
        User().Work = UserWork::战士;
        User().EquipBag.SetMaxCount(120);
        User().ItemBag.SetMaxCount(120);
        // The common cells load a moment after start-up.
        RunSeconds(3);
    }

    Ref<RoleInfoView> Open() {
        API().ViewMgr->Open(ViewList::RoleInfoView, ViewParams::CloseOther());
        RunSeconds(1);
        return API().ViewMgr->TryGetView<RoleInfoView>(ViewList::RoleInfoView);
    }
    // Opening the main view with CloseOther takes the character screen away, so that a following
    // Open() shows the state of the user as it is by then.
    void Leave() {
        API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther());
        RunSeconds(1);
    }

    // The entries that the shown cells hold, in grid order.
    static std::vector<int> Shown(const RoleInfoViewBagPanel& bag) {
        std::vector<int> positions;
        // The panel keeps its spare cells switched off, so only the active ones count as shown.
        // The positions are places in the bag, not in the grid.
        for (const auto& cell : bag.CollectCells())
            if (cell->Object().IsActive()) positions.push_back(cell->PosInBag());
        return positions;
    }

    // Puts a skill into the live table for the running test. The row starts with key and name and
    // is widened to the table's full column count before the writes by column index, which would
    // otherwise run past its end. The change is then applied under the same name as key.
    static void AddSkill(std::string_view name, int work, int level) {
        const GameBaseTable& table = *Tables().GetGameTable(TableDef::SKILL);
        TabRow row{ToInt(name), std::string(name)};
        row.resize(table.GetFieldShows().size());
        row[TabColumn(TABSkill::Work).Index] = work;
        row[TabColumn(TABSkill::Level).Index] = level;
        Tables().ApplyRowChange({.FileName = table.DBFileName(), .SKey = std::string(name), .Dic = RowToBag(row)});
    }
};

TEST_F(RoleInfoViewTest, TheSkillDotMarksSkillsUnlockedSinceTheSkillScreenWasLastSeen) {
    struct Case {
        int Level;
        int Stored;
        bool Dot;
    };
    const std::vector<int> unlocks{10, 28, 35};
    // The dot shows when some unlock level lies above the stored level and at or below the present
    // one. From 25 to 30 that is 28; from 30 to 30 there is none; at 9 even the first unlock, 10,
    // is out of reach. 35 at level 35 counts, so the upper end is included.
    for (const auto& [level, stored, dot] :
         {Case{30, 25, true}, Case{30, 30, false}, Case{30, 0, true}, Case{9, 0, false}, Case{35, 30, true}})
        EXPECT_EQ(RoleInfoView::HasNewSkill(unlocks, level, stored), dot) << level << " " << stored;
}

TEST_F(RoleInfoViewTest, AClassChangeMovesTheSkillDotToTheNewClassesSkills) {
    // The new skill unlocks at 3, between the stored level 2 and the present level 4, so it alone
    // should raise the dot, and only for its own class.
    AddSkill("角色技能_法师_试炼", static_cast<int>(UserWork::法师), 3);
    User().Level = 4;
    // The key holds the user's UID, so the level last seen is kept for each user apart.
    platform::Preferences::SetInt("LastSkillLevel_" + std::to_string(User().UID), 2);

    EXPECT_FALSE(Open()->ObjImgTip->IsActive());
    // The class changes while the screen is closed; the dot is then read from a new opening.
    Leave();
    User().Work = UserWork::法师;
    EXPECT_TRUE(Open()->ObjImgTip->IsActive());
}

TEST_F(RoleInfoViewTest, WornPiecesShowInTheirSlotsAsCopiesAndLockedSlotsShowOnlyTheLock) {
    UserEquipEquipList& worn = User().EquipList;
    // Slots are found by their part and not by a fixed index. The second search takes the first
    // slot of another part, so the locked slot can't be the one that holds the sword.
    EquipEquipPart& weapon = *worn.Item(worn.FindPos([](const auto& s) { return s.Part == 13; }));
    weapon.ItemData1 = Piece("装备_暮林_长剑", 2);
    EquipEquipPart& locked = *worn.Item(worn.FindPos([](const auto& s) { return s.Part != 13; }));
    locked.IsLock = 1;

    const auto view = Open();
    const auto& cells = view->InfoPanel->Cells();
    ASSERT_EQ(cells.size(), 18u);
    // Pairs a cell with its slot through the slot's position in the worn list, so the test does
    // not rely on the order of the cells.
    const auto cellOf = [&](const EquipEquipPart& slot) {
        return *std::ranges::find_if(cells,
                                     [&](const auto& cell) { return cell->PosInBag == worn.GetPosByEEP(&slot); });
    };
    const auto shown = cellOf(weapon);
    ASSERT_TRUE(shown->EquipData);
    // Compares the pointers: the cell must hold an object of its own, so that nothing done to the
    // shown piece reaches the worn one.
    EXPECT_NE(shown->EquipData, weapon.ItemData1);
    EXPECT_TRUE(shown->ImgIcon->Object().IsActive());
    EXPECT_TRUE(shown->ImgQuality->Object().IsActive());
    // The picture of the part gives way to the icon and quality of the piece. On a locked slot it
    // gives way to the lock.
    EXPECT_FALSE(shown->ImgPart->Object().IsActive());

    const auto lockedCell = *std::ranges::find_if(cells, [&](const auto& cell) { return cell->IsLock; });
    EXPECT_TRUE(lockedCell->ImgLock->Object().IsActive());
    EXPECT_FALSE(lockedCell->ImgPart->Object().IsActive());
    EXPECT_FALSE(lockedCell->ImgIcon->Object().IsActive());
}

TEST_F(RoleInfoViewTest, TheSetSwitchWaitsForTheEquipmentLockAndSwapsTheButtonsOnSuccess) {
    Script<Calls::OnTrySwitchCurUseEquip>(Server::Ok());
    const auto view = Open();
    const auto image2 = view->InfoPanel->switchEquipImage2->GetSprite();

    // The lock is shared state outside the view, so the test both sets and releases it. A click
    // made while it is on yields a message and no request, and the click is not kept for later:
    // nothing has been sent by the time the lock is off.
    EquipOpsLock::Current().Wear = true;
    view->InfoPanel->Uix_OnClickSwitchEquip2();
    RunSeconds(1);
    EquipOpsLock::Current().Wear = false;
    EXPECT_FALSE(LastRequest<Calls::OnTrySwitchCurUseEquip>());
    EXPECT_THAT(TakeMessages(), testing::Contains("1.5秒后切换另一套装备"));

    view->InfoPanel->Uix_OnClickSwitchEquip2();
    RunSeconds(0.5f);
    ASSERT_TRUE(LastRequest<Calls::OnTrySwitchCurUseEquip>());
    EXPECT_EQ(LastRequest<Calls::OnTrySwitchCurUseEquip>()->SwitchEquip.Value, 2);
    // The sprite was read before any click, so a difference shows that the button was redrawn
    // after the successful reply.
    EXPECT_NE(view->InfoPanel->switchEquipImage2->GetSprite(), image2);
    // The switch holds the lock a moment after its reply.
    EXPECT_TRUE(EquipOpsLock::Current().IsOn());
    // Half a second after the click the lock is still on; two seconds more are enough for it to be
    // released without any further call.
    RunSeconds(2);
    EXPECT_FALSE(EquipOpsLock::Current().IsOn());
}

TEST_F(RoleInfoViewTest, SetTwoWaitsForItsLevel) {
    User().Level = 1;
    const auto view = Open();
    view->InfoPanel->Uix_OnClickSwitchEquip2();
    RunSeconds(1);
    EXPECT_FALSE(LastRequest<Calls::OnTrySwitchCurUseEquip>());
    // The message must name the larger of the table's level and 10. A table value of 5 would read
    // 10, and one of 15 would read 15.
    const int level = MyUserData::GetFunctionLimitLevel("各功能开放等级_换装");
    EXPECT_THAT(TakeMessages(), testing::Contains(testing::HasSubstr(std::to_string(std::max(level, 10)))));
}

TEST_F(RoleInfoViewTest, EquipmentIsListedByPartThenQualityThenGradeWithItsCapacity) {
    UserEquipBag& bag = User().EquipBag;
    // The pieces are laid down in nearly the reverse of the expected order. The shoulder piece
    // comes last in spite of the highest quality and grade, since the part decides first. Among
    // the swords quality 3 goes before 2, and between the two of quality 3 grade 4 goes before 1.
    // That gives the positions 3, 2, 1, 0; the bag itself is not reordered.
    bag.SetByPos(0, Piece("装备_旅人_护肩", 6, 10));
    bag.SetByPos(1, Piece("装备_暮林_长剑", 2, 1));
    bag.SetByPos(2, Piece("装备_旅人_长剑", 3, 1));
    bag.SetByPos(3, Piece("装备_旅人_长剑", 3, 4));

    const auto view = Open();
    EXPECT_THAT(Shown(*view->BagPanel), testing::ElementsAre(3, 2, 1, 0));
    EXPECT_EQ(view->BagPanel->TextEquipCount->GetText(), "4/" + std::to_string(bag.MaxCapacity()));
    EXPECT_FALSE(view->BagPanel->imgAnimator->IsActive());
}

TEST_F(RoleInfoViewTest, ANewPieceIsMarkedAsNewInWordsWhetherOrNotTheRoleCanWearIt) {
    UserEquipBag& bag = User().EquipBag;
    // Another class's sword, a piece above the role's level and one already looked at.
    const std::array<std::pair<std::string_view, int>, 3> pieces{
        {{"装备_沉钟_长剑", 1}, {"装备_烬心_耳环", 1}, {"装备_旅人_护肩", 0}}};
    // The second value of each pair goes into GetFlag: 1 stands for a piece not looked at yet, 0
    // for one already seen.
    for (int pos = 0; pos < 3; ++pos) {
        bag.SetByPos(pos, Piece(pieces[pos].first));
        bag.GetByPos(pos)->GetFlag = pieces[pos].second;
    }
    User().Work = UserWork::刺客;
    const auto view = Open();
    std::vector<int> marked;
    for (const auto& cell : view->BagPanel->CollectCells())
        if (cell->Object().IsActive() && cell->ObjNew->IsActive()) marked.push_back(cell->PosInBag());
    // The grid is sorted, so the marked positions are compared without regard to order.
    EXPECT_THAT(marked, testing::UnorderedElementsAre(0, 1));
    // Counts the word on the whole screen. Two hits for two new pieces mean that each mark is
    // readable text and that no other text repeats it.
    EXPECT_EQ(playtest::VisibleTexts("新").size(), 2u);
}

TEST_F(RoleInfoViewTest, AShortBagStartsAtTheLeftOfItsGridAsAFullOneDoes) {
    UserEquipBag& bag = User().EquipBag;
    // Measures the left edge of the first cell in an opening of its own. Leaving at the end
    // matters: the second call has to lay the grid out again for the fuller bag.
    const auto firstLeft = [&] {
        const auto view = Open();
        const auto cells = view->BagPanel->CollectCells();
        const float left = ScreenRectOf(cells.at(0)->Object()).Min.x;
        Leave();
        return left;
    };
    bag.SetByPos(0, Piece("装备_旅人_长剑"));
    bag.SetByPos(1, Piece("装备_旅人_护肩"));
    const float shortRow = firstLeft();
    // Two pieces have become seven. The edges are compared exactly, so a short row that was
    // centred, even slightly, would fail.
    for (int pos = 2; pos < 7; ++pos) bag.SetByPos(pos, Piece("装备_旅人_长剑"));
    EXPECT_EQ(shortRow, firstLeft());
}

TEST_F(RoleInfoViewTest, AFullBagGrowsByRowsPastItsBottomAndTabsReuseTheCells) {
    const int compass = ToInt("通用物品_寻宝_罗盘");
    UserItemBag& items = User().ItemBag;
    // Each position gets a stack of its own, so the hundred compasses take a hundred cells instead
    // of one.
    for (int pos = 0; pos < 100; ++pos) items.SetByPos(pos, std::make_shared<BagItem>(BagItem{compass, 1}));

    const auto view = Open();
    RoleInfoViewBagPanel& bag = *view->BagPanel;
    view->TabBox->OnSelectByKey("tab_item");
    RunSeconds(1);
    EXPECT_EQ(bag.CurCount(), 48);
    // The negative y reports a scroll past the bottom, which asks for the next batch. The batches
    // hold 48 cells, so the counts run 48, 96 and then 100, where the items end.
    bag.ScrollCreateHelperItem({0, -0.1f});
    RunSeconds(0.5f);
    EXPECT_EQ(bag.CurCount(), 96);
    // Not again within a second and a half.
    bag.ScrollCreateHelperItem({0, -0.1f});
    RunSeconds(0.5f);
    EXPECT_EQ(bag.CurCount(), 96);
    // By the third call two seconds have passed since the first growth, which is past the wait.
    RunSeconds(1);
    bag.ScrollCreateHelperItem({0, -0.1f});
    RunSeconds(0.5f);
    EXPECT_EQ(bag.CurCount(), 100);
    // Seventeen rows are what a hundred cells take at six to a row: sixteen full rows hold 96, and
    // the last holds 4.
    EXPECT_EQ(bag.ScrllContent->Size().y, 17 * RoleInfoViewBagPanel::kRowHeight + 300);

    User().EquipBag.SetByPos(0, Piece("装备_旅人_长剑"));
    view->TabBox->OnSelectByKey("tab_equip");
    RunSeconds(1);
    // Changing the tab removes no cells: all hundred still exist, and 99 of them are merely
    // switched off. Code that walks CollectCells() therefore has to check whether a cell is
    // active.
    EXPECT_EQ(bag.CollectCells().size(), 100u);
    EXPECT_EQ(Shown(bag).size(), 1u);
    // Cleared cells come back for items too.
    view->TabBox->OnSelectByKey("tab_item");
    RunSeconds(1);
    EXPECT_EQ(Shown(bag).size(), 100u);
}

TEST_F(RoleInfoViewTest, TheTokenTabHoldsTokensFirstAndALuckyBagOpensItsTip) {
    UserItemBag& items = User().ItemBag;
    items.SetByPos(0, std::make_shared<BagItem>(BagItem{ToInt("福袋_金币"), 9}));
    items.SetByPos(1, std::make_shared<BagItem>(BagItem{ToInt("信物_艾达"), 2}));
    items.SetByPos(2, std::make_shared<BagItem>(BagItem{ToInt("信物_薇丝珀"), 5}));
    items.SetByPos(3, std::make_shared<BagItem>(BagItem{ToInt("通用物品_寻宝_罗盘"), 1}));

    const auto view = Open();
    view->TabBox->OnSelectByKey("tab_token");
    RunSeconds(1);
    // Both tokens come before the lucky bag, though the bag lies first at position 0. The compass
    // at position 3 does not belong to this tab and is missing from the list.
    EXPECT_THAT(Shown(*view->BagPanel), testing::ElementsAre(2, 1, 0));

    EXPECT_FALSE(view->BagPanel->ObjEmpty->IsActive());

    // Index 2 is the lucky bag by the order checked above. The click hands over the cell's own
    // item.
    const auto lucky = view->BagPanel->CollectCells()[2];
    lucky->OnClickBagItem(*lucky->BagItem);
    RunSeconds(1);
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::LuckyBagTipView));
}

// A tab that holds nothing says so, in place of a grid that stands empty.
TEST_F(RoleInfoViewTest, AnEmptyTabSaysThatItIsEmpty) {
    User().ItemBag.SetByPos(0, std::make_shared<BagItem>(BagItem{ToInt("通用物品_寻宝_罗盘"), 1}));
    const auto view = Open();
    // The compass belongs to the item tab alone. The order empty, filled, empty shows that the
    // notice goes away and also comes back.
    for (const auto& [tab, empty] :
         std::vector<std::pair<std::string, bool>>{{"tab_pet", true}, {"tab_item", false}, {"tab_token", true}}) {
        view->TabBox->OnSelectByKey(tab);
        RunSeconds(1);
        EXPECT_EQ(view->BagPanel->ObjEmpty->IsActive(), empty) << tab;
    }
}

}  // namespace
}  // namespace QZ::Game
