#include "login/SvrListView.h"

#include "app/Ask.h"
#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "login/LoginAccount.h"
#include "login/LoginManager.h"
#include "login/RoleLogin.h"
#include "login/SvrListViewCreatePanel.h"
#include "network/calls/GNetMessage.h"
#include "network/calls/NetManager.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "ui/cells/RoleListCell.h"
#include "ui/messages/ComTips.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {
namespace {

constexpr char kMusic[] = "背景音乐_主体界面_01登录";
// Creation waits longer than other calls for its reply.
constexpr int kCreateWaitMilliseconds = 20'000;

void ShowTip(const std::string& text, Vec2 from, Vec2 to, Color color) {
    const auto tips = ComTips::Label(Lan::Translated(text));
    tips->StartPos = from;
    tips->EndPos = to;
    tips->LabelColor = color;
    API().SysMessage(tips);
}

void CloseLoading() { API().ViewMgr->Close(ViewList::LoadingView); }

}  // namespace

REGISTER_COMPONENT(SvrListView);

void SvrListView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(RoleList, CreateRole, AutoRoleLogin);
    HANDLERS(Uix_CreateRole, Uix_SelectRole);
}

void SvrListView::OnParams(const ViewParams& vp) {
    API().NotifyMgr->Reg(NotifyKeys::OnRoleLoginOK, {this, &SvrListView::OnRoleLoginOK});
    CreateRole->SetView(this);
    // The screen outlasts a role that it made: it stays loaded, and a log-out destroys it only in its turn, after the
    // next login may have opened it again. Shown again, for a server where the account has no role, it makes one there.
    couldClickCreate = true;
    if (!vp.Payload.has_value()) return GameLogError("SvrListView miss OnParams");
    const auto* param = vp.GetData<std::string>();
    if (!param) return GameLogError("SvrListView error OnParams");
    std::vector<std::string> parts = Split(*param, "_");
    parts.resize(2);
    SID = parts[0];
    UID = ParseInt(parts[1]).value_or(0);
    API().AudioMgr->PlayBackGround(kMusic);
    UID != 0 ? OnAutoSelRole() : OnShowCreatePanel();
}

void SvrListView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnRoleLoginOK, {this, &SvrListView::OnRoleLoginOK});
    // The screen stays loaded for the rest of the run, but needs its pictures again only when it shows again.
    CreateRole->ReleaseWorkPictures();
}

void SvrListView::OnRoleLoginOK() { CreateRole->SetCameraShow(false); }

void SvrListView::OnShowCreatePanel() {
    AutoRoleLogin->SetShow(false);
    CreateRole->SetCameraShow(true);
    CreateRole->OnInit(SID);
    CreateRole->SetShow(true);
}

void SvrListView::OnAutoSelRole() {
    CreateRole->SetCameraShow(false);
    CreateRole->SetShow(false);
    AutoRoleLogin->SetShow(true);
    API().LoginMgr->StartRoleLogin(OnSelRoleToLogin(UID));
}

void SvrListView::ChangeServer(const std::string& sid, int uid) {
    SID = sid;
    UID = uid;
    UID != 0 ? OnAutoSelRole() : OnShowCreatePanel();
}

void SvrListView::SelRoleLogin(int uid) {
    if (uid < 1) return OnShowErrTips("角色错误");
    API().ViewMgr->Open(ViewList::LoadingView, ViewParams::NotCloseOher());
    StartRoutine(OnSelRoleToLogin(uid));
}

void SvrListView::OnShowErrTips(const std::string& text) const {
    ShowTip(text, {0, 400}, {0, 688}, Color::FromBytes(255, 0, 0, 255));
}

void SvrListView::ShowOrangeTipInServerListView(const std::string& text) const {
    ShowTip(text, {0, 200}, {0, 400}, Color::FromBytes(255, 140, 0, 255));
}

Routine SvrListView::OnSelRoleToLogin(int uid) {
    const Ref<SvrListView> self = this;
    const std::string sid = SID;
    co_await Seconds{0.1f};
    const auto answer = std::make_shared<RoleLoginReply>();
    co_await RoleLogin::SendRoleLogin(uid, answer);
    const RoleLoginReply& reply = *answer;
    if (reply.Result == 1) {
        if (!reply.HasKeys()) {
            GameLogError("连接UserCount失败:{}", *reply.Keys.UID);
            if (self) OnShowErrTips("登录错误");
            CloseLoading();
            co_return;
        }
        RoleLogin::Enter(uid, sid, reply);
        if (self) co_await TryLoginToRole();
        co_return;
    }

    // The next choice must see the servers' states as they are now, and keep the account's roles.
    LoginManager& login = *API().LoginMgr;
    co_await login.OnRefSvrList();
    login.ApplyLoginMarks();
    if (!self) {
        CloseLoading();
        co_return;
    }
    using RoleLoginCall = Calls::OnRoleLogin;
    switch (reply.ErrNo) {
        case RoleLoginCall::kBanned.ErrNo:
            OnShowErrTips(std::string(RoleLoginCall::kBanned.Text));
            CloseLoading();
            co_return;
        case RoleLoginCall::kClosed.ErrNo:
            OnShowErrTips(std::string(RoleLoginCall::kClosed.Text));
            CreateRole->SetCameraShow(false);
            AutoRoleLogin->SetShow(true);
            CreateRole->Uix_OnChgSvrList();
            co_return;
        case RoleLoginCall::kUnopened.ErrNo:
            OnShowErrTips(std::string(RoleLoginCall::kUnopened.Text));
            CloseLoading();
            co_return;
        default:
            OnShowErrTips("登录错误");
            CloseLoading();
            // Entering by itself the screen shows nothing but its words, and a login lost with a cut link leaves it
            // out of touch too: the login screen links again and leads back to the server screen.
            if (AutoRoleLogin->Object().IsActive()) {
                LoginManager& login = *API().LoginMgr;
                login.isEnterAreaView = !login.isAntiAddictioning;
                API().ViewMgr->OnClearToLoginView();
            }
            co_return;
    }
}

Routine SvrListView::TryLoginToRole() {
    const Ref<SvrListView> self = this;
    const auto entered = std::make_shared<bool>(false);
    const auto tip = [self](const std::string& text) {
        if (self) self->OnShowErrTips(text);
    };
    co_await RoleLogin::TryLoginToRole(0, tip, entered);
    // Once in, the loading view stays until the world replaces it.
    if (!*entered) co_return CloseLoading();
    // The login's pushes, the world's "AllLoadOver" among them, are lost with a link cut before the game has heard
    // them all, and the reconnect at the login screens logs no role in again: the role is made, and the screen gives
    // its buttons back, a second creation being taken by the server as the first asked again.
    while (!API().Account->HasEntered && API().NetMgr->IsConnected()) co_await platform::NextFrame{};
    if (API().Account->HasEntered || !self) co_return;
    CloseLoading();
    OnShowErrTips("登录失败，请检查网络或重新登录");
    couldClickCreate = true;
}

void SvrListView::Uix_CreateRole() {
    if (!couldClickCreate) return GameLog("不能重复点击创建角色");
    couldClickCreate = false;
    const std::string nick = CreateRole->GetInputNick();
    if (nick.empty()) {
        OnShowErrTips("请输入昵称");
        couldClickCreate = true;
        return;
    }
    if (CreateRole->HaveBadWord()) {
        OnShowErrTips("昵称不可用，请重新输入");
        couldClickCreate = true;
        return;
    }
    StartRoutine(OnTryCreateRole(nick, static_cast<int>(CreateRole->GetWork())));
}

Routine SvrListView::OnTryCreateRole(std::string nick, int work) {
    using Create = Calls::OnCreateRole;
    int result = 0;
    Calls::RoleKeys reply;
    const auto onReply = [&](const GNetMessage& msg) {
        if (msg.ErrNo() != 0) {
            GameLogError("角色创建失败:{}", msg.ErrNo());
            const std::string_view text = Create::kErrors.Text(msg.ErrNo());
            OnShowErrTips(std::string(text.empty() ? "创建角色失败" : text));
        }
        result = msg.Result();
        reply = Calls::ReplyOf<Create>(msg);
    };
    const LoginAccount& user = *API().Account;
    co_await Ask(
        Create{.Sid = SID, .Nick = nick, .Work = work, .User = user.User, .Uacc = user.Acc, .NetKey = user.NetKey},
        onReply, kCreateWaitMilliseconds);

    // Every outcome but a success leaves the button usable, an unanswered call and an error without a number too.
    if (result != 1) {
        couldClickCreate = true;
        co_return;
    }
    if (reply.UID < 1 || reply.GDUKey->empty() || reply.GCUKey->empty()) {
        GameLogError("创建角色失败:{}", *reply.UID);
        OnShowErrTips("创建角色失败");
        couldClickCreate = true;
        co_return;
    }
    API().Account->SetFromCreateRole(reply.UID, reply.GroupID, reply.GCUKey, reply.GDUKey, reply.Nick,
                                     static_cast<UserWork>(work), reply.Sid, 0, "", reply.CardTimes);
    API().LoginMgr->LoginLog(SID, UserInfo{reply.UID, reply.Nick, SID, "", user.User});
    co_await TryLoginToRole();
}

void SvrListView::OnShowRoleList(const std::string& roles) {
    RoleList->SetShow(true);
    if (const auto prefabs = RoleList->Object().Find("Prefabs")) prefabs->SetActive(false);
    for (const std::string& item : Split(roles, ";", EmptyPieces::Drop)) {
        const std::vector<std::string> parts = Split(item, ",");
        const auto uid = parts.size() >= 3 ? ParseInt(parts[0]) : std::nullopt;
        if (uid) AddRoleCell(*uid, parts[1], parts[2]);
    }
}

void SvrListView::AddRoleCell(int uid, const std::string& sid, const std::string& nick) {
    const auto cellTemplate = RoleList->Object().Find("Prefabs/UserCell");
    const auto parent = RoleList->Object().Find("RoleList");
    if (!cellTemplate || !parent) return;
    const auto cell = cellTemplate->Clone(parent);
    cell->SetName(fmt::format("UserCell_{}", uid));
    cell->SetActive(true);
    if (const auto row = cell->Peek<RoleListCell>()) {
        row->OnInit(uid, sid, nick);
        row->ActionClick = {this, &SvrListView::SelRoleLogin};
    }
}

}  // namespace QZ::Game
