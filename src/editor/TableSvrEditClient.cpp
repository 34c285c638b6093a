/*
 * Holds one TCP link to the table-edit service and turns each editor action into a blocking
 * request and reply. `ReLogin` connects and logs in on a worker, and `TryLoginToTabSvr` stores the
 * pass that later calls carry. Those calls pass through `CallTabEditSvr`, which adds the login,
 * then `SvrCall`, which sends and hands over the reply, and `Succeeded`, which turns a refusal
 * into a logged text. Worker and callers share the state under `mLock`, which is released before
 * connecting, closing, calling or waiting.
 */
#include "editor/TableSvrEditClient.h"

#include <chrono>
#include <future>
#include <thread>

#include <fmt/format.h>

#include "foundation/log/LogManager.h"
#include "foundation/threads/AsyncCall.h"
#include "foundation/util/QZRandom.h"
#include "network/transport/KQHttpTools.h"
#include "platform/base/Log.h"
#include "platform/device/Credentials.h"
#include "protocol/Developer.h"
#include "tables/store/OnTableChgNotify.h"

namespace QZ::Tools {
namespace {

namespace Calls = Game::Calls;

// A missing key reads as 0, and only 1 counts as success, so an empty message is handled as a
// refusal with error number 0.
int ResultOf(const Message& reply) { return reply.Find<int>("Result").value_or(0); }
int ErrNoOf(const Message& reply) { return reply.Find<int>("ErrNo").value_or(0); }

}  // namespace

// The same number means different things to different functions, so the login and "OnRegGM" are
// settled first and the rest share the checks at the end. For example, 13 reads "没有修改权限" for
// "OnExpTabSave" but "错误13" for "OnTabGet".
std::string TableSvrEditClient::RefusalText(std::string_view function, int errNo) {
    const auto other = [errNo](std::string_view prefix) { return fmt::format("{}{}", prefix, errNo); };
    if (function == "OnEditorLogin") {
        if (errNo == 10) return "登录失败:错误的账号密码";
        if (errNo == 11 || errNo == 12) return "登录失败:账号或密码错误";
        return other("登录失败:错误");
    }
    if (function == "OnRegGM") {
        switch (errNo) {
            case 10:
                return "尚未登录";
            case 11:
                return "添加失败";
            case 12:
                return "数据错误";
            case 13:
                return "没有修改权限";
            case 20:
                return "校验失败";
            default:
                return other("错误");
        }
    }
    if (errNo == 10) return "尚未登录或登录过期";
    if (errNo == 11) return "表数据错误";
    // Saving and deleting a row share their texts; "OnExpTabSave" shares only number 13 with them.
    const bool saves = function == "OnTabSave" || function == "OnTabDel";
    if (saves && errNo == 12) return "数据错误，字段不能为NULL";
    if ((saves || function == "OnExpTabSave") && errNo == 13) return "没有修改权限";
    if (saves && errNo == 20) return "保存数据失败";
    return other("错误");
}

// The static's initializer runs once even when several threads ask first. It returns while the
// login is still running on its worker, so a caller that needs the outcome calls `AwaitLogin` and
// then `IsLoginOK`.
std::shared_ptr<TableSvrEditClient> TableSvrEditClient::Editor() {
    static const std::shared_ptr<TableSvrEditClient> editor = [] {
        const std::shared_ptr<TableEditorCache> cache = TableEditorCache::Ins();
        auto client = Make(cache, Calls::EditorSalt().value_or(""));
        // The password is read here, on the caller's thread, and handed to the worker, which
        // doesn't touch the protected store.
        const std::string pass =
            platform::Credentials::Get(TableEditorCache::PasswordKey(cache->LastIP, cache->LastPort, cache->LastUser));
        client->ReLogin(cache->LastIP, cache->LastPort, cache->LastUser, pass);
        return client;
    }();
    return editor;
}

std::shared_ptr<TableSvrEditClient> TableSvrEditClient::Make(std::shared_ptr<TableEditorCache> cache,
                                                             std::string salt) {
    // The constructor is private, which rules out `std::make_shared`. The client has to be owned
    // by a shared pointer, since `ReLogin` calls `shared_from_this`.
    return std::shared_ptr<TableSvrEditClient>(new TableSvrEditClient(std::move(cache), std::move(salt)));
}

TableSvrEditClient::TableSvrEditClient(std::shared_ptr<TableEditorCache> cache, std::string salt)
    : ClnKey(QZBase::QZRandom::NextInt(999999)), mCache(std::move(cache)), mSalt(std::move(salt)) {}

// The worker of `ReLogin` holds a reference to the client, so this can't run while a login is
// still in progress.
TableSvrEditClient::~TableSvrEditClient() {
    if (const auto link = Link()) link->Close();
}

// Hands out a copy of the pointer, so a caller can use the link without the lock, and the object
// lives on even if `Connect` replaces it meanwhile.
std::shared_ptr<KQNetwork::KQTCPClient> TableSvrEditClient::Link() const {
    const std::scoped_lock lock(mLock);
    return mClient;
}

bool TableSvrEditClient::IsConnected() const {
    const auto link = Link();
    return link && link->Connected();
}

bool TableSvrEditClient::IsLoginOK() const {
    const std::scoped_lock lock(mLock);
    return mIsLoginOK;
}

std::string TableSvrEditClient::LoginUser() const {
    const std::scoped_lock lock(mLock);
    return mLoginUser;
}

std::string TableSvrEditClient::LoginFastPass() const {
    const std::scoped_lock lock(mLock);
    return mLoginFastPass;
}

std::string TableSvrEditClient::EditorShowInfo() const {
    const std::scoped_lock lock(mLock);
    return mEditorShowInfo;
}

TableSvrEditClient::Colour TableSvrEditClient::EditorShowColor() const {
    const std::scoped_lock lock(mLock);
    return mEditorShowColor;
}

// Takes `mLock` itself, and the mutex is not recursive: a caller must have left its own locked
// block first.
void TableSvrEditClient::SetStatus(std::string text, Colour colour) {
    const std::scoped_lock lock(mLock);
    mEditorShowInfo = std::move(text);
    mEditorShowColor = colour;
}

// ---- The link and the login

bool TableSvrEditClient::Connect(const std::string& ip, int port) {
    if (port == 0 || ip.empty()) return false;
    auto link = std::make_shared<KQNetwork::KQTCPClient>();
    link->OnLog = [](std::string_view log, int) { platform::LogInfo("OnTCPClientLog:{}", log); };
    // The service's pushes mean nothing to the editor.
    link->ActionRecvPS = [](Message) {};
    platform::LogInfo("表编辑器尝试连接服务器:{}:{}", ip, port);
    // The lookup comes before the lock, so readers of the status don't wait for it. When it fails,
    // the old link is still replaced.
    const std::optional<std::string> address = KQNetwork::KQHttpTools::TryGetIPAddress(ip);
    if (!address) platform::LogError("Get IP Fail:{}", ip);
    std::shared_ptr<KQNetwork::KQTCPClient> old;
    {
        const std::scoped_lock lock(mLock);
        // Link, address and login change in one locked block, so `CallTabEditSvr` can't pair the
        // new address with the old login.
        old = std::exchange(mClient, link);
        mIP = ip;
        mPort = port;
        // A login is the address's that accepted it: none goes on to another.
        mLoginUser.clear();
        mLoginFastPass.clear();
        mIsLoginOK = false;
        mLoginIP.clear();
        mLoginPort = 0;
    }
    // Closed only after the lock is released, so nothing that runs during the closing can block on
    // `mLock` held here.
    if (old) old->Close();
    link->Connect({address.value_or(""), port});
    // True means that a link was started, not that it is up; `IsConnected` tells that later.
    return true;
}

void TableSvrEditClient::ReLogin(std::string ip, int port, std::string user, std::string pass) {
    SetStatus("", kRed);
    // A promise can't be copied; behind a shared pointer the lambda that carries it can be.
    auto done = std::make_shared<std::promise<void>>();
    {
        const std::scoped_lock lock(mLock);
        // The future is stored before the work is queued, so an `AwaitLogin` right after this call
        // waits for this login and not for an earlier one.
        mLoginDone = done->get_future().share();
    }
    QZBase::AsyncCall::Ins().Call([self = shared_from_this(), ip, port, user, pass, done] {
        self->SetStatus("连接中", kRed);
        bool linked = false;
        {
            const std::scoped_lock lock(self->mLock);
            // The address is compared as it was typed, not as it was resolved. A match keeps the
            // link and only logs in again.
            linked = self->mClient && self->mClient->Connected() && self->mIP == ip && self->mPort == port;
        }
        if (!linked) self->Connect(ip, port);
        // At most 100 waits of 10 ms, one second in all, ending early once the link is up. If
        // `Connect` refused the address, the waits run out and the status stays at "连接中".
        for (int wait = 0; wait < kConnectWaits && !self->IsConnected(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(kConnectWaitMs));
        if (self->IsConnected()) {
            self->SetStatus("连接成功，登录中", kRed);
            self->TryLoginToTabSvr(user, pass);
        }
        // Reached with or without a login, so the end of the wait says nothing about success.
        done->set_value();
    });
}

void TableSvrEditClient::AwaitLogin() {
    std::shared_future<void> done;
    {
        const std::scoped_lock lock(mLock);
        // The future is copied under the lock and waited on outside it: the worker needs `mLock`
        // to finish, and waiting with it held would deadlock. Before the first `ReLogin` the
        // future is not valid and the method returns at once.
        done = mLoginDone;
    }
    if (done.valid()) done.wait();
}

// Goes to `SvrCall` directly, because there is no login yet for `CallTabEditSvr` to add. Blocks
// until the reply or the end of the transport's wait.
void TableSvrEditClient::TryLoginToTabSvr(const std::string& user, const std::string& pass) {
    if (!IsConnected()) return;
    std::optional<Message> reply;
    // The callback may write to a local by reference because `SvrCall` runs it before it returns.
    SvrCall(
        kRoute, kRoute, "OnEditorLogin", [&reply](const Message& answer) { reply = answer; },
        [&](Message& request) { request.SetAll(Calls::Values(Calls::OnEditorLogin{.User = user, .Pass = pass})); });
    if (reply && ResultOf(*reply) == 1) {
        const std::string fastPass = Calls::ReplyOf<Calls::OnEditorLogin>(*reply).FastPass;
        std::string ip;
        int port = 0;
        {
            const std::scoped_lock lock(mLock);
            mLoginUser = user;
            mLoginFastPass = fastPass;
            mIsLoginOK = true;
            // The login is tied to the address held at this moment; the copies serve the status
            // text, which is set after the lock is released.
            mLoginIP = ip = mIP;
            mLoginPort = port = mPort;
            // Only left here: this may be the worker's thread, so `CheckSave` moves it to the
            // protected store later.
            mPasswordToKeep = {TableEditorCache::PasswordKey(ip, port, user), pass};
        }
        SetStatus(fmt::format("登录成功 登录为：IP:{}    端口:{}   账号:{}", ip, port, user), kAccepted);
        return;
    }
    // `reply` is empty only when the link was down at sending. A wait without an answer gives an
    // empty message instead; both read as "登录失败:错误0".
    const std::string reason = RefusalText("OnEditorLogin", reply ? ErrNoOf(*reply) : 0);
    SetStatus("连接成功 " + reason, kRed);
    platform::LogError("{}", reason);
}

void TableSvrEditClient::CheckSave() {
    std::optional<std::pair<std::string, std::string>> password;
    std::string ip, user;
    int port = 0;
    {
        const std::scoped_lock lock(mLock);
        // Taking the password out under the lock means that each login is stored once, however
        // often this is called.
        password = std::exchange(mPasswordToKeep, std::nullopt);
        ip = mLoginIP;
        port = mLoginPort;
        user = mLoginUser;
    }
    if (password) {
        mCache->LastIP = ip;
        mCache->LastPort = port;
        mCache->LastUser = user;
        // The mark must be set before `CheckSave` of the cache below, which writes nothing without
        // it. With no new login, the cache is still written if something else marked it.
        mCache->MaskAsSave();
        platform::Credentials::Set(password->first, password->second);
    }
    mCache->CheckSave();
}

// The address of the login stays, but without `mIsLoginOK` the calls no longer use it.
void TableSvrEditClient::ClearLoginInfo() {
    const std::scoped_lock lock(mLock);
    mIsLoginOK = false;
    mLoginUser.clear();
    mLoginFastPass.clear();
}

void TableSvrEditClient::Close() {
    // Comes before the link is looked at, so the login is forgotten even when the link is already
    // down.
    ClearLoginInfo();
    if (const auto link = Link(); link && link->Connected()) link->Close();
}

void TableSvrEditClient::LogOut() {
    Close();
    SetStatus("已退出登录", kRed);
}

// A link that drops doesn't clear the login by itself; this call notices it, clears the login and
// shows the logged-out text.
void TableSvrEditClient::RefreshInfoShow() {
    if (!IsConnected()) LogOut();
}

// ---- Calls

bool TableSvrEditClient::SvrCall(const std::string& group, const std::string& svr, const std::string& func,
                                 const std::function<void(const Message&)>& callback,
                                 const std::function<void(Message&)>& fill) {
    // One copy of the link serves the check and the call, so both concern the same connection even
    // if `Connect` runs in between.
    const auto link = Link();
    if (!link || !link->Connected()) {
        Game::GameLogError("连接下载服务失败!");
        return false;
    }
    Message request;
    if (fill) fill(request);
    // The target reads group@server@function, such as
    // "GAMESERVER_TABEDIT@GAMESERVER_TABEDIT@OnTabGet".
    request.InnerKV.SetServerCall(fmt::format("{}@{}@{}", group, svr, func));
    request.InnerKV.SetWait(KQNetwork::KQTCPClient::kDefaultWait);
    std::optional<Message> reply;
    // An exception from the call is logged and then treated like a missing reply, so it doesn't
    // reach the editor.
    try {
        reply = link->SyncCall(request);
    } catch (const std::exception& damaged) {
        platform::LogError("OnTCPClientLog:{}", damaged.what());
    }
    // The callback runs once, on the calling thread. True therefore means that the call was tried,
    // not that it was answered.
    if (callback) callback(reply.value_or(Message()));
    return true;
}

// `call` is taken by value because its `User` and `FastPass` are overwritten here. A call that
// names another user has to carry it in fields of its own, as "OnRegGM" does with `AUser`.
template <class Declared>
std::optional<Message> TableSvrEditClient::CallTabEditSvr(Declared call) {
    {
        const std::scoped_lock lock(mLock);
        // The pass goes only to the address that gave it.
        const bool here = mIsLoginOK && mLoginIP == mIP && mLoginPort == mPort;
        call.User = here ? mLoginUser : "";
        call.FastPass = here ? mLoginFastPass : "";
    }
    std::optional<Message> reply;
    const bool sent = SvrCall(
        kRoute, kRoute, std::string(Declared::kFunction), [&reply](const Message& answer) { reply = answer; },
        [&call](Message& request) { request.SetAll(Calls::Values(call)); });
    if (!sent) return std::nullopt;
    return reply;
}

bool TableSvrEditClient::Succeeded(std::string_view function, const std::optional<Message>& reply) const {
    // No reply object means that the link was down, which `SvrCall` has logged already.
    if (!reply) return false;
    if (ResultOf(*reply) == 1) return true;
    platform::LogError("{}", RefusalText(function, ErrNoOf(*reply)));
    return false;
}

// Blank input is refused before anything is sent, while the level goes out unchecked. The digest
// covers the user, the password, the check and the client's salt, but not the level.
bool TableSvrEditClient::AddGMUser(const std::string& user, const std::string& pass, int level,
                                   const std::string& check) {
    if (user.empty() || pass.empty() || check.empty() || !IsConnected()) return false;
    const auto reply = CallTabEditSvr(Calls::OnRegGM{.AUser = user,
                                                     .APass = pass,
                                                     .ALevel = level,
                                                     .Check = check,
                                                     .MD5 = Calls::RegGMDigest(user, pass, check, mSalt)});
    return Succeeded("OnRegGM", reply);
}

// No value means that the call failed; an empty list is a valid answer for a table without keys.
std::optional<std::vector<std::string>> TableSvrEditClient::GetAllTabKeys(const std::string& tabfilename) {
    if (tabfilename.empty() || !IsConnected()) return std::nullopt;
    const auto reply = CallTabEditSvr(Calls::OnGetAllSkey{.Tab = tabfilename});
    if (!Succeeded("OnGetAllSkey", reply)) return std::nullopt;
    return Calls::ReplyOf<Calls::OnGetAllSkey>(*reply).SKeys.Value;
}

std::optional<Game::TabRow> TableSvrEditClient::GetDataByIKey(const std::string& tabfilename, int ikey) {
    if (ikey == 0 || tabfilename.empty() || !IsConnected()) return std::nullopt;
    const auto reply = CallTabEditSvr(Calls::OnTabGet{.Tab = tabfilename, .IKey = ikey});
    if (!Succeeded("OnTabGet", reply)) return std::nullopt;
    const auto answer = Calls::ReplyOf<Calls::OnTabGet>(*reply);
    // The count comes from the reply, so it is limited before it sizes the row: 150 becomes 99,
    // and -1 becomes 0 instead of a huge size.
    const int count = std::clamp(answer.Count.Value, 0, kMostCells);
    // Cells that the dictionary does not name stay empty, and entries past the row's cells are dropped.
    Game::TabRow cells(static_cast<std::size_t>(count));
    if (reply->HasKey("Dic")) cells = Game::RowFromBag(answer.Dic, count);
    return cells;
}

// A null row is refused, and the row is turned into a bag before sending, so the pointer isn't
// kept.
bool TableSvrEditClient::SaveData(const std::string& tabfilename, const std::string& skey, const Game::TabRow* list) {
    if (tabfilename.empty() || skey.empty() || !list || !IsConnected()) return false;
    return Succeeded("OnTabSave",
                     CallTabEditSvr(Calls::OnTabSave{.Tab = tabfilename, .SKey = skey, .Dic = Game::RowToBag(*list)}));
}

bool TableSvrEditClient::DeleteData(const std::string& tabfilename, const std::string& skey) {
    if (tabfilename.empty() || skey.empty() || !IsConnected()) return false;
    return Succeeded("OnTabDel", CallTabEditSvr(Calls::OnTabDel{.Tab = tabfilename, .SKey = skey}));
}

std::optional<platform::Bytes> TableSvrEditClient::LoadDBFileBytes(const std::string& tabfilename) {
    if (tabfilename.empty() || !IsConnected()) return std::nullopt;
    const auto reply = CallTabEditSvr(Calls::OnGetTabByteData{.Tab = tabfilename});
    if (!Succeeded("OnGetTabByteData", reply)) return std::nullopt;
    // The bytes are passed on as received; reading them as a table is the caller's work.
    return Calls::ReplyOf<Calls::OnGetTabByteData>(*reply).Data.Value;
}

std::optional<QZBase::MemoryStreamIntDic> TableSvrEditClient::LoadAllLevelExp() {
    if (!IsConnected()) return std::nullopt;
    const auto reply = CallTabEditSvr(Calls::OnExpTabGet{});
    if (!Succeeded("OnExpTabGet", reply)) return std::nullopt;
    return Calls::ReplyOf<Calls::OnExpTabGet>(*reply).Dic.Value;
}

// Neither number is checked here: the service decides, and its refusal is logged by `Succeeded`.
bool TableSvrEditClient::SaveLevelExp(int level, int exp) {
    if (!IsConnected()) return false;
    return Succeeded("OnExpTabSave", CallTabEditSvr(Calls::OnExpTabSave{.Level = level, .Exp = exp}));
}

}  // namespace QZ::Tools
