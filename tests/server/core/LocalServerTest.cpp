#include "server/core/LocalServer.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>

#include "platform/base/Crypto.h"
#include "server/core/Database.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TestServer.h"

namespace QZ::Server {
namespace {

using KQNetwork::KQTCPPackageStream;
using testing::ElementsAre;
using testing::HasSubstr;

struct Purse {
    int Gold = 10;
};

void InstallShop(LocalServer& server) {
    server.Around([&server](const LocalServer::Work& work) {
        const Purse before = server.State<Purse>();
        try {
            work();
        } catch (...) {
            server.State<Purse>() = before;
            throw;
        }
    });
    server.On("G", "Login", [](Call& call) {
        call.From.UID = 7;
        call.From.GCUKey = "key";
        return Ok();
    });
    server.OnRole("G", "Who", [](Call& call) { return Ok({{"UID", call.From.UID}}); });
    server.On("G", "Broken", [](Call&) -> Message { throw std::runtime_error("a fault"); });
    // Writes a note, logs the link in as role 8 and pushes; "Fails" 1 then throws, and 2 writes what the storage
    // refuses only at the commit.
    server.State<Database>().Define("CREATE TABLE owners (id INTEGER PRIMARY KEY)");
    server.State<Database>().Define("CREATE TABLE notes (owner INTEGER REFERENCES owners(id))");
    server.On("G", "Note", [](Call& call) {
        Database& database = call.Server.State<Database>();
        const int fails = call.Get<int>("Fails");
        if (fails == 2) database.Run("PRAGMA defer_foreign_keys = ON");
        database.Run(fails == 2 ? "INSERT INTO notes VALUES (99)" : "INSERT INTO notes VALUES (NULL)");
        call.From.UID = 8;
        call.From.GCUKey = "other";
        call.From.Push("Noted");
        if (fails == 1) throw std::runtime_error("database or disk is full");
        return Ok();
    });
    server.OnCell("Pay", [](Call& call) {
        const int gold = call.Server.State<Purse>().Gold -= call.Get<int>("Price");
        call.From.PushAfterReply("Thanks");
        call.From.Push("OnMoney", {{"Gold", gold}});
        Require(gold >= 0, 3);
        return Ok({{"Gold", gold}});
    });
    server.Command("say UID TEXT", "", [&server](Arguments& arguments) {
        Session* session = server.SessionOf(arguments.Int());
        if (!session) throw CommandError("nobody there");
        session->Push(arguments.Rest());
        return "said";
    });
}

class Routing : public testing::Test {
protected:
    void LogIn() {
        mClient.Call("G", "Login");
        mClient.UID = 7;
        mClient.GCUKey = "key";
    }
    std::vector<std::string> PushNames() {
        // Whatever was pushed has arrived before a later reply.
        mClient.Call("G", "Who");
        std::vector<std::string> names;
        for (const Message& push : mClient.TakePushes()) names.push_back(push.InnerKV.ServerCall());
        return names;
    }

    CapturedLog mLog;
    TestServer mServer{InstallShop};
    TestClient mClient{mServer.Port()};
};

TEST_F(Routing, CallsOfARoleNeedItsKeys) {
    EXPECT_EQ(mClient.CellCall("Pay").Find<int>("Result"), 0);
    EXPECT_EQ(mClient.Call("G", "Who", {{"UID", 7}}).Find<int>("Result"), 0);
    LogIn();
    EXPECT_EQ(mClient.CellCall("Pay").Get<int>("Result"), 1);
    EXPECT_EQ(mClient.Call("G", "Who", {{"UID", 8}}).Get<int>("UID"), 7);
    mClient.GCUKey = "guess";
    EXPECT_EQ(mClient.CellCall("Pay").Find<int>("Result"), 0);
}

TEST_F(Routing, ARefusedCallChangesAndPushesNothing) {
    LogIn();
    EXPECT_EQ(mClient.CellCall("Pay", {{"Price", 11}}).Get<int>("ErrNo"), 3);
    EXPECT_EQ(mClient.CellCall("Pay", {{"Price", 4}}).Get<int>("Gold"), 6);
    EXPECT_THAT(PushNames(), ElementsAre("OnMoney", "Thanks"));

    EXPECT_EQ(mClient.Call("G", "Broken").Find<int>("Result"), 0);
    EXPECT_THAT(mLog.Text(), HasSubstr("a fault"));
}

// A call that fails inside, in its handler or as its storage refuses the commit, is no refusal of the request: it
// says so by a number of its own, and keeps nothing that it wrote, pushed or made of the link's login. The next call
// is served as before.
TEST_F(Routing, ACallThatFailsInsideSaysSoAndKeepsNothingOfIt) {
    LogIn();
    const auto notes = [this] {
        return mServer.With([](LocalServer& server) {
            Game::SqlStatement count = server.State<Database>().Prepare("SELECT count(*) FROM notes");
            count.Read();
            return Game::CellToInt(count.Cell(0));
        });
    };
    for (const int fails : {1, 2}) {
        const Message reply = mClient.Call("G", "Note", {{"Fails", fails}});
        EXPECT_EQ(reply.Find<int>("Result"), 0) << fails;
        EXPECT_EQ(reply.Get<int>("ErrNo"), kFailedInside) << fails;
        EXPECT_EQ(notes(), 0) << fails;
        EXPECT_EQ(mClient.Call("G", "Who").Get<int>("UID"), 7) << fails;
        EXPECT_THAT(PushNames(), ElementsAre()) << fails;
    }
    EXPECT_EQ(mClient.Call("G", "Note").Get<int>("Result"), 1);
    EXPECT_EQ(notes(), 1);
    EXPECT_THAT(mLog.Text(), HasSubstr("database or disk is full"));
    EXPECT_THAT(mLog.Text(), HasSubstr("FOREIGN KEY constraint failed"));
}

// A call's line is in the log before the unit of work that keeps its change has ended, so that a server killed while it
// commits never keeps a change that its log does not name; a refused call is logged as it is answered.
TEST_F(Routing, ACallsLineIsLoggedBeforeItsChangeIsKept) {
    // At the end of each unit of work that paid, whether the payment's line was logged by then.
    std::vector<bool> logged;
    mServer.With([&](LocalServer& server) {
        server.LogCalls = true;
        server.Around([&](const LocalServer::Work& work) {
            const int before = server.State<Purse>().Gold;
            work();
            if (server.State<Purse>().Gold != before)
                logged.push_back(mLog.Text().find("Pay from role 7: Result 1 ErrNo 0") != std::string::npos);
        });
    });
    LogIn();
    EXPECT_EQ(mClient.CellCall("Pay", {{"Price", 4}}).Get<int>("Gold"), 6);
    EXPECT_EQ(mClient.CellCall("Pay", {{"Price", 11}}).Get<int>("ErrNo"), 3);
    EXPECT_THAT(mServer.With([&](LocalServer&) { return logged; }), ElementsAre(true));
    EXPECT_THAT(mLog.Text(), HasSubstr("Pay from role 7: Result 0 ErrNo 3"));
}

// As a test or the console makes one: it leaves with the next unit of work, also with one that is refused.
TEST_F(Routing, APushMadeBetweenCallsOutlivesARefusedOne) {
    LogIn();
    mServer.With([](LocalServer& server) { server.SessionOf(7)->Push("Hello"); });
    EXPECT_EQ(mClient.CellCall("Pay", {{"Price", 11}}).Get<int>("ErrNo"), 3);
    EXPECT_THAT(PushNames(), ElementsAre("Hello"));
}

TEST_F(Routing, AMessageWithoutACallbackKeyGetsNoReply) {
    Message statistic;
    statistic.InnerKV.SetServerCall("GAMESERVER_STAT@GAMESERVER_STAT@Anything");
    mClient.Link().Send(statistic);
    EXPECT_THAT(PushNames(), ElementsAre());
}

TEST_F(Routing, CommandsPushOrExplainThemselves) {
    EXPECT_EQ(mServer.Command("say 7 hello"), "error: nobody there");
    LogIn();
    EXPECT_EQ(mServer.Command("say seven hello"), "error: usage: say UID TEXT");
    EXPECT_EQ(mServer.Command(" say  7 good day "), "said\nok");
    EXPECT_THAT(PushNames(), ElementsAre("good day"));
}

TEST_F(Routing, ALinkThatIsEndedGetsAllThatWasPushedBeforeIt) {
    LogIn();
    const std::string farewell(2'000'000, 'x');
    mServer.With([&](LocalServer& server) {
        Session* session = server.SessionOf(7);
        session->Push("Farewell", {{"Text", farewell}});
        session->Close();
        return server.RunCommand("help");
    });
    EXPECT_TRUE(Eventually([&] { return !mClient.Link().Connected(); }));
    std::vector<Message> pushes;
    EXPECT_TRUE(Eventually([&] {
        for (Message& push : mClient.TakePushes()) pushes.push_back(std::move(push));
        return !pushes.empty();
    }));
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].Get<std::string>("Text"), farewell);
}

// The reply of a "Who" call, if one comes within that wait; any push that came with it is taken too.
std::optional<Message> AskWho(TestClient& client, int waitMilliseconds) {
    Message request;
    request.InnerKV.SetServerCall("G@G@Who");
    request.InnerKV.SetWait(waitMilliseconds);
    return client.Link().SyncCall(request);
}

TEST_F(Routing, AnArmedFaultStrikesOnlyTheCallOfItsNumber) {
    LogIn();
    EXPECT_EQ(mServer.Command("fault Who 2 drop"), "ok");
    EXPECT_EQ(mServer.Command("fault Who 3 delay 0.5"), "ok");
    EXPECT_EQ(mServer.Command("fault Who 4 damage"), "ok");
    EXPECT_EQ(mServer.Command("fault Who 6 stall 0.2"), "ok");
    EXPECT_EQ(mServer.Command("fault"), "Who 2 drop\nWho 3 delay 0.5\nWho 4 damage\nWho 6 stall 0.2\nok");
    std::vector<std::string> heldBack;
    mServer.With([&](LocalServer& server) {
        server.OnHeldBack = [&](const std::string& key) { heldBack.push_back(key); };
        return 0;
    });

    EXPECT_TRUE(AskWho(mClient, 2000));
    EXPECT_FALSE(AskWho(mClient, 300));
    EXPECT_FALSE(AskWho(mClient, 100));
    try {
        const auto damaged = AskWho(mClient, 2000);
        EXPECT_FALSE(damaged && damaged->Find<int>("UID") == 7);
    } catch (const std::runtime_error&) {
        // It did not decrypt.
    }
    EXPECT_EQ(AskWho(mClient, 2000).value().Get<int>("UID"), 7);
    // A stalled reply is only late.
    EXPECT_EQ(AskWho(mClient, 5000).value().Get<int>("UID"), 7);
    EXPECT_EQ(mServer.Command("calls"), "Login 1\nWho 1\nWho 2\nWho 3\nWho 4\nWho 5\nWho 6\nok");
    // The dropped and the delayed one were told of, by their call-back keys.
    EXPECT_THAT(mServer.With([&](LocalServer&) { return heldBack; }),
                testing::ElementsAre(testing::StartsWith("KQCBK_"), testing::StartsWith("KQCBK_")));
    mServer.With([](LocalServer& server) { return std::exchange(server.OnHeldBack, {}) != nullptr; });
    EXPECT_EQ(mServer.Command("fault"), "ok");
}

TEST_F(Routing, AReplyBehindADelayedOneIsHeldBackWithItAndToldOf) {
    LogIn();
    EXPECT_EQ(mServer.Command("fault Who 1 delay 2"), "ok");
    std::vector<std::string> heldBack;
    mServer.With([&](LocalServer& server) {
        server.OnHeldBack = [&](const std::string& key) { heldBack.push_back(key); };
        return 0;
    });

    EXPECT_FALSE(AskWho(mClient, 100));
    // The next reply leaves only with the delayed one, and a game that waits for it must know that it is held too.
    EXPECT_EQ(AskWho(mClient, 6000).value().Get<int>("UID"), 7);
    const auto told = mServer.With([&](LocalServer&) { return heldBack; });
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0], told[1]);
    // Once released, replies go straight out and are not told of.
    EXPECT_TRUE(AskWho(mClient, 2000));
    EXPECT_EQ(mServer.With([&](LocalServer& server) {
        server.OnHeldBack = {};
        return heldBack.size();
    }),
              2u);
}

TEST_F(Routing, ACutCallIsDoneAndItsLinkEndsUnanswered) {
    LogIn();
    EXPECT_EQ(mServer.Command("fault Pay 1 cut"), "ok");
    Message request({{"UID", 7}, {"GCUKey", "key"}, {"Price", 4}});
    request.SysSet("__CellFunc", "Pay");
    request.InnerKV.SetServerCall("SVR_USERCOUNT@1@OnCountFunc");
    request.InnerKV.SetWait(2000);
    EXPECT_FALSE(mClient.Link().SyncCall(request));
    EXPECT_TRUE(Eventually([&] { return !mClient.Link().Connected(); }));
    EXPECT_EQ(mServer.With([](LocalServer& server) { return server.State<Purse>().Gold; }), 6);
}

TEST_F(Routing, AFaultIsArmedOnlyForACallToCome) {
    LogIn();
    EXPECT_TRUE(AskWho(mClient, 2000));
    for (const char* wrong : {"fault Who 1 drop", "fault Who 0 cut", "fault Who 2 melt", "fault Who 2 delay",
                              "fault Who 2 delay soon", "fault Who 2 cut 3", "fault Who 2 stall"}) {
        EXPECT_THAT(mServer.Command(wrong), testing::StartsWith("error: ")) << wrong;
    }
    EXPECT_EQ(mServer.Command("fault Who 2 cut"), "ok");
    EXPECT_EQ(mServer.Command("fault clear"), "ok");
    EXPECT_TRUE(AskWho(mClient, 2000));
}

// A bare connection that sends some bytes and then says nothing more.
class Intruder {
public:
    Intruder(int port, platform::ByteView bytes) {
        const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
        EXPECT_EQ(connect(mSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    ~Intruder() { close(mSocket); }

private:
    int mSocket = socket(AF_INET, SOCK_STREAM, 0);
};

class Program : public testing::Test {
protected:
    TempFolder mFolder;
    ServerProcess mServer{mFolder.Path()};
};

TEST_F(Program, AnswersEveryCallAmidGarbageAndHalfOpenLinks) {
    const platform::Bytes heartbeat = KQTCPPackageStream::HeartPackage().ToWire().at(0);
    const KQNetwork::KQTCPPackage garbled{{.PackageLength = 3, .PackageCount = 1}, {}, {1, 2, 3}};
    const Intruder silent(mServer.Port(), {});
    const Intruder halfway(mServer.Port(), std::span(heartbeat).first(40));
    const Intruder wrongKey(mServer.Port(), garbled.ToWire());
    Intruder(mServer.Port(), platform::SecureRandomBytes(100'000));

    TestClient client(mServer.Port());
    EXPECT_TRUE(client.Link().SyncCallPS(KQTCPPackageStream::HeartPackage()));
    Message probe;
    probe.InnerKV.SetServerCall("@@");
    probe.InnerKV.SetCtrlKey("HeartPKG");
    EXPECT_EQ(client.Link().SyncCall(probe).value().InnerKV.CtrlKey(), "HeartPKG");
    EXPECT_EQ(client.Call("SVR_LOGIN", "NoSuchFunction").Find<int>("Result"), 0);

    EXPECT_TRUE(mServer.Command("drop").Succeeded);
    EXPECT_TRUE(Eventually([&] { return !client.Link().Connected(); }));
}

TEST_F(Program, ItsConsoleMovesTheClock) {
    EXPECT_THAT(mServer.Command("clock 2040-01-31 12:00").Text, HasSubstr("2040-01-31 12:00"));
    EXPECT_THAT(mServer.Command("clock +2d").Text, HasSubstr("2040-02-02 12:0"));
    EXPECT_FALSE(mServer.Command("clock soon").Succeeded);
    EXPECT_FALSE(mServer.Command("dance").Succeeded);
}

TEST_F(Program, RefusesToStartWithoutAKeyOrAPort) {
    const std::string command =
        fmt::format("{}=short '{}' --port 0 --data '{}'", KQTCPPackageStream::kKeySetting,
                    (platform::ProgramFolder() / "localserver").string(), (mFolder / "other").string());
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_THROW(ServerProcess(mFolder / "other", mServer.Port()), std::runtime_error);
}

}  // namespace
}  // namespace QZ::Server
