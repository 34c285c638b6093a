/*
 * Exercises the TCP client against a full test server, against a loop that sends scripted bytes,
 * and against ports where nobody reads or listens. Where a test has to act while a reply is
 * pending, the call runs on a thread of its own, and a pair of latches marks when the server's
 * handler has been entered and when it may answer. Failures that no return value carries are
 * looked up in the captured log.
 */
#include "network/transport/KQTCPClient.h"

#include <future>
#include <latch>

#include <gmock/gmock.h>

#include "tests/support/CapturedNetLog.h"
#include "tests/support/TestServer.h"

namespace KQNetwork {
namespace {

using namespace QZ::Server;
using platform::Bytes;

// The wait is in milliseconds and starts to matter when a reply is awaited; a one-way Send can
// pass 0.
KQTCPMessage Request(std::string_view function, int wait) {
    KQTCPMessage request;
    request.InnerKV.SetServerCall(fmt::format("G@G@{}", function));
    request.InnerKV.SetWait(wait);
    return request;
}

class Link : public testing::Test {
protected:
    CapturedNetLog mLog;
    // Slow counts this down on each run, so a test may let it run just once. A test that calls it
    // must also open mRelease, or the handler stays blocked when the server stops.
    std::latch mEntered{1};
    std::latch mRelease{1};
    TestServer mServer{[this](LocalServer& server) {
        server.On("G", "Echo", [](Call& call) {
            call.From.Push("Echoed", {{"B", call.Request.At("B")}});
            return Ok({{"B", call.Request.At("B")}});
        });
        server.On("G", "Answer", [](Call& call) {
            call.From.PushAfterReply("Answered");
            return Ok();
        });
        server.On("G", "Slow", [this](Call&) {
            mEntered.count_down();
            mRelease.wait();
            return Ok();
        });
    }};
    // Needs the port of a server that is already listening, so it is declared after mServer.
    TestClient mClient{mServer.Port()};
};

TEST_F(Link, LargeCallsFromManyThreadsGetTheirOwnReplies) {
    {
        // The inner scope joins the callers, so every reply is in before the pushes are counted.
        std::vector<std::jthread> callers;
        // Each caller sends from 300,000 to 1,200,000 bytes filled with its own id, so a swapped
        // or mixed reply differs in length as well as content.
        for (std::uint8_t id = 1; id <= 4; ++id) {
            callers.emplace_back([this, blob = Bytes(id * 300'000, id)] {
                EXPECT_TRUE(mClient.Call("G", "Echo", {{"B", blob}}).Get<Bytes>("B") == blob);
            });
        }
    }
    EXPECT_EQ(mClient.TakePushes().size(), 4u);
}

TEST_F(Link, APushThatCameWithTheReplyIsThereWhenTheCallReturns) {
    // Repeated because the order of push and reply is a matter of timing; emptying the pushes each
    // round makes a late one show as 0 and then 2.
    for (int call = 0; call < 20; ++call) {
        ASSERT_TRUE(mClient.Link().SyncCall(Request("Answer", 5000)));
        ASSERT_EQ(mClient.TakePushes().size(), 1u) << call;
    }
}

TEST_F(Link, ALateReplyIsLoggedAndDropped) {
    // The 20 ms run out while the handler is still blocked, so the reply comes after its callback
    // was removed.
    EXPECT_FALSE(mClient.Link().SyncCall(Request("Slow", 20)));
    mRelease.count_down();
    EXPECT_TRUE(Eventually([&] { return mLog.Has("CallBack Not In List <= call=G@G@Slow Callback=KQCBK_"); }));
}

// A call's wait counts on the clock that it is given: while that stands still, as virtual time does while a reply is
// on its way, no real time runs it out; once the server is known to hold the reply back, or the link is lost, the
// caller is told, and the wait runs out as that clock passes it.
TEST_F(Link, OnAnotherClockAWaitRunsOutOnlyAsThatClockPassesIt) {
    std::atomic<std::int64_t> milliseconds = 0;
    std::atomic<bool> heldBack = false;
    KQTCPClient::UseWaitClock(
        {.Now = [&] { return std::chrono::milliseconds(milliseconds.load()); },
         .IsHeldBack = [&](const std::string& key) { return heldBack && key.starts_with("KQCBK_"); }});
    std::atomic<int> told = 0;
    const auto tell = [&] { ++told; };

    auto slow = std::async([&] { return mClient.Link().SyncCall(Request("Slow", 20), tell); });
    mEntered.wait();
    // Ten times the wait passes in real time, but the test's clock has not moved, so the call is
    // still waiting.
    EXPECT_EQ(slow.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    mRelease.count_down();
    EXPECT_TRUE(slow.get());
    EXPECT_EQ(told, 0);

    ASSERT_EQ(mServer.Command("fault Answer 1 drop"), "ok");
    heldBack = true;
    auto dropped = std::async([&] { return mClient.Link().SyncCall(Request("Answer", 20), tell); });
    EXPECT_TRUE(Eventually([&] { return told == 1; }));
    // Telling the caller does not end the wait; that takes the 20 ms added to the clock below.
    EXPECT_EQ(dropped.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    milliseconds += 20;
    EXPECT_FALSE(dropped.get());

    ASSERT_EQ(mServer.Command("fault Answer 2 cut"), "ok");
    // With nothing reported as held back, the second notice can come only from the lost link.
    heldBack = false;
    auto cut = std::async([&] { return mClient.Link().SyncCall(Request("Answer", 20), tell); });
    EXPECT_TRUE(Eventually([&] { return told == 2; }));
    EXPECT_EQ(cut.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    milliseconds += 20;
    EXPECT_FALSE(cut.get());
    // The clock is shared by all clients and its functions refer to this test's locals, so it must
    // be put back before they go.
    KQTCPClient::UseWaitClock({});
}

// On the steady clock a wait is never told that no reply is coming soon: virtual time let run would overtake it. A
// link lost before the wait began, as a busy machine's worker can find it, is held to that as one lost as it waits.
TEST_F(Link, OnTheSteadyClockACallWhoseLinkIsLostIsNeverToldAndWaitsItsTime) {
    std::atomic<int> told = 0;
    const auto tell = [&] { ++told; };

    ASSERT_EQ(mServer.Command("fault Answer 1 cut"), "ok");
    const auto start = std::chrono::steady_clock::now();
    // Sending and awaiting are done separately here, so that the link is already lost when the
    // wait begins.
    const auto sent = mClient.Link().Send(Request("Answer", 200), true);
    ASSERT_TRUE(Eventually([&] { return !mClient.Link().Connected(); }));
    EXPECT_FALSE(mClient.Link().AwaitReply(*sent, tell));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(told, 0) << "lost before the wait";

    // The first client's link is gone, so the second half needs a fresh one.
    TestClient other(mServer.Port());
    ASSERT_EQ(mServer.Command("fault Slow 1 cut"), "ok");
    auto slow = std::async([&] { return other.Link().SyncCall(Request("Slow", 200), tell); });
    mEntered.wait();
    mRelease.count_down();
    EXPECT_FALSE(slow.get());
    EXPECT_FALSE(other.Link().Connected());
    EXPECT_EQ(told, 0) << "lost as it waits";
}

TEST_F(Link, ClosingEndsAWaitingCall) {
    auto reply = std::async([&] { return mClient.Link().SyncCall(Request("Slow", INT_MAX)); });
    mEntered.wait();
    // Connecting anew closes the current link first, which ends the call with no reply despite its
    // practically endless wait.
    mClient.Link().Connect({"127.0.0.1", mServer.Port()});
    EXPECT_FALSE(mClient.Link().Connected());
    EXPECT_FALSE(reply.get());
    mRelease.count_down();
}

TEST_F(Link, OversizedInnerKeysFailOnlyThatSend) {
    // The function name alone takes the inner keys over their limit. The send is logged as failed,
    // and the call after it shows that the link survived.
    mClient.Link().Send(Request(std::string(11'000, 'x'), 0));
    EXPECT_TRUE(mLog.Has("SendPS Error :"));
    EXPECT_EQ(mClient.Call("G", "Echo").Get<int>("Result"), 1);
}

// A server that sends these bytes to whoever connects, and stays on the line.
class ScriptedServer {
public:
    // Listening comes before the thread starts, so Port is valid as soon as the constructor
    // returns.
    explicit ScriptedServer(std::vector<Bytes> packages) {
        Port = mLoop.Listen({"127.0.0.1", 0}, [packages](const std::shared_ptr<PackageLink>& link) {
            return PackageLink::Handlers{.OnConnected = [link = link.get(), packages] { link->Send(packages); }};
        });
        mThread = std::jthread([this] { mLoop.Run(); });
    }
    // Stopping the loop lets mThread join; it is declared after mLoop and so is destroyed before
    // it.
    ~ScriptedServer() { mLoop.Stop(); }

    int Port;

private:
    SocketLoop mLoop;
    std::jthread mThread;
};

TEST(LinkFailures, APushThatDoesNotDecryptIsDroppedAndReceivingGoesOn) {
    UseBodyKeySetting();
    const CapturedNetLog log;
    // Its length matches its three bytes and it is a message of one package, so it is accepted as
    // complete and fails only when decrypted. The valid empty message behind it is the one push
    // expected.
    const KQTCPPackage garbled{{.PackageLength = 3, .PackageCount = 1}, {}, {1, 2, 3}};
    const ScriptedServer server({garbled.ToWire(), KQTCPPackageStream::Encode({}).ToWire().at(0)});
    TestClient client(server.Port);
    EXPECT_TRUE(Eventually([&] { return client.TakePushes().size() == 1; }));
    EXPECT_TRUE(log.Has("Hanlde Error"));
}

TEST(LinkFailures, AFailureWhileExtractingLosesTheLink) {
    const CapturedNetLog log;
    // Each package claims to belong to a message of INT_MAX packages, so none ever completes while
    // 20,000 of them pile up.
    const KQTCPPackage endless{{.PackageCount = INT_MAX}, {}, {}};
    const ScriptedServer server(std::vector(20'000, endless.ToWire()));
    TestClient client(server.Port);
    EXPECT_TRUE(Eventually([&] { return log.Has(") Fail"); }));
    EXPECT_TRUE(log.Has("Recv And Handle Message Error:"));
    EXPECT_FALSE(client.Link().Connected());
}

TEST(LinkFailures, ASendThatFailsLosesTheLink) {
    const CapturedNetLog log;
    // It listens but never runs, so nothing is read.
    SocketLoop deaf;
    const int port = deaf.Listen({"127.0.0.1", 0}, nullptr);

    SocketLoop loop;
    std::shared_ptr<PackageLink> link;
    // Up to 200 sends of 1 MiB each fill the buffers of a peer that reads nothing, and the flood
    // stops at the first logged failure.
    const auto flood = [&] {
        for (int i = 0; i < 200 && !log.Has("SendPS"); ++i) link->Send({Bytes(1 << 20)});
    };
    // The handlers run inside loop.Run(), by which time link has been assigned; losing the link
    // stops the loop and lets Run return.
    link = loop.Connect({"127.0.0.1", port}, {.OnConnected = flood, .OnLost = [&] { loop.Stop(); }});
    loop.Run();
    EXPECT_TRUE(log.Has("SendPS SocketClosed :NoBufferSpaceAvailable"));
}

TEST(LinkFailures, AConnectToNobodyIsReported) {
    const CapturedNetLog log;
    std::promise<bool> change;
    KQTCPClient client;
    // A promise takes one value, so a second change report would throw.
    client.ConnectedChange = [&](bool connected) { change.set_value(connected); };
    client.Connect({"127.0.0.1", 1});
    EXPECT_FALSE(change.get_future().get());
    EXPECT_TRUE(Eventually([&] { return log.Has("Client Link To Server(127.0.0.1:1) Fail"); }));
}

}  // namespace
}  // namespace KQNetwork
