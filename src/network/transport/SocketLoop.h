// The sockets under the client and the local server: an event loop, and the package links that run on it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/transport/KQHttpTools.h"
#include "network/transport/KQTCPPackageStream.h"

namespace KQNetwork {

// One TCP connection, used on its loop's thread only.
class PackageLink {
public:
    struct Handlers {
        std::function<void()> OnConnected;
        std::function<void(KQTCPPackageStream)> OnStream;
        // Once, when the connect fails or the link ends for any reason.
        std::function<void()> OnLost;
    };

    virtual ~PackageLink() = default;
    // Queues the packages behind all earlier ones.
    virtual void Send(std::vector<platform::Bytes> packages) = 0;
    // At once: what is still queued is dropped.
    virtual void Close() = 0;
    // Once everything queued so far has been written.
    virtual void CloseWhenSent() = 0;
    // The address of the other end, as "127.0.0.1"; empty when it is not known.
    virtual std::string PeerAddress() const { return {}; }
    // The time of platform::DeviceClock, in ticks, at which the peer last sent anything, or at which the link began.
    virtual std::int64_t HeardAt() const = 0;
};

// How many links a listener takes at once; it closes those beyond at once, before they cost anything.
struct LinkLimits {
    std::size_t Links = SIZE_MAX;
    std::size_t LinksPerAddress = SIZE_MAX;
};

class SocketLoop {
public:
    SocketLoop();
    ~SocketLoop();

    // Runs the handlers on the calling thread until `Stop`.
    void Run();

    // These two may be called from any thread. `Stop` takes its turn after what was posted before it.
    void Post(std::function<void()> action);
    void Stop();

    void After(std::chrono::milliseconds delay, std::function<void()> action);
    void StopOnSignals();

    std::shared_ptr<PackageLink> Connect(const EndPoint& remote, PackageLink::Handlers handlers);
    // Gives the port, which matters when asked for port 0. Throws std::system_error when it cannot listen.
    int Listen(const EndPoint& local, std::function<PackageLink::Handlers(std::shared_ptr<PackageLink>)> onAccept,
               LinkLimits limits = {});

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace KQNetwork
