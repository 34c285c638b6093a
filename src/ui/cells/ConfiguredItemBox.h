// A row of the bag items that a parameter lists, each with what one of it adds, the player's stock of each, and the
// one picked, which a selection frame marks. The screens that turn items into stamina or points build on it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "player/records/BagItem.h"

namespace QZ::Game {

class QZBagItem;
class QZComSlider;
class QZGridItem;

// One configured item: its key, what one of it adds, and what the bag holds of it.
struct ConfiguredItem {
    std::string ItemSys;
    int ItemID = 0;
    int AddPhysical = 0;
    BagItem BItem;
};

class ConfiguredItemBox : public QZVelk {
public:
    // The most items that one use takes.
    static constexpr int kMostItems = 99;

    // The configured items, in order, each once: pairs of a system name and what one adds (1 for a bad number).
    static std::vector<ConfiguredItem> ReadConfig(const std::vector<std::string>& entries);

    // Marks the cell and makes it the pick; either way the owner hears of it.
    virtual void OnClickItem(const Ref<QZBagItem>& cell);
    // Both 0 without a selection.
    void GetCurSelItemID(int& id, int& count) const;
    // 0 for an item that is not configured.
    int GetAddPhysical(int itemid) const;
    // The picked item's stock, at most 99.
    int SelectedStock() const;
    // The picked item and the slider's count, at most 99; both 0 without a pick, a stock or a slider.
    void GetSelectItemAndCount(const Ref<QZComSlider>& slider, int& itemid, int& count) const;

    const std::vector<ConfiguredItem>& Items() const { return mCfgList; }

    void Declare(Fields& fields) override;

    Ref<SceneObject> RtfSel;
    Ref<QZBagItem> CurSelItem;
    Handler<> OnSelItemChange;

protected:
    // Reads the items of the parameter `config`, with the bag's stock, and shows a cell each: the cells of an earlier
    // opening are used again and those left over hidden. `missing` goes to the log when the parameter is absent.
    // Gives the cells shown, in order.
    std::vector<Ref<QZBagItem>> Fill(std::string_view config, std::string_view missing);

private:
    void OnCellClick(QZGridItem& cell);

    std::vector<ConfiguredItem> mCfgList;
    std::map<int, ConfiguredItem> mDic;
};

}  // namespace QZ::Game
