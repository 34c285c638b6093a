// Turns bag items into treasure points: the items that the configuration allows, with the player's stock of each,
// one picked with a count on a slider, the points that it adds, and the exchange.
#pragma once

#include "foundation/behaviours/QZVelk.h"
#include "foundation/events/NotifyParams.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Text.h"
#include "ui/cells/ConfiguredItemBox.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZComSlider;

using AddOfflinePointsViewAddPointsItem = ConfiguredItem;

class AddOfflinePointsItemBox : public ConfiguredItemBox {
public:
    static constexpr char kConfig[] = "躺赢寻宝_增加寻宝点数物品";

    // Rebuilds the items and their cells from the parameter and the bag; the first cell is selected.
    void OnInitShow();
};

class AddOfflinePointsMainPanel : public QZVelk {
public:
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
