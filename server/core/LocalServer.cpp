#include "server/core/LocalServer.h"

#include <algorithm>
#include <utility>

#include "platform/base/Log.h"
#include "server/core/Database.h"

namespace QZ::Server {
namespace {

using KQNetwork::KQMsgInnerInfo;
using KQNetwork::KQTCPPackageStream;
using KQNetwork::PackageLink;

std::vector<void (*)(LocalServer&)>& Features() {
    static std::vector<void (*)(LocalServer&)> features;
    return features;
}

}  // namespace

Feature::Feature(void (*install)(LocalServer&)) { Features().push_back(install); }

LocalServer::LocalServer(platform::Path dataFolder, int port)
    : mDataFolder(std::move(dataFolder)),
      mPort(mLoop.Listen({kAddress, port}, [this](auto link) { return Accept(std::move(link)); })) {
    Command("help", "lists the commands", [this](Arguments&) { return mConsole.Help(); });
    Command("fault [CALL N cut|drop|delay SECONDS|damage | clear]",
            "arms a fault for the Nth call of that name since the start, or lists those armed",
            [this](Arguments& arguments) { return State<Faults>().Command(arguments); });
    Command("calls", "lists every call so far, with its number among those of its name",
            [this](Arguments&) { return State<Faults>().Calls(); });
    State<Database>();
}

LocalServer::~LocalServer() {
    while (!mStates.empty()) {
        const auto newest = std::move(mStates.back());
        mStates.pop_back();
    }
}

void LocalServer::InstallFeatures() {
    for (const auto install : Features()) install(*this);
}

void LocalServer::On(std::string group, std::string function, Router::Handler handler) {
    mRouter.Add(std::move(group), std::move(function), Router::Access::Anyone, std::move(handler));
}

void LocalServer::OnRole(std::string group, std::string function, Router::Handler handler) {
    mRouter.Add(std::move(group), std::move(function), Router::Access::Role, std::move(handler));
}

void LocalServer::OnCell(std::string function, Router::Handler handler) {
    OnRole(MSGCFG::SVR_USERCOUNT, std::move(function), std::move(handler));
}

void LocalServer::Command(std::string usage, std::string summary, Console::Command command) {
    mConsole.Add(std::move(usage), std::move(summary), std::move(command));
}

void LocalServer::Every(std::chrono::milliseconds interval, Work work) {
    Repeat(interval, work);
    mTimers.push_back(std::move(work));
}

void LocalServer::Around(std::function<void(const Work&)> wrapper) { mWrappers.push_back(std::move(wrapper)); }

Session* LocalServer::SessionOf(int uid) {
    // A role that has come back on a new link may still have its dead one.
    for (auto session = mSessions.rbegin(); session != mSessions.rend(); ++session) {
        if (uid != 0 && (*session)->UID == uid) return session->get();
    }
    return nullptr;
}

std::vector<Session*> LocalServer::Sessions() {
    std::vector<Session*> sessions;
    for (const auto& session : mSessions) sessions.push_back(session.get());
    return sessions;
}

void LocalServer::MoveClock(QZBase::TimeSpan span) {
    mClockOffset += span;
    mClockMoved = true;
}

std::string LocalServer::RunCommand(std::string_view line) {
    std::string output;
    try {
        Transact([&] { output = mConsole.Execute(line); });
    } catch (const Refusal& refusal) {
        return fmt::format("error: refused with error number {}", refusal.Reply.Get<int>("ErrNo"));
    } catch (const std::exception& failure) {
        return fmt::format("error: {}", failure.what());
    }
    FlushSessions();
    if (std::exchange(mClockMoved, false)) {
        for (const std::vector<Work> timers = mTimers; const Work& work : timers) RunTimer(work);
    }
    if (!output.empty() && !output.ends_with('\n')) output += '\n';
    return output + "ok";
}

PackageLink::Handlers LocalServer::Accept(std::shared_ptr<PackageLink> link) {
    const std::weak_ptr<Session> weak = mSessions.emplace_back(std::make_shared<Session>(std::move(link)));
    return {.OnStream = [this, weak](const KQTCPPackageStream& stream) { Receive(*weak.lock(), stream); },
            .OnLost = [this, weak] { std::erase(mSessions, weak.lock()); }};
}

void LocalServer::Receive(Session& from, const KQTCPPackageStream& stream) {
    std::string function;
    Message reply = Answer(from, stream, function);
    reply.InnerKV.SetBindCallBackKey(stream.InnerKV.BindCallBackKey());
    reply.InnerKV.SetServerCall(stream.InnerKV.ServerCall());
    const bool answered = !stream.InnerKV.BindCallBackKey().empty();
    const auto fault = function.empty() ? std::nullopt : State<Faults>().Take(function);
    if (fault && answered) {
        Inflict(from, reply, *fault);
    } else {
        from.Flush(answered ? &reply : nullptr);
    }
    FlushSessions();
}

void LocalServer::Inflict(Session& from, const Message& reply, const Faults::Fault& fault) {
    platform::LogWarning("The fault armed for {:?} strikes", reply.InnerKV.ServerCall());
    switch (fault.What) {
        case Faults::Kind::Cut:
            from.Discard();
            from.mLink->Close();
            return;
        case Faults::Kind::Drop:
            return from.Flush(nullptr);
        case Faults::Kind::Damage: {
            const std::size_t replyIndex = from.mBeforeReply.size();
            return from.Send(from.Collect(&reply), replyIndex);
        }
        case Faults::Kind::Delay: {
            const auto session = std::ranges::find(mSessions, &from, &std::shared_ptr<Session>::get);
            from.Hold();
            from.Flush(&reply);
            return ReleaseAt(*session, Now() + QZBase::TimeSpan(fault.Delay));
        }
    }
}

void LocalServer::ReleaseAt(std::weak_ptr<Session> held, QZBase::DateTime until) {
    static constexpr std::chrono::milliseconds kLook(10);
    mLoop.After(kLook, [this, held = std::move(held), until] {
        const auto session = held.lock();
        if (!session) return;
        if (Now() < until) return ReleaseAt(session, until);
        session->Release();
    });
}

Message LocalServer::Answer(Session& from, const KQTCPPackageStream& stream, std::string& function) {
    Message reply;
    if (stream.InnerKV.CtrlKey() == KQMsgInnerInfo::kHeartbeat) {
        reply.InnerKV.SetCtrlKey(KQMsgInnerInfo::kHeartbeat);
        return reply;
    }
    try {
        const Message request = KQTCPPackageStream::Decode(stream);
        function = Router::FunctionOf(request);
        Transact([&] { reply = mRouter.Route(*this, from, request); });
        return reply;
    } catch (const Refusal& refusal) {
        return refusal.Reply;
    } catch (const std::exception& failure) {
        platform::LogError("Call {:?} failed: {}", stream.InnerKV.ServerCall(), failure.what());
        return Fail();
    }
}

void LocalServer::Transact(const Work& work) {
    // What was pushed outside any unit of work leaves first, so that one that fails takes back only its own.
    FlushSessions();
    Work wrapped = work;
    for (const auto& wrapper : mWrappers) wrapped = [wrapper, inner = std::move(wrapped)] { wrapper(inner); };
    try {
        wrapped();
    } catch (...) {
        for (const auto& session : mSessions) session->Discard();
        throw;
    }
}

void LocalServer::FlushSessions() {
    for (const auto sessions = mSessions; const auto& session : sessions) session->Flush(nullptr);
}

void LocalServer::Repeat(std::chrono::milliseconds interval, const Work& work) {
    mLoop.After(interval, [this, interval, work] {
        RunTimer(work);
        Repeat(interval, work);
    });
}

void LocalServer::RunTimer(const Work& work) {
    platform::Guarded([&] { Transact(work); });
    FlushSessions();
}

void* LocalServer::FindState(std::type_index type) const {
    const auto state = std::ranges::find(mStates, type, [](const auto& entry) { return entry.first; });
    return state != mStates.end() ? state->second.get() : nullptr;
}

}  // namespace QZ::Server
