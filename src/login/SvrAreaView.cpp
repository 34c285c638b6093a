#include "login/SvrAreaView.h"

#include "app/GlobalAPI.h"
#include "app/LoginMode.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "login/AntiAddictionManager.h"
#include "login/AreaManager.h"
#include "login/LoginAccount.h"
#include "login/LoginManager.h"
#include "login/SavedLogin.h"
#include "login/SvrGroupInitParams.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/device/Device.h"
#include "platform/device/Preferences.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "tables/store/GameTableManager.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr char kNoticeSwitch[] = "02功能开关_登录界面_公告按钮开关";
constexpr char kSupportSwitch[] = "02功能开关_登录界面_客服按钮开关";
constexpr char kRealNameSwitch[] = "玩家验证_开启实名认证";

// The areas that this login server serves itself; others have a center of their own.
bool IsOwnArea(std::string_view area) { return area == "一区" || area == "绿洲"; }

}  // namespace

REGISTER_COMPONENT(SvrAreaView);

void SvrAreaView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(areaText, fullTextObj, noticeBtnObj, supportBtnObj, tipAgeContent);
    HANDLERS(ClickAgeTipBtn, OnClickEnterGame, OnClickSelectArea, Uix_OnClickNoticeBtn, Uix_OnClickSupportBtn,
             DoExitGame);
}

void SvrAreaView::OnViewStart() {
    SetSupportNoticeShowState();
    CheckShowNotice();
}

void SvrAreaView::SetSupportNoticeShowState() {
    isOpenNotice = Tables().GetParameter<int>(kNoticeSwitch) == 1;
    noticeBtnObj->SetActive(isOpenNotice);
    supportBtnObj->SetActive(Tables().GetParameter<int>(kSupportSwitch) == 1);
}

void SvrAreaView::CheckShowNotice() {
    if (!isOpenNotice) return;
    const std::string key = NoticeTimeKey(API().Account->Acc);
    const DateTime shown = DateTime::Parse(Preferences::GetString(key)).value_or(DateTime());
    if (shown.Date() != DateTime::Now().Date()) SetShowNotice();
}

void SvrAreaView::SetShowNotice() {
    API().ViewMgr->Open(ViewList::ActivityNoticeView, ViewParams::NotCloseOher());
    Preferences::SetString(NoticeTimeKey(API().Account->Acc), DateTime::Now().ToString());
}

void SvrAreaView::OnParams(const ViewParams& vp) {
    couldClickEnterGame = true;
    API().NotifyMgr->Reg(NotifyKeys::OnAntiAddictionSuccess, {this, &SvrAreaView::OnAntiAddictionSuccess});
    API().NotifyMgr->Reg(NotifyKeys::OnResetAreaViewClickState, {this, &SvrAreaView::OnResetAreaViewClickState});
    API().LoginMgr->isEnterAreaView = false;
    if (!vp.Payload.has_value()) return GameLogError("SvrAreaView miss OnParams");
    const auto* param = vp.GetData<std::string>();
    if (!param) return GameLogError("SvrAreaView error OnParams");

    std::vector<std::string> parts = Split(*param, "_");
    parts.resize(4);
    SID = parts[0];
    UID = ParseInt(parts[1]).value_or(0);
    isOpen = ParseInt(parts[2]).value_or(0);
    serverState = ParseInt(parts[3]).value_or(0);
    ShowServer();
}

// The server that the enter button enters. (Naming the login manager's default here would show another server than
// the one entered, once an account switch has left `SID` elsewhere.)
void SvrAreaView::ShowServer() {
    fullTextObj->SetActive(serverState == SvrGroup::kFull);
    const SvrGroupPtr server = API().LoginMgr->FindSvr(SID);
    areaText->SetText(server ? server->GetShowSvrNameWithArea() : "");
}

void SvrAreaView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnAntiAddictionSuccess, {this, &SvrAreaView::OnAntiAddictionSuccess});
    API().NotifyMgr->UnReg(NotifyKeys::OnResetAreaViewClickState, {this, &SvrAreaView::OnResetAreaViewClickState});
    mSelectArea.Stop();
    canClickArea = true;
}

void SvrAreaView::ClickAgeTipBtn() {
    ageTipIsOpen = !ageTipIsOpen;
    tipAgeContent->SetActive(ageTipIsOpen);
}

void SvrAreaView::OnClickEnterGame() {
    if (!couldClickEnterGame) return;
    couldClickEnterGame = false;
    DoClickEnterGame();
}

void SvrAreaView::DoClickEnterGame() {
    if (Tables().GetParameter<int>(kRealNameSwitch) == 1 && API().AntiAddicationMgr) {
        API().AntiAddicationMgr->StartUp(API().Account->Acc);
        return;
    }
    DoEnterGame();
}

void SvrAreaView::DoEnterGame() {
    LoginManager& login = *API().LoginMgr;
    if (isOpen != 1) {
        API().SysMessage_Red("该服务器正在维护中");
        login.isAntiAddictioning = false;
        couldClickEnterGame = true;
        return;
    }
    if (serverState == SvrGroup::kFull) {
        API().SysMessage_Red("服务器已满，请选择其它服务器或稍后再试");
        login.isAntiAddictioning = false;
        couldClickEnterGame = true;
        return;
    }
    const bool sameArea = IsOwnArea(login.GetServerAreaId(SID));
    GameLog("<color=yellow> 开始 <color=red>{}</color></color>", sameArea ? " 同区跨服登录 " : " 跨区登录 ");
    API().ExitGame(sameArea ? LoginMode::OtherSvr : LoginMode::OtherArea);
}

void SvrAreaView::OnClickSelectArea() {
    if (!canClickArea) return;
    canClickArea = false;
    mSelectArea = StartRoutine(OpenSvrGroupView());
}

Routine SvrAreaView::OpenSvrGroupView() {
    co_await API().AreaMgr->GetServerGroupList();
    canClickArea = true;
    API().ViewMgr->Open(ViewList::SvrGroupView,
                        ViewParams::NotCloseOher(SvrGroupInitParams{
                            .SelSvrGroupFuns = {this, &SvrAreaView::SelSvrGroupFuns}, .isImmediatelyEnter = false}));
}

void SvrAreaView::SelSvrGroupFuns(const std::string& sid) {
    if (sid.empty()) return;
    const SvrGroupPtr server = API().LoginMgr->FindSvr(sid);
    if (!server) return GameLog("没有这个服务器:{}", sid);
    SID = server->SID;
    UID = server->User ? server->User->UID : 0;
    isOpen = API().AreaMgr->GetServerIsOpen(API().LoginMgr->GetServerAreaId(SID), SID) ? 1 : 0;
    serverState = server->ServerState;
    ShowServer();
}

void SvrAreaView::Uix_OnClickSupportBtn() { Device::OpenUrl(GlobalAPI::NoticeSite() + "/support/support_cn.html"); }

void SvrAreaView::DoExitGame() { GlobalAPI::ExitApplication(); }

}  // namespace QZ::Game
