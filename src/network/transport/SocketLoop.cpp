/*
 * Runs TCP links on one asio context, turning received bytes into package streams and queued
 * packages into writes. Links take no locks, so their methods belong on the thread inside `Run`;
 * other threads get there through `Post`. A link may be made by connecting or by a listener, and
 * from its start on both kinds behave alike. Each pending operation holds a share in its link, so
 * the link outlives its last handler. Every failure ends in `Close`, which reports the loss once.
 */
#include "network/transport/SocketLoop.h"

#include <csignal>
#include <deque>
#include <map>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/post.hpp>
#include <asio/signal_set.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <fcntl.h>
#include <fmt/format.h>

#include "network/transport/KQNetDebug.h"
#include "network/transport/StreamCollector.h"
#include "platform/base/DeviceClock.h"

namespace KQNetwork {
namespace {

using asio::ip::tcp;

constexpr std::size_t kReceiveBufferSize = 102400;
// A peer that leaves this much unread has stopped reading.
constexpr std::size_t kMaxQueuedBytes = 128 << 20;

// The log names a socket failure, as in "SendPS SocketClosed :ConnectionReset"; one without a name keeps its message.
std::string SocketErrorName(std::error_code error) {
    static const std::pair<std::error_code, std::string_view> kNames[] = {
        {asio::error::connection_reset, "ConnectionReset"},
        {asio::error::connection_aborted, "ConnectionAborted"},
        {asio::error::connection_refused, "ConnectionRefused"},
        {asio::error::broken_pipe, "Shutdown"},
        {asio::error::shut_down, "Shutdown"},
        {asio::error::not_connected, "NotConnected"},
        {asio::error::timed_out, "TimedOut"},
        {asio::error::no_buffer_space, "NoBufferSpaceAvailable"},
        {asio::error::host_unreachable, "HostUnreachable"},
        {asio::error::network_unreachable, "NetworkUnreachable"},
        {asio::error::network_down, "NetworkDown"},
        {asio::error::network_reset, "NetworkReset"},
    };
    for (const auto& [code, name] : kNames) {
        if (error == code) return std::string(name);
    }
    return error.message();
}

// A program that we start must not keep our links alive.
void CloseOnExec(auto& socket) { fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC); }

// A link must be owned by a shared_ptr before it connects or is accepted, since its handlers take
// shares in it. It starts at most once and is lost at most once; neither flag is ever reset.
class TcpLink : public PackageLink, public std::enable_shared_from_this<TcpLink> {
public:
    explicit TcpLink(tcp::socket socket) : mSocket(std::move(socket)) {}

    void Connect(const EndPoint& remote, Handlers handlers) {
        mHandlers = std::move(handlers);
        const auto target = Open(remote);
        // Posted, so that `OnLost` does not run before the caller of `SocketLoop::Connect` has
        // been given the link.
        if (!target) return asio::post(mSocket.get_executor(), [self = shared_from_this()] { self->Close(); });
        mSocket.async_connect(*target, [self = shared_from_this()](std::error_code error) {
            // The link may have been closed after the connect succeeded but before this handler
            // ran.
            if (error || self->mLost) return self->Close();
            self->Start();
        });
    }

    void Accept(Handlers handlers) {
        mHandlers = std::move(handlers);
        CloseOnExec(mSocket);
        std::error_code unknown;
        // If the peer has already gone, its address stays empty and the first read reports the
        // loss.
        const asio::ip::address peer = mSocket.remote_endpoint(unknown).address();
        // A dual-mode socket names an IPv4 peer in IPv6's form.
        if (!unknown)
            mPeer = peer.is_v6() && peer.to_v6().is_v4_mapped()
                        ? asio::ip::make_address_v4(asio::ip::v4_mapped, peer.to_v6()).to_string()
                        : peer.to_string();
        Start();
    }

    void Send(std::vector<platform::Bytes> packages) override {
        if (!mStarted || mLost) return KQNetDebug::Error("SendPS SocketClosed :NotConnected", "KQTCPPackage");
        for (platform::Bytes& package : packages) {
            mQueuedBytes += package.size();
            mQueued.push_back(std::move(package));
        }
        // Only waiting bytes count, up to 134217728; those of the write under way were taken off
        // when it began.
        if (mQueuedBytes > kMaxQueuedBytes) return OnSendFailed(asio::error::no_buffer_space);
        // One write at a time, as asio requires, or the bytes of two could mix. If one is under
        // way, its handler picks up the queue.
        if (mSending.empty()) SendQueued();
    }

    void Close() override {
        // Closing makes pending operations fail, and their handlers call this again; the exchange
        // stops them here.
        if (std::exchange(mLost, true)) return;
        // `mSending` is left alone, because a write under way may still refer to its bytes.
        mQueued.clear();
        mQueuedBytes = 0;
        std::error_code ignored;
        mSocket.shutdown(tcp::socket::shutdown_both, ignored);
        mSocket.close(ignored);
        if (mHandlers.OnLost) mHandlers.OnLost();
    }

    void CloseWhenSent() override {
        mCloseWhenSent = true;
        // An idle link has nothing queued either, since `Send` starts writing at once. Otherwise
        // `SendQueued` closes the link when it runs dry.
        if (mSending.empty()) Close();
    }

    std::string PeerAddress() const override { return mPeer; }
    std::int64_t HeardAt() const override { return mHeardAt; }

private:
    // Opens a dual-mode socket, or an IPv4 one on a machine without IPv6, and gives the address to connect it to.
    std::optional<tcp::endpoint> Open(const EndPoint& remote) {
        std::error_code error;
        asio::ip::address address = asio::ip::make_address(remote.Address, error);
        // Only numeric addresses are taken; names are not looked up. The port is checked before it
        // is narrowed to 16 bits, where 70000 would turn into 4464.
        if (error || remote.Port < 1 || remote.Port > 65535) return std::nullopt;

        // Both calls return an error, so this branch means that both succeeded. An IPv6 socket can
        // reach an IPv4 address only in its mapped form.
        if (!mSocket.open(tcp::v6(), error) && !mSocket.set_option(asio::ip::v6_only(false), error)) {
            if (address.is_v4()) address = asio::ip::make_address_v6(asio::ip::v4_mapped, address.to_v4());
        } else {
            // A socket that is already open cannot be opened again, so the IPv6 one goes first.
            mSocket.close(error);
            if (mSocket.open(tcp::v4(), error)) return std::nullopt;
        }
        CloseOnExec(mSocket);
        return tcp::endpoint(address, static_cast<std::uint16_t>(remote.Port));
    }

    void Start() {
        std::error_code ignored;
        // Small packages leave at once instead of waiting to be merged with later ones.
        mSocket.set_option(tcp::no_delay(true), ignored);
        mSocket.set_option(tcp::socket::keep_alive(true), ignored);
        // Set before the hook runs, so that `OnConnected` may already send. Reading begins after
        // it, so no stream arrives earlier.
        mStarted = true;
        mHeardAt = platform::DeviceClock::Ticks();
        if (mHandlers.OnConnected) mHandlers.OnConnected();
        StartReceive();
    }

    void StartReceive() {
        mSocket.async_read_some(asio::buffer(mBuffer), [self = shared_from_this()](auto error, std::size_t count) {
            if (error || self->mLost) {
                self->Close();
                return self->EndReceiving();
            }
            self->ProcessReceive(count);
        });
    }

    void ProcessReceive(std::size_t count) {
        mHeardAt = platform::DeviceClock::Ticks();
        // A failure in the collector or in the owner's hook costs this link only; uncaught, it
        // would leave `Run` and halt every link.
        try {
            mCollector->Receive(platform::ByteView(mBuffer).first(count), [this](KQTCPPackageStream stream) {
                // One read may complete several streams, and the hook may close the link on the
                // first; the rest are then dropped.
                if (!mLost) mHandlers.OnStream(std::move(stream));
            });
        } catch (const std::exception& failure) {
            KQNetDebug::Error(fmt::format("Recv And Handle Message Error:{}", failure.what()), "KQTCPPackage");
            Close();
        }
        // The collector is released here and not in `Close`, which a hook may call while `Receive`
        // is still running on it.
        if (mLost) return EndReceiving();
        StartReceive();
    }

    // Whoever still holds the link, what it received goes back now, with its share of the streams' budget.
    void EndReceiving() {
        mCollector.reset();
        // Swapping gives the memory back, where clearing could keep it reserved. No read is
        // pending now that could write into it.
        platform::Bytes().swap(mBuffer);
    }

    void SendQueued() {
        // Takes all that has queued up: if B and C are sent while A is being written, the next
        // write carries both. An empty `mSending` is the mark of an idle link.
        mSending = std::exchange(mQueued, {});
        mQueuedBytes = 0;
        if (mSending.empty()) {
            if (mCloseWhenSent) Close();
            return;
        }
        std::vector<asio::const_buffer> buffers;
        // These buffers only point into `mSending`, which must therefore stay unchanged until the
        // handler runs.
        for (const platform::Bytes& package : mSending) buffers.push_back(asio::buffer(package));
        asio::async_write(mSocket, buffers, [self = shared_from_this()](std::error_code error, std::size_t) {
            if (error) return self->OnSendFailed(error);
            self->SendQueued();
        });
    }

    void OnSendFailed(std::error_code error) {
        // A write cut off by `Close` also fails, but that is no news for the log.
        if (!mLost) KQNetDebug::Error("SendPS SocketClosed :" + SocketErrorName(error), "KQTCPPackage");
        Close();
    }

    tcp::socket mSocket;
    // Of an accepted link.
    std::string mPeer;
    Handlers mHandlers;
    platform::Bytes mBuffer = platform::Bytes(kReceiveBufferSize);
    // Optional, so that it can be dropped while others still hold the link.
    std::optional<StreamCollector> mCollector{std::in_place};
    std::vector<platform::Bytes> mSending;
    std::vector<platform::Bytes> mQueued;
    std::size_t mQueuedBytes = 0;
    bool mStarted = false;
    bool mLost = false;
    bool mCloseWhenSent = false;
    // Device clock ticks of the start or of the latest bytes, whether or not they completed a
    // stream.
    std::int64_t mHeardAt = 0;
};

// One listening port with the counts of its open links. Its handlers keep a plain `this`, so a
// listener must not move once it accepts.
struct Listener {
    SocketLoop& Loop;
    tcp::acceptor Acceptor;
    std::function<PackageLink::Handlers(std::shared_ptr<PackageLink>)> OnAccept;
    LinkLimits Limits;
    std::size_t Links = 0;
    // Holds only addresses with an open link, so it does not grow with every peer ever seen.
    std::map<asio::ip::address, std::size_t> LinksFrom;
    bool Refusing = false;

    void AcceptNext() {
        Acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
            // Most likely out of descriptors, which takes a moment to pass.
            if (error) return Loop.After(std::chrono::milliseconds(100), [this] { AcceptNext(); });
            Admit(std::move(socket));
            AcceptNext();
        });
    }

    // A socket that is not admitted closes as it goes out of scope.
    void Admit(tcp::socket socket) {
        std::error_code gone;
        const asio::ip::address address = socket.remote_endpoint(gone).address();
        if (gone) return;
        // Looking up an unknown address adds an entry of zero, which a refusal has to take out
        // again. With a limit of 2 per address, the third link from one is refused until another
        // of its links is lost.
        if (Links >= Limits.Links || LinksFrom[address] >= Limits.LinksPerAddress) {
            if (LinksFrom[address] == 0) LinksFrom.erase(address);
            // Once for each run of them, which a flood of links would otherwise fill the log with.
            if (!std::exchange(Refusing, true))
                KQNetDebug::Error(fmt::format("Refused links beyond {} in all or {} from {}", Limits.Links,
                                              Limits.LinksPerAddress, address.to_string()),
                                  "KQTCPPackage");
            return;
        }
        // An admitted link ends the run, so the next refusal is logged again.
        Refusing = false;
        ++Links;
        ++LinksFrom[address];
        const auto link = std::make_shared<TcpLink>(std::move(socket));
        PackageLink::Handlers handlers = OnAccept(link);
        // Wraps the owner's hook, which is moved into the capture before the wrapper takes its
        // place. As `Close` reports a loss once, each link is uncounted once, and before the owner
        // hears of it.
        handlers.OnLost = [this, address, onLost = std::move(handlers.OnLost)] {
            --Links;
            if (--LinksFrom[address] == 0) LinksFrom.erase(address);
            if (onLost) onLost();
        };
        link->Accept(std::move(handlers));
    }
};

}  // namespace

// Members are destroyed in reverse order, so the signals and listeners go before the context that
// they need. The deque keeps earlier listeners in place when one is added.
struct SocketLoop::State {
    asio::io_context Context{1};
    std::optional<asio::signal_set> Signals;
    std::deque<Listener> Listeners;
};

SocketLoop::SocketLoop() : mState(std::make_unique<State>()) {}

SocketLoop::~SocketLoop() = default;

void SocketLoop::Run() {
    // Without the guard, `run` would return as soon as nothing was pending; with it, the loop
    // lasts until `Stop`.
    const auto keepRunning = asio::make_work_guard(mState->Context.get_executor());
    mState->Context.run();
}

// The action never runs inside this call, not even on the loop's own thread.
void SocketLoop::Post(std::function<void()> action) { asio::post(mState->Context, std::move(action)); }

void SocketLoop::Stop() {
    // Goes through the queue, so actions posted earlier still run.
    Post([this] { mState->Context.stop(); });
}

void SocketLoop::After(std::chrono::milliseconds delay, std::function<void()> action) {
    const auto timer = std::make_shared<asio::steady_timer>(mState->Context, delay);
    // The handler holds the timer, which would otherwise be destroyed on return and cancel its own
    // wait.
    timer->async_wait([timer, action = std::move(action)](std::error_code) { action(); });
}

void SocketLoop::StopOnSignals() {
    // Waits once: the first of these signals stops the loop instead of ending the process.
    mState->Signals.emplace(mState->Context, SIGINT, SIGTERM).async_wait([this](std::error_code, int) { Stop(); });
}

std::shared_ptr<PackageLink> SocketLoop::Connect(const EndPoint& remote, PackageLink::Handlers handlers) {
    const auto link = std::make_shared<TcpLink>(tcp::socket(mState->Context));
    link->Connect(remote, std::move(handlers));
    return link;
}

int SocketLoop::Listen(const EndPoint& local,
                       std::function<PackageLink::Handlers(std::shared_ptr<PackageLink>)> onAccept, LinkLimits limits) {
    // Throws for an address that does not parse, as the acceptor below does for one that cannot be
    // bound; no listener is added then.
    const tcp::endpoint endpoint(asio::ip::make_address(local.Address), static_cast<std::uint16_t>(local.Port));
    mState->Listeners.push_back(
        {*this, tcp::acceptor(mState->Context, endpoint), std::move(onAccept), limits, 0, {}, false});
    Listener& listener = mState->Listeners.back();
    CloseOnExec(listener.Acceptor);
    listener.AcceptNext();
    // For a local port of 0 the system picks a free one, and this tells which.
    return listener.Acceptor.local_endpoint().port();
}

}  // namespace KQNetwork
