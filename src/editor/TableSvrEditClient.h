// The client of the table-edit service, for the table editor: a link of its own in the game link's format, a login as
// an editor, and calls that block the calling thread until their reply or the transport's wait. Nothing in the game
// calls it.
//
// A login is good only on the address that accepted it: a new `Connect` forgets it, the calls carry its pass only to
// that address, and the cache and the protected store keep the address with the user and the password.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "editor/TableEditorCache.h"
#include "foundation/records/ValueBag.h"
#include "network/transport/KQTCPClient.h"
#include "platform/base/Bytes.h"
#include "tables/store/TabCell.h"

namespace QZ::Tools {

using Message = KQNetwork::KQTCPMessage;

class TableSvrEditClient : public std::enable_shared_from_this<TableSvrEditClient> {
public:
    struct Colour {
        float R = 0, G = 0, B = 0, A = 1;
        friend bool operator==(const Colour&, const Colour&) = default;
    };
    static constexpr Colour kRed{1, 0, 0, 1};
    static constexpr Colour kAccepted{57 / 255.f, 95 / 255.f, 50 / 255.f, 1};
    // A login's wait for the link: this many waits of 10 ms.
    static constexpr int kConnectWaits = 100;
    static constexpr int kConnectWaitMs = 10;
    // A row holds at most this many cells.
    static constexpr int kMostCells = 99;
    static constexpr const char* kRoute = "GAMESERVER_TABEDIT";

    // The one client of the process, made at first use, which logs in again with what the cache and the protected
    // store kept of the last login.
    static std::shared_ptr<TableSvrEditClient> Editor();
    // A client of its own, with its cache and the salt of "OnRegGM" (a setting: `Calls::EditorSalt`).
    static std::shared_ptr<TableSvrEditClient> Make(std::shared_ptr<TableEditorCache> cache, std::string salt);
    ~TableSvrEditClient();

    // Starts a link to that address, in place of the one there was, and forgets the login. False, changing
    // nothing, for port 0 or no address.
    bool Connect(const std::string& ip, int port);
    // Connects when the link is not to that address, waits for it at most a second and logs in, on a pooled worker.
    void ReLogin(std::string ip, int port, std::string user, std::string pass);
    // Until the last `ReLogin` has ended.
    void AwaitLogin();
    void TryLoginToTabSvr(const std::string& user, const std::string& pass);

    // Each blocks until its reply comes or the wait ends; a refusal is logged with its text.
    bool AddGMUser(const std::string& user, const std::string& pass, int level, const std::string& check);
    std::optional<std::vector<std::string>> GetAllTabKeys(const std::string& tabfilename);
    std::optional<Game::TabRow> GetDataByIKey(const std::string& tabfilename, int ikey);
    bool SaveData(const std::string& tabfilename, const std::string& skey, const Game::TabRow* list);
    bool DeleteData(const std::string& tabfilename, const std::string& skey);
    std::optional<platform::Bytes> LoadDBFileBytes(const std::string& tabfilename);
    std::optional<QZBase::MemoryStreamIntDic> LoadAllLevelExp();
    bool SaveLevelExp(int level, int exp);

    // Forgets the login and closes the link.
    void Close();
    void LogOut();
    void ClearLoginInfo();
    void RefreshInfoShow();

    bool IsConnected() const;
    bool IsLoginOK() const;
    std::string LoginUser() const;
    // The pass of the login, which its calls carry; empty when logged out.
    std::string LoginFastPass() const;
    std::string EditorShowInfo() const;
    Colour EditorShowColor() const;
    // Writes what the last login left to keep, the cache and the password, on the caller's thread (the protected
    // store is for the interface's thread).
    void CheckSave();

    // A number of the client's, which no call sends.
    const int ClnKey;
    // The refusal texts of each function, by error number; other numbers read "错误" and the number.
    static std::string RefusalText(std::string_view function, int errNo);

private:
    TableSvrEditClient(std::shared_ptr<TableEditorCache> cache, std::string salt);

    // The raw call: false, with no callback, when the link is down.
    bool SvrCall(const std::string& group, const std::string& svr, const std::string& func,
                 const std::function<void(const Message&)>& callback, const std::function<void(Message&)>& fill);
    // A call with the login's keys after its own; the reply, or an empty one when none came. None when the link is
    // down.
    template <class Declared>
    std::optional<Message> CallTabEditSvr(Declared call);
    // The reply's success, or its refusal logged.
    bool Succeeded(std::string_view function, const std::optional<Message>& reply) const;
    void SetStatus(std::string text, Colour colour);
    std::shared_ptr<KQNetwork::KQTCPClient> Link() const;

    const std::shared_ptr<TableEditorCache> mCache;
    const std::string mSalt;

    // Guards everything below: the worker of `ReLogin` writes what the interface reads.
    mutable std::mutex mLock;
    std::shared_ptr<KQNetwork::KQTCPClient> mClient;
    std::string mIP;
    int mPort = 0;
    std::string mLoginUser;
    std::string mLoginFastPass;
    bool mIsLoginOK = false;
    // The address whose login the pass is.
    std::string mLoginIP;
    int mLoginPort = 0;
    std::string mEditorShowInfo;
    Colour mEditorShowColor{0, 0, 0, 1};
    // The password of the last login, to keep once `CheckSave` runs.
    std::optional<std::pair<std::string, std::string>> mPasswordToKeep;
    std::shared_future<void> mLoginDone;
};

}  // namespace QZ::Tools
