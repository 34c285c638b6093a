/*
 * Talks to the servers needed at start-up, over a link that can be pointed at one address after
 * another. Connecting and calling both block, so they run on workers while routines poll for the
 * outcome from frame to frame. The public requests wrap a reply handler around a call and pass on
 * only what was read. Failure mostly shows as a callback that never comes, so callers start from
 * an empty result and test it afterwards; CheckVerSion instead reports an error code.
 */
#include "shell/startup/GameInitDownLoad.h"

#include <netdb.h>
#include <unistd.h>

#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "foundation/threads/AsyncCall.h"
#include "network/calls/DwonMsgCall.h"
#include "network/calls/GameLink.h"
#include "network/calls/MSGCFG.h"
#include "network/transport/KQNetDebug.h"
#include "platform/device/Preferences.h"
#include "platform/routines/PendingWork.h"

namespace QZ::Game {
namespace {

using namespace std::chrono_literals;
using KQNetwork::KQTCPClient;
using KQNetwork::KQTCPMessage;

// In milliseconds; a request asking for less gets the default wait.
constexpr int kShortestWait = 500;
constexpr auto kSlowCall = 500ms;

// On a worker. Virtual time stands still while `pending` lives, unless no reply is coming soon.
void SyncCallMsg(KQTCPClient& client, DwonMsgCall& call, std::optional<PendingWork>& pending) {
    const auto start = KQTCPClient::WaitClockNow();
    // A reply that cannot be read counts as none, as on the game link.
    try {
        // The callback lets go of the pending work early, which sets virtual time moving again
        // before the call returns.
        call.SetRET(client.SyncCall(call.MSG, [&pending] { pending.reset(); }));
    } catch (const std::exception& failure) {
        KQNetwork::KQNetDebug::OnException(failure);
    }
    if (const auto took = KQTCPClient::WaitClockNow() - start; took > kSlowCall)
        GameLog("Down Call {} cost time : {} ms", call.MSG.InnerKV.ServerCall(), took / 1ms);
}

}  // namespace

GameInitDownLoad::GameInitDownLoad() : mLink(std::make_shared<GameLink>()) {}

void GameInitDownLoad::OnLinkToServer(std::string ip, int port) {
    mLink->Client()->Close();
    // Deferred, so the host lookup, which can block, runs at the first get on a worker and not
    // here. Later calls share its result.
    mMyIP = std::async(std::launch::deferred, GetLocalIp);
    // The attempt number is drawn here, not on the worker, so attempts are numbered in the order
    // they were asked for. The captured link keeps it alive even if this object goes first.
    AsyncCall::Ins().Call([link = mLink, ip = std::move(ip), port, attempt = mLink->AnnounceAttempt(),
                           pending = PendingWork()] { link->Connect(ip, port, attempt); });
}

// Makes up to five attempts of at most 180 frames each, about three seconds at 60 frames a second.
// It ends the same way whether or not it succeeded, so callers must ask IsConnected. The hook runs
// after each attempt, the successful one included, with numbers from 0 to 4.
Routine GameInitDownLoad::Connect(std::string ip, int port, std::function<void(int attempt)> afterAttempt) {
    constexpr int kAttempts = 5;
    constexpr int kFrames = 180;
    // Keeps the object alive while the routine is suspended between frames.
    const auto self = shared_from_this();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        OnLinkToServer(ip, port);
        for (int frame = 0; frame < kFrames && !IsConnected(); ++frame) co_await NextFrame{};
        if (afterAttempt) afterAttempt(attempt);
        if (IsConnected()) co_return;
    }
}

std::optional<GameSvrInfo> GameInitDownLoad::ChooseFrom(const GameSvrGroupInfo& group, std::string_view announcement) {
    const std::vector<GameSvrInfo> servers = group.Servers();
    // Must come before the random index, which has no valid value for an empty list.
    if (servers.empty()) return std::nullopt;
    const int index = API().NextRandomInt(static_cast<int>(servers.size()));
    GameLog("<color=#00FF00>{}{}  IP={}:{}</color>", announcement, index, servers[index].IP, servers[index].Port);
    return servers[index];
}

bool GameInitDownLoad::IsConnected() const { return mLink->Client()->Connected(); }

KQNetwork::EndPoint GameInitDownLoad::LinkIPP() const { return mLink->Client()->Remote(); }

void GameInitDownLoad::Close() {
    // A connect that is still looking up its address gives way to the newer attempt.
    mLink->AnnounceAttempt();
    mLink->Client()->Close();
}

void GameInitDownLoad::MainUpdate() { mLink->TakePush(); }

std::string GameInitDownLoad::GetMsgKey() {
    static std::atomic<std::uint64_t> next = 1;
    // One counter for the whole process, and atomic, so keys differ between objects and threads
    // too: "WaitNetMsgReg_1", then "WaitNetMsgReg_2".
    return fmt::format("WaitNetMsgReg_{}", next++);
}

std::string GameInitDownLoad::GetLocalIp() {
    char name[NI_MAXHOST] = {};
    const addrinfo wanted{.ai_family = AF_INET};
    addrinfo* found = nullptr;
    // The size is one less than the zeroed buffer, so the name is terminated even if it is cut
    // short.
    if (gethostname(name, sizeof name - 1) != 0 || getaddrinfo(name, nullptr, &wanted, &found) != 0) return "Error";
    // Uses the first IPv4 address found and writes it in numbers over the host name, in the same
    // buffer.
    const int failure = getnameinfo(found->ai_addr, found->ai_addrlen, name, sizeof name, nullptr, 0, NI_NUMERICHOST);
    freeaddrinfo(found);
    return failure ? "null" : name;
}

Routine GameInitDownLoad::_SvrCall(std::string group, std::string svr, std::string func, OnReply action,
                                   KQTCPMessage request) {
    // The call holds on to this client, so the sending and the polling below concern the same
    // connection.
    const std::shared_ptr<KQTCPClient> client = mLink->Client();
    // With no connection the action is never called, whereas a call that runs out of time does
    // call it, with an empty message.
    if (!client->Connected()) {
        GameLogError("连接下载服务失败!");
        co_return;
    }
    const int wait = request.InnerKV.Wait();
    // A wait of 200 becomes the default, while 500 is taken as it is.
    const std::chrono::milliseconds longest(wait >= kShortestWait ? wait : KQTCPClient::kDefaultWait);

    const auto call = std::make_shared<DwonMsgCall>();
    call->MSG = std::move(request);
    call->MSG.InnerKV.SetServerCall(fmt::format("{}@{}@{}", group, svr, func));
    call->MsgWaitKey = GetMsgKey();
    // The worker shares ownership of the call, so a reply that comes after the wait was given up
    // still has somewhere to go. The lambda is mutable because SyncCallMsg resets its pending
    // work.
    AsyncCall::Ins().Call([client, call, myIP = mMyIP, pending = std::optional(PendingWork())]() mutable {
        call->MSG.Set("MyIP", myIP.get());
        SyncCallMsg(*client, *call, pending);
    });

    // Looks every tenth of a second until the call is over, the link drops or the longest wait has
    // passed. It counts real seconds, because virtual time stands still while the worker holds its
    // pending work.
    do {
        co_await RealSeconds{0.1f};
    } while (!call->CallOver() && client->Connected() && DateTime::Now() - call->DTBegin <= longest);
    if (action) action(GNetMessage(call->RET().value_or(KQTCPMessage())));
}

Routine GameInitDownLoad::GetSvr(std::string group, int codeversion, OnReply onSuccess) {
    const auto onReply = [onSuccess = std::move(onSuccess)](const GNetMessage& reply) {
        // A refusal or an empty reply is dropped here, so onSuccess may count on a result of 1.
        if (reply.Result() == 1) onSuccess(reply);
    };
    return Ask(
        Calls::OnGetSvr{
            .Kind = 1, .SvrGroup = group, .Ver = codeversion, .DKey = Preferences::GetString("ClnDebugKey")},
        onReply);
}

Routine GameInitDownLoad::GetDownIP(int codeversion, std::function<void(const GameSvrGroupInfo&, int, int)> action) {
    return GetSvr(MSGCFG::GAMESERVER_DOWN, codeversion, [action = std::move(action)](const GNetMessage& reply) {
        const auto read = Calls::ReplyOf<Calls::OnGetSvr>(reply);
        // A reply without a group is passed on as an empty one, from which ChooseFrom picks
        // nothing.
        action(read.SvrGroup->value_or(GameSvrGroupInfo()), read.SvrLog, read.IsDebug);
    });
}

Routine GameInitDownLoad::GetLoginIP(int codeversion, std::function<void(const GameSvrGroupInfo&)> action) {
    return GetSvr(MSGCFG::SVR_LOGIN, codeversion, [action = std::move(action)](const GNetMessage& reply) {
        const auto read = Calls::ReplyOf<Calls::OnGetSvr>(reply);
        action(read.SvrGroup->value_or(GameSvrGroupInfo()));
        API().SetCurSvrTime(*read.SvrTime);
    });
}

Routine GameInitDownLoad::CheckVerSion(std::string platform, int basever, int curver,
                                       std::function<void(const ClnVersion&)> action) {
    // Starts as a link error and is replaced only by a reply with result 1 that holds a version,
    // so the action below hears of a failed check as well.
    ClnVersion result{.Code = ClnVersion::Error_LinkError};
    const auto onReply = [&result](const GNetMessage& reply) {
        if (reply.Result() == 1) result = Calls::ReplyOf<Calls::OnClnVer>(reply).CVer->value_or(result);
    };
    co_await Ask(Calls::OnClnVer{.Plat = platform,
                                 .BVer = basever,
                                 .CVer = curver,
                                 .Dv = Preferences::GetInt("ClnVersion_Dv"),
                                 .Pv = Preferences::GetInt("ClnVersion_Pv")},
                 onReply);
    action(result);
}

Routine GameInitDownLoad::SendTips(std::string tips) {
    // A tip is dropped when there is no link, and its reply is ignored.
    if (IsConnected()) co_await Ask(Calls::OnClnTips{.Tips = tips}, {}, KQTCPClient::kDefaultWait);
}

}  // namespace QZ::Game
