// Stamina that recovers by itself reaches the clients of the roles online without their asking.
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Roles.h"

namespace QZ::Server {
namespace {

using namespace std::chrono_literals;

void RecoverOnline(LocalServer& server) {
    for (const Session* session : server.Sessions()) {
        if (session->UID == 0 || !server.State<Roles>().Find(session->UID)) continue;
        Player player(server, session->UID);
        player.Save();
    }
}

const Feature kStamina([](LocalServer& server) { server.Every(10s, [&server] { RecoverOnline(server); }); });

}  // namespace
}  // namespace QZ::Server
