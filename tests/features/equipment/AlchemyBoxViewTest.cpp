// The alchemy box against a scripted server: which formulas the list shows and how tall a group stands, the refusals
// before a request, the circle of inputs, the tip of a held cell, the choice of which of two pieces is consumed, and
// a second opening that leaves no cell of the first behind.
#include "features/equipment/AlchemyBoxView.h"

#include <cmath>
#include <numbers>

#include <gmock/gmock.h>

#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "protocol/Equipment.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using testing::ElementsAre;

constexpr char kSword[] = "装备_旅人_长剑";

// Copies the row of one name, gives the copy another name and the listed cells, and applies it to
// the store as a row change. With two different names this adds a formula; with the same name
// twice it rewrites the row in place, as the parameter test does. The source row has to exist,
// because value() throws on an empty optional.
void ChangeRow(std::string_view table, std::string_view from, std::string_view name,
               std::initializer_list<std::pair<TabColumn, TabCell>> cells) {
    const GameBaseTable& rows = *Tables().GetGameTable(table);
    TabRow row = rows.GetAll(ToInt(from)).value();
    // The first two columns hold the number and the name. Both change together, as the number is
    // derived from the name and the change is keyed by the name.
    row[0] = ToInt(name);
    row[1] = std::string(name);
    for (const auto& [column, value] : cells) row[column.Index] = value;
    Tables().ApplyRowChange({.FileName = rows.DBFileName(), .SKey = std::string(name), .Dic = RowToBag(row)});
}

class AlchemyBoxViewTest : public PlayerTest {
protected:
    AlchemyBoxViewTest() {
        // Level 30 keeps the formula for level 60 out of the list until a test raises it.
        User().Level = 30;
        User().CurGold = 5000;
        User().EquipBag.SetMaxCount(120);
        User().ItemBag.SetMaxCount(120);
        // Beside the sample's four formulas of the sovereigns (one of them from level 60, one not open): three that
        // are never listed, which still take their room in the group.
        for (const auto& [name, flag] : {std::pair{"炼金_隐一", 1}, {"炼金_隐二", 3}, {"炼金_隐三", 1}})
            ChangeRow(TableDef::AlchemyBox, "炼金_赤帝星", name,
                      {{TABAlchemyBox::Flag, flag}, {TABAlchemyBox::GroupKind, std::string("帝星|3|9|0")}});
        // Each combine succeeds with empty awards unless a test scripts something else.
        Script<Calls::OnAlchemyCombine>(
            Server::Ok(Calls::OnAlchemyCombine::Reply{.Success = 1, .Awards = AwardResultData{}}));
        RunSeconds(3);
    }

    // The half second lets the view finish opening. The result can be empty, so callers assert it
    // before use.
    Ref<AlchemyBoxView> Open() {
        API().ViewMgr->Open(ViewList::AlchemyBoxView, ViewParams::NotCloseOher());
        RunSeconds(0.5f);
        return API().ViewMgr->TryGetView<AlchemyBoxView>(ViewList::AlchemyBoxView);
    }
    void Close() {
        API().ViewMgr->Close(ViewList::AlchemyBoxView);
        RunSeconds(0.5f);
    }
    // The ids keep the order of the cells, so comparing with ElementsAre checks the sorting as
    // well as the content.
    static std::vector<int> Listed(const AlchemyListCell& group) {
        std::vector<int> ids;
        for (const auto& cell : group.Cells()) ids.push_back(cell->Formula()->IKey);
        return ids;
    }
    // Hidden children do not count, so cells kept for reuse are ignored while a visible leftover
    // raises the number.
    static int ActiveChildren(SceneObject& parent) {
        int count = 0;
        for (const auto& child : parent.Children()) count += child->IsActive() ? 1 : 0;
        return count;
    }
    // Clicks the formula's cell as a player would. Only cells that exist are searched, so a
    // formula in a closed group also ends in the fallback, which sets the view's choice and tells
    // the combine box directly.
    static void Choose(AlchemyBoxView& view, std::string_view formula) {
        for (const auto& group : view.ListBox->Cells())
            for (const auto& cell : group->Cells())
                if (cell->Formula()->IKey == ToInt(formula)) return cell->Uix_OnClickSelectThis();
        // A formula that no cell shows.
        view.CurSelAlchemyID = ToInt(formula);
        view.CombineBox->OnSelectAlchemyID(ToInt(formula));
    }
    // Lock 0 makes a free piece, any other value here a locked one.
    static std::shared_ptr<EquipItem> Sword(int lock = 0) {
        auto piece = std::make_shared<EquipItem>(EquipItem::MakeClnEquip(ToInt(kSword)));
        piece->LockFlag = lock;
        return piece;
    }
};

TEST_F(AlchemyBoxViewTest, TheListLeavesOutHiddenFormulasAndThoseAboveTheLevelButCountsHiddenOnesInItsHeight) {
    auto view = Open();
    ASSERT_TRUE(view);
    // The sovereigns, the materials, then the gems and the pets, whose groups sort alike.
    const auto& groups = view->ListBox->Cells();
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(view->ListBox->Groups()[0].GroupName, "帝星");
    EXPECT_EQ(view->ListBox->Groups()[1].GroupName, "材料");
    // Only the first group opens; its formulas by sort value, the larger first.
    EXPECT_THAT(Listed(*groups[0]), ElementsAre(ToInt("炼金_赤帝星"), ToInt("炼金_玄帝星"), ToInt("炼金_星陨熔炉")));
    // Six formulas of the level, three of them hidden: one row.
    EXPECT_EQ(groups[0]->Object().Size().y, 172 + 108);
    for (std::size_t group = 1; group < groups.size(); ++group) {
        EXPECT_FALSE(groups[group]->IsShowContent) << group;
        EXPECT_EQ(groups[group]->Object().Size().y, 108) << group;
    }
    Close();

    // The level changes between two openings, so the list is built again with the new one.
    User().Level = 60;
    view = Open();
    ASSERT_TRUE(view);
    EXPECT_THAT(Listed(*view->ListBox->Cells()[0]),
                ElementsAre(ToInt("炼金_赤帝星"), ToInt("炼金_玄帝星"), ToInt("炼金_黄帝星"), ToInt("炼金_星陨熔炉")));
    // The formula of level 60 is the seventh of the group: four listed and three hidden. Six fit a
    // row, so a second row is needed and the height is 2 * 172 + 108 = 452. Counting only the four
    // listed would give one row.
    EXPECT_EQ(view->ListBox->Cells()[0]->Object().Size().y, 2 * 172 + 108);
}

TEST_F(AlchemyBoxViewTest, TwoOpeningsLeaveNoCellOfTheFirstAndShowReusedCellsAgain) {
    auto view = Open();
    ASSERT_TRUE(view);
    // Taken while only the first group is open, to compare with the second opening.
    const float height = view->ListBox->RTFCellRoot->Size().y;
    view->ListBox->Cells()[1]->Uix_OnClickHead();
    ASSERT_THAT(view->ListBox->Cells()[1]->Cells(), testing::SizeIs(3));
    Choose(*view, "炼金_赤帝星");
    Close();

    view = Open();
    ASSERT_TRUE(view);
    const auto& groups = view->ListBox->Cells();
    ASSERT_EQ(groups.size(), 4u);
    // One active child for each group: a group cell left over from the first opening would make it
    // more than four.
    EXPECT_EQ(ActiveChildren(*view->ListBox->RTFCellRoot), 4);
    // The second group was open when the view closed. An equal height shows that its extra rows
    // were not carried over.
    EXPECT_EQ(view->ListBox->RTFCellRoot->Size().y, height);
    EXPECT_EQ(ActiveChildren(*groups[0]->RTFItemRoot), 3);
    EXPECT_FALSE(groups[1]->IsShowContent);
    EXPECT_TRUE(groups[1]->Cells().empty());
    // The chosen formula stays chosen, and a group opened again shows its cell.
    EXPECT_EQ(view->CurSelAlchemyID, ToInt("炼金_赤帝星"));
    EXPECT_TRUE(groups[0]->Cells()[0]->ObjSel->IsActive());
    groups[1]->Uix_OnClickHead();
    ASSERT_THAT(groups[1]->Cells(), testing::SizeIs(3));
    // A reused cell may have been hidden when its group was cleared, so it has to be switched on
    // again.
    for (const auto& cell : groups[1]->Cells()) EXPECT_TRUE(cell->Object().IsActive());
    EXPECT_EQ(ActiveChildren(*groups[1]->RTFItemRoot), 3);
}

TEST_F(AlchemyBoxViewTest, ACombineIsRefusedBeforeItsRequestForWantOfMaterialsAnUnknownOrAClosedFormula) {
    User().ItemBag.SetByPos(0, std::make_shared<BagItem>(BagItem{ToInt("帝星_黄"), 1}));
    const auto view = Open();
    ASSERT_TRUE(view);
    const struct {
        const char* Formula;
        const char* Message;
    } cases[] = {
        {"炼金_赤帝星", "材料不足"},  // no green sovereigns
        {"炼金_无此秘籍", "未知合成秘籍"},
        {"炼金_星陨熔炉", "未开放秘籍"},
    };
    // The three cases are refused for different reasons. The unknown formula reaches the box
    // through the fallback of Choose, while the closed one is in the list and can be clicked, yet
    // is still refused on combining.
    for (const auto& [formula, message] : cases) {
        Choose(*view, formula);
        // Drops what choosing may have reported, so that the one message left comes from the
        // combine.
        TakeMessages();
        view->Uix_OnCombine();
        RunSeconds(0.5f);
        EXPECT_THAT(TakeMessages(), ElementsAre(message)) << formula;
    }
    EXPECT_FALSE(LastRequest<Calls::OnAlchemyCombine>());
}

TEST_F(AlchemyBoxViewTest, TheInputsLieOnACircleOfTheParametersRadiusAndCount) {
    const auto positions = [](const AlchemyCombineBox& box) {
        std::vector<Vec2> at;
        for (const auto& cell : box.Inputs()) at.push_back(cell->Object().AnchoredPosition());
        return at;
    };
    auto view = Open();
    ASSERT_TRUE(view);
    // Five inputs stand 72 degrees apart, clockwise from the top. The second is at 18 degrees: 265
    // * cos 18 = 252.03 and 265 * sin 18 = 81.89, and the fractions are cut, not rounded, giving
    // (252, 81).
    EXPECT_THAT(positions(*view->CombineBox),
                ElementsAre(Vec2(0, 265), Vec2(252, 81), Vec2(155, -214), Vec2(-155, -214), Vec2(-252, 81)));
    Close();

    // Parameters are stored as text. The view is closed before each change and opened after it, so
    // that the new values are the ones it lays out.
    const auto set = [](std::string_view name, int value) {
        ChangeRow(TableDef::PARAMETER, name, name, {{TABParameter::Data, std::to_string(value)}});
    };
    set("炼金盒合成_可放入材料数量", 3);
    set("炼金盒合成_消耗物半径", 200);
    view = Open();
    ASSERT_TRUE(view);
    const auto three = positions(*view->CombineBox);
    ASSERT_EQ(three.size(), 3u);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        // Three inputs belong at 90, -30 and -150 degrees, all inside the range of atan2, so no
        // angle wraps. The tolerance of 1 takes up the cut fractions.
        const float degrees = std::atan2(three[slot].y, three[slot].x) * 180 / std::numbers::pi_v<float>;
        EXPECT_NEAR(degrees, 90.0f - 120.0f * static_cast<float>(slot), 1) << slot;
        EXPECT_NEAR(std::hypot(three[slot].x, three[slot].y), 200, 1) << slot;
    }
    Close();

    // Nothing sensible given: five on 265.
    set("炼金盒合成_可放入材料数量", 0);
    set("炼金盒合成_消耗物半径", -1);
    view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(positions(*view->CombineBox).size(), 5u);
    EXPECT_EQ(positions(*view->CombineBox)[0], Vec2(0, 265));
}

TEST_F(AlchemyBoxViewTest, AHeldInputOpensItsTipOnceAfterThreeTenthsOfASecond) {
    User().ItemBag.SetByPos(0, std::make_shared<BagItem>(BagItem{ToInt("帝星_青"), 1}));
    const auto view = Open();
    ASSERT_TRUE(view);
    Choose(*view, "炼金_赤帝星");
    RunFrames();
    AlchemyInputItem& green = *view->CombineBox->Inputs()[0];
    ASSERT_EQ(green.Data.ID, ToInt("帝星_青"));
    // The formula needs three and the bag holds one, so the count in hand has its own colour.
    EXPECT_EQ(green.TextCount->GetText(), "<color=#E30800>1</color><color=#F3F1D7>/3</color>");
    const auto tipOpen = [] { return API().ViewMgr->IsViewOpen(ViewList::BagItemTipView); };

    // Let go too soon: no tip.
    green.OnPointerDown({.Position = Vec2(300, 900)});
    RunSeconds(0.2f);
    green.OnPointerUp({});
    // Waits well past the three tenths, so a timer that kept running after the release would show
    // itself.
    RunSeconds(0.5f);
    EXPECT_FALSE(tipOpen());

    green.OnPointerDown({.Position = Vec2(300, 900)});
    RunSeconds(0.2f);
    EXPECT_FALSE(tipOpen());
    // The hold now lasts 0.4 seconds in all, beyond the limit.
    RunSeconds(0.2f);
    EXPECT_TRUE(tipOpen());
    API().ViewMgr->Close(ViewList::BagItemTipView);
    // The pointer is still down, and this wait is longer than another three tenths.
    RunSeconds(0.5f);
    EXPECT_FALSE(tipOpen()) << "held on, the tip does not come again";
    green.OnPointerUp({});
    // Its release is no tap, which for an item would open the tip at once.
    EXPECT_TRUE(green.TakeLongPress());
}

TEST_F(AlchemyBoxViewTest, TheChosenOfTwoPiecesIsTheOneConsumedAndLockedPiecesAreNoCandidates) {
    User().ItemBag.SetByPos(0, std::make_shared<BagItem>(BagItem{ToInt("帝星_白"), 2}));
    // Locked pieces lie on both sides of the free one, so taking simply the first position would
    // give 0 and be noticed.
    User().EquipBag.SetByPos(0, Sword(1));
    User().EquipBag.SetByPos(1, Sword());
    User().EquipBag.SetByPos(2, Sword(1));
    const auto view = Open();
    ASSERT_TRUE(view);
    Choose(*view, "炼金_玄帝星");
    RunFrames();
    AlchemyInputItem& sword = *view->CombineBox->Inputs()[1];
    ASSERT_EQ(sword.Data.ID, ToInt(kSword));
    // The first piece that is not locked.
    EXPECT_EQ(sword.Data.BPos, 1);

    // One piece to choose from: nothing to open.
    TakeMessages();
    sword.OnPointerClick({});
    RunFrames();
    EXPECT_THAT(TakeMessages(), ElementsAre("没有其他可选物品"));
    EXPECT_FALSE(view->SelectBox->Object().IsActive());

    User().EquipBag.SetByPos(3, Sword());
    // The bag was changed directly, so the notice that a change of the bag brings has to be sent
    // by hand.
    API().NotifyMgr->Notify(NotifyKeys::OnUserBagUpdate);
    sword.OnPointerClick({});
    RunFrames();
    ASSERT_TRUE(view->SelectBox->Object().IsActive());
    std::vector<Ref<AlchemySelectItem>> offered;
    // The root may also hold hidden cells or other objects; only active selection cells count as
    // offered.
    for (const auto& child : view->SelectBox->RTFItemRoot->Children()) {
        if (const auto cell = child->Peek<AlchemySelectItem>(); cell && child->IsActive()) offered.push_back(cell);
    }
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0]->Data.BPos, 1);
    EXPECT_EQ(offered[1]->Data.BPos, 3);
    offered[1]->Uix_OnClickSelectThis();
    RunFrames();
    EXPECT_FALSE(view->SelectBox->Object().IsActive());
    EXPECT_EQ(sword.Data.BPos, 3);
    // A bag push keeps the choice while the piece stays where it is.
    API().NotifyMgr->Notify(NotifyKeys::OnUserBagUpdate);
    // Without a kept choice the input would fall back to position 1, the first free piece.
    EXPECT_EQ(sword.Data.BPos, 3);

    view->Uix_OnCombine();
    RunSeconds(0.5f);
    const auto sent = LastRequest<Calls::OnAlchemyCombine>();
    // The call and its cost can both be empty, so both are checked before the double dereference
    // below.
    ASSERT_TRUE(sent && sent->ACost->has_value());
    const AlchemyBoxCost& cost = **sent->ACost;
    EXPECT_EQ(cost.SysID, ToInt("炼金_玄帝星"));
    // The entries follow the order of the inputs: the white sovereigns at position 0 of the item
    // bag, the chosen sword at position 3 of the equipment bag, then the gold.
    ASSERT_TRUE(cost.AllList[0] && cost.AllList[1] && cost.AllList[2]);
    EXPECT_EQ(cost.AllList[0]->Pos, 0);
    EXPECT_EQ(cost.AllList[1]->Kind, 2);
    EXPECT_EQ(cost.AllList[1]->Pos, 3);
    EXPECT_EQ(cost.AllList[2]->Pos, -1) << "gold lies in no bag";
    EXPECT_TRUE(view->IsCombining());
    // The combining state holds at half a second and is over two seconds after the start.
    RunSeconds(1.5f);
    EXPECT_FALSE(view->IsCombining());
}

}  // namespace
}  // namespace QZ::Game
