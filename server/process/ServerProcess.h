// Runs the program `localserver`, which lies beside the running one, and talks to its console.
#pragma once

#include <condition_variable>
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

    // Returns when the server listens. Throws std::runtime_error if it ends first.
    explicit ServerProcess(const platform::Path& dataFolder, int port = 0);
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

private:
    void Spawn(const platform::Path& dataFolder, int port);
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

    mutable std::mutex mLock;
    std::condition_variable mPrinted;
    std::vector<std::string> mLines;
    bool mEnded = false;
};

}  // namespace QZ::Server
