// The equipment tip: one piece of the bag or of a worn slot, beside the worn piece of its part, with the ways to
// wear or take it off, sell, lock, forge and read its legend. It refreshes from every bag push while it is open.
#pragma once

#include <optional>
#include <string>

#include "features/equipment/EquipTipsShared.h"
#include "features/equipment/EquipTipsViewBoxes.h"
#include "foundation/events/NotifyParams.h"
#include "platform/routines/Routine.h"
#include "player/requests/EquipOpsLock.h"
#include "ui/params/EquipTipsViewParams.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/FittedBox.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

class QZBagItem;

// The quality word of a piece: "精良" and better, "普通" below; empty without a piece.
std::string GetEquipItemQualityStr(const EquipItem* piece);

namespace EquipTipsViewUI {

class EquipTipsViewMainPanel : public QZUIPanel {
public:
    void OnOpenInit(const EquipTipsViewParams& params);
    void RefreshViewShow();
    void Uix_OnClickBigBtn();
    void Declare(Fields& fields) override;

    // The worn position whose gems the tip shows: the slot of a worn piece, or the first slot of a bag piece's part.
    static int GemSlotOf(const EquipTipsViewParams& params);

    Ref<Text> TextName;
    Ref<Text> TextTitle;
    Ref<Text> TextQuality;
    Ref<Text> TextLevel;
    Ref<Text> TextPart;
    Ref<Text> TextScore;
    Ref<Text> TextWork;
    Ref<Text> TextPrice;
    Ref<Text> TextBtnEquip;
    Ref<SceneObject> ObjBtnEquip;
    Ref<SceneObject> ObjSellBtn;
    Ref<Image> ImgLock;
    Ref<SceneObject> ImgSuitBK;
    Ref<SceneObject> lineImageRect;
    Ref<SceneObject> TFItemBox;
    Ref<EquipTipsAttrBoxUI> AttrBox;
    Ref<EquipTipsLegendBoxUI> LegendBox;
    Ref<EquipTipsSuitBoxUI> SuitBox;
    Ref<EquipTipsViewBaoShiBox> BaoShiBox;
    Ref<EquipTipsAppendLvBoxUI> AppendLvBox;
    Ref<EquipTipsViewDesBoxUI> DesBox;
    Ref<EquipTipsContentAutoSizeUI> AutoSize;
    // The dialog's frame, as high as the head, the boxes and the buttons need, and the room of the boxes in it.
    Ref<SceneObject> Frame;
    Ref<SceneObject> Room;

    Ref<QZBagItem> mBagItem;
    int mLimitLv = 0;
    Color ColorQuality;

private:
    void OnWake() override;
    Routine StackAtEndOfFrame();

    std::optional<EquipTipsViewParams> mVPData;
    RoutineHandle mStacking;
    FittedBox mFrameFit;
};

}  // namespace EquipTipsViewUI

class EquipTipsView : public BaseView {
public:
    static constexpr float kWearHoldSeconds = 0.5f;

    // Wearing and taking off hold the equipment lock from their request until a moment after it.
    static Routine TryWearEquip(int set, int bagPos, int equipId);
    static Routine TryUnWearEquip(int set, int wornPos, int equipId);
    static Routine TrySellIem(std::string bkind, int bagPos, int equipId);
    static bool mLockEquipOps() { return EquipOpsLock::Current().IsOn(); }

    bool CtrlMainUIBarBottomBtn() const override { return false; }
    void Declare(Fields& fields) override;

    void Uix_WearEquip();
    void Uix_Sell();
    void Uix_SummitSell();
    void Uix_CancelSell();
    void Uix_OnClickLockBtn();
    void Uix_OpenEnhanceView();
    void Uix_OnClickBaoShiBtn();
    void Uix_OnClickDynSuitBtn();
    void Uix_ClickOpenDescription();
    void Uix_CloseDescription();
    void Uix_XiangQian() {}

    const std::optional<EquipTipsViewParams>& Params() const { return mVPData; }

    Ref<EquipTipsViewUI::EquipTipsViewMainPanel> MainPanel;
    Ref<SceneObject> SummitSellTipPanel;
    LegendDescriptionTip Description;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnUserBagUpdate(const NotifyParams& args);
    void CloseSelf() const;
    void OpenForge(std::string_view tab) const;

    std::optional<EquipTipsViewParams> mVPData;
    bool mIsOverOpen = false;
};

}  // namespace QZ::Game
