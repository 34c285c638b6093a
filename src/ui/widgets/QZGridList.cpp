/*
 * Fills a grid with one cell for each entry and reuses the cells that already lie beside the
 * template. SetDataList first calls Clear, which wipes those cells and gathers them in mPool, then
 * takes cells from CreateItem, binds them, shows them and wires their clicks to OnClickItem.
 * Afterwards mList holds the cells in entry order, and mPool the ones left over, hidden.
 */
#include "ui/widgets/QZGridList.h"

#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "platform/ui/LayoutGroup.h"

namespace QZ::Game {

REGISTER_COMPONENT(QZGridItem);
REGISTER_COMPONENT(QZGridList);

void QZGridItem::OnInitItemData(GridEntry data) {
    Clear();
    ItemData = std::move(data);
    OnUpdateShow();
}

void QZGridItem::Clear() {
    ItemData = nullptr;
    SetInUse(false);
    ClearShow();
}

void QZGridItem::MarkWith(const Ref<SceneObject>& frame) {
    if (!frame) return;
    // Takes the frame off the cell it marked before, so one frame can serve a whole grid.
    frame->SetParent(Object());
    frame->SetAnchoredPosition(Vec2(0));
    frame->SetAsFirstSibling();
    frame->SetActive(true);
}

void QZGridItem::SetInUse(bool inUse) {
    mIsInUse = inUse;
    SetShow(inUse);
}

void QZGridList::SetDataList(std::span<const GridEntry> list) {
    Clear();
    for (const GridEntry& entry : list) {
        const auto cell = CreateItem();
        cell->Object().SetName(fmt::format("Item_{}", mList.size()));
        cell->OnInitItemData(entry);
        cell->SetShow(true);
        cell->BindClickAction = {this, &QZGridList::OnClickItem};
        mList.push_back(cell);
    }
}

void QZGridList::Clear() {
    mPool.clear();
    mList.clear();
    // Only the template's siblings: a cell may itself hold cells, which are not this list's to hand out.
    for (const auto& child : CellPrefab->TFParent()->Children()) {
        const auto cell = child->Get<QZGridItem>();
        if (!cell) continue;
        cell->Clear();
        // The template is wiped too but not pooled, since CreateItem clones from it.
        if (cell != CellPrefab) mPool.push_back(cell);
    }
}

Ref<QZGridItem> QZGridList::CreateItem() {
    if (mPool.empty()) {
        // Hidden first, so that the copy starts hidden, as a pooled cell does.
        CellPrefab->SetShow(false);
        return Clone(*CellPrefab, CellPrefab->TFParent());
    }
    // From the front, in sibling order: with five pooled cells and three entries, the first three
    // are refilled and two stay pooled.
    const auto cell = mPool.front();
    mPool.pop_front();
    cell->Clear();
    return cell;
}

void QZGridList::DestroyPool() {
    // The exchange empties mPool before the first cell is destroyed. Cells in mList stay.
    for (const auto& cell : std::exchange(mPool, {})) cell->Object().DestroyNow();
}

Ref<QZGridItem> QZGridList::GetItem(int index) const {
    return index >= 0 && index < std::ssize(mList) ? mList[index] : nullptr;
}

Ref<GridLayout> QZGridList::GridGroup() const { return Object().Get<GridLayout>(); }

int QZGridList::PageW() const { return ToInt(Object().Size().x); }

int QZGridList::PageH() const { return ToInt(Object().Size().y); }

void QZGridList::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(CellPrefab, MouseType);
}

}  // namespace QZ::Game
