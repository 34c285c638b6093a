// The program `localserver`.
#include <atomic>
#include <csignal>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include "network/transport/KQNetDebug.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "server/core/LocalServer.h"
#include "server/files/FileSite.h"
#include "server/handlers/Population.h"
#include "server/state/GameTables.h"

namespace {

using KQNetwork::KQTCPPackageStream;
using QZ::Server::LocalServer;

constexpr int kDefaultPort = 14710;

platform::Path DefaultDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const platform::Path root = data && *data ? data : platform::Path(home ? home : ".") / ".local/share";
    return root / "emberroad-server";
}

// Hands each line of standard input to the server. The end of the input is not the end of the server.
void ReadConsole(std::stop_token stop, LocalServer& server) {
    std::string pending;
    while (!stop.stop_requested()) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 50) <= 0) continue;
        char chunk[4096];
        const ssize_t count = read(STDIN_FILENO, chunk, sizeof chunk);
        const bool ended = count <= 0;
        std::vector<std::string> lines = platform::Split(pending + (ended ? "\n" : std::string(chunk, count)), "\n");
        pending = std::move(lines.back());
        lines.pop_back();
        for (const std::string& line : lines) {
            if (platform::Trim(line).empty()) continue;
            server.Loop().Post([&server, line] { std::cout << server.RunCommand(line) << std::endl; });
        }
        if (ended) return;
    }
}

// Reads the time from memory that the process which started this one keeps, as a game on virtual time does.
void FollowClock(int descriptor) {
    void* memory = mmap(nullptr, sizeof(std::int64_t), PROT_READ, MAP_SHARED, descriptor, 0);
    if (memory == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "the shared clock");
    close(descriptor);
    const auto* ticks = static_cast<const std::atomic<std::int64_t>*>(memory);
    platform::DeviceClock::SetSource([ticks] { return ticks->load(std::memory_order_relaxed); });
}

void Serve(const platform::Path& dataFolder, int port) {
    if (!KQTCPPackageStream::SetAESKeyFromSetting())
        throw std::runtime_error(fmt::format("{} must hold a key of 32 bytes", KQTCPPackageStream::kKeySetting));
    KQNetwork::KQNetDebug::BindErrorFunc = [](auto line, auto) { platform::LogError("{}", line); };
    std::signal(SIGPIPE, SIG_IGN);
    // In the background of a terminal, reading it would otherwise suspend the server.
    std::signal(SIGTTIN, SIG_IGN);
    std::filesystem::create_directories(dataFolder);

    LocalServer server(dataFolder, port);
    server.State<QZ::Server::GameTables>();
    server.InstallFeatures();
    // Before the first player comes, rather than in the middle of a call.
    server.State<QZ::Server::Population>().Prepare();
    const std::string site = server.State<QZ::Server::FileSite>().Url;
    server.Loop().StopOnSignals();
    std::cout << "listening on " << LocalServer::kAddress << ':' << server.Port() << std::endl;
    std::cout << "files at " << site << std::endl;
    const std::jthread console(ReadConsole, std::ref(server));
    server.Loop().Run();
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataFolder = DefaultDataFolder();
    int port = kDefaultPort;
    int clock = -1;

    CLI::App options("Emberroad's local server. Type help at its console for the operator's commands.", "localserver");
    options.add_option("--data", dataFolder, "The folder of its saves")->type_name("DIR");
    options.add_option("--port", port, "The center's port; 0 picks a free one")->check(CLI::Range(0, 65535));
    options.add_option("--clock-from", clock, "A descriptor of shared memory whose ticks are the device's time")
        ->type_name("FD");
    try {
        options.parse(argc, argv);
        if (clock >= 0) FollowClock(clock);
        Serve(dataFolder, port);
        return 0;
    } catch (const CLI::Success& help) {
        return options.exit(help);
    } catch (const std::exception& failure) {
        std::cerr << "localserver: " << failure.what() << '\n';
        return 1;
    }
}
