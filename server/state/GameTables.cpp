/*
 * Rebuilds the table folder from the published files, then loads the tables from that copy. The
 * storage folder is set first, since the removing, copying and loading all go by the host's paths.
 */
#include "server/state/GameTables.h"

#include <fmt/format.h>

#include "server/core/LocalServer.h"
#include "server/files/FileSite.h"
#include "tables/store/TableDef.h"
#include "tables/store/TableHost.h"

namespace QZ::Server {

GameTables::GameTables(LocalServer& server) {
    Game::TableHost& host = Game::TableHost::Get();
    host.StorageFolder = server.DataFolder() / "tables";
    // A table that an update no longer publishes is not left over from before.
    std::filesystem::remove_all(host.TableFolder());
    std::filesystem::create_directories(host.TableFolder());
    const PublishedFiles& files = server.State<FileSite>().Files;
    for (const std::string& name : files.List("tab")) {
        // Only files directly under "tab" are copied, not those in its subfolders.
        if (name.find('/') != std::string::npos) continue;
        if (!platform::WriteFile(host.TableFolder() / name, *files.Read("tab/" + name)))
            throw std::runtime_error(fmt::format("Could not copy the table {}", name));
    }
    mTables.OnInit();
    // Made before the loading starts, as it sorts the rows while they load; the constructor
    // returns only once its groups are filled.
    mDropGroups = std::make_unique<Game::DropCenter>();
    Game::TableDef::LoadAllTable();
    mDropGroups->WaitUntilFilled();
}

}  // namespace QZ::Server
