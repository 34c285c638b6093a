/*
 * Starts the local server as a child process and drives it through one socket that serves as its
 * standard input and output. The key settings and the shared clock must be ready before the fork,
 * because the child inherits them. A collector thread then turns the output into a growing list of
 * lines, guarded by mLock, and the other methods wait on that list through AwaitLine. An answer is
 * found by its position in the list, so commands go out one at a time. The destructor, Kill and a
 * failed start go through End, which stops the child, joins the collector and closes the socket in
 * that order.
 */
#include "server/process/ServerProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <fmt/ranges.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "battle/others/PlayerDataKey.h"
#include "network/transport/KQTCPPackageStream.h"
#include "platform/base/Crypto.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZ::Server {

void UseBodyKeySetting() {
    using KQNetwork::KQTCPPackageStream;
    // The last argument keeps a value that is already set; a server started later inherits the
    // same environment and so the same key. 16 random bytes give 32 hexadecimal characters, the
    // length demanded below.
    setenv(KQTCPPackageStream::kKeySetting, platform::ToHex(platform::SecureRandomBytes(16)).c_str(), false);
    const platform::Bytes number = platform::SecureRandomBytes(3);
    // Three bytes make a number from 0 to 16,777,215, and the added 1 keeps it from being 0. The
    // bytes 0, 1 and 2 give 258, so the setting is 259.
    setenv(QZ::Game::PlayerDataKey::kSetting,
           std::to_string(1 + (number[0] << 16 | number[1] << 8 | number[2])).c_str(), false);
    if (!KQTCPPackageStream::SetAESKeyFromSetting())
        throw std::runtime_error(fmt::format("{} must hold a key of 32 bytes", KQTCPPackageStream::kKeySetting));
}

ServerProcess::ServerProcess(const platform::Path& dataFolder, int port, Clock clock, std::optional<std::uint64_t> seed,
                             const platform::Path& log) {
    UseBodyKeySetting();
    // Must precede Spawn, which passes the clock's descriptor on the command line.
    if (clock == Clock::Shared) ShareClock();
    Spawn(dataFolder, port, seed, log);
    mCollector = std::thread(&ServerProcess::CollectOutput, this);
    const auto ready = AwaitLine(0, [](const std::string& line) { return line.starts_with("listening on "); });
    if (!ready) {
        // The destructor does not run when a constructor throws. Without this call the child would
        // not be waited for, and destroying the still joinable collector would terminate the
        // program.
        End(SIGKILL);
        throw std::runtime_error("The local server did not start");
    }
    // The port is whatever follows the last colon, so `listening on host:4321` gives 4321. It is
    // read back from the server because the one asked for may be 0.
    mPort = platform::ParseInt(platform::Split(Output()[*ready], ":").back()).value();
    if (const auto site = AwaitLine(*ready, [](const std::string& line) { return line.starts_with("files at "); }))
        mSite = platform::Split(Output()[*site], " ").back();
}

ServerProcess::~ServerProcess() {
    // The child has to be gone before its clock is unmapped and closed here.
    End(SIGTERM);
    if (mClock) munmap(mClock, sizeof *mClock);
    if (mClockFile >= 0) close(mClockFile);
}

ServerProcess::Answer ServerProcess::Command(const std::string& line) {
    // A line break inside would send two commands, and the second one's answer would be taken for
    // that of the next call.
    if (platform::Trim(line).empty() || platform::Contains(line, "\n")) return {false, "error: not one command"};
    // Taken before sending, so that no line of the answer is missed. If 12 lines exist and the
    // command prints two, they get the indices 12 and 13 and `ok` gets 14; the text is then the 14
    // - 12 = 2 lines from 12 on.
    const std::size_t first = Output().size();
    const std::string typed = line + '\n';
    // The flag turns writing to an ended server into an error instead of a SIGPIPE that would kill
    // this process. The wait below then reports the end.
    send(mConsole, typed.data(), typed.size(), MSG_NOSIGNAL);
    const auto last = AwaitLine(first, [](const auto& text) { return text == "ok" || text.starts_with("error: "); });
    if (!last) return {false, "error: the local server has ended"};

    const std::vector<std::string> lines = Output();
    if (lines[*last] != "ok") return {false, lines[*last]};
    return {true, fmt::format("{}", fmt::join(std::span(lines).subspan(first, *last - first), "\n"))};
}

std::vector<std::string> ServerProcess::Output() const {
    const std::scoped_lock lock(mLock);
    return mLines;
}

bool ServerProcess::Ended() const {
    const std::scoped_lock lock(mLock);
    return mEnded;
}

void ServerProcess::Freeze() {
    if (mProcess <= 0) return;
    kill(mProcess, SIGSTOP);
    // WUNTRACED lets the wait return once the child has stopped, so it is already hanging when
    // Freeze returns.
    waitpid(mProcess, nullptr, WUNTRACED);
}

void ServerProcess::Kill() { End(SIGKILL); }

bool ServerProcess::SetClock(std::int64_t ticks) {
    if (!mClock) return false;
    mClock->Ticks.store(ticks, std::memory_order_release);
    // With the next timer due at 500, a step to 400 returns at once, while a step to 500 waits
    // until the server has looked at 500 or later. The new time is stored before this test, so the
    // server can already see it.
    if (ticks < mClock->NextDue.load(std::memory_order_acquire)) return false;
    // A server that has stopped looking, because it hangs or has ended, is not waited for again until it looks.
    const std::int64_t looked = mClock->LookedAt.load(std::memory_order_acquire);
    if (looked == mLookedAtWhenLate) return false;
    const auto deadline = std::chrono::steady_clock::now() + kLookLimit;
    while (mClock->LookedAt.load(std::memory_order_acquire) < ticks) {
        // The limit runs on real time, as the shared clock stands still during the wait. The look
        // noted here makes later calls return at once while it is unchanged, so a hung server
        // costs the ten seconds only once.
        if (std::chrono::steady_clock::now() >= deadline) {
            mLookedAtWhenLate = mClock->LookedAt.load(std::memory_order_acquire);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool ServerProcess::HeldBack(std::string_view callBackKey) const { return mClock && mClock->IsHeldBack(callBackKey); }

void ServerProcess::ShareClock() {
    mClockFile = memfd_create("clock", MFD_CLOEXEC);
    // A new memory file is empty, and touching a mapping beyond its end raises SIGBUS, so it gets
    // its size first.
    if (mClockFile < 0 || ftruncate(mClockFile, sizeof *mClock) != 0)
        throw std::system_error(errno, std::generic_category(), "memfd_create");
    void* memory = mmap(nullptr, sizeof *mClock, PROT_READ | PROT_WRITE, MAP_SHARED, mClockFile, 0);
    if (memory == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "mmap");
    const std::int64_t now = platform::DeviceClock::Ticks();
    // All three times start at now, so nothing counts as late before the server's first look. The
    // object lies in mapped memory and is released by munmap, never by delete.
    mClock = new (memory) SharedClock{.Ticks = now, .LookedAt = now, .NextDue = now, .HeldBack = 0, .Keys = {}};
}

void ServerProcess::Spawn(const platform::Path& dataFolder, int port, std::optional<std::uint64_t> seed,
                          const platform::Path& log) {
    const std::string program = platform::ProgramFolder() / "localserver";
    std::vector<std::string> arguments{program, "--data", dataFolder.string(), "--port", std::to_string(port)};
    if (mClockFile >= 0) arguments.insert(arguments.end(), {"--clock-from", std::to_string(mClockFile)});
    if (seed) arguments.insert(arguments.end(), {"--seed", std::to_string(*seed)});
    if (!log.empty()) arguments.insert(arguments.end(), {"--log", log.string()});
    // These pointers lead into the strings of `arguments`, which must not change from here on.
    // Everything is built before the fork, since the child of a threaded process should allocate
    // nothing before its exec.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int ends[2];
    // Both ends close on exec, but the copies that dup2 makes as standard input and output do not
    // carry that flag and stay open.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::system_error(errno, std::generic_category(), "socketpair");

    const pid_t process = fork();
    if (process == 0) {
        // Never outlive a test that crashes.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        // Only the clock's descriptor outlives the exec, as the one it was made with.
        if (mClockFile >= 0) fcntl(mClockFile, F_SETFD, 0);
        execv(program.c_str(), argv.data());
        // Reached only if the exec failed. _exit skips the exit handlers and buffers copied from
        // the parent; the closing socket then tells the collector that the server has ended.
        _exit(127);
    }
    // While the parent held this end open, the collector's read would never see the end of the
    // stream.
    close(ends[1]);
    mConsole = ends[0];
    mProcess = process;
}

void ServerProcess::CollectOutput() {
    std::string pending;
    char chunk[4096];
    for (ssize_t count; (count = read(mConsole, chunk, sizeof chunk)) > 0;) {
        const std::vector<std::string> lines = platform::Split(pending + std::string(chunk, count), "\n");
        // A read may stop in mid-line: `ab`, a line break and `cd` publish `ab` and keep `cd`,
        // which a following `ef` with its line break completes to `cdef`. The read itself happens
        // outside the lock, so callers are not blocked by a quiet server.
        pending = lines.back();
        const std::scoped_lock lock(mLock);
        mLines.insert(mLines.end(), lines.begin(), lines.end() - 1);
        mPrinted.notify_all();
    }
    const std::scoped_lock lock(mLock);
    mEnded = true;
    mPrinted.notify_all();
}

std::optional<std::size_t> ServerProcess::AwaitLine(std::size_t from,
                                                    const std::function<bool(const std::string&)>& matches) {
    std::unique_lock lock(mLock);
    for (std::size_t index = from;; ++index) {
        // Lines that were already collected are still examined after the server has ended; none is
        // returned only when they run out. `matches` runs under mLock, so it must not call Output
        // or Ended, which take the same lock.
        mPrinted.wait(lock, [&] { return index < mLines.size() || mEnded; });
        if (index >= mLines.size()) return std::nullopt;
        if (matches(mLines[index])) return index;
    }
}

void ServerProcess::End(int signal) {
    // A joined collector marks a finished End, so the destructor after Kill does nothing here.
    if (!mCollector.joinable()) return;
    if (mProcess > 0) {
        kill(mProcess, signal);
        // A stopped process does not act on SIGTERM until it continues, so a frozen server would
        // otherwise be waited for without end.
        kill(mProcess, SIGCONT);
        waitpid(std::exchange(mProcess, 0), nullptr, 0);
    }
    // Joined before the socket closes, because the collector still reads from that descriptor and
    // its number could be reused.
    mCollector.join();
    close(std::exchange(mConsole, -1));
}

}  // namespace QZ::Server
