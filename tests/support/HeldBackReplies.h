// Lets a reply that the test's server holds back on purpose, dropped or delayed, run out its call's wait on the test's
// virtual time, as scripted play does. Otherwise the call holds virtual time still, and the test stands, for its whole
// wait of real time, and nothing that the server pushed meanwhile is heard before it ends.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "network/transport/KQTCPClient.h"
#include "tests/support/TestServer.h"
#include "tools/playtest/player/Player.h"

class HeldBackReplies {
public:
    // For the calls that begin afterwards.
    explicit HeldBackReplies(TestServer& server) : mServer(server) {
        mServer.With([held = mHeld](QZ::Server::LocalServer& local) {
            local.OnHeldBack = [held](const std::string& key) { held->Add(key); };
            return 0;
        });
        KQNetwork::KQTCPClient::UseWaitClock(
            {.Now = playtest::Player::SinceNow(),
             .IsHeldBack = [held = mHeld](const std::string& key) { return held->Has(key); }});
    }
    ~HeldBackReplies() {
        KQNetwork::KQTCPClient::UseWaitClock({});
        mServer.With([](QZ::Server::LocalServer& local) { return local.OnHeldBack = {}, 0; });
    }
    HeldBackReplies(const HeldBackReplies&) = delete;
    HeldBackReplies& operator=(const HeldBackReplies&) = delete;

private:
    // Told on the server's thread, asked on the calls' workers.
    struct Keys {
        void Add(const std::string& key) {
            const std::scoped_lock lock(Lock);
            All.insert(key);
        }
        bool Has(const std::string& key) {
            const std::scoped_lock lock(Lock);
            return All.contains(key);
        }
        std::mutex Lock;
        std::set<std::string> All;
    };

    TestServer& mServer;
    std::shared_ptr<Keys> mHeld = std::make_shared<Keys>();
};
