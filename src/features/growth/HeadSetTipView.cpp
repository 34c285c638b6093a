/*
 * Gives the head panel a fresh shared choice at each opening and, when the screen hides, sends
 * that choice to the server if it differs from the head in use. Taps in between only change the
 * shared object. The nickname listener is registered for the same span, from OnParams to
 * OnHideParams.
 */
#include "features/growth/HeadSetTipView.h"

#include <utility>

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {

REGISTER_COMPONENT(HeadSetTipView);

void HeadSetTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(HeadTipViewUserInfoBox, HeadTipViewHeadPanel, HeadPanel, TabBox);
    HANDLERS(Uix_ClickResetNameBtn, Uix_OnClickCloseThisView);
}

void HeadSetTipView::OnWake() {
    BaseView::OnWake();
    TabBox->OnTabChg = {this, &HeadSetTipView::OnTabBtnChange};
}

void HeadSetTipView::OnParams(const ViewParams&) {
    API().NotifyMgr->Reg(NotifyKeys::OnResetNickSuccessRefresh, {this, &HeadSetTipView::OnResetNickSuccessRefresh});
    HeadTipViewUserInfoBox->SetUserInfoBox();
    // A new object, so that a tap from an earlier opening does not count in this one. It must
    // exist before SetHeadPanel and SetDefaultShow, since a tab change hands it to the panel
    // again.
    mTempdata = std::make_shared<HeadTipViewTempData>();
    HeadTipViewHeadPanel->SetHeadPanel(HeadTipViewUserInfoBox, mTempdata);
    SetDefaultShow();
}

void HeadSetTipView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnResetNickSuccessRefresh, {this, &HeadSetTipView::OnResetNickSuccessRefresh});
    SetHeadIcon();
}

void HeadSetTipView::OnResetNickSuccessRefresh() { HeadTipViewUserInfoBox->RefreshNick(); }

// The choice is read once: a refused one is not sent again at the next opening, nor to the next role.
void HeadSetTipView::SetHeadIcon() {
    // Empties the very object that the panel and its cells share. A HelperID of -1, as a tap on a
    // locked head leaves it, sends nothing; 0 is the class head and can be sent.
    const HeadTipViewTempData choice = std::exchange(*mTempdata, {});
    if (choice.HelperID == -1 || API().MyUser->HeadIcon == choice.HeadStr) return;
    API().StartRoutine(TrySetHeadIcon(choice.HeadStr, choice.HelperID));
}

// The bar redraws also after a refusal, so that it never shows a head that the server did not take.
Routine HeadSetTipView::TrySetHeadIcon(std::string head, int helperid) {
    // The routine is static and owns both values, so it needs nothing of the view after the wait.
    co_await API().MyUser->SetHeadIcon(std::move(head), helperid);
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewRefrashHeadShow);
}

void HeadSetTipView::SetDefaultShow() const {
    const std::string current = TabBox->CurSelKey();
    TabBox->OnSelectByKey(current.empty() ? kHeadTab : current, true);
}

void HeadSetTipView::OnTabBtnChange(const std::string& tabkey) {
    if (tabkey != kHeadTab) return;
    HeadTipViewHeadPanel->SetHeadPanel(HeadTipViewUserInfoBox, mTempdata);
    HeadPanel->SetActive(true);
}

void HeadSetTipView::Uix_ClickResetNameBtn() {
    // With a limit of 30, say, level 30 opens the rename screen and level 29 gets the message.
    const int limit = Tables().GetParameter<int>("02功能开关_修改昵称等级限制");
    if (API().MyUser->Level >= limit) return API().ViewMgr->Open(ViewList::ResetNameView, ViewParams::NotCloseOher());
    API().SysMessage_Red(Lan::Marked("$lv$级解锁", "$lv$", limit));
}

void HeadSetTipView::Uix_OnClickCloseThisView() { API().ViewMgr->Close(ViewList::HeadSetTipView); }

}  // namespace QZ::Game
