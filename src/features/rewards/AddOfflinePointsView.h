// Turns bag items into treasure points: the items that the configuration allows, with the player's stock of each,
// one picked with a count on a slider, the points that it adds, and the exchange.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "foundation/events/NotifyParams.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Text.h"
#include "player/records/BagItem.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZBagItem;
class QZComSlider;
class QZGridItem;

struct AddOfflinePointsViewAddPointsItem {
    std::string ItemSys;
    int ItemID = 0;
    int AddPhysical = 0;
    BagItem BItem;
};

class AddOfflinePointsItemBox : public QZVelk {
public:
    static constexpr char kConfig[] = "躺赢寻宝_增加寻宝点数物品";

    // The configured items, in order, each once: pairs of a system name and its points (1 for a bad number).
    static std::vector<AddOfflinePointsViewAddPointsItem> ReadConfig(const std::vector<std::string>& entries);
    // One cell a configured item under `parent`, each pressed to `click`: the cells of an earlier opening are used
    // again and those left over hidden. Gives the cells shown, in order.
    static std::vector<Ref<QZBagItem>> ShowCells(SceneObject& parent,
                                                 const std::vector<AddOfflinePointsViewAddPointsItem>& items,
                                                 const Handler<QZGridItem&>& click);

    void OnInitShow();
    void OnClickItem(const Ref<QZBagItem>& cell);
    // Both 0 without a selection.
    void GetCurSelItemID(int& id, int& count) const;
    int GetAddPhysical(int itemid) const;

    const std::vector<AddOfflinePointsViewAddPointsItem>& Items() const { return mCfgList; }

    void Declare(Fields& fields) override;

    Ref<SceneObject> RtfSel;
    Ref<QZBagItem> CurSelItem;
    Handler<> OnSelItemChange;

private:
    void OnCellClick(QZGridItem& cell);

    std::vector<AddOfflinePointsViewAddPointsItem> mCfgList;
    std::map<int, AddOfflinePointsViewAddPointsItem> mDic;
};

class AddOfflinePointsMainPanel : public QZVelk {
public:
    static constexpr int kMostItems = 99;
    static constexpr int kDefaultDailyPoints = 4000;

    void OnInitData();
    void OnUpdateUserMoney() const;
    void GetSelectItemAndCount(int& itemid, int& count) const;
    void OnSliderValueChange(float value) const;
    void OnSelItemChange() const;
    void OnRefreshSelCount() const;

    void Declare(Fields& fields) override;

    Ref<Text> TextCur;
    Ref<Text> TextRecovery;
    Ref<Text> TextBuyCount;
    Ref<QZComSlider> Slider;
    Ref<AddOfflinePointsItemBox> ItemBox;

private:
    void OnWake() override;
    // The selected item's stock, at most 99.
    int SelectedStock() const;
};

class AddOfflinePointsView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;
    void OnUpdateUserMoney(const NotifyParams& params);
    void Uix_Buy();
    static Routine TryAddOTreasurePointsByItem(int itemid, int count);

    Ref<AddOfflinePointsMainPanel> MainPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
