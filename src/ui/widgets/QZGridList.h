// A grid of like cells, each bound to one entry. Refilling it reuses the cells.
#pragma once

#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class GridLayout;
}

namespace QZ::Game {

// Marks a record that a cell can be bound to.
class IQZGridItemData {
public:
    virtual ~IQZGridItemData() = default;
};
using GridEntry = std::shared_ptr<IQZGridItemData>;

class QZGridItem : public QZVelk, public ClickListener {
public:
    // Leaves the cell hidden; whoever binds it shows it.
    void OnInitItemData(GridEntry data);
    void Clear();
    // Null when nothing, or something of another type, is bound.
    template <class T>
    std::shared_ptr<T> GetData() const {
        return std::dynamic_pointer_cast<T>(ItemData);
    }

    bool IsInUse() const { return mIsInUse; }
    void SetInUse(bool inUse);
    // Lays the selection frame under this cell's content, centred, and shows it; nothing without a frame.
    void MarkWith(const Ref<SceneObject>& frame);

    void OnPointerClick(const PointerEvent&) override { BindClickAction(*this); }
    // Draws the bound entry, which may be none.
    virtual void OnUpdateShow() {}
    virtual void ClearShow() {}

    GridEntry ItemData;
    Handler<QZGridItem&> BindClickAction;

private:
    bool mIsInUse = false;
};

// Takes the clicks that fall between its cells.
class QZGridList : public QZVelk, public ClickListener {
public:
    // Only clicking has a behaviour.
    enum class ItemMouseType { Click, SelectSingle, SelectMultiple };

    void SetDataList(std::span<const GridEntry> list);
    template <std::derived_from<IQZGridItemData> T>
    void SetDataList(const std::vector<std::shared_ptr<T>>& list) {
        SetDataList(std::span<const GridEntry>(std::vector<GridEntry>(list.begin(), list.end())));
    }
    void Clear();
    // Hidden and unbound.
    Ref<QZGridItem> CreateItem();
    void DestroyPool();

    Ref<QZGridItem> GetItem(int index) const;
    // The action receives an empty reference for a cell that is not a T.
    template <class T, class Action>
    void ForEach(Action action) const {
        for (const auto& cell : std::vector(mList)) action(cell.template As<T>());
    }
    std::vector<Ref<QZGridList>> GetSelectedItem() const { return {}; }

    Ref<GridLayout> GridGroup() const;
    int PageW() const;
    int PageH() const;

    void OnPointerClick(const PointerEvent&) override {}
    virtual void OnClickItem(QZGridItem& cell) { BindItemClickAction(cell); }
    void Declare(Fields& fields) override;

    Ref<QZGridItem> CellPrefab;
    ItemMouseType MouseType = ItemMouseType::Click;
    Handler<QZGridItem&> BindItemClickAction;

protected:
    void OnStart() override { CellPrefab->SetShow(false); }

private:
    std::deque<Ref<QZGridItem>> mPool;
    std::vector<Ref<QZGridItem>> mList;
};

}  // namespace QZ::Game
