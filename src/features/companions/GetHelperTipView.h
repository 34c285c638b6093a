// Shows companions received outside the recruitment draw, then walks the player through the duplicates that wait
// for a replace-or-keep decision. Inside a battle scene, closing it leaves the battle.
#pragma once

#include "features/companions/DrawCardOverViewPanels.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class NotifyParams;

class GetHelperTipView : public BaseView {
public:
    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    bool CtrlMainUIBarBottomBtn() const override { return false; }

    void Uix_OnClickCloseCurView();
    void QuitSceneOrCloseView();
    void OpenReplacePanel(int index);
    int ReplaceIndex() const { return mReplaceIndex; }

    Ref<DrawCardOverViewTenCardPanel> DrawCardOverViewTenCard;
    Ref<DrawCardOverViewRelpacePanelUI> DrawCardOverViewRelpacePanel;
    Ref<QZUIPanel> TenCardPanel, ReplacePanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnDrawCardViewGetRelpaceList(const NotifyParams& params);
    Routine DelayAutoClose();

    HelperList mHelperItemList;
    bool mIsOneCard = false;
    std::shared_ptr<HelperList> mCanReplaceList;
    int mReplaceIndex = 0;
    RoutineHandle mAutoClose;
};

}  // namespace QZ::Game
