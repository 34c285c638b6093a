// A link to the center or the download server, which the game link never reaches, and the calls made over it.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "app/Game.h"
#include "network/calls/GNetMessage.h"
#include "network/calls/StartupRecords.h"
#include "network/transport/KQHttpTools.h"
#include "platform/routines/Routine.h"
#include "protocol/Startup.h"

namespace QZ::Game {

class GameLink;

// Made with `std::make_shared`, so that a call keeps its link. For the main thread.
class GameInitDownLoad : public std::enable_shared_from_this<GameInitDownLoad> {
public:
    using OnReply = std::function<void(const GNetMessage&)>;
    // How often to ask the center for a server.
    static constexpr int kAddressCalls = 10;

    GameInitDownLoad();
    ~GameInitDownLoad() { Close(); }

    // Returns at once; callers poll `IsConnected`.
    void OnLinkToServer(std::string ip, int port);
    // Links and waits, in up to five attempts of 180 frames.
    Routine Connect(std::string ip, int port, std::function<void(int attempt)> afterAttempt = {});
    bool IsConnected() const;
    KQNetwork::EndPoint LinkIPP() const;
    void Close();
    // Drops one of the messages that no call waited for.
    void MainUpdate();

    // A declared call to the center or the download service, whose caller reads the reply, as `Ask` (app/Ask.h) has
    // it over the game link. Without a link the handler does not run; without an answer it is given an empty reply.
    // `wait`, in milliseconds, replaces the link's usual wait when it is positive.
    template <Calls::ToGroup Declared>
    Routine Ask(const Declared& call, OnReply action, int wait = 0) {
        KQNetwork::KQTCPMessage request(Calls::Values(call));
        if (wait > 0) request.InnerKV.SetWait(wait);
        const std::string group(Declared::kGroup);
        return _SvrCall(group, group, std::string(Declared::kFunction), std::move(action), std::move(request));
    }

    // These two call back only on success.
    Routine GetDownIP(int codeversion, std::function<void(const GameSvrGroupInfo&, int svrlog, int isdebug)> action);
    // It also sets the server clock.
    Routine GetLoginIP(int codeversion, std::function<void(const GameSvrGroupInfo&)> action);
    // Always calls back: with `Error_LinkError` when there was no usable answer.
    Routine CheckVerSion(std::string platform, int basever, int curver, std::function<void(const ClnVersion&)> action);
    // A diagnostic line for the download server. It is lost when the link is down.
    Routine SendTips(std::string tips);

    // One of the group's servers at random, logged after `announcement`.
    static std::optional<GameSvrInfo> ChooseFrom(const GameSvrGroupInfo& group, std::string_view announcement);
    static std::string GetMsgKey();
    // Blocks until the resolver answers.
    static std::string GetLocalIp();

private:
    Routine _SvrCall(std::string group, std::string svr, std::string func, OnReply action,
                     KQNetwork::KQTCPMessage request);
    Routine GetSvr(std::string group, int codeversion, OnReply onSuccess);

    std::shared_ptr<GameLink> mLink;
    // Looked up by the first worker that needs it.
    std::shared_future<std::string> mMyIP;
};

}  // namespace QZ::Game
