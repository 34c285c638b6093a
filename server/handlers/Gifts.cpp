// Awards that the server gives on its own, as an operator or an event would: a drop rolled for a role and pushed to
// its award screen.
#include <fmt/format.h>

#include "protocol/RecordPushes.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

std::string Gift(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("there is no role {}", uid));
    const std::string drop = arguments.Word();
    const int dropId = QZBase::StringEx::ToInt(drop);
    if (!Tables().HasTab(TableDef::DROP, dropId)) throw CommandError(fmt::format("there is no drop {}", drop));
    std::vector<DropResult> drops = RollDrop(drop);
    DropResult::CombineSameData(drops);
    Player player(server, uid);
    const AwardResultData award = Grant(server, player, drops);
    player.Save();
    if (Session* session = server.SessionOf(uid))
        Push(*session, Game::Calls::OnGetAward{.DropID = dropId, .Awards = award});
    return fmt::format("{} things", drops.size());
}

const Feature kGifts([](LocalServer& server) {
    server.Command("gift UID DROP", "rolls the drop DROP for a role, gives it and shows it on the role's award screen",
                   [&server](Arguments& arguments) { return Gift(server, arguments); });
});

}  // namespace
}  // namespace QZ::Server
