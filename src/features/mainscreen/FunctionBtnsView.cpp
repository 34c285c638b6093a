/*
 * Runs the panel of function buttons and the smaller settings hub, which mostly open other screens
 * through the view manager. Level gates come from the parameter table and are read at each press
 * or showing, so nothing about them is stored here. The mail dot is set once on showing and then
 * follows notices until the panel hides. Both screens lend their own click flag to the server
 * list's fetch, and they share one class change check.
 */
#include "features/mainscreen/FunctionBtnsView.h"

#include "app/GlobalAPI.h"
#include "features/mail/EmailManager.h"
#include "foundation/events/NotifyManager.h"
#include "login/SvrGroupView.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(FunctionBtnsView);
REGISTER_COMPONENT(ComSetView);

bool FunctionBtnsView::GiftShown(int level) {
    int gate = MyUserData::GetFunctionLimitLevel("各功能开放等级_设置礼包显示");
    // A gate below 1 counts as not set and becomes 20: with a gate of 0, level 19 hides the gift
    // and level 20 shows it.
    if (gate < 1) gate = kDefaultGiftLevel;
    return level >= gate;
}

// Refusing also shows the red message with the needed level, so callers just return on false and
// add no message of their own.
bool FunctionBtnsView::CheckSwitchWork() {
    const int gate = Tables().GetParameter<int>("各功能开放等级_转职");
    if (API().MyUser->Level >= gate) return true;
    API().SysMessage_Red(Lan::Marked("$l$级后开启转职", "$l$", gate));
    return false;
}

void FunctionBtnsView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(ObjGiftBtn, noticeBtnObj, emailRedPointObj);
    HANDLERS(Uix_OnOpenSvrGroupView, Uix_OnOpenSwitchWorkView, Uix_OnOpenEmail, Uix_OnOpenSet, Uix_OnOpenAch,
             Uix_OnOpenSound, Uix_OnOpenUserCtrl, Uix_OnOpenSrcGift, Uix_OnOpenChangeLan, Uix_OnClickActivityBtn,
             Uix_OnClickNoticeBtn, Uix_OnExitGame);
}

// A fetch that a hiding cut short must not leave the server button dead, so every showing frees it again.
void FunctionBtnsView::OnParams(const ViewParams&) {
    canClickArea = true;
    ObjGiftBtn->SetActive(GiftShown(API().MyUser->Level));
    noticeBtnObj->SetActive(Tables().GetParameter<int>("02功能开关_登录界面_公告按钮开关") == 1);
    API().NotifyMgr->Notify(NotifyKeys::OnSetMainSpecialBtnShow, "IsShow", false);
    emailRedPointObj->SetActive(API().EmailMgr->HasNotRead());
    // The dot is first set from the mails already known, then the handler is registered, and only
    // then is the update asked for, so that a notice sent during that call is not missed.
    API().NotifyMgr->Reg(NotifyKeys::OnRefreshMailRedState, {this, &FunctionBtnsView::OnRefreshMailRedState});
    API().EmailMgr->CheckUpdateMailRedState();
}

void FunctionBtnsView::OnHideParams(const ViewParams&) {
    // Takes back the registration made in OnParams; otherwise the next showing would register the
    // handler again and notices would reach a hidden panel.
    API().NotifyMgr->UnReg(NotifyKeys::OnRefreshMailRedState, {this, &FunctionBtnsView::OnRefreshMailRedState});
}

void FunctionBtnsView::OnRefreshMailRedState(const NotifyParams& event) {
    // A notice without the flag leaves the dot as it is.
    if (const auto red = event.GetParams<bool>("MailRedState")) emailRedPointObj->SetActive(*red);
}

void FunctionBtnsView::Uix_OnOpenSvrGroupView() { SvrGroupView::PressInGame(*this, canClickArea, true); }

void FunctionBtnsView::Uix_OnOpenSwitchWorkView() {
    if (!CheckSwitchWork()) return;
    API().ViewMgr->Open(ViewList::SwitchWorkView, ViewParams::CloseOther());
}

void FunctionBtnsView::Uix_OnOpenEmail() { API().ViewMgr->Open(ViewList::EmailView, ViewParams::NotCloseOher()); }

void FunctionBtnsView::Uix_OnOpenSet() { API().ViewMgr->Open(ViewList::ComSetView, ViewParams::NotCloseOher()); }

// Opens the 3v3 screen. Its gate is the least level allowed in: with a gate of 30, level 29 gets
// the message and level 30 enters.
void FunctionBtnsView::Uix_OnOpenAch() {
    const int gate = Tables().GetParameter<int>("各功能开放等级_自动开团");
    if (API().MyUser->Level < gate) return API().SysMessage_Red(Lan::Marked("%lv%级解锁3v3", "%lv%", gate));
    API().ViewMgr->Open(ViewList::PVP3V3View, ViewParams::NotCloseOher());
}

void FunctionBtnsView::Uix_OnOpenSound() { API().ViewMgr->Open(ViewList::AudioSetTipView, ViewParams::NotCloseOher()); }

void FunctionBtnsView::Uix_OnOpenUserCtrl() {
    API().ViewMgr->Open(ViewList::AccountManagerView, ViewParams::NotCloseOher());
}

void FunctionBtnsView::Uix_OnOpenSrcGift() { API().ViewMgr->Open(ViewList::SrcInfoView, ViewParams::NotCloseOher()); }

void FunctionBtnsView::Uix_OnOpenChangeLan() {
    API().ViewMgr->Open(ViewList::SwitchLanView, ViewParams::NotCloseOher());
}

void FunctionBtnsView::Uix_OnClickActivityBtn() {
    API().ViewMgr->Open(ViewList::ActivityTipsView, ViewParams::NotCloseOher());
}

void FunctionBtnsView::Uix_OnClickNoticeBtn() {
    API().ViewMgr->Open(ViewList::ActivityNoticeView, ViewParams::NotCloseOher());
}

void FunctionBtnsView::Uix_OnExitGame() { API().ViewMgr->Open(ViewList::ExitView, ViewParams::NotCloseOher()); }

void ComSetView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    HANDLERS(Uix_OnOpenSvrGroupView, Uix_OnOpenSwitchWorkView, Uix_OnOpenSwitchLanguage);
}

void ComSetView::OnParams(const ViewParams&) { canClickArea = true; }

// The list is emptied on the way into the game, so the hub fetches it as the function panel does, and closes once
// the server screen is open.
void ComSetView::Uix_OnOpenSvrGroupView() {
    // The closing is passed as a callback instead of being called here, because the fetch may
    // still be running when the press returns.
    SvrGroupView::PressInGame(*this, canClickArea, false, [this] { Uix_OnCloseThisView(); });
}

void ComSetView::Uix_OnOpenSwitchWorkView() {
    // The check comes before the closing, so a refused press leaves the hub open under the
    // message.
    if (!FunctionBtnsView::CheckSwitchWork()) return;
    Uix_OnCloseThisView();
    API().ViewMgr->Open(ViewList::SwitchWorkView, ViewParams::CloseOther());
}

// There is no gate here. The language screen is opened without closing others, so the hub has to
// close itself.
void ComSetView::Uix_OnOpenSwitchLanguage() {
    API().ViewMgr->Open(ViewList::SwitchLanView, ViewParams::NotCloseOher());
    Uix_OnCloseThisView();
}

}  // namespace QZ::Game
