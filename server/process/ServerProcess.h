// Runs the program `localserver`, which lies beside the running one, and talks to its console.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Files.h"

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

    // Returns when the server listens. Throws std::runtime_error if it ends first.
    explicit ServerProcess(const platform::Path& dataFolder, int port = 0, Clock clock = Clock::Own);
    // Asks it to stop, and waits for that.
    ~ServerProcess();

    int Port() const { return mPort; }
    // Where it serves files and notices.
    const std::string& Site() const { return mSite; }
    // Returns when the command has run and its pushes have been sent.
    Answer Command(const std::string& line);
    // Everything that it has printed on standard output.
    std::vector<std::string> Output() const;
    // Makes it hang, with its links open.
    void Freeze();
    // Ends it without warning, as a crash would.
    void Kill();
    // The device time of a server with a shared clock, in ticks of platform::DeviceClock; its `clock` command still
    // moves its own time from there.
    void SetClock(std::int64_t ticks);

private:
    void Spawn(const platform::Path& dataFolder, int port);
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
    std::atomic<std::int64_t>* mClock = nullptr;

    mutable std::mutex mLock;
    std::condition_variable mPrinted;
    std::vector<std::string> mLines;
    bool mEnded = false;
};

}  // namespace QZ::Server
