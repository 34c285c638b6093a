// The world scene, with a role logged in to a local server that runs in this program: the main city after so much
// idling, or the empire war's world.
#include "app/GlobalAPI.h"
#include "network/calls/NetManager.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Stage.h"
#include "player/MyUserData.h"
#include "server/core/Session.h"
#include "server/state/Accounts.h"
#include "server/state/Roles.h"
#include "tests/gallery/NeedGame.h"
#include "tests/support/TestServer.h"

namespace QZ::Game {
namespace {

constexpr char kNick[] = "艾琳";
constexpr char kCellKey[] = "gallery cell key";
constexpr int kWork = 2;
constexpr float kServerStep = 5;

class WorldPage : public Component {
public:
    void Declare(Fields& fields) override { HANDLERS(EnterCity, EnterWar); }

private:
    void OnStart() override { NeedGame(); }

    void EnterCity(int minutes) { API().StartRoutine(Enter("WorldScene", minutes)); }
    void EnterWar() { API().StartRoutine(Enter("CountryWar", 0)); }

    // Runs on the application: the server and the link outlive the page, which the world scene takes the place of.
    static Routine Enter(std::string scene, int minutes) {
        static std::unique_ptr<TestServer> server;
        if (!server) {
            server = std::make_unique<TestServer>();
            const int uid = server->With([](Server::LocalServer& local) {
                const auto account = local.State<Server::Accounts>().Create("gallery", "gallery password");
                return local.State<Server::Roles>().Create(account.Id, "1", kNick, kWork).UID;
            });
            API().MyUser->SetFromCreateRole(uid, "1", kCellKey, "db key", kNick, UserWork::法师, "s1", 0, "", 10);
            co_await API().NetMgr->CheckIPPort(Server::LocalServer::kAddress, server->Port());
            co_await Until{
                [uid] { return server->With([uid](Server::LocalServer& local) { return LogIn(local, uid); }); }};
        }
        API().MyUser->OnHookStartTime = (API().GetSvrTime() - std::chrono::minutes(minutes)).ToString();
        Stage::LoadSceneInBackground(scene);
        // The server's timers keep real time; here its clock follows the game's, so that the war goes on.
        while (true) {
            co_await Seconds{kServerStep};
            server->Command("clock +" + std::to_string(ToInt(kServerStep)) + "s");
        }
    }

    // What the role login will do.
    static bool LogIn(Server::LocalServer& local, int uid) {
        for (Server::Session* session : local.Sessions()) {
            session->UID = uid;
            session->GCUKey = kCellKey;
        }
        return local.SessionOf(uid) != nullptr;
    }
};

REGISTER_COMPONENT(WorldPage);

}  // namespace
}  // namespace QZ::Game
