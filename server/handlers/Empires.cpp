#include "server/handlers/Empires.h"

#include <fmt/format.h>

#include "foundation/util/StringEx.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Roles.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

std::vector<int> Empires() {
    std::vector<int> empires;
    Tables().ForAllTable(TableDef::Country, [&empires](int key, const TabRow&) { empires.push_back(key); });
    return empires;
}

// "empire UID KEY" puts the role into the empire of that key of table "country"; without a key it leaves its empire.
std::string EmpireCommand(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("there is no role {}", uid));
    int empire = 0;
    if (!arguments.AtEnd()) {
        const std::string key = arguments.Word();
        empire = QZBase::StringEx::ToInt(key);
        if (!Tables().HasTab(TableDef::Country, empire)) throw CommandError(fmt::format("there is no empire {}", key));
    }
    Player player(server, uid);
    player->CountryID = empire;
    player.Save();
    return "";
}

const Feature kEmpires([](LocalServer& server) {
    server.State<Players>();
    server.Command("empire UID [KEY]", "puts a role into the empire KEY of table \"country\", or out of its empire",
                   [&server](Arguments& arguments) { return EmpireCommand(server, arguments); });
});

}  // namespace

int PopulationEmpire(int uid) {
    const std::vector<int> empires = Empires();
    return empires.empty() ? 0 : empires[static_cast<std::size_t>(uid) % empires.size()];
}

}  // namespace QZ::Server
