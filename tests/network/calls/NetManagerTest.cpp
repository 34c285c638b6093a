/*
 * Drives a NetManager from the main thread, one frame at a time, against a server that runs beside
 * it. A test starts a call as a routine, then waits for the workers and runs a frame by turns
 * until the routine is done. Replies gather in mReplies, pushes go to the handlers that a test
 * registers, and what the player would see is read from mHost.Shown. The Calls fixture logs in
 * before its tests and holds the replies to two functions behind a latch, which must be opened
 * before such a call can be answered.
 */
#include "network/calls/NetManager.h"

#include <latch>
#include <map>

#include "foundation/events/NotifyManager.h"
#include "foundation/threads/AsyncCall.h"
#include "platform/routines/PendingWork.h"
#include "platform/routines/Time.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FakeNetHost.h"
#include "tests/support/StageTest.h"
#include "tests/support/TestServer.h"

namespace QZ::Game {
namespace {

using namespace std::chrono_literals;
using namespace Server;
using platform::PendingWork;
using platform::Routine;
using platform::StartRoutine;
using testing::ElementsAre;
using testing::HasSubstr;
using View = FakeNetHost::View;

class NetTest : public StageTest {
protected:
    NetTest() { mNet->OnInit(); }
    // The manager goes first, which lets go of workers still waiting for a reply. Draining them
    // here, while mHost, mBus and mLog still exist, keeps a late worker from touching a destroyed
    // fixture.
    ~NetTest() override {
        mNet.reset();
        EXPECT_TRUE(QZBase::AsyncCall::Ins().Drain(30s));
    }

    // The manager's update comes before the step of the routines, so it still belongs to the frame
    // that was current on entry; tests that count frames rely on this order.
    void Frames(int count = 1) {
        for (int frame = 0; frame < count; ++frame) {
            mNet->OnUpdate();
            RunFrames();
        }
    }
    static void AwaitWorkers() {
        ASSERT_TRUE(Eventually([] { return !PendingWork::Any(); }));
    }
    // As scripted play does: time stands still while a worker is busy.
    void Finish(platform::RoutineHandle routine) {
        // Waiting for the workers before each frame keeps the number of frames independent of the
        // server's speed. The limit of 100 turns a routine that never ends into a failure instead
        // of a hang.
        for (int frame = 0; frame < 100 && !routine.IsDone(); ++frame) {
            AwaitWorkers();
            Frames();
        }
        ASSERT_TRUE(routine.IsDone());
        // The last frame may have started new work, so the workers are awaited once more.
        AwaitWorkers();
    }
    void Run(Routine routine) { Finish(StartRoutine(std::move(routine))); }
    void Connect(int port) {
        // ReConnect takes no address, so the host must hold it beforehand.
        mHost.Server = {"127.0.0.1", port};
        Run(mNet->ReConnect());
        ASSERT_TRUE(mNet->IsConnected());
    }
    NetManager::ReplyHandler Keep() {
        // The thread is noted when Keep() is called, not when the reply comes, so a handler run on
        // a worker fails the test.
        return [this, mainThread = std::this_thread::get_id()](const GNetMessage& reply) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            mReplies.push_back(reply);
        };
    }

    CapturedLog mLog;
    NotifyManager mBus;
    FakeNetHost mHost;
    std::unique_ptr<NetManager> mNet = std::make_unique<NetManager>(mHost);
    // Declared after mNet, this would be destroyed before it; the reset in the destructor ends the
    // manager while handlers can still write here.
    std::vector<GNetMessage> mReplies;
};

// Against a server that answers "Slow" and "OnGetTask" only once the test lets it.
class Calls : public NetTest {
protected:
    Calls() {
        Connect(mServer.Port());
        Run(mNet->SvrCall("G", "G", "Login", {}));
        // These match what the Login handler stores on the server's side of the connection: UID 7
        // and the key "key".
        mHost.Keys = {"group1", 7, "key"};
    }
    // The latch must open before the members are destroyed: a handler still blocked in it would
    // hold up the server's thread as mServer shuts down.
    ~Calls() override { LetServerAnswer(); }

    // May be called repeatedly, as by a test and then the destructor. The exchange yields the old
    // flag, so the latch counts down once; taking it below zero is undefined.
    void LetServerAnswer() {
        if (!std::exchange(mAnswering, true)) mGate.count_down();
    }

    void Install(LocalServer& server) {
        // Answers with the route followed by the request's keys, such as "G@S@Echo A=1", and
        // pushes the same text, so that a call without a reply handler can be observed too.
        const auto echo = [](Call& call) {
            std::string text = call.Request.InnerKV.ServerCall();
            call.Request.ForEach([&](const std::string& key, const QZBase::Value& value) {
                if (key != "__PLen") text += fmt::format(" {}={}", key, value.ToString());
            });
            call.From.Push("Echoed", {{"Text", text}});
            return Ok({{"Text", text}});
        };
        // A cell function is found by the request's __CellFunc key: a user call for Echo arrives
        // on the route of OnCountFunc and still ends here.
        server.OnCell("Echo", echo);
        for (const char* group : {"G", "GAMESERVER_SHOP", "EVENT_MGR", "GAMESERVER_STAT"})
            server.On(group, "Echo", echo);
        server.On("DUNGEON_WORLD", "CallDungeon", echo);
        server.On("G", "Login", [](Call& call) {
            call.From.UID = 7;
            call.From.GCUKey = "key";
            return Ok();
        });
        for (int n = 0; n < 8; ++n) {
            server.On("G", fmt::format("Order{}", n), [this, n](Call&) {
                mArrivals.push_back(n);
                return Ok();
            });
        }
        // The three pushes are sent ahead of the reply, so they are in by the time the call has
        // been answered.
        server.OnCell("Burst", [](Call& call) {
            for (int n = 1; n <= 3; ++n) call.From.Push("Count", {{"N", n}});
            return Ok();
        });
        for (const char* function : {"Slow", "OnGetTask"}) {
            server.OnCell(function, [this](Call& call) {
                // Once opened, the latch stays open, so later calls pass straight through.
                mGate.wait();
                // The push is built before the increment below, hence the + 1: the first call gets
                // 1 in both its push and its reply.
                call.From.PushAfterReply("Served", {{"N", mServed + 1}});
                return Ok({{"Served", ++mServed}});
            });
        }
    }

    std::latch mGate{1};
    bool mAnswering = false;
    int mServed = 0;
    // On the server's thread.
    std::vector<int> mArrivals;
    // Comes last because Install's handlers use the fields above: they must exist before the
    // server starts and outlive it.
    TestServer mServer{[this](LocalServer& server) { Install(server); }};
};

TEST_F(Calls, EachKindSendsItsRouteAndKeys) {
    const auto sent = [&](Routine call) {
        Run(std::move(call));
        // Emptying mReplies each time makes at(0) the reply to this very call; a call without a
        // reply throws here.
        return std::exchange(mReplies, {}).at(0).Get<std::string>("Text");
    };
    // A key given as nullopt is left out of the request.
    EXPECT_EQ(sent(mNet->SvrCall("G", "S", "Echo", Keep(), {{"A", 1}, {"B", std::nullopt}})), "G@S@Echo A=1");
    // The caller's UID of 99 gives way to the 7 in mHost.Keys.
    EXPECT_EQ(sent(mNet->UserSvrCall("Echo", Keep(), {{"UID", 99}})),
              "SVR_USERCOUNT@group1@OnCountFunc GCUKey=key UID=7 __CellFunc=Echo");
    EXPECT_EQ(sent(mNet->GameShopCall("Echo", Keep())), "GAMESERVER_SHOP@GAMESERVER_SHOP@Echo UID=7");
    EXPECT_EQ(sent(mNet->GameEventCall("Echo", Keep())), "EVENT_MGR@EVENT_MGR@Echo UID=7");
    EXPECT_EQ(sent(mNet->DunWordCall("w", "d", 3, "Hit", Keep())),
              "DUNGEON_WORLD@w@CallDungeon DunKey=d NetKey=3 UID=7 __CellFunc=Hit");

    std::string statistic;
    // ToStat takes no reply handler, so its arrival is seen through the echoed push. Echoes of the
    // earlier calls may still be queued and overwrite the text first, so the loop runs on until
    // the right one comes.
    mNet->RegNetMsg("Echoed", this, [&](const GNetMessage& push) { statistic = push.Get<std::string>("Text"); });
    mNet->ToStat("Echo", {{"Won", 1}});
    EXPECT_TRUE(Eventually([&] {
        Frames();
        return statistic == "GAMESERVER_STAT@GAMESERVER_STAT@Echo Won=1";
    }));
    EXPECT_EQ(mHost.Shown, View::None);
}

TEST_F(Calls, ASlowReplyShowsTheWaitingViewAndADoubleTapSendsOnce) {
    const auto first = StartRoutine(mNet->UserSvrCall("Slow", Keep()));
    // A refused call is done as soon as it is started, without waiting for a frame.
    EXPECT_TRUE(StartRoutine(mNet->UserSvrCall("Slow", Keep())).IsDone());
    EXPECT_THAT(mLog.Text(), HasSubstr("### 检测到重复的消息：Slow ，返回不处理"));
    // Nothing shows after 38 frames and the view is up after 40, so the delay runs out in the 39th
    // or 40th.
    Frames(38);
    EXPECT_EQ(mHost.Shown, View::None);
    Frames(2);
    EXPECT_EQ(mHost.Shown, View::Waiting);

    LetServerAnswer();
    Finish(first);
    EXPECT_EQ(mHost.Shown, View::None);
    Run(mNet->UserSvrCall("Slow", Keep()));
    ASSERT_EQ(mReplies.size(), 2u);
    // Served counts the calls that reached the server: 2 means that the double tap was not sent.
    EXPECT_EQ(mReplies[1].Get<int>("Served"), 2);
}

TEST_F(Calls, ABackgroundCallIsLockedForFiveSecondsAndShowsNothing) {
    const auto first = StartRoutine(mNet->UserSvrCall("OnGetTask", Keep()));
    // The lock follows the server's time: 4999 ms after the first call a repeat is refused, and at
    // 5000 ms it goes out although the first is still unanswered.
    mHost.ServerTime = mHost.ServerTime + 4999ms;
    EXPECT_TRUE(StartRoutine(mNet->UserSvrCall("OnGetTask", Keep())).IsDone());
    mHost.ServerTime = mHost.ServerTime + 1ms;
    const auto third = StartRoutine(mNet->UserSvrCall("OnGetTask", Keep()));
    // Well past the 40 frames by which a call to Slow would show its waiting view.
    Frames(60);
    EXPECT_EQ(mHost.Shown, View::None);
    LetServerAnswer();
    Finish(first);
    Finish(third);
    EXPECT_EQ(mReplies.size(), 2u);
}

TEST_F(Calls, AnAnsweredCallEndsWhateverBecameOfItsHandlerOrRoutine) {
    LetServerAnswer();
    Run(mNet->UserSvrCall("Slow", {}));
    // The handler's exception is counted as a script error and does not keep the call from ending.
    Run(mNet->UserSvrCall("Slow", [] { throw std::runtime_error("a faulty handler"); }));
    EXPECT_EQ(platform::TakeScriptErrorCount(), 1);
    // Stopped after its start, the routine never reaches its handler, yet its waiting entry must
    // go all the same.
    StartRoutine(mNet->UserSvrCall("Slow", Keep())).Stop();
    AwaitWorkers();
    Frames(60);
    EXPECT_EQ(mHost.Shown, View::None);

    Run(mNet->UserSvrCall("Slow", Keep()));
    ASSERT_EQ(mReplies.size(), 1u);
    // The three calls before this one reached the server as well, so none of them left an entry
    // that refused its successor.
    EXPECT_EQ(mReplies[0].Get<int>("Served"), 4);
}

// The waiting entry that an unanswered call leaves keeps the waiting view up. It refuses no later call of that
// function, which a screen closed meanwhile would otherwise leave refused for good, as a battle's end is.
TEST_F(Calls, AnUnansweredCallKeepsItsWaitingEntryAndTheNextCallOfItsFunctionStillGoes) {
    // Goes out by the same route as UserSvrCall with the same __CellFunc, but gives up after 10
    // ms, while the latch still holds the reply.
    const auto impatient = [](GNetMessage& request) {
        request.SysSet("__CellFunc", "Slow");
        request.InnerKV().SetWait(10);
    };
    Run(mNet->SvrCallEx("SVR_USERCOUNT", "group1", "OnCountFunc", Keep(), impatient));
    Frames(60);
    EXPECT_EQ(mHost.Shown, View::Waiting);
    EXPECT_TRUE(mReplies.empty());

    const auto next = StartRoutine(mNet->UserSvrCall("Slow", Keep()));
    EXPECT_FALSE(next.IsDone());
    // The entry of the live call does refuse a repeat; only the one whose wait ran out does not.
    EXPECT_TRUE(StartRoutine(mNet->UserSvrCall("Slow", Keep())).IsDone());
    LetServerAnswer();
    Finish(next);
    ASSERT_EQ(mReplies.size(), 1u);
    // The server answers the abandoned call first, as 1, and that late reply reaches no handler.
    EXPECT_EQ(mReplies[0].Get<int>("Served"), 2);
    EXPECT_EQ(mHost.Shown, View::None);
}

// A background call shows no waiting view: once its reply is lost with the link, nothing else would tell the player
// before a later tap, which would only bring the link back. A call that shows the view leaves it up to tell.
TEST_F(Calls, ACallWhoseReplyIsLostWithTheLinkOpensTheReconnectUnlessItsWaitingViewTells) {
    LetServerAnswer();
    struct Case {
        const char* Function;
        bool InGame;
        View Shown;
    };
    // The fault command names which call of a function to hit, counted over the server's life, so
    // the second OnGetTask case asks for call 2 while Slow starts at 1.
    std::map<std::string, int> made;
    for (const auto& [function, inGame, shown] : {
             Case{"OnGetTask", true, View::Reconnecting},
             Case{"OnGetTask", false, View::None},
             Case{"Slow", true, View::Waiting},
         }) {
        SCOPED_TRACE(fmt::format("{} in the game {}", function, inGame));
        mHost.InGame = inGame;
        mHost.Shown = View::None;
        ASSERT_EQ(mServer.Command(fmt::format("fault {} {} cut", function, ++made[function])), "ok");
        const auto patient = [function](GNetMessage& request) {
            request.SysSet("__CellFunc", function);
            request.InnerKV().SetWait(300);
        };
        Run(mNet->SvrCallEx("SVR_USERCOUNT", "group1", "OnCountFunc", Keep(), patient));
        EXPECT_FALSE(mNet->IsConnected());
        Frames(60);
        EXPECT_EQ(mHost.Shown, shown);
        EXPECT_TRUE(mReplies.empty());

        // What the reconnect does.
        mNet->CloseAll();
        Connect(mServer.Port());
        // The login is kept on the server's side of a connection, so a new connection needs its
        // own.
        Run(mNet->SvrCall("G", "G", "Login", {}));
    }
}

TEST_F(Calls, ThePushesThatFollowALateReplyStillCome) {
    std::vector<int> counts;
    mNet->RegNetMsg("Served", this, [&](const GNetMessage& push) { counts.push_back(push.Get<int>("N")); });
    const auto impatient = [](GNetMessage& request) {
        request.SysSet("__CellFunc", "Slow");
        request.InnerKV().SetWait(10);
    };
    // The wait ends before the latch opens, so the handler is never called, but the push sent
    // after the late reply must still be dispatched.
    Run(mNet->SvrCallEx("SVR_USERCOUNT", "group1", "OnCountFunc", Keep(), impatient));
    EXPECT_TRUE(mReplies.empty());
    LetServerAnswer();
    EXPECT_TRUE(Eventually([&] {
        Frames();
        return !counts.empty();
    }));
    EXPECT_THAT(counts, ElementsAre(1));
}

// Whichever workers wait for their replies, the server meets the calls in the order in which the game made them.
TEST_F(Calls, CallsMadeTogetherReachTheServerInTheirOrder) {
    std::vector<platform::RoutineHandle> calls;
    // No frame runs between the starts, so all eight calls are under way together.
    for (int n = 0; n < 8; ++n)
        calls.push_back(StartRoutine(mNet->SvrCall("G", "G", fmt::format("Order{}", n), Keep())));
    for (const auto& call : calls) Finish(call);
    EXPECT_EQ(mReplies.size(), 8u);
    // mArrivals is written on the server's thread, so it is read through With rather than
    // directly.
    EXPECT_THAT(mServer.With([this](LocalServer&) { return mArrivals; }), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
}

TEST_F(Calls, PushesAreDispatchedOneAFrameInOrder) {
    std::vector<int> counts;
    mNet->RegNetMsg("Count", this, [](const GNetMessage&) { FAIL() << "removed"; });
    // A null target removes the handler, which frees the name for the next one. While a handler is
    // registered, a further registration has no effect, as the fourth shows.
    mNet->RegNetMsg("Count", nullptr);
    mNet->RegNetMsg("Count", this, [&](const GNetMessage& push) { counts.push_back(push.Get<int>("N")); });
    mNet->RegNetMsg("Count", this, [](const GNetMessage&) { FAIL() << "not the first"; });
    // While the host is not running, the call itself completes but its pushes stay queued;
    // afterwards each frame hands out one, so two frames give 1 and 2.
    mHost.Running = false;
    Run(mNet->UserSvrCall("Burst", {}));
    EXPECT_THAT(counts, ElementsAre());
    mHost.Running = true;
    Frames(2);
    EXPECT_THAT(counts, ElementsAre(1, 2));
    Frames();
    EXPECT_THAT(counts, ElementsAre(1, 2, 3));
}

// However fast the server is, a push is heard in the frame after the one in which it came: were it heard in the frame
// that happened to be running, a busy machine would hear it a frame later than a quiet one, and deal differently.
TEST_F(Calls, APushThatComesWhileAFrameRunsIsHeardInTheNextFrame) {
    std::vector<int> heardIn;
    mNet->RegNetMsg("Echoed", this, [&](const GNetMessage&) { heardIn.push_back(platform::Time::FrameCount()); });
    const int made = platform::Time::FrameCount();
    const auto call = StartRoutine(mNet->UserSvrCall("Echo", Keep()));
    AwaitWorkers();
    // The frame in which the call was made goes on, and its update finds the reply and the push in already.
    mNet->OnUpdate();
    EXPECT_TRUE(heardIn.empty());
    // The first of these updates still falls in the frame of the call, before the count moves on;
    // the second falls in made + 1 and hears the push.
    Frames(2);
    EXPECT_TRUE(call.IsDone());
    EXPECT_THAT(heardIn, ElementsAre(made + 1));
}

TEST_F(Calls, AReleaseEndsCallsWithoutTheirHandlersAndDropsPushes) {
    mNet->RegNetMsg("Count", this, [](const GNetMessage&) { FAIL() << "dropped"; });
    const auto answered = StartRoutine(mNet->UserSvrCall("Burst", Keep()));
    // Brings in the reply and the pushes without running a frame, so the release finds them
    // received but not yet handled.
    AwaitWorkers();
    const auto blocked = StartRoutine(mNet->UserSvrCall("OnGetTask", Keep()));
    mNet->ReleaseNetCallWithNetBreak();
    // The release also lifts the five-second lock, so the same function can be called again at
    // once.
    const auto afterwards = StartRoutine(mNet->UserSvrCall("OnGetTask", Keep()));
    Frames();
    EXPECT_TRUE(answered.IsDone() && blocked.IsDone() && !afterwards.IsDone());

    LetServerAnswer();
    Finish(afterwards);
    EXPECT_EQ(mReplies.size(), 1u);
}

TEST_F(Calls, QuittingLetsGoOfABlockedWorker) {
    const auto patient = [](GNetMessage& request) {
        request.SysSet("__CellFunc", "Slow");
        request.InnerKV().SetWait(INT_MAX);
    };
    const auto call = StartRoutine(mNet->SvrCallEx("SVR_USERCOUNT", "group1", "OnCountFunc", Keep(), patient));
    // The latch is still closed and the wait practically endless, so only the manager's end can
    // free the worker. With mNet gone, RunFrames is called directly instead of Frames.
    mNet.reset();
    EXPECT_TRUE(QZBase::AsyncCall::Ins().Drain(30s));
    RunFrames();
    EXPECT_TRUE(call.IsDone());
    EXPECT_TRUE(mReplies.empty());
}

TEST_F(NetTest, TheLinkComesBackAfterTheServerIsKilledAndRestarted) {
    const TempFolder folder;
    std::optional<ServerProcess> server(folder.Path());
    const int port = server->Port();
    Connect(port);
    Run(mNet->UserSvrCall("IsAlive", Keep()));
    EXPECT_EQ(std::exchange(mReplies, {}).at(0).Find<int>("Result"), 0) << "no role has logged in";

    // A frozen server cannot answer, so the call is certain to be pending when the process is
    // killed.
    server->Freeze();
    const auto pending = StartRoutine(mNet->SvrCall("G", "G", "Anything", Keep()));
    server->Kill();
    EXPECT_TRUE(Eventually([&] { return !mNet->IsConnected(); }));
    // Without a link the call ends at once and opens the reconnect view instead of waiting.
    EXPECT_TRUE(StartRoutine(mNet->UserSvrCall("IsAlive", Keep())).IsDone());
    EXPECT_EQ(mHost.Shown, View::Reconnecting);
    // What the reconnecting screen does.
    mNet->CloseAll();
    mNet->ReleaseNetCallWithNetBreak();
    Finish(pending);
    // Connect() would assert a link, and nobody listens yet, so the attempt is made directly.
    Run(mNet->ReConnect());
    // Starts as the opposite of the expected answer, so an unchanged value would show that the
    // handler never ran.
    bool alive = true;
    Run(mNet->CheckConnectedByHeart([&](bool answered) { alive = answered; }));
    EXPECT_FALSE(alive);
    EXPECT_TRUE(mReplies.empty());

    server.emplace(folder.Path(), port);
    Connect(port);
    Run(mNet->CheckConnectedByHeart([&](bool answered) { alive = answered; }));
    EXPECT_TRUE(alive);
}

TEST_F(NetTest, HeartbeatsGoOnWhileGameTimeIsPaused) {
    std::atomic<int> heartbeats = 0;
    KQNetwork::SocketLoop loop;
    const int port = loop.Listen({"127.0.0.1", 0}, [&](std::shared_ptr<KQNetwork::PackageLink> link) {
        // The handlers hold a plain pointer: a shared one, kept by the link's own handlers, would
        // keep the link alive for good.
        return KQNetwork::PackageLink::Handlers{.OnStream = [&, link = link.get()](auto stream) {
            heartbeats += stream.InnerKV.CtrlKey() == "HeartPKG";
            link->Send(stream.ToWire());
        }};
    });
    const std::jthread echo([&] { loop.Run(); });
    const auto heartbeatsAfter = [&](int frames) {
        Frames(frames);
        EXPECT_TRUE(QZBase::AsyncCall::Ins().Drain(30s));
        return heartbeats.load();
    };

    // No heartbeat goes out while the host is not running, so the delay is still the unmeasured -1
    // and the frames below count from the first one.
    mHost.Running = false;
    Connect(port);
    EXPECT_EQ(mNet->NetDelay(), -1);
    mHost.Running = true;
    platform::Time::SetScale(0);
    // The first heartbeat goes out in frame 1. None follows up to frame 299, and the second is
    // there by frame 303, though scaled time stands still.
    EXPECT_EQ(heartbeatsAfter(1), 1);
    EXPECT_EQ(heartbeatsAfter(298), 1);
    EXPECT_EQ(heartbeatsAfter(4), 2);
    EXPECT_GE(mNet->NetDelay(), 0);
    // The thread joins when it is destroyed, which would never return while the loop still runs.
    loop.Stop();
}

TEST_F(NetTest, AFailedLookUpMakesNoConnect) {
    TestServer server;
    // Ports end at 65535, so 70000 fails before any connect is tried, as the empty address does
    // below.
    Run(mNet->CheckIPPort("127.0.0.1", 70000));
    Run(mNet->CheckIPPort("", server.Port()));
    EXPECT_FALSE(mNet->IsConnected());
    EXPECT_THAT(mLog.Text(), HasSubstr("Get IP Fail:"));
    EXPECT_THAT(mLog.Text(), testing::Not(HasSubstr("Try Link To Server=>")));
}

}  // namespace
}  // namespace QZ::Game
