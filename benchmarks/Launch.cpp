// From launch to the login screen on warm storage: a new process of the game (`playtest`, which plays it on virtual
// time) starts up against the local server, whose work is its own, with the storage that a first launch left: the
// version check, the content that is already on the device, the managers and the login screen. On virtual time the
// waits that start-up holds to (its screens' shortest times, its retries) pass at once. `cpu_ms` is the processor time
// of that process over all its threads, which is our own work, from its start to its end at the login screen.
// Goal: our own work at most 500 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "platform/base/Files.h"
#include "server/process/ServerProcess.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

// The processor time of the run in milliseconds, or none when it failed.
std::optional<double> PlayToLogin(const platform::Path& script, const platform::Path& storage, int port) {
    const std::string program = platform::ProgramFolder() / "playtest";
    const std::string center = fmt::format("127.0.0.1:{}", port);
    const std::string data = storage;
    const std::string file = script;
    const char* arguments[] = {program.c_str(), "--center",   center.c_str(), "--data",
                               data.c_str(),    file.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const auto milliseconds = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

void LaunchToLoginScreen(benchmark::State& state) {
    const TempFolder storage;
    const TempFolder serverData;
    QZ::Server::UseBodyKeySetting();
    const QZ::Server::ServerProcess server(serverData.Path());
    setenv("EMBERROAD_NOTICE_SITE", server.Site().c_str(), true);
    const platform::Path script = storage / "login.play";
    if (!platform::WriteTextFile(script, "wait LoginView 120\n")) return state.SkipWithError("no room for the script");

    // The first launch fills the storage.
    if (!PlayToLogin(script, storage / "device", server.Port())) return state.SkipWithError("no login screen");
    double work = 0;
    for (auto _ : state) {
        const auto milliseconds = PlayToLogin(script, storage / "device", server.Port());
        if (!milliseconds) return state.SkipWithError("no login screen on warm storage");
        work += *milliseconds;
    }
    state.counters["cpu_ms"] = work / static_cast<double>(state.iterations());
}

BENCHMARK(LaunchToLoginScreen)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
