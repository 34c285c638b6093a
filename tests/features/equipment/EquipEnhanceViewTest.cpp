// The forge against a scripted server: the tab it opens on, the cost box's four cells, the gem sockets of a piece
// without a worn part, a replace without a piece, and auto-enhance going through failed rolls until something stops it.
#include "features/equipment/EquipEnhanceView.h"

#include <gmock/gmock.h>

#include "foundation/util/StringEx.h"
#include "platform/scene/SceneObject.h"
#include "protocol/Equipment.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZComSlider.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {
namespace {

using EquipEnhanceViewUI::EquipEnhanceJewelCellUI;
using QZBase::StringEx::ToInt;
using Kind = EquipEnhanceViewParams::EquipBagKind;

// Drives the forge screen as a player would and reads the outcome from its widgets and from the
// last request sent. A test first puts the player, the tables and the scripted replies in place,
// then opens the view. RunSeconds has to pass between a tap and its check, because opening,
// replies and auto-enhance steps take game time. gtest builds a new fixture for each test, so a
// worn piece does not carry over in these members.
class EquipEnhanceViewTest : public PlayerTest {
protected:
    // Level and bag size are set before the three seconds run, so whatever starts up in that time
    // already sees them.
    EquipEnhanceViewTest() {
        User().Level = 90;
        User().EquipBag.SetMaxCount(120);
        RunSeconds(3);
    }

    // Worn in the first slot of its part, in the set in use, with a gem in its first socket; gives the slot.
    int WearRingWithRuby() {
        // The result of FindPos is used without a check, so this works for a piece whose part has
        // a slot in the worn list.
        auto piece = std::make_shared<EquipItem>(EquipItem::MakeClnEquip(ToInt("装备_林径_紫晶戒指")));
        UserEquipEquipList& worn = User().EquipList;
        const int part = piece->GetPart();
        const int pos = worn.FindPos([part](const auto& slot) { return slot.Part == part; });
        // The gem belongs to the slot, not to the piece, so another piece put there would find it
        // in place.
        worn.Item(pos)->Baoshi[0] = ToInt("宝石_红玉_2");
        // The piece is moved away here, which is why its part was read beforehand.
        worn.Item(pos)->GetCurEquipItemData(worn.CurUseEquip) = std::move(piece);
        return pos;
    }

    // Half a second lets the screen open before it is looked up. The result may be empty, so
    // callers assert it first.
    Ref<EquipEnhanceView> Open(EquipEnhanceViewParams params) {
        API().ViewMgr->Open(ViewList::EquipEnhanceView, ViewParams::NotCloseOher(std::move(params)));
        RunSeconds(0.5f);
        return API().ViewMgr->TryGetView<EquipEnhanceView>(ViewList::EquipEnhanceView);
    }

    // Looks at direct children and leaves out inactive ones, so the count is of cells on show, not
    // of cells that exist.
    static int ActiveChildren(SceneObject& parent, std::string_view prefix) {
        int count = 0;
        for (const auto& child : parent.Children())
            if (child->IsActive() && child->Name().starts_with(prefix)) ++count;
        return count;
    }

    // Copies the group's row, changes its Items column and feeds the row back as a table change,
    // so the other columns keep their values.
    static void ReplaceGroup(std::string_view name, std::string items) {
        const GameBaseTable& table = *Tables().GetGameTable(TableDef::ITEMGROUP);
        TabRow row = table.GetAll(ToInt(name)).value_or(TabRow{ToInt(name), std::string(name)});
        // A row made by the fallback above has two values, and Items is then written by column
        // index; the resize makes that index valid.
        row.resize(table.GetFieldShows().size());
        row[TabColumn(TABItemGroup::Items).Index] = std::move(items);
        Tables().ApplyRowChange({.FileName = table.DBFileName(), .SKey = std::string(name), .Dic = RowToBag(row)});
    }
};

TEST_F(EquipEnhanceViewTest, OpensOnGemsOnlyForTabJewelAndShowsEmptySocketsWithoutAWornPart) {
    const int pos = WearRingWithRuby();
    for (const auto& [key, tab] : std::initializer_list<std::pair<std::string, std::string>>{
             {"tab_grade", "tab_appendlv"}, {"", "tab_appendlv"}, {"tab_jewel", "tab_jewel"}}) {
        const auto view = Open({.BKind = Kind::EquipList, .PosInBag = pos, .SelectKey = key});
        ASSERT_TRUE(view);
        EXPECT_EQ(view->TabBox->CurSelKey(), tab) << key;
        // The first two cases close the view so that the next key meets a fresh opening; the gem
        // case leaves it open for the checks below.
        if (tab != "tab_jewel") API().ViewMgr->Close(ViewList::EquipEnhanceView), RunSeconds(0.5f);
    }
    const auto view = API().ViewMgr->TryGetView<EquipEnhanceView>(ViewList::EquipEnhanceView);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->ObjMaxEnhanceBtn->IsActive());
    EXPECT_FALSE(view->ObjEnhanceBtn->IsActive());
    const auto slots = view->JewelPanel->JewelInsetBox->Cells();
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_TRUE(slots[0]->HasBaoShi());
    EXPECT_FALSE(slots[0]->TextAttr1->GetText().empty());

    // A pendant has no socket in the worn list: six empty sockets, none of the ring's gem or its text.
    User().EquipBag.AddItemToBag(std::make_shared<EquipItem>(EquipItem::MakeClnEquip(ToInt("装备_萤火_银佩"))));
    // Position 0 holds the pendant because nothing else was put in the bag. RefreshEquipItem then
    // fetches the piece from that position, and the assert stops the test if it found none.
    EquipEnhanceViewParams pendant{.BKind = Kind::Bag, .PosInBag = 0};
    pendant.RefreshEquipItem(User().EquipBag, User().EquipList);
    ASSERT_TRUE(pendant.Equip);
    // The panel that just showed the ring is filled again, so a cell that isn't reset would still
    // carry the ruby.
    view->JewelPanel->SetData(pendant);
    for (const auto& slot : view->JewelPanel->JewelInsetBox->Cells()) {
        EXPECT_FALSE(slot->HasBaoShi()) << slot->IndexInEquip;
        EXPECT_EQ(slot->TextAttr1->GetText(), "") << slot->IndexInEquip;
        EXPECT_TRUE(slot->ObjEmptyShow->IsActive()) << slot->IndexInEquip;
    }
}

TEST_F(EquipEnhanceViewTest, TheCostBoxShowsTheFirstFourEntriesOfALongerGroup) {
    // Five entries parted by "|", one more than the box shows: the washing oil at the end must not
    // get a cell. The change goes in before the view opens.
    ReplaceGroup("装备_精炼消耗_0",
                 "1,材料_精炼石,1|1,特殊物品_金币,100|1,材料_提档石,1|1,材料_提品石,1|1,材料_洗炼油,1");
    const auto view = Open({.BKind = Kind::EquipList, .PosInBag = WearRingWithRuby()});
    ASSERT_TRUE(view);
    EXPECT_EQ(ActiveChildren(view->AppendLvPanel->CostBox->Object(), "Cost_"), 4);
}

TEST_F(EquipEnhanceViewTest, WithoutAPieceNeitherWashNorReplaceSendsAnything) {
    // Both calls would succeed if sent, so an absent request means the view held it back.
    Script<Calls::OnReplaceEquipAffix>(Server::Ok());
    Script<Calls::OnRandomEquipAffix>(Server::Ok());
    // Nothing was put in the bag, so position 5 gives the view no piece.
    const auto view = Open({.BKind = Kind::Bag, .PosInBag = 5});
    ASSERT_TRUE(view);
    view->TabBox->OnSelectByKey(EquipEnhanceView::kTabAffix, true);
    view->AffixPanel->Uix_ReplaceEquipAffix();
    view->AffixPanel->Uix_RandomEquipAffix();
    RunSeconds(1);
    EXPECT_FALSE(LastRequest<Calls::OnReplaceEquipAffix>());
    EXPECT_FALSE(LastRequest<Calls::OnRandomEquipAffix>());
}

TEST_F(EquipEnhanceViewTest, AutoEnhanceGoesOnThroughFailedRollsAndStopsOnAnErrorATabSwitchOrAClose) {
    const int pos = WearRingWithRuby();
    // The call itself succeeds and reports a failed roll through Succ 0, unlike the refusal
    // scripted later, where the call fails.
    Script<Calls::OnUpEquipAppendLv>(Server::Ok(Calls::OnUpEquipAppendLv::Reply{.Succ = 0}));
    auto view = Open({.BKind = Kind::EquipList, .PosInBag = pos});
    ASSERT_TRUE(view);
    view->AppendLvPanel->Slider->SetValue(5);
    view->Uix_OnBeginStopAutoEnhance();
    RunSeconds(4);
    ASSERT_TRUE(LastRequest<Calls::OnUpEquipAppendLv>());
    EXPECT_EQ(LastRequest<Calls::OnUpEquipAppendLv>()->Type.Value, 2);
    EXPECT_TRUE(view->IsAutoEnhance()) << "a failed roll is no reason to stop";

    // Short of materials: the server refuses and auto mode ends.
    Script<Calls::OnUpEquipAppendLv>(Server::Fail(10021));
    RunSeconds(3);
    EXPECT_FALSE(view->IsAutoEnhance());

    // Back to plain failed rolls, which don't end auto mode, so the tab switch is what stops it
    // below.
    Script<Calls::OnUpEquipAppendLv>(Server::Ok(Calls::OnUpEquipAppendLv::Reply{.Succ = 0}));
    view->Uix_OnBeginStopAutoEnhance();
    RunSeconds(1);
    // Empties the messages so far, so the stop notice found below must come from the tab switch.
    TakeMessages();
    view->TabBox->OnSelectByKey(EquipEnhanceView::kTabQuality);
    RunSeconds(0.1f);
    EXPECT_FALSE(view->IsAutoEnhance());
    EXPECT_THAT(TakeMessages(), testing::Contains("自动强化已停止"));

    // Closed while it runs: the step ends with the screen, and it opens again with auto mode off.
    view->TabBox->OnSelectByKey(EquipEnhanceView::kTabAppendLv);
    view->Uix_OnBeginStopAutoEnhance();
    // Closes the screen a short way into the run; the three seconds after it leave time for a
    // leftover step to act on a closed view.
    RunSeconds(0.7f);
    API().ViewMgr->Close(ViewList::EquipEnhanceView);
    RunSeconds(3);
    view = Open({.BKind = Kind::EquipList, .PosInBag = pos});
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->IsAutoEnhance());
}

}  // namespace
}  // namespace QZ::Game
