// Bulk selling: one toggle for each quality from green to orange, and the gold that the ticked ones would bring. The
// server sells every unlocked bag piece of those qualities in one request and pays what it decides.
#pragma once

#include <map>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/records/UserEquipBag.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZAwardItem;

namespace EquipSellTipViewUI {

class ConditionToggle : public QZVelk {
public:
    void SetToggleShow(int quality);
    void OnToggleChange(bool on);
    bool IsOn() const { return Toggle->IsOn(); }
    int Quality() const { return mQuality; }
    void Declare(Fields& fields) override;

    Ref<platform::Toggle> Toggle;
    Ref<Text> TextQuality;
    Handler<int, bool> ActionToggleChange;

private:
    int mQuality = 0;
};

class EquipSellMainPanel : public QZVelk {
public:
    // What can be sold: a valid, unlocked piece of one of these.
    static bool IsSellable(const EquipItem& piece);
    // By quality, the summed sell prices of the sellable pieces.
    static std::map<int, int> GetEquipItemByQuality(const UserEquipBag& bag, int transKind);

    void SetSellMainPanel();
    void RefrashMoney(int quality, bool on);
    void Uix_OnClickSellBtn();
    static Routine TrySellEquipByQuality(std::vector<int> qualitys);
    void Declare(Fields& fields) override;

    int CurPrice() const { return mCurPrice; }
    const std::vector<int>& SelectQualitys() const { return mSelectQualitys; }
    std::vector<Ref<ConditionToggle>> Toggles() const;

    Ref<ConditionToggle> TmplToggle;
    Ref<SceneObject> RTFToggleRoot;
    Ref<SceneObject> RTFGold;

private:
    void InitQualityToggle();
    void ShowGold();

    std::map<int, int> mQualityDic;
    const std::vector<int> mQualitys{2, 3, 4, 5};
    int mCurPrice = 0;
    Ref<QZAwardItem> mGoldItem;
    std::vector<int> mSelectQualitys;
};

}  // namespace EquipSellTipViewUI

class EquipSellTipView : public BaseView {
public:
    void Declare(Fields& fields) override;

    Ref<EquipSellTipViewUI::EquipSellMainPanel> MainPanel;

private:
    void OnParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
