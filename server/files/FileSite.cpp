#include "server/files/FileSite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <fmt/format.h>
#include <httplib.h>

#include "platform/base/Crypto.h"
#include "platform/base/Strings.h"
#include "server/core/LocalServer.h"

namespace QZ::Server {

using namespace platform;

PublishedFiles::PublishedFiles(const Path& dataFolder)
    : mRoots{dataFolder / "files", ProgramFolder().parent_path() / "content"} {}

std::optional<Path> PublishedFiles::Find(std::string_view name) const {
    for (const Path& root : mRoots) {
        const auto file = PathInside(root, name);
        if (file && std::filesystem::is_regular_file(*file)) return file;
    }
    return std::nullopt;
}

std::optional<Bytes> PublishedFiles::Read(std::string_view name) const {
    const auto file = Find(name);
    return file ? ReadFile(*file) : std::nullopt;
}

std::vector<std::string> PublishedFiles::List(std::string_view folder) const {
    std::set<std::string> names;
    for (const Path& root : mRoots) {
        std::error_code missing;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, missing)) {
            if (entry.is_regular_file()) names.insert(entry.path().lexically_relative(root / folder));
        }
    }
    return {names.begin(), names.end()};
}

std::optional<Bytes> PublishedFiles::ReadTable(std::string_view key) const {
    return Read("tab/" + ReplaceAll(key, "Tab_", ""));
}

std::string PublishedFiles::BundleList() const {
    std::string list;
    for (const std::string& name : List("ab")) {
        const Bytes content = Read("ab/" + name).value_or(Bytes());
        list += fmt::format("{}|{}|{}\n", name, Md5Hex(content), content.size());
    }
    return list;
}

namespace {

// A log's name as the client's folder has it: no folder of its own, nothing hidden, no control characters.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::ranges::none_of(name, [](unsigned char c) { return c == '/' || c == '\\' || c == ':' || c < 0x20; });
}

constexpr std::size_t kMostLogBytes = 32u << 20;

}  // namespace

std::string FileSite::LogSinkUrl(int uid) {
    const std::string key = ToHex(SecureRandomBytes(16));
    const std::scoped_lock lock(mLogKeysLock);
    mLogKeys[key] = uid;
    return fmt::format("{}/logs?key={}", Url, key);
}

FileSite::FileSite(LocalServer& server)
    : Files(server.DataFolder()), mLogFolder(server.DataFolder() / "logs"), mHttp(std::make_unique<httplib::Server>()) {
    mHttp->new_task_queue = [] { return new httplib::ThreadPool(2); };
    mHttp->set_keep_alive_max_count(1);
    mHttp->set_payload_max_length(kMostLogBytes + (64u << 10));
    mHttp->Post("/logs", [this](const httplib::Request& request, httplib::Response& response) {
        int uid = 0;
        {
            const std::scoped_lock lock(mLogKeysLock);
            const auto found = mLogKeys.find(request.get_param_value("key"));
            if (found != mLogKeys.end()) uid = found->second;
        }
        const std::string name = request.get_param_value("fname");
        if (uid == 0) {
            response.status = 403;
        } else if (!IsPlainFileName(name) || !request.has_file("fdata")) {
            response.status = 400;
        } else {
            const std::string& content = request.get_file_value("fdata").content;
            const Path folder = mLogFolder / std::to_string(uid);
            std::error_code failed;
            std::filesystem::create_directories(folder, failed);
            std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
            file.write(content.data(), static_cast<std::streamsize>(content.size()));
            response.status = file.good() && !failed ? 200 : 500;
        }
        response.set_content(response.status == 200 ? "ok" : "refused", "text/plain");
    });
    mHttp->Get("/ab/res.txt", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(Files.BundleList(), "text/plain");
    });
    mHttp->Get("/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        const bool isPage = name.ends_with(".html");
        const auto content = request.has_param("tab") ? Files.ReadTable(request.get_param_value("tab"))
                                                      : Files.Read(isPage ? "site/" + name : name);
        if (!content) {
            response.status = 404;
            return;
        }
        response.set_content(std::string(AsText(*content)),
                             isPage ? "text/html; charset=utf-8" : "application/octet-stream");
    });

    const int port = mHttp->bind_to_any_port(LocalServer::kAddress);
    if (port < 0) throw std::runtime_error("no port is free for the files");
    Url = fmt::format("http://{}:{}", LocalServer::kAddress, port);
    mThread = std::thread([this] { mHttp->listen_after_bind(); });
    // A stop that came before this would be lost.
    while (!mHttp->is_running()) std::this_thread::yield();
}

FileSite::~FileSite() {
    mHttp->stop();
    mThread.join();
}

}  // namespace QZ::Server
