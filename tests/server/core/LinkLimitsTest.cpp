// The server under links that a hostile client opens: its memory and its answers to others must hold.
#include <fstream>
#include <future>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "network/transport/StreamCollector.h"
#include "platform/base/Allocator.h"
#include "server/core/LinkUpkeep.h"
#include "tests/support/FakeDeviceClock.h"
#include "tests/support/TestServer.h"

namespace QZ::Server {
namespace {

using KQNetwork::KQTCPPackage;
using KQNetwork::KQTCPPackageHead;
using KQNetwork::KQTCPPackageStream;
using KQNetwork::StreamCollector;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double kMebibyte = 1 << 20;
constexpr auto kLimits = LinkUpkeep::kLimits;

// What the process holds once the allocator has given back what it holds free, as the benchmarks read it: the server
// runs in the test's own process, and the test itself holds next to nothing. (What the sanitizer's allocator keeps
// freed for a while would otherwise fill the figure.)
double ResidentMebibytes() {
    platform::GiveBackFreedMemory();
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMebibyte;
}

// A bare connection from an address of the loopback network of its own, 127.0.0.`host`.
class Peer {
public:
    Peer(int port, int host) {
        const sockaddr_in from{AF_INET, 0, {htonl(INADDR_LOOPBACK - 1 + host)}, {}};
        const sockaddr_in to{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
        const timeval patience{2, 0};
        setsockopt(mSocket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        EXPECT_EQ(bind(mSocket, reinterpret_cast<const sockaddr*>(&from), sizeof from), 0);
        EXPECT_EQ(connect(mSocket, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
    }
    ~Peer() { close(mSocket); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool Send(platform::ByteView bytes) const {
        return send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
    }
    // Whether the server has closed it.
    bool Closed() const {
        char byte = 0;
        return recv(mSocket, &byte, 1, MSG_DONTWAIT) == 0;
    }

private:
    int mSocket = socket(AF_INET, SOCK_STREAM, 0);
};

void InstallEcho(LocalServer& server) {
    server.On("G", "Echo", [](Call& call) { return Ok({{"N", call.Get<int>("N")}}); });
}

class LinkLimits : public testing::Test {
protected:
    void SetUp() override {
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
        GTEST_SKIP() << "the thread sanitizer's allocator keeps what it is given back";
#endif
#endif
    }

    std::size_t Links() {
        return mServer->With([](LocalServer& server) { return server.Sessions().size(); });
    }
    // The slowest of a few calls of a client of its own, in seconds.
    double SlowestCall(TestClient& client) {
        double slowest = 0;
        for (int call = 0; call < 5; ++call) {
            const auto start = Clock::now();
            EXPECT_EQ(client.Call("G", "Echo", {{"N", call}}).Get<int>("N"), call);
            slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
        }
        return slowest;
    }

    std::optional<FakeDeviceClock> mClock;
    std::optional<TestServer> mServer;
};

// Each link sends packages of a stream that never ends, for as long as the server takes them, up to `bytes`.
struct Hoard {
    Hoard(int port, int links, std::size_t bytes, Clock::time_point until) : Running(links) {
        for (int link = 0; link < links; ++link) Links.emplace_back([=, this] { Send(port, link, bytes, until); });
    }

    void Send(int port, int key, std::size_t bytes, Clock::time_point until) {
        const Peer peer(port, 2);
        KQTCPPackage package{{.PackageCount = 1 << 30, .PackageKey = key}, {}, platform::Bytes(8192, 7)};
        package.CalcPackageHead();
        platform::Bytes batch;
        for (std::size_t sent = 0; sent < bytes && Clock::now() < until && peer.Send(batch); sent += batch.size()) {
            batch.clear();
            for (int index = 0; index < 64; ++index, ++package.Head.PackageIndex) {
                const platform::Bytes wire = package.ToWire();
                batch.insert(batch.end(), wire.begin(), wire.end());
            }
        }
        --Running;
    }

    std::atomic<int> Running;
    std::vector<std::jthread> Links;
};

TEST_F(LinkLimits, UnfinishedStreamsOfAllLinksShareOneBudget) {
    mServer.emplace(InstallEcho);
    const double before = ResidentMebibytes();
    TestClient client(mServer->Port());

    // Sixteen links, each under what one link alone could once hold, and eight times the budget together.
    const auto until = Clock::now() + 20s;
    double under = 0;
    double slowest = 0;
    {
        Hoard hoard(mServer->Port(), 16, StreamCollector::kMaxHeldBytes / 2, until);
        while (Clock::now() < until && hoard.Running > 0) {
            EXPECT_LE(StreamCollector::HeldBytes(), StreamCollector::kMaxHeldBytes);
            under = std::max(under, ResidentMebibytes() - before);
            slowest = std::max(slowest, SlowestCall(client));
            std::this_thread::sleep_for(50ms);
        }
    }
    EXPECT_LT(under, 4 * StreamCollector::kMaxHeldBytes / kMebibyte);
    EXPECT_LT(slowest, 1.0);
    EXPECT_TRUE(Eventually([&] { return Links() == 1; }));
    EXPECT_EQ(StreamCollector::HeldBytes(), 0);
    EXPECT_TRUE(Eventually([&] { return ResidentMebibytes() - before < 96; })) << ResidentMebibytes() - before;
    TestClient newcomer(mServer->Port());
    EXPECT_LT(SlowestCall(newcomer), 1.0);
}

TEST_F(LinkLimits, IdleLinksAreCappedAndClosedAfterThreeSilentHeartbeats) {
    rlimit descriptors{};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    descriptors.rlim_cur = std::min<rlim_t>(descriptors.rlim_max, 4096);
    setrlimit(RLIMIT_NOFILE, &descriptors);
    if (descriptors.rlim_cur < 2048) GTEST_SKIP() << "too few descriptors for the flood";

    mClock.emplace();
    mServer.emplace(InstallEcho);
    const double before = ResidentMebibytes();
    TestClient client(mServer->Port());

    // From one address, and then from so many that the links in all reach their limit.
    std::vector<std::unique_ptr<Peer>> peers;
    for (int link = 0; link < 40; ++link) peers.push_back(std::make_unique<Peer>(mServer->Port(), 2));
    EXPECT_TRUE(Eventually([&] { return Links() == 1 + kLimits.LinksPerAddress; }));
    EXPECT_TRUE(Eventually([&] { return std::ranges::count_if(peers, &Peer::Closed) == 40 - 32; }));
    for (int link = 0; link < 1500; ++link) peers.push_back(std::make_unique<Peer>(mServer->Port(), 3 + link % 50));
    EXPECT_TRUE(Eventually([&] {
        return std::ranges::count_if(peers, &Peer::Closed) ==
               std::ssize(peers) + 1 - static_cast<std::ptrdiff_t>(kLimits.Links);
    }));
    EXPECT_EQ(Links(), kLimits.Links);
    EXPECT_LT(ResidentMebibytes() - before, 96);
    EXPECT_LT(SlowestCall(client), 1.0);

    // The client's heartbeat keeps its link; the silent ones go on the server's clock, with what they held.
    const auto period = std::chrono::duration_cast<QZBase::TimeSpan>(
        std::chrono::duration<float>(KQTCPPackageStream::kHeartbeatSeconds));
    mClock->Advance(period * (LinkUpkeep::kSilentPeriods - 1));
    EXPECT_TRUE(client.Link().SyncCallPS(KQTCPPackageStream::HeartPackage()));
    EXPECT_EQ(Links(), kLimits.Links);
    mClock->Advance(period + 1s);
    // A game whose clock runs ahead of its busy link's worker keeps the link for a period of real time yet.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Links(), kLimits.Links);
    EXPECT_TRUE(Eventually([&] { return Links() == 1; }));
    EXPECT_TRUE(Eventually([&] { return std::ranges::all_of(peers, &Peer::Closed); }));
    EXPECT_TRUE(Eventually([&] { return ResidentMebibytes() - before < 48; })) << ResidentMebibytes() - before;
    EXPECT_EQ(client.Call("G", "Echo", {{"N", 3}}).Get<int>("N"), 3);
    TestClient newcomer(mServer->Port());
    EXPECT_EQ(newcomer.Call("G", "Echo", {{"N", 4}}).Get<int>("N"), 4);
}

TEST_F(LinkLimits, ALinkWhoseRepliesTheServerHoldsBackIsNotSilent) {
    mClock.emplace();
    mServer.emplace(InstallEcho);
    TestClient client(mServer->Port());
    EXPECT_EQ(mServer->Command("fault Echo 1 delay 60"), "ok");
    auto late = std::async(std::launch::async, [&] { return client.Call("G", "Echo", {{"N", 1}}).Get<int>("N"); });
    EXPECT_TRUE(Eventually([&] { return mServer->Command("calls").find("Echo 1") != std::string::npos; }));

    mClock->Advance(59s);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Links(), 1);
    mClock->Advance(2s);
    EXPECT_EQ(late.get(), 1);
    // Silent from the release on.
    mClock->Advance(14s);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Links(), 1);
    mClock->Advance(2s);
    EXPECT_TRUE(Eventually([&] { return Links() == 0; }));
}

}  // namespace
}  // namespace QZ::Server
