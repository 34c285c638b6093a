// The local server on a thread of the test's own process, and a bare client to call it with.
#pragma once

#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "network/transport/KQTCPClient.h"
#include "protocol/Declaration.h"
#include "server/core/LocalServer.h"
#include "server/process/ServerProcess.h"
#include "tests/support/Eventually.h"
#include "tests/support/TempFolder.h"

class TestServer {
public:
    using LocalServer = QZ::Server::LocalServer;

    // It has the handlers that `install` adds: by default, every feature that the test program links.
    explicit TestServer(std::function<void(LocalServer&)> install = &LocalServer::InstallFeatures)
        : mInstall(std::move(install)) {
        QZ::Server::UseBodyKeySetting();
        Start();
    }
    ~TestServer() { Stop(); }

    // Stops the server and starts it again from what it saved, on a new port; its links are cut.
    void Restart() {
        Stop();
        Start();
    }

    int Port() const { return mServer->Port(); }

    // Runs `action(server)` on the server's thread and gives its result.
    auto With(auto action) {
        const auto task = std::make_shared<std::packaged_task<decltype(action(*mServer))(LocalServer&)>>(action);
        auto result = task->get_future();
        mServer->Loop().Post([this, task] { (*task)(*mServer); });
        return result.get();
    }
    std::string Command(const std::string& line) {
        return With([&](LocalServer& server) { return server.RunCommand(line); });
    }

private:
    void Start() {
        mServer.emplace(mFolder.Path(), 0);
        mInstall(*mServer);
        mThread = std::thread([this] { mServer->Loop().Run(); });
    }
    void Stop() {
        mServer->Loop().Stop();
        mThread.join();
        mServer.reset();
    }

    TempFolder mFolder;
    std::function<void(LocalServer&)> mInstall;
    std::optional<LocalServer> mServer;
    std::thread mThread;
};

class TestClient {
public:
    using Message = KQNetwork::KQTCPMessage;

    explicit TestClient(int port) {
        mLink.ActionRecvPS = [this](Message push) {
            const std::scoped_lock lock(mLock);
            mPushes.push_back(std::move(push));
        };
        mLink.Connect({"127.0.0.1", port});
        Eventually([this] { return !mLink.Connecting(); });
    }

    // These throw when no reply comes.
    Message Call(const std::string& group, const std::string& function, const QZBase::KeyValues& values = {}) {
        return Exchange(group + "@" + group + "@" + function, Message(values));
    }
    Message CellCall(const std::string& function, const QZBase::KeyValues& values = {}) {
        Message request(values);
        request.SetAll({{"UID", UID}, {"GCUKey", GCUKey}});
        request.SysSet("__CellFunc", function);
        return Exchange("SVR_USERCOUNT@1@OnCountFunc", request);
    }
    // With the keys beyond its declared head that the moment makes, as a battle's report lists its companions.
    template <QZ::Game::Calls::ToPlayerCell Declared>
    Message CellCall(const Declared& call, const QZBase::KeyValues& moreKeys = {}) {
        QZBase::KeyValues values = QZ::Game::Calls::Values(call);
        values.insert(values.end(), moreKeys.begin(), moreKeys.end());
        return CellCall(std::string(Declared::kFunction), values);
    }
    // With the keys that the client's link adds to the call's own, as the shop's "UID".
    template <QZ::Game::Calls::ToGroup Declared>
    Message Call(const Declared& call, const QZBase::KeyValues& linkKeys = {}) {
        QZBase::KeyValues values = QZ::Game::Calls::Values(call);
        values.insert(values.end(), linkKeys.begin(), linkKeys.end());
        return Call(std::string(Declared::kGroup), std::string(Declared::kFunction), values);
    }

    // A call whose reply is awaited later, while others go on; it leaves before every call sent after it.
    using SentCall = KQNetwork::KQTCPClient::SentCall;
    std::shared_ptr<SentCall> Send(const std::string& group, const std::string& function,
                                   const QZBase::KeyValues& values = {}) {
        Message request(values);
        request.InnerKV.SetServerCall(group + "@" + group + "@" + function);
        request.InnerKV.SetWait(30'000);
        return mLink.Send(request, false);
    }
    template <QZ::Game::Calls::ToGroup Declared>
    std::shared_ptr<SentCall> Send(const Declared& call) {
        return Send(std::string(Declared::kGroup), std::string(Declared::kFunction), QZ::Game::Calls::Values(call));
    }
    // A call to the role's cell whose reply is awaited later, as a second tap that leaves before the first is answered.
    template <QZ::Game::Calls::ToPlayerCell Declared>
    std::shared_ptr<SentCall> SendCell(const Declared& call) {
        Message request(QZ::Game::Calls::Values(call));
        request.SetAll({{"UID", UID}, {"GCUKey", GCUKey}});
        request.SysSet("__CellFunc", std::string(Declared::kFunction));
        request.InnerKV.SetServerCall("SVR_USERCOUNT@1@OnCountFunc");
        request.InnerKV.SetWait(30'000);
        return mLink.Send(request, false);
    }
    Message Await(SentCall& sent) { return mLink.AwaitReply(sent).value(); }

    // Those that have arrived since the last time, oldest first.
    std::vector<Message> TakePushes() {
        const std::scoped_lock lock(mLock);
        return std::exchange(mPushes, {});
    }
    KQNetwork::KQTCPClient& Link() { return mLink; }

    int UID = 0;
    std::string GCUKey;

private:
    Message Exchange(const std::string& route, Message request) {
        request.InnerKV.SetServerCall(route);
        request.InnerKV.SetWait(30'000);
        return mLink.SyncCall(request).value();
    }

    std::mutex mLock;
    std::vector<Message> mPushes;
    KQNetwork::KQTCPClient mLink;
};
