// The transport's cost beside the floor under it: the cipher alone, and a bare echo over loopback.
#include <thread>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "network/transport/KQTCPClient.h"
#include "platform/base/Crypto.h"
#include "server/core/LocalServer.h"
#include "server/process/ServerProcess.h"

namespace {

using namespace KQNetwork;
using namespace QZ::Server;

constexpr std::size_t kMebibyte = 1 << 20;

// One iteration is a mebibyte encrypted and decrypted, to be set beside the same amount encoded
// and decoded as a message below.
void MebibyteCipherAlone(benchmark::State& state) {
    platform::Bytes bytes(kMebibyte, 7);
    for (auto _ : state) {
        platform::AesEncrypt({}, bytes);
        benchmark::DoNotOptimize(platform::AesDecrypt({}, bytes));
    }
}
BENCHMARK(MebibyteCipherAlone);

void MebibyteEncodedAndDecoded(benchmark::State& state) {
    UseBodyKeySetting();
    KQTCPMessage message;
    message.Set("Data", platform::Bytes(kMebibyte, 7));
    for (auto _ : state) benchmark::DoNotOptimize(KQTCPPackageStream::Decode(KQTCPPackageStream::Encode(message)));
}
BENCHMARK(MebibyteEncodedAndDecoded);

void RoundTripBareEcho(benchmark::State& state) {
    // Port 0 lets the system choose; getsockname then writes the chosen port into `address`, where
    // connect finds it.
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    auto* name = reinterpret_cast<sockaddr*>(&address);
    socklen_t length = sizeof address;
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    // Each call gives 0 on success, and the first failure skips the rest. The connect can finish
    // before anyone accepts, as the listener's queue holds it.
    if (bind(listener, name, length) || listen(listener, 1) || getsockname(listener, name, &length) ||
        connect(client, name, length))
        return state.SkipWithError("no loopback");

    const std::jthread echo([peer = accept(listener, nullptr, nullptr)] {
        char bytes[128];
        while (recv(peer, bytes, sizeof bytes, MSG_WAITALL) > 0) send(peer, bytes, sizeof bytes, 0);
        close(peer);
    });
    char bytes[128] = {};
    for (auto _ : state) {
        send(client, bytes, sizeof bytes, 0);
        recv(client, bytes, sizeof bytes, MSG_WAITALL);
    }
    // Ends the echo thread: its recv then gives 0. Without this, joining the thread at the end of
    // the function would wait forever.
    close(client);
    close(listener);
}
// The work is shared between two threads, so the time is taken from the wall clock and the
// processor time from the whole process.
BENCHMARK(RoundTripBareEcho)->UseRealTime()->MeasureProcessCPUTime();

void RoundTripSmallCall(benchmark::State& state) {
    UseBodyKeySetting();
    LocalServer server({}, 0);
    server.On("G", "Echo", [](Call& call) { return Ok({{"N", call.Get<int>("N")}}); });
    // Declared after the server, so that the thread is joined before the server is destroyed.
    const std::jthread serving([&] { server.Loop().Run(); });

    KQTCPClient client;
    // The link is not up when this returns, hence the wait that follows before the first call.
    client.Connect({LocalServer::kAddress, server.Port()});
    while (client.Connecting()) std::this_thread::yield();
    KQTCPMessage request;
    request.InnerKV.SetServerCall("G@G@Echo");
    request.Set("N", 1);
    for (auto _ : state) {
        if (!client.SyncCall(request)) state.SkipWithError("no reply");
    }
    // The loop must end here, or the join of `serving` would never return.
    server.Loop().Stop();
}
BENCHMARK(RoundTripSmallCall)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
