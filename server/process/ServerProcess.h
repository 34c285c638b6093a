// Runs the program `localserver`, which lies beside the running one, and talks to its console.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Files.h"
#include "server/process/SharedClock.h"

namespace QZ::Server {

// Makes sure that the settings which client and server share hold keys, random ones where they are unset, and gives
// the body key to the transport. Call it before starting threads.
void UseBodyKeySetting();

class ServerProcess {
public:
    struct Answer {
        bool Succeeded = false;
        // What the command printed, or its error.
        std::string Text;
    };

    // How the server reads the time.
    enum class Clock {
        // Its own device clock.
        Own,
        // The ticks of SetClock, as a game on virtual time keeps them, so that both see the same day.
        Shared,
    };

    // Returns when the server listens. Throws std::runtime_error if it ends first. A seed makes its draws those of
    // every other run with that seed; without one they differ each time. With a log, it writes there each call that
    // it answers, beside its warnings and errors.
    explicit ServerProcess(const platform::Path& dataFolder, int port = 0, Clock clock = Clock::Own,
                           std::optional<std::uint64_t> seed = std::nullopt, const platform::Path& log = {});
    // Asks it to stop, and waits for that.
    ~ServerProcess();

    int Port() const { return mPort; }
    // Where it serves files and notices.
    const std::string& Site() const { return mSite; }
    // Returns when the command has run and its pushes have been sent.
    Answer Command(const std::string& line);
    // Everything that it has printed on standard output.
    std::vector<std::string> Output() const;
    // Whether it has ended, asked to or not.
    bool Ended() const;
    // Its process id, 0 once it was ended.
    int Process() const { return mProcess; }
    // Makes it hang, with its links open.
    void Freeze();
    // Ends it without warning, as a crash would.
    void Kill();
    // The device time of a server with a shared clock, in ticks of platform::DeviceClock; its `clock` command still
    // moves its own time from there. When a timer or a held reply of the server is due by then, it returns once the
    // server has done it and sent what it made, and is true; the game then has only to receive that.
    bool SetClock(std::int64_t ticks);
    // Whether a server with a shared clock has held back the reply of that call-back key on purpose: dropped it, or
    // delayed it for a time that its clock must pass first.
    bool HeldBack(std::string_view callBackKey) const;

private:
    void Spawn(const platform::Path& dataFolder, int port, std::optional<std::uint64_t> seed,
               const platform::Path& log);
    // Memory that the server maps as its clock.
    void ShareClock();
    void CollectOutput();
    // The index of the next line, from `from` on, that `matches`; none when the server ends first.
    std::optional<std::size_t> AwaitLine(std::size_t from, const std::function<bool(const std::string&)>& matches);
    void End(int signal);

    int mProcess = 0;
    // Its standard input and output.
    int mConsole = -1;
    int mPort = 0;
    std::string mSite;
    std::thread mCollector;
    int mClockFile = -1;
    SharedClock* mClock = nullptr;
    // How long the game waits for the server to look at the clock, and where it last looked when it took longer.
    static constexpr std::chrono::seconds kLookLimit{10};
    std::int64_t mLookedAtWhenLate = -1;

    mutable std::mutex mLock;
    std::condition_variable mPrinted;
    std::vector<std::string> mLines;
    bool mEnded = false;
};

}  // namespace QZ::Server
