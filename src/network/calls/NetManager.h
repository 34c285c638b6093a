// The game link as the game sees it: named calls that resume a routine, pushes by name, heartbeat and reconnect.
//
//     co_await net.UserSvrCall("OnPolishGem", onReply, {{"BagPos", bagPos}});
//
// A call that is dropped, refused, not sent or not answered ends without running its reply handler. One made on a lost
// link opens the reconnecting screen, and so does one that shows no waiting view and whose reply the link lost.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/managers/BaseManager.h"
#include "network/calls/GNetMessage.h"
#include "network/calls/MSGCFG.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

class GameLink;
class NetHost;
class NetMsgCall;

using QZBase::KeyValues;

// Refuses a second call under the same key while the first is pending, for at most `LockTick` milliseconds.
struct NetCallLockTips {
    std::string LockKey;
    std::int64_t LockTick = 5000;
    std::string LockTips = "点击过快了，慢点呦~";

    bool NeedLock() const { return !LockKey.empty() && LockTick > 0; }
};

// For the main thread only. It needs the event bus, and its host must outlive it.
class NetManager : public BaseManager {
public:
    using Routine = platform::Routine;
    using ReplyHandler = platform::Handler<const GNetMessage&>;
    using FillStep = std::function<void(GNetMessage&)>;
    // The message lives until the routine ends.
    using PushHandler = std::function<Routine(const GNetMessage&)>;

    // How long a call waits for its reply before the waiting view shows.
    static constexpr float kWaitingViewDelay = 0.65f;

    explicit NetManager(NetHost& host);
    // Lets go of every worker that is blocked on the link.
    ~NetManager() override;

    void OnInit();
    void OnUpdate() override;

    // ---- Calls

    Routine SvrCall(std::string group, std::string svr, std::string func, ReplyHandler action, KeyValues args = {});
    // To the player's own cell.
    Routine UserSvrCall(std::string func, ReplyHandler action, KeyValues args = {});
    Routine DunWordCall(std::string worldkey, std::string dunkey, int netkey, std::string func, ReplyHandler action,
                        KeyValues args = {});
    Routine GameShopCall(std::string func, ReplyHandler action, KeyValues args = {});
    Routine GameEventCall(std::string func, ReplyHandler action, KeyValues args = {});
    Routine SvrCallEx(std::string group, std::string svr, std::string func, ReplyHandler retaction, FillStep setaction);
    Routine SvrCallWithLockEx(std::string group, std::string svr, std::string func, NetCallLockTips nclt,
                              ReplyHandler retaction, FillStep setaction);
    // Without a reply.
    void ToStat(const std::string& func, const KeyValues& args = {});

    static std::string GetMsgKey();
    // False for the calls that the game makes in the background.
    static bool GetMsgShowConnectView(std::string_view name);

    // ---- Pushes

    // The first handler of a name stays; an empty one removes it.
    void RegNetMsg(const std::string& funcname, PushHandler func);
    // A method or lambda that gives a Routine or nothing. It is skipped once a Tracked owner is gone.
    template <class Owner, class Method>
    void RegNetMsg(const std::string& funcname, Owner* owner, Method method);
    // The same for a declared push, by the name that its declaration gives it.
    template <class Push, class Owner, class Method>
    void RegNetMsg(Owner* owner, Method method) {
        RegNetMsg(std::string(Push::kFunction), owner, method);
    }

    // ---- The link

    bool IsConnected() const;
    // Blocks until what the server has sent so far has been received; nothing without a link.
    void AwaitWhatWasSent() const;
    // Milliseconds that the last heartbeat took; -1 before the first.
    int NetDelay() const;
    Routine CheckConnectedByHeart(platform::Handler<bool> action);

    // These end when the connect has been started: callers then poll `IsConnected`.
    // Does nothing for the address last asked for, even when the link is down.
    Routine CheckIPPort(std::string ip, int port);
    Routine ReConnect();
    Routine TryReconnectToServer(std::string ip, int port);

    // Ends the pending calls without their handlers, drops the queued pushes and clears the locks.
    void ReleaseNetCallWithNetBreak();
    // The longest reply wait, in seconds, of the calls under way that show the waiting view; 0 for none.
    float LongestPendingWait() const;
    void CloseAll();
    // Forgets which calls are waited for. It does not close the waiting view.
    void ClearMsgRoutineDic();
    // For a call that the server has answered by another road, a push that only its acceptance brings: the waiting
    // view goes as if a reply had come. Nothing when no call of that key is waited for.
    void EndWaitingFor(const std::string& msgKey);

    // The address last asked for.
    std::string IP;
    int Port = 0;

private:
    // True when the link is down; it then asks for the reconnecting screen.
    bool OfferReconnect();
    void OfferReconnectForLostReply(const NetMsgCall& call);
    bool TakeLock(const NetCallLockTips& nclt);
    std::shared_ptr<NetMsgCall> BeginCall(const GNetMessage& request, const std::string& waitingKey,
                                          const NetCallLockTips& nclt);
    void EndCall(NetMsgCall& call, bool answered);
    void EndAbandonedCalls();
    FillStep PairsWithUID(KeyValues args);
    Routine WaitOpenConnectNetView();
    void CheckCloseConnectNetView(const std::string& msgKey);
    Routine OnNetMessage(GNetMessage msg);

    NetHost& mHost;
    std::shared_ptr<GameLink> mLink;
    std::map<std::string, PushHandler> mGNetMessage;
    float mHeartSec = 0;

    // A call is pending until its routine has resumed. `Waiter` expires if that routine is stopped first.
    struct Pending {
        std::shared_ptr<NetMsgCall> Call;
        std::weak_ptr<const void> Waiter;
    };
    std::vector<Pending> mPending;
    // By lock key: the server time, in ticks, when it was taken.
    std::map<std::string, std::int64_t> mLockDic;
    // By function: the routine that will open the waiting view.
    std::map<std::string, platform::RoutineHandle> mMsgRoutineDic;
};

template <class Owner, class Method>
void NetManager::RegNetMsg(const std::string& funcname, Owner* owner, Method method) {
    const platform::Handler<const GNetMessage&, Routine&> call(owner, [=](const GNetMessage& msg, Routine& started) {
        const auto invoke = [&] {
            if constexpr (std::is_member_function_pointer_v<Method>) {
                return (owner->*method)(msg);
            } else {
                return method(msg);
            }
        };
        if constexpr (std::is_void_v<decltype(invoke())>) {
            invoke();
        } else {
            started = invoke();
        }
    });
    RegNetMsg(funcname, [call](const GNetMessage& msg) {
        Routine started;
        call(msg, started);
        return started;
    });
}

}  // namespace QZ::Game
