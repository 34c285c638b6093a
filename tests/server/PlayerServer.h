// A local server with every feature, small tables of the test's own, and roles logged in over real links.
#pragma once

#include <gmock/gmock.h>

#include "player/records/AwardResultData.h"
#include "protocol/Empires.h"
#include "server/state/Accounts.h"
#include "server/state/Players.h"
#include "server/state/Roles.h"
#include "tables/values/DropResult.h"
#include "tests/player/records/RecordsTest.h"
#include "tests/support/TestServer.h"

namespace QZ::Server {

using Game::Key;
using testing::ElementsAre;
using testing::IsEmpty;

class PlayerServer : public Game::RecordsTest {
protected:
    static constexpr int kWarrior = 1;

    PlayerServer();
    // On the tables that the game ships, without the rows of the test's own.
    struct ShippedTables {};
    explicit PlayerServer(ShippedTables);

    // A role of a new account. Its class's growth: 2 strength a level and 600 life; strength gives 1.5 attack.
    int MakeRole(const std::string& nick, int work = kWarrior);
    // Logs the role in as the role login will. The pushes of role entry go to `mEntry`.
    TestClient& LogIn(int uid);
    // A call of the empire service by a role logged in, with the UID and the key of its sign-on.
    template <Game::Calls::ToGroup Declared>
    Message CountryCall(int uid, Declared call) {
        call.UID = uid;
        call.NKey = mCountryKeys[uid];
        return mClients.at(uid)->Call(call);
    }

    PlayerRecord Saved(int uid) {
        return mServer.With([uid](LocalServer& server) { return server.State<Players>().Load(uid).value(); });
    }
    void Save(int uid, const PlayerRecord& record) {
        mServer.With([&](LocalServer& server) {
            server.State<Players>().Save(uid, record);
            return 0;
        });
    }
    // Runs a command, which must succeed.
    void Command(const std::string& line) { ASSERT_THAT(mServer.Command(line), testing::EndsWith("ok")) << line; }

    // The names of what has arrived since the last time.
    static std::vector<std::string> Names(const std::vector<Message>& pushes);
    // Those of that name, oldest first.
    static std::vector<Message> Named(const std::vector<Message>& pushes, std::string_view name);
    // The keys of a push, without those of the link.
    static std::vector<std::string> Keys(const Message& push);
    // Every push that has arrived by the time a call made now is answered.
    static std::vector<Message> Settle(TestClient& client);

    static int Result(const Message& reply) { return reply.Find<int>("Result").value_or(-1); }

    // What the battle of the start push reports, as the client's battle writes it: the declared head, then the keys
    // that the battle's mode makes, with those kills and drops. It stays a list of keys, so that a test may alter any
    // of them. `checkedKind` is the end that its seal vouches for, which a forged report may set apart from
    // `overKind`.
    static QZBase::KeyValues Report(const Message& start, int overKind, int checkedKind, const std::vector<int>& kills,
                                    const std::vector<Game::DropResult>& drops);
    // The report of a battle ended by `overKind` (3 won), sealed for that end, as the client's battle sends it with
    // `CellCall(std::string(Calls::OnDunOver::kFunction), report)`.
    static QZBase::KeyValues SealedReport(const Message& start, int overKind = 3, const std::vector<int>& kills = {},
                                          const std::vector<Game::DropResult>& drops = {}) {
        return Report(start, overKind, overKind, kills, drops);
    }

    TestServer mServer{[](LocalServer& server) {
        server.InstallFeatures();
        // Until the role login exists: what it will do.
        server.On("TEST", "Login", [](Call& call) {
            const int uid = call.Get<int>("UID");
            call.From.UID = uid;
            call.From.GCUKey = "key of " + std::to_string(uid);
            call.Server.State<Roles>().PushEntry(call.From, uid);
            return Ok();
        });
    }};
    std::map<int, std::unique_ptr<TestClient>> mClients;
    std::vector<Message> mEntry;
    // The empire service's key of each role's login.
    std::map<int, int> mCountryKeys;
};

}  // namespace QZ::Server
