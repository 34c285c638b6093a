// The local server: it stands in for the center, download, login and game servers, on one port and one thread.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/util/DateTime.h"
#include "network/calls/MSGCFG.h"
#include "platform/base/Files.h"
#include "server/core/Console.h"
#include "server/core/Faults.h"
#include "server/core/LinkUpkeep.h"
#include "server/core/Router.h"
#include "server/core/Session.h"
#include "server/core/Workers.h"

namespace QZ::Server {

namespace MSGCFG = Game::MSGCFG;

// A file of handlers defines one of these, and every server that installs its features then has them.
class Feature {
public:
    explicit Feature(void (*install)(LocalServer&));
};

class LocalServer {
public:
    using Work = std::function<void()>;

    static constexpr const char* kAddress = "127.0.0.1";

    // Listens at once; port 0 picks a free one. Throws std::system_error when the port is taken.
    LocalServer(platform::Path dataFolder, int port);
    ~LocalServer();

    void InstallFeatures();
    // What it answers, as installed so far.
    const Router& Routes() const { return mRouter; }

    // A call that anyone may make.
    void On(std::string group, std::string function, Router::Handler handler);
    // A call that needs a role logged in on the link. The role is `call.From.UID`, whatever the request says.
    void OnRole(std::string group, std::string function, Router::Handler handler);
    // A call to the player's own cell, which must also carry the role's "UID" and "GCUKey".
    void OnCell(std::string function, Router::Handler handler);
    void Command(std::string usage, std::string summary, Console::Command command);
    // What a call of `function` asked for, from its request, as its line in the log names it after the reply's result:
    // "for event 怪物_林间史莱姆 over 3", say. Empty for a request that names nothing of it.
    using Asked = std::function<std::string(const Message& request)>;
    void NameAsked(std::string function, Asked asked);
    // The rest of a handler, which answers its call.
    using Finish = std::function<Message(Call&)>;
    // Lets a handler answer after slow work, as checking a password, without holding up the loop: `slow` runs on a
    // worker and gives the rest of the handler, which then runs on the loop as a unit of work of its own and answers
    // the call. The handler returns what this gives. Nothing more is done once the link is gone, and `slow` is not
    // started when the handler's own unit of work fails. `slow` has only what it captured: no state of the server.
    Message Later(Call& call, std::function<Finish()> slow);
    // Runs `work` at that interval of the server's clock, and also whenever the clock is moved.
    void Every(std::chrono::milliseconds interval, Work work);
    // Wraps every call, command and timer, to make a transaction of it. Nothing is sent until `wrapper` has returned;
    // when the work throws, the wrapper undoes it and lets the exception pass.
    void Around(std::function<void(const Work&)> wrapper);

    // The server's one T, which is how features keep and share state. It is made on first use, from the server if it
    // takes one, and outlives those made after it.
    template <class T>
    T& State() {
        if (void* state = FindState(typeid(T))) return *static_cast<T*>(state);
        std::shared_ptr<T> state;
        if constexpr (std::is_constructible_v<T, LocalServer&>) {
            state = std::make_shared<T>(*this);
        } else {
            state = std::make_shared<T>();
        }
        mStates.emplace_back(typeid(T), state);
        return *state;
    }

    // Null when that role is not online.
    Session* SessionOf(int uid);
    std::vector<Session*> Sessions();

    QZBase::DateTime Now() const { return QZBase::DateTime::Now() + mClockOffset; }
    // The clock without the console's moves back, which measures how long something has lasted.
    QZBase::DateTime ForwardNow() const { return Now() + mClockSetBack; }
    void MoveClock(QZBase::TimeSpan span);

    int Port() const { return mPort; }
    const platform::Path& DataFolder() const { return mDataFolder; }

    // Gives the command's output, with a last line that is "ok" or begins "error: ".
    std::string RunCommand(std::string_view line);
    // Told the call-back key of each reply that a fault holds back: dropped, delayed, or waiting behind a delayed one.
    std::function<void(const std::string& callBackKey)> OnHeldBack;
    // Told, after each look at the clock, the device time in ticks that it saw, with all that was due by then done and
    // sent, and the device time of the next timer or held reply due.
    std::function<void(std::int64_t lookedAt, std::int64_t nextDue)> OnLooked;

    // Logs a line for each call that it answers: the function, the role of the link, the reply's result, and what the
    // call asked for where its function names it (`NameAsked`). The line of a call that succeeds is written before
    // what it changed is kept.
    bool LogCalls = false;

    // The loop that everything above runs on; other threads may only post to it or stop it.
    KQNetwork::SocketLoop& Loop() { return mLoop; }

private:
    // What a reply answers, and what its line in the log names.
    struct Asking {
        std::string CallBackKey;
        std::string ServerCall;
        // Empty for a request that could not be read.
        std::string Function;
        std::string Asked;
        bool Logged = false;
        std::optional<Faults::Fault> Fault;
    };
    // A call that a handler has left to `Later`.
    struct Deferred {
        std::weak_ptr<Session> From;
        Message Request;
        std::string Group;
        std::string Service;
        std::function<Finish()> Slow;
    };

    KQNetwork::PackageLink::Handlers Accept(std::shared_ptr<KQNetwork::PackageLink> link);
    void Receive(Session& from, const KQNetwork::KQTCPPackageStream& stream);
    // Reads the request and routes it. Sets what `asking` names of it.
    Message Answer(Session& from, const KQNetwork::KQTCPPackageStream& stream, Asking& asking);
    // Runs the handler, or the rest of it, as a unit of work, whose reply is logged inside it, before that keeps what
    // the call changed. None when the handler left its reply to `Later`.
    std::optional<Message> Handle(Session& from, Asking& asking, const std::function<Message()>& handler);
    // Hands what the handler left to the workers, and its reply to the link once it is done.
    void Defer(Deferred deferred, Asking asking);
    // Sends the reply, as the fault armed for the call has it.
    void Deliver(Session& from, Message reply, Asking& asking);
    void LogAnswer(const Session& from, const Message& reply, Asking& asking) const;
    // Sends the reply as the armed fault has it.
    void Inflict(Session& from, const Message& reply, const Faults::Fault& fault);
    // Once the server's clock, which a game on virtual time may drive, has reached `until`.
    void ReleaseAt(std::weak_ptr<Session> held, QZBase::DateTime until);
    // Runs the timers and releases the held replies that are due, and looks again shortly.
    void Look();
    // Tells `OnLooked` of the last look and what is due next.
    void Publish() const;
    // What `work` throws passes through, with the pushes that it made discarded.
    void Transact(const Work& work);
    void FlushSessions();
    void RunTimer(const Work& work);
    void* FindState(std::type_index type) const;

    KQNetwork::SocketLoop mLoop;
    platform::Path mDataFolder;
    int mPort;
    Router mRouter;
    Console mConsole;
    std::map<std::string, Asked, std::less<>> mAsked;
    std::vector<std::shared_ptr<Session>> mSessions;
    LinkUpkeep mLinkUpkeep;
    std::vector<std::function<void(const Work&)>> mWrappers;
    struct Timer {
        std::chrono::milliseconds Interval;
        Work Run;
        // In device ticks.
        std::int64_t Due = 0;
    };
    std::vector<Timer> mTimers;
    struct HeldReplies {
        std::weak_ptr<Session> Held;
        QZBase::DateTime Until;
    };
    std::vector<HeldReplies> mHeld;
    std::int64_t mLookedAt = 0;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> mStates;
    QZBase::TimeSpan mClockOffset{};
    QZBase::TimeSpan mClockSetBack{};
    bool mClockMoved = false;
    std::optional<Deferred> mDeferring;
    // Last, so that they stop before what their work posts back to.
    Workers mWorkers{2};
};

}  // namespace QZ::Server
