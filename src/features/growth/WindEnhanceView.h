// The appearance screen: five lines of looks (mounts, wings, costumes, costume weapons and head frames), each node
// tried on, activated for items and worn. Wings also give the head frame that their icon is.
#pragma once

#include <optional>
#include <string>

#include "features/growth/WindEnhanceViewUI.h"
#include "foundation/events/NotifyParams.h"
#include "platform/ui/Image.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZTabButtonBox;
class QZUISetPosFollow;

// The sprite of an "atlas:sprite" frame; the plain frame's for one without ":".
std::string FrameSprite(std::string_view frame);

namespace RideWindEnhanceViewUI {

class WindEnhanceViewMainPanel : public QZVelk {
public:
    // Opens on `line`: the costume weapons unless a way in names another.
    void OnInit(EquipAdvancedTreeType line);
    void RefrashBoxShow(EquipAdvancedTreeType etype);
    void OnSelectCell(const Ref<RideWindEnhanceItemCell>& cell);
    void OnRefCellState(EquipAdvancedTreeType etype);
    void SetApplyBtnShow(int state, const EnhanceItemCellData& edata) const;
    void PlayActiveEffect() const;
    void DestroyActiveEffect() const;
    void RefreshHeadFrameState();
    // 1 in use, 2 owned: the plain frames are everyone's.
    static int GetFrameState(const std::string& frame);
    void Uix_OnHideInfoBox() {}

    const Ref<RideWindEnhanceItemCell>& CurSelCell() const { return mCurSelCell; }

    void Declare(Fields& fields) override;

    Ref<Text> TextBtnApply;
    Ref<RideItemInfoBox> InfoBox;
    Ref<RideTreeBox> TreeBox;
    Ref<SceneObject> ScrollR;
    Ref<QZTabButtonBox> TabBox;
    Ref<RoleAppearancePanel> AppearancePanel;
    Ref<RideWindModelShow> ModelShow;

    // A mount or wings node shows its model in place of the heroine.
    void ShowPreviewOf(const EnhanceItemCellData* data) const;

private:
    void OnWake() override;
    void OnTabBtnChange(const std::string& tabkey);

    Ref<RideWindEnhanceItemCell> mCurSelCell;
};

}  // namespace RideWindEnhanceViewUI

class WindEnhanceView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }

    bool JudgeItemIsEnough(int treeid) const;
    void ActiveAllKindItem(TreeState state, int treeid, EquipAdvancedTreeType line);
    static Routine TryOnAvtive(int treeid, EquipAdvancedTreeType line, Ref<WindEnhanceView> view);
    static Routine TrySetHeadFrameIcon(std::string frame);
    void DestroyEffOnViewClose() const;

    // The node that the buttons act on: the highlighted one.
    const RideWindEnhanceViewUI::EnhanceItemCellData* Highlighted() const;

    void Declare(Fields& fields) override;

    Ref<RideWindEnhanceViewUI::WindEnhanceViewMainPanel> MainPanel;
    Ref<RideWindEnhanceViewUI::RoleAppearancePanel> AppearancePanel;
    Ref<SceneObject> ObjSummit;
    Ref<Text> TextDes;
    Ref<Text> TextCost;
    Ref<QZUISetPosFollow> UIAutoIcon;
    Ref<Image> ImgPriceIcon;

protected:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;

private:
    void OnWindEnhanceViewClickItem(const NotifyParams& np);
    void OnUserBagUpdate(const NotifyParams& np);
    void OnHeadFrameChange(const NotifyParams& np);
    void Uix_OnApply();
    void Uix_OnClickActiveBtn();
    void Uix_OnClickCancelBtn();
    void Uix_OnCloseThisView() override;
    void Uix_OnClickHelperBtn();
    void OpenSummit(int treeid);

    // The node that the confirmation box stands for.
    std::optional<RideWindEnhanceViewUI::EnhanceItemCellData> mEData;
};

}  // namespace QZ::Game
