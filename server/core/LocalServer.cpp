#include "server/core/LocalServer.h"

#include <algorithm>
#include <limits>
#include <thread>
#include <utility>

#include "platform/base/DeviceClock.h"
#include "platform/base/Log.h"
#include "server/core/Database.h"

namespace QZ::Server {
namespace {

using KQNetwork::KQMsgInnerInfo;
using KQNetwork::KQTCPPackageStream;
using KQNetwork::PackageLink;

// How often the server looks at its clock, which a game on virtual time may drive.
constexpr std::chrono::milliseconds kLook(10);

std::int64_t DeviceTicks() { return platform::DeviceClock::Ticks(); }

std::vector<void (*)(LocalServer&)>& Features() {
    static std::vector<void (*)(LocalServer&)> features;
    return features;
}

}  // namespace

Feature::Feature(void (*install)(LocalServer&)) { Features().push_back(install); }

LocalServer::LocalServer(platform::Path dataFolder, int port)
    : mDataFolder(std::move(dataFolder)),
      mPort(
          mLoop.Listen({kAddress, port}, [this](auto link) { return Accept(std::move(link)); }, LinkUpkeep::kLimits)) {
    Command("help", "lists the commands", [this](Arguments&) { return mConsole.Help(); });
    Command("fault [CALL N cut|drop|delay SECONDS|damage|stall SECONDS | clear]",
            "arms a fault for the Nth call of that name since the start, or lists those armed",
            [this](Arguments& arguments) { return State<Faults>().Command(arguments); });
    Command("calls", "lists every call so far, with its number among those of its name",
            [this](Arguments&) { return State<Faults>().Calls(); });
    State<Database>();
    mLoop.After(kLook, [this] { Look(); });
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

void LocalServer::NameAsked(std::string function, Asked asked) {
    mAsked.insert_or_assign(std::move(function), std::move(asked));
}

void LocalServer::Command(std::string usage, std::string summary, Console::Command command) {
    mConsole.Add(std::move(usage), std::move(summary), std::move(command));
}

void LocalServer::Every(std::chrono::milliseconds interval, Work work) {
    mTimers.push_back({interval, std::move(work), DeviceTicks() + QZBase::TimeSpan(interval).count()});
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
    if (span < QZBase::TimeSpan::zero()) mClockSetBack -= span;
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
        for (std::size_t timer = 0; timer < mTimers.size(); ++timer) {
            mTimers[timer].Due = DeviceTicks() + QZBase::TimeSpan(mTimers[timer].Interval).count();
            RunTimer(Work(mTimers[timer].Run));
        }
    }
    // A journey's kill check reads which lines changed a role since its last look.
    platform::LogInfo("console: {}", line);
    if (!output.empty() && !output.ends_with('\n')) output += '\n';
    return output + "ok";
}

PackageLink::Handlers LocalServer::Accept(std::shared_ptr<PackageLink> link) {
    const std::weak_ptr<Session> weak = mSessions.emplace_back(std::make_shared<Session>(std::move(link)));
    return {.OnStream = [this, weak](const KQTCPPackageStream& stream) { Receive(*weak.lock(), stream); },
            .OnLost =
                [this, weak] {
                    std::erase(mSessions, weak.lock());
                    mLinkUpkeep.OnClosed();
                }};
}

void LocalServer::Receive(Session& from, const KQTCPPackageStream& stream) {
    Asking asking{.CallBackKey = stream.InnerKV.BindCallBackKey(), .ServerCall = stream.InnerKV.ServerCall()};
    Message reply = Answer(from, stream, asking);
    if (!asking.Function.empty()) asking.Fault = State<Faults>().Take(asking.Function);
    if (mDeferring) {
        from.Flush(nullptr);
        FlushSessions();
        return Defer(*std::exchange(mDeferring, std::nullopt), std::move(asking));
    }
    Deliver(from, std::move(reply), asking);
}

void LocalServer::Deliver(Session& from, Message reply, Asking& asking) {
    const bool answered = !asking.CallBackKey.empty();
    reply.InnerKV.SetBindCallBackKey(asking.CallBackKey);
    reply.InnerKV.SetServerCall(asking.ServerCall);
    // A refused call, or one that failed inside, is logged once it is answered.
    LogAnswer(from, reply, asking);
    if (asking.Fault && answered) {
        Inflict(from, reply, *asking.Fault);
    } else {
        from.Flush(answered ? &reply : nullptr);
        // A reply that leaves behind a delayed one waits with it, as on a slow line, and the game is told so: its
        // call must not hold virtual time still for a reply that only the passing of time releases.
        if (answered && from.mHeld && OnHeldBack) OnHeldBack(reply.InnerKV.BindCallBackKey());
    }
    FlushSessions();
}

void LocalServer::LogAnswer(const Session& from, const Message& reply, Asking& asking) const {
    if (!LogCalls || asking.Function.empty() || std::exchange(asking.Logged, true)) return;
    platform::LogInfo("{} from role {}: Result {} ErrNo {}{}{}", asking.Function, from.UID, reply.Get<int>("Result"),
                      reply.Get<int>("ErrNo"), asking.Asked.empty() ? "" : " " + asking.Asked,
                      asking.CallBackKey.empty() ? ", unanswered" : "");
}

Message LocalServer::Later(Call& call, std::function<Finish()> slow) {
    if (mDeferring) throw std::logic_error("a handler answers later once");
    const auto from = std::ranges::find(mSessions, &call.From, &std::shared_ptr<Session>::get);
    if (from == mSessions.end()) throw std::logic_error("only a call of a link answers later");
    mDeferring = Deferred{*from, call.Request, call.Group, call.Service, std::move(slow)};
    return {};
}

void LocalServer::Defer(Deferred deferred, Asking asking) {
    mWorkers.Run([this, deferred = std::move(deferred), asking = std::move(asking)]() mutable {
        std::exception_ptr failure;
        Finish finish;
        try {
            finish = deferred.Slow();
        } catch (...) {
            failure = std::current_exception();
        }
        mLoop.Post([this, deferred = std::move(deferred), asking = std::move(asking), finish = std::move(finish),
                    failure]() mutable {
            const std::shared_ptr<Session> from = deferred.From.lock();
            if (!from) return;
            const std::optional<Message> reply = Handle(*from, asking, [&] {
                if (failure) std::rethrow_exception(failure);
                Call call{*this, *from, deferred.Request, deferred.Group, deferred.Service, asking.Function};
                return finish(call);
            });
            if (!reply) return Defer(*std::exchange(mDeferring, std::nullopt), std::move(asking));
            Deliver(*from, *reply, asking);
        });
    });
}

void LocalServer::Inflict(Session& from, const Message& reply, const Faults::Fault& fault) {
    platform::LogWarning("The fault armed for {:?} strikes", reply.InnerKV.ServerCall());
    switch (fault.What) {
        case Faults::Kind::Cut:
            from.Discard();
            from.mLink->Close();
            return;
        case Faults::Kind::Drop:
            from.Flush(nullptr);
            if (OnHeldBack) OnHeldBack(reply.InnerKV.BindCallBackKey());
            return;
        case Faults::Kind::Damage: {
            const std::size_t replyIndex = from.mBeforeReply.size();
            return from.Send(from.Collect(&reply), replyIndex);
        }
        case Faults::Kind::Stall:
            std::this_thread::sleep_for(fault.Delay);
            return from.Flush(&reply);
        case Faults::Kind::Delay: {
            const auto session = std::ranges::find(mSessions, &from, &std::shared_ptr<Session>::get);
            from.Hold();
            from.Flush(&reply);
            ReleaseAt(*session, Now() + QZBase::TimeSpan(fault.Delay));
            // The game learns when the reply is due before it learns that it is held back.
            Publish();
            if (OnHeldBack) OnHeldBack(reply.InnerKV.BindCallBackKey());
            return;
        }
    }
}

void LocalServer::ReleaseAt(std::weak_ptr<Session> held, QZBase::DateTime until) {
    mHeld.push_back({std::move(held), until});
}

// Timers and held replies are due by the server's clock, never by real time, so that a game on virtual time meets
// them at the same moment of its play however busy the machine is.
void LocalServer::Look() {
    const std::int64_t lookedAt = DeviceTicks();
    const QZBase::DateTime now = Now();
    for (std::size_t timer = 0; timer < mTimers.size(); ++timer) {
        if (lookedAt < mTimers[timer].Due) continue;
        mTimers[timer].Due = lookedAt + QZBase::TimeSpan(mTimers[timer].Interval).count();
        RunTimer(Work(mTimers[timer].Run));
    }
    std::erase_if(mHeld, [&](const HeldReplies& held) {
        const auto session = held.Held.lock();
        if (session && now < held.Until) return false;
        if (session) session->Release();
        return true;
    });
    mLinkUpkeep.Look(lookedAt, mSessions);
    mLookedAt = lookedAt;
    Publish();
    mLoop.After(kLook, [this] { Look(); });
}

void LocalServer::Publish() const {
    if (!OnLooked) return;
    const QZBase::DateTime now = Now();
    const std::int64_t ticks = DeviceTicks();
    std::int64_t nextDue = std::numeric_limits<std::int64_t>::max();
    for (const Timer& timer : mTimers) nextDue = std::min(nextDue, timer.Due);
    for (const HeldReplies& held : mHeld) nextDue = std::min(nextDue, ticks + (held.Until - now).count());
    OnLooked(mLookedAt, nextDue);
}

Message LocalServer::Answer(Session& from, const KQTCPPackageStream& stream, Asking& asking) {
    Message reply;
    if (stream.InnerKV.CtrlKey() == KQMsgInnerInfo::kHeartbeat) {
        reply.InnerKV.SetCtrlKey(KQMsgInnerInfo::kHeartbeat);
        return reply;
    }
    Message request;
    try {
        request = KQTCPPackageStream::Decode(stream);
    } catch (const std::exception& failure) {
        platform::LogError("Call {:?} could not be read: {}", stream.InnerKV.ServerCall(), failure.what());
        return Fail();
    }
    asking.Function = Router::FunctionOf(request);
    if (const auto naming = mAsked.find(asking.Function); LogCalls && naming != mAsked.end()) {
        try {
            asking.Asked = naming->second(request);
        } catch (const std::exception&) {
            // A request that cannot be read names nothing, and its call is refused as any other.
        }
    }
    return Handle(from, asking, [&] { return mRouter.Route(*this, from, request); }).value_or(Message());
}

std::optional<Message> LocalServer::Handle(Session& from, Asking& asking, const std::function<Message()>& handler) {
    try {
        // The call's line is written before the unit of work keeps what it changed: a process killed between the two
        // keeps no change that the log does not name. Should the change then not be kept, its failure follows.
        Message reply;
        Transact([&] {
            reply = handler();
            if (!mDeferring) LogAnswer(from, reply, asking);
        });
        if (mDeferring) return std::nullopt;
        return reply;
    } catch (const Refusal& refusal) {
        mDeferring.reset();
        return refusal.Reply;
    } catch (const std::exception& failure) {
        mDeferring.reset();
        // The caller learns that it was no refusal of its request, and that nothing of it was kept.
        platform::LogError("Call {:?} failed: {}", asking.ServerCall, failure.what());
        return Fail(kFailedInside);
    }
}

void LocalServer::Transact(const Work& work) {
    // What was pushed outside any unit of work leaves first, so that one that fails takes back only its own.
    FlushSessions();
    Work wrapped = work;
    for (const auto& wrapper : mWrappers) wrapped = [wrapper, inner = std::move(wrapped)] { wrapper(inner); };
    // A unit that fails also takes back what it made of the links' logins, as a role that its rolled-back creation
    // logged in, or a checked code that it used up.
    std::vector<std::pair<std::shared_ptr<Session>, SessionLogin>> logins;
    for (const auto& session : mSessions) logins.emplace_back(session, *session);
    try {
        wrapped();
    } catch (...) {
        for (auto& [session, login] : logins) {
            session->Discard();
            static_cast<SessionLogin&>(*session) = std::move(login);
        }
        throw;
    }
}

void LocalServer::FlushSessions() {
    for (const auto sessions = mSessions; const auto& session : sessions) session->Flush(nullptr);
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
