/*
 * Turns a parameter into a row of cells and answers what is picked from it. Fill drives this: it
 * parses the parameter with ReadConfig, takes the stock from Holdings, and wires each cell's click
 * through OnCellClick to OnClickItem, which sets CurSelItem. The queries about the selection read
 * the data bound to the picked cell, so their counts are those of the last Fill until it runs
 * again. Holdings::ItemCount has to be plugged in before Fill meets an item, as calling an empty
 * std::function throws.
 */
#include "ui/cells/ConfiguredItemBox.h"

#include <algorithm>
#include <memory>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "tables/store/GameTableManager.h"
#include "ui/cells/Holdings.h"
#include "ui/cells/QZBagItem.h"
#include "ui/widgets/QZComSlider.h"

namespace QZ::Game {

std::vector<ConfiguredItem> ConfiguredItemBox::ReadConfig(const std::vector<std::string>& entries) {
    std::vector<ConfiguredItem> items;
    // The step is a pair, so an unpaired last entry is ignored: "3001", "10", "3002" gives just
    // item 3001, adding 10.
    for (std::size_t index = 0; index + 1 < entries.size(); index += 2) {
        const int id = QZBase::StringEx::ToInt(entries[index]);
        // The first pair of an item wins, which keeps the list and the map built from it in step.
        if (std::ranges::find(items, id, &ConfiguredItem::ItemID) != items.end()) continue;
        items.push_back({.ItemSys = entries[index],
                         .ItemID = id,
                         .AddPhysical = ParseInt(entries[index + 1]).value_or(1),
                         .BItem = BagItem{id, 0}});
    }
    return items;
}

void ConfiguredItemBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RtfSel);
}

std::vector<Ref<QZBagItem>> ConfiguredItemBox::Fill(std::string_view config, std::string_view missing) {
    // Cells are reused by position, so the old pick might now show another item or be hidden.
    CurSelItem = nullptr;
    const auto entries = Tables().GetParameter<std::vector<std::string>>(config);
    if (!entries) LogInfo("{}", missing);
    // An absent parameter counts as an empty list, which hides every cell of an earlier opening.
    mCfgList = ReadConfig(entries.value_or(std::vector<std::string>{}));
    mDic.clear();
    for (auto& item : mCfgList) {
        // The stock goes in before the copy into mDic, so both hold it.
        item.BItem.Count = Holdings::Get().ItemCount(item.ItemID);
        mDic.emplace(item.ItemID, item);
    }

    std::vector<Ref<QZBagItem>> cells;
    GetComponentsInChildrenDirect(Object(), cells);
    std::vector<Ref<QZBagItem>> shown;
    for (std::size_t index = 0; index < mCfgList.size(); ++index) {
        if (index == cells.size()) {
            const auto made = API().LoadMgr->Instantiate<QZBagItem>(Object());
            // The row then ends early, while Items() still lists everything configured.
            if (!made) break;
            cells.push_back(made);
        }
        const auto& cell = cells[index];
        // Each cell gets a BagItem of its own, so a later change to mCfgList does not reach it.
        cell->OnInitItemData(
            std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<BagItem>(mCfgList[index].BItem)));
        cell->BindClickAction = {this, &ConfiguredItemBox::OnCellClick};
        cell->Object().SetActive(true);
        shown.push_back(cell);
    }
    // With three cells and two items, the third cell is hidden and kept for a later Fill.
    for (std::size_t index = shown.size(); index < cells.size(); ++index) cells[index]->Object().SetActive(false);
    return shown;
}

void ConfiguredItemBox::OnCellClick(QZGridItem& cell) { OnClickItem(cell.Object().Get<QZBagItem>()); }

void ConfiguredItemBox::OnClickItem(const Ref<QZBagItem>& cell) {
    if (cell) {
        CurSelItem = cell;
        cell->MarkWith(RtfSel);
    }
    OnSelItemChange();
}

// The count is the whole stock, without the limit of kMostItems: for a stock of 250 this gives 250
// and SelectedStock gives 99.
void ConfiguredItemBox::GetCurSelItemID(int& id, int& count) const {
    id = 0;
    count = 0;
    const auto data = CurSelItem ? CurSelItem->GetData<QZItemData>() : nullptr;
    if (!data || !data->Item) return;
    id = data->Item->ItemID;
    count = data->Item->Count;
}

int ConfiguredItemBox::GetAddPhysical(int itemid) const {
    const auto found = mDic.find(itemid);
    return found == mDic.end() ? 0 : found->second.AddPhysical;
}

int ConfiguredItemBox::SelectedStock() const {
    int id = 0;
    int stock = 0;
    GetCurSelItemID(id, stock);
    return std::min(stock, kMostItems);
}

void ConfiguredItemBox::GetSelectItemAndCount(const Ref<QZComSlider>& slider, int& itemid, int& count) const {
    itemid = 0;
    count = 0;
    int id = 0;
    int stock = 0;
    GetCurSelItemID(id, stock);
    if (id == 0 || stock < 1 || !slider) return;
    itemid = id;
    // Only kMostItems limits the number here, so the slider's own range has to keep it within the
    // stock.
    count = std::min(platform::ToInt(slider->Value()), kMostItems);
}

}  // namespace QZ::Game
