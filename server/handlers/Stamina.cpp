// Stamina that recovers by itself reaches the clients of the roles online without their asking.
#include "server/core/LocalServer.h"
#include "server/state/Players.h"

namespace QZ::Server {
namespace {

using namespace std::chrono_literals;

// Only those whose stamina has grown are saved.
void RecoverOnline(LocalServer& server) {
    for (const Session* session : server.Sessions()) {
        if (session->UID == 0) continue;
        const std::optional<PlayerRecord> saved = server.State<Players>().LoadSaved(session->UID);
        if (!saved || server.State<Players>().Load(session->UID)->Physical == saved->Physical) continue;
        Player player(server, session->UID);
        player.Save();
    }
}

const Feature kStamina([](LocalServer& server) { server.Every(10s, [&server] { RecoverOnline(server); }); });

}  // namespace
}  // namespace QZ::Server
