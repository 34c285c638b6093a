// The files that the download service hands out, and the web site that serves them.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Files.h"

namespace httplib {
class Server;
}

namespace QZ::Server {

class LocalServer;

// The packaged content, except where "files/" in the server's data folder has a file of the same name: that is how an
// operator publishes an update. Any thread may use it.
class PublishedFiles {
public:
    explicit PublishedFiles(const platform::Path& dataFolder);

    // "tab/itemtab.qzd". None for a name that is missing or would leave the folders.
    std::optional<platform::Bytes> Read(std::string_view name) const;
    // Where that file lies.
    std::optional<platform::Path> Find(std::string_view name) const;
    // The names of the files in and below a folder, without that folder, sorted.
    std::vector<std::string> List(std::string_view folder) const;

    std::optional<platform::Bytes> ReadTable(std::string_view key) const;
    // "path|digest|size" for each bundle that has been published since the packaged archive was made.
    std::string BundleList() const;

private:
    std::vector<platform::Path> mRoots;
};

// On a free loopback port and threads of its own.
class FileSite {
public:
    explicit FileSite(LocalServer& server);
    ~FileSite();

    // Without a slash at the end.
    std::string Url;
    const PublishedFiles Files;

    // Where a role posts its log files, each as the part "fdata" of a multipart form, with "&fname=" and the file's
    // name after the address; the file lands in "logs/UID/" of the data folder. The address holds a key of its own,
    // good until the server stops; a name that would leave that folder is refused.
    std::string LogSinkUrl(int uid);

private:
    platform::Path mLogFolder;
    std::mutex mLogKeysLock;
    std::map<std::string, int> mLogKeys;  // key → uid

    std::unique_ptr<httplib::Server> mHttp;
    std::thread mThread;
};

}  // namespace QZ::Server
