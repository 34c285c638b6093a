#include "tools/playtest/Subject.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/GlobalAPI.h"
#include "foundation/util/QZRandom.h"
#include "network/calls/NetManager.h"
#include "network/transport/KQTCPClient.h"
#include "platform/animation/SceneRandom.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Canvas.h"
#include "server/process/ServerProcess.h"
#include "shell/startup/GameInitLoading.h"
#include "shell/startup/PackagedServer.h"
#include "tools/playtest/player/Player.h"
#include "tools/playtest/player/Sight.h"
#include "ui/views/ViewManager.h"

namespace playtest {
namespace {

using namespace platform;

bool HasActive(const SceneObject& parent, std::string_view name) {
    return std::ranges::any_of(parent.OwnedChildren(), [name](const auto& child) {
        return child->IsActive() && (child->Name() == name || HasActive(*child, name));
    });
}

std::unique_ptr<Subject> StartScene(const std::string& name) {
    Resources::AddContentFolder(ProgramFolder().parent_path() / "test-content");
    if (!Resources::TryFindAny("scenes/" + name)) throw std::runtime_error("there is no scene " + name);
    Stage::LoadScene(name);
    return std::make_unique<Subject>();
}

class Game : public Subject {
public:
    Game(const Options& options, Player& player) : mPlayer(player) {
        QZ::Server::UseBodyKeySetting();
        if (options.Center.empty()) {
            // On the same clock, so that a day, a limit or a hunt ends for both at once, and with the same seed, so
            // that the server's draws are those of every run of the script.
            mServer.emplace(options.Data / "server", 0, QZ::Server::ServerProcess::Clock::Shared, options.Seed,
                            options.Log.empty() ? Path() : std::filesystem::absolute(options.Log + ".server.log"));
            if (options.RestartServer) {
                mRestart = options;
                SayProcess();
            }
            // What the server does when its time comes, such as a timer's pushes or a delayed reply, reaches the
            // game before the frame of that time, however busy the machine is.
            player.OnTime = [this](std::int64_t ticks) {
                using namespace QZ::Game;
                if (mRestart && mServer->Ended()) StartServerAgain();
                if (mServer->SetClock(ticks) && GlobalAPI::Exists() && API().NetMgr) API().NetMgr->AwaitWhatWasSent();
            };
            // A call waits for its reply on virtual time, which stands still while the reply is on its way; only
            // one that the server holds back lets it run on.
            mHeldBack->Server = &*mServer;
            KQNetwork::KQTCPClient::UseWaitClock(
                {.Now = Player::SinceNow(), .IsHeldBack = [check = mHeldBack](const std::string& key) {
                     const std::scoped_lock lock(check->Lock);
                     return check->Server && check->Server->HeldBack(key);
                 }});
            QZ::Game::PackagedServer::UseCenter(fmt::format("127.0.0.1:{}", mServer->Port()));
            mOwnSite = getenv(kNoticeSite) == nullptr;
            setenv(kNoticeSite, mServer->Site().c_str(), false);
        }
        QZ::Game::LoadStartScene();
    }

    ~Game() override {
        mPlayer.OnTime = {};
        KQNetwork::KQTCPClient::UseWaitClock({});
        // Calls still under way on workers keep the check, and find no server in it.
        const std::scoped_lock lock(mHeldBack->Lock);
        mHeldBack->Server = nullptr;
    }

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool IsOpen(std::string_view screen) const override {
        return std::ranges::any_of(OpenScreens(), [screen](const auto& open) { return open->Name() == screen; });
    }

    // The view manager's, from the bottom up, and then the start-up screen.
    std::vector<Ref<SceneObject>> OpenScreens() const override {
        using namespace QZ::Game;
        std::vector<Ref<SceneObject>> screens;
        if (GlobalAPI::Exists() && API().ViewMgr) {
            auto views = API().ViewMgr->GetOpenViewList();
            std::ranges::stable_sort(views, {}, [](const auto& view) { return view->DrawOrder; });
            for (const auto& view : views) screens.emplace_back(&view->Object());
        }
        if (const auto loading = GameInitLoading::Ins()) screens.emplace_back(&loading->Object());
        return screens;
    }

    void Open(const std::string& screen) override {
        using namespace QZ::Game;
        if (!GlobalAPI::Exists() || !API().ViewMgr) throw Failure("the game has no screens yet");
        API().ViewMgr->Open(screen, ViewParams::NotCloseOher());
    }

    std::string TellServer(const std::string& line) override {
        using namespace QZ::Game;
        if (!mServer) return Subject::TellServer(line);
        if (mRestart && mServer->Ended()) StartServerAgain();
        auto answer = mServer->Command(line);
        // A server that ended while it was asked is asked again once it has started again.
        if (!answer.Succeeded && mRestart && mServer->Ended()) {
            StartServerAgain();
            answer = mServer->Command(line);
        }
        if (!answer.Succeeded) throw Failure(answer.Text);
        if (line == "drop") {
            AwaitLinkLost();
        } else if (GlobalAPI::Exists() && API().NetMgr) {
            // What the line changed reaches the game as pushes, which virtual time waits for.
            API().NetMgr->AwaitWhatWasSent();
        }
        return answer.Text;
    }

    // The game hears of a cut link on its own thread, in real time: virtual time stands still until it has, as it
    // does for other work.
    void AwaitLinkLost() const {
        using namespace QZ::Game;
        const auto deadline = std::chrono::steady_clock::now() + mPlayer.WorkTimeout;
        const auto connected = [] { return GlobalAPI::Exists() && API().NetMgr && API().NetMgr->IsConnected(); };
        while (connected() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    static constexpr char kNoticeSite[] = "EMBERROAD_NOTICE_SITE";

    void SayProcess() const {
        fmt::print("playtest: the local server runs as process {}\n", mServer->Process());
        std::fflush(stdout);
    }

    // On the port that the game's link knows, with the data that the server ended with; its draws and its log are
    // those of a start of its own, so that it neither repeats the keys of the first nor writes over its log. The game
    // finds its link lost, as the server's end closed it, and links again as it would to any server.
    void StartServerAgain() {
        const int port = mServer->Port();
        ++mStarts;
        {
            const std::scoped_lock lock(mHeldBack->Lock);
            mHeldBack->Server = nullptr;
        }
        mServer.reset();
        const Path log = mRestart->Log.empty()
                             ? Path()
                             : std::filesystem::absolute(fmt::format("{}.server-{}.log", mRestart->Log, mStarts));
        mServer.emplace(mRestart->Data / "server", port, QZ::Server::ServerProcess::Clock::Shared,
                        mRestart->Seed + 7919u * static_cast<unsigned>(mStarts - 1), log);
        {
            const std::scoped_lock lock(mHeldBack->Lock);
            mHeldBack->Server = &*mServer;
        }
        if (mOwnSite) setenv(kNoticeSite, mServer->Site().c_str(), true);
        fmt::print("playtest: the local server had ended; started again, {} times in all\n", mStarts);
        SayProcess();
    }

    struct HeldBackCheck {
        std::mutex Lock;
        const QZ::Server::ServerProcess* Server = nullptr;
    };

    Player& mPlayer;
    std::optional<QZ::Server::ServerProcess> mServer;
    // With the options to start it again, when it is started again.
    std::optional<Options> mRestart;
    int mStarts = 1;
    bool mOwnSite = false;
    const std::shared_ptr<HeldBackCheck> mHeldBack = std::make_shared<HeldBackCheck>();
};

}  // namespace

void Subject::Open(const std::string& /*screen*/) { throw Failure("this run has no screens to open"); }

std::string Subject::TellServer(const std::string& /*line*/) { throw Failure("this run has no server of its own"); }

bool Subject::IsOpen(std::string_view screen) const { return HasActive(Stage::Root(), screen); }

std::vector<Ref<SceneObject>> Subject::OpenScreens() const {
    std::vector<Ref<SceneObject>> screens;
    for (const auto& canvas : Stage::Root().GetAllInChildren<Canvas>(Hidden::Skip)) {
        if (&canvas->Root() != canvas.Get()) continue;
        std::ranges::copy_if(canvas->Object().Children(), std::back_inserter(screens),
                             [](const auto& child) { return child->IsActive(); });
    }
    return screens;
}

std::unique_ptr<Subject> StartSubject(const Options& options, Player& player) {
    SeedSceneRandom(options.Seed);
    QZBase::QZRandom::Seed(options.Seed);
    QZ::Game::GlobalAPI::UseRandomSeed(options.Seed);
    QZ::Game::Prepare(options);
    if (!options.Scene.empty()) return StartScene(options.Scene);
    return std::make_unique<Game>(options, player);
}

}  // namespace playtest
