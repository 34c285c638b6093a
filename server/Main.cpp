// The program `localserver`.
#include <atomic>
#include <csignal>
#include <iostream>
#include <optional>
#include <thread>

#include <CLI/CLI.hpp>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include "foundation/util/QZRandom.h"
#include "network/transport/KQNetDebug.h"
#include "platform/base/Allocator.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/Log.h"
#include "platform/base/LogFile.h"
#include "platform/base/Strings.h"
#include "server/core/LocalServer.h"
#include "server/files/FileSite.h"
#include "server/handlers/Population.h"
#include "server/process/SharedClock.h"
#include "server/state/GameTables.h"

namespace {

using KQNetwork::KQTCPPackageStream;
using QZ::Server::LocalServer;
using QZ::Server::SharedClock;

constexpr int kDefaultPort = 14710;

// An unset or empty XDG_DATA_HOME falls back to HOME, and an unset HOME to the working directory:
// HOME=/home/user gives /home/user/.local/share/emberroad-server.
platform::Path DefaultDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const platform::Path root = data && *data ? data : platform::Path(home ? home : ".") / ".local/share";
    return root / "emberroad-server";
}

// Hands each line of standard input to the server. The end of the input is not the end of the server.
void ReadConsole(std::stop_token stop, LocalServer& server) {
    // The start of a line whose end has not been read yet.
    std::string pending;
    while (!stop.stop_requested()) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        // Waits at most 50 ms, so that a request to stop is noticed even when nothing is typed.
        if (poll(&input, 1, 50) <= 0) continue;
        char chunk[4096];
        const ssize_t count = read(STDIN_FILENO, chunk, sizeof chunk);
        const bool ended = count <= 0;
        // The last piece is always the unfinished line: "help\nro" runs "help" and keeps "ro". At
        // the end of the input a newline is added, so that a last line without one still runs.
        std::vector<std::string> lines = platform::Split(pending + (ended ? "\n" : std::string(chunk, count)), "\n");
        pending = std::move(lines.back());
        lines.pop_back();
        for (const std::string& line : lines) {
            if (platform::Trim(line).empty()) continue;
            // Posted, so that the command runs in the loop among the calls and not on this thread.
            // The line is copied because `lines` is gone by then.
            server.Loop().Post([&server, line] { std::cout << server.RunCommand(line) << std::endl; });
        }
        // An ended input is always ready to read, so going on would spin.
        if (ended) return;
    }
}

// Reads the time from memory that the process which started this one keeps, as a game on virtual time does, and
// tells it there of the replies held back.
SharedClock* FollowClock(int descriptor) {
    // Shared and writable, since the server also stores into it what it holds back and when it is
    // next due.
    void* memory = mmap(nullptr, sizeof(SharedClock), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    if (memory == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "the shared clock");
    // The mapping stays valid without the descriptor. It is never unmapped, as the clock's source
    // keeps the pointer.
    close(descriptor);
    auto* shared = static_cast<SharedClock*>(memory);
    platform::DeviceClock::SetSource([shared] { return shared->Ticks.load(std::memory_order_relaxed); });
    return shared;
}

// Each line of the log goes to the file too, and with it a line for each call; standard error still shows the
// warnings and errors.
void KeepLog(const std::string& file, LocalServer& server) {
    platform::SetLogSink([kept = platform::FileLogSink(file)](platform::LogLevel level, std::string_view line) {
        kept(level, line);
        if (level != platform::LogLevel::Info) platform::LogToStandardError(level, line);
    });
    server.LogCalls = true;
}

void Serve(const platform::Path& dataFolder, int port, SharedClock* shared, const std::string& log) {
    // Checked before anything is created, so that a bad key leaves no folder or saves behind.
    if (!KQTCPPackageStream::SetAESKeyFromSetting())
        throw std::runtime_error(fmt::format("{} must hold a key of 32 bytes", KQTCPPackageStream::kKeySetting));
    KQNetwork::KQNetDebug::BindErrorFunc = [](auto line, auto) { platform::LogError("{}", line); };
    // Writing to a link that the client has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // In the background of a terminal, reading it would otherwise suspend the server.
    std::signal(SIGTTIN, SIG_IGN);
    // SQLite creates a missing database file, but not a missing folder.
    std::filesystem::create_directories(dataFolder);

    LocalServer server(dataFolder, port);
    if (!log.empty()) KeepLog(log, server);
    if (shared) {
        server.OnHeldBack = [shared](const std::string& callBackKey) { shared->HoldBack(callBackKey); };
        server.OnLooked = [shared](std::int64_t lookedAt, std::int64_t nextDue) {
            // Stored before LookedAt, both with release: a reader that acquires the new LookedAt
            // also sees the NextDue that belongs to it.
            shared->NextDue.store(nextDue, std::memory_order_release);
            shared->LookedAt.store(lookedAt, std::memory_order_release);
        };
    }
    server.State<QZ::Server::GameTables>();
    server.InstallFeatures();
    // Before the first player comes, rather than in the middle of a call.
    server.State<QZ::Server::Population>().Prepare();
    const std::string site = server.State<QZ::Server::FileSite>().Url;
    // Done before the address is printed, so that whoever waits for that line can stop the server
    // by a signal at once.
    server.Loop().StopOnSignals();
    // The server's own port and not `port`, which may be 0. The flush matters when the output is a
    // pipe.
    std::cout << "listening on " << LocalServer::kAddress << ':' << server.Port() << std::endl;
    std::cout << "files at " << site << std::endl;
    // Declared after the server, so that when Run returns the thread is told to stop and joined
    // while the server still exists.
    const std::jthread console(ReadConsole, std::ref(server));
    server.Loop().Run();
}

}  // namespace

int main(int argc, char** argv) {
    platform::KeepFreedMemory();
    std::string dataFolder = DefaultDataFolder();
    int port = kDefaultPort;
    // Negative for no shared clock, since 0 is a valid descriptor.
    int clock = -1;
    // Optional, so that 0 is a seed like any other.
    std::optional<std::uint64_t> seed;
    std::string log;

    CLI::App options("Emberroad's local server. Type help at its console for the operator's commands.", "localserver");
    options.add_option("--data", dataFolder, "The folder of its saves")->type_name("DIR");
    options.add_option("--port", port, "The center's port; 0 picks a free one")->check(CLI::Range(0, 65535));
    options.add_option("--clock-from", clock, "A descriptor of shared memory whose ticks are the device's time")
        ->type_name("FD");
    options.add_option("--seed", seed, "Makes its draws those of every other run with that seed")->type_name("N");
    options.add_option("--log", log, "Also writes its log to that file, with a line for each call that it answers")
        ->type_name("FILE");
    try {
        options.parse(argc, argv);
        // The clock and the seed are set before Serve, so that the installation already uses them.
        SharedClock* shared = clock >= 0 ? FollowClock(clock) : nullptr;
        if (seed) QZBase::QZRandom::Seed(*seed);
        Serve(dataFolder, port, shared, log);
        return 0;
    } catch (const CLI::Success& help) {
        // A request for help arrives as an exception too. It must be caught before std::exception,
        // its base, to print the help and exit with 0.
        return options.exit(help);
    } catch (const std::exception& failure) {
        std::cerr << "localserver: " << failure.what() << '\n';
        return 1;
    }
}
