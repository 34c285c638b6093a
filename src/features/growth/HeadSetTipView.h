// The head and profile screen of the top bar's head: the player's values, the choice of a head among the class's and
// the companions', and the way to the rename screen.
#pragma once

#include <memory>
#include <string>

#include "features/growth/HeadSetTipViewUI.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZTabButtonBox;

class HeadSetTipView : public BaseView {
public:
    static constexpr char kHeadTab[] = "tab_head";

    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }

    // Sends the pending choice, when there is one and it differs from the head in use.
    void SetHeadIcon();
    static Routine TrySetHeadIcon(std::string head, int helperid);
    void SetDefaultShow() const;
    void OnTabBtnChange(const std::string& tabkey);
    const HeadTipViewTempData& TempData() const { return *mTempdata; }

    Ref<HeadSetTipViewUI::HeadTipViewUserInfoBoxUI> HeadTipViewUserInfoBox;
    Ref<HeadSetTipViewUI::HeadTipViewHeadPanelUI> HeadTipViewHeadPanel;
    Ref<SceneObject> HeadPanel;
    Ref<QZTabButtonBox> TabBox;

protected:
    void OnWake() override;
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;

private:
    void OnResetNickSuccessRefresh();
    void Uix_ClickResetNameBtn();
    void Uix_OnClickCloseThisView();

    std::shared_ptr<HeadTipViewTempData> mTempdata = std::make_shared<HeadTipViewTempData>();
};

}  // namespace QZ::Game
