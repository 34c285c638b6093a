/*
 * Stores each finished step as a row of role and step, so a role's progress is simply the rows it
 * has. `Finish` adds one, `Finished` lists them and `Clear` drops them all, after which the role
 * has no finished step.
 */
#include "server/state/GuideSteps.h"

#include "server/core/Database.h"
#include "server/core/LocalServer.h"

namespace QZ::Server {

GuideSteps::GuideSteps(LocalServer& server) : mDatabase(server.State<Database>()) {
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS guide_steps (uid INTEGER NOT NULL REFERENCES roles(uid) ON DELETE CASCADE, "
        "step INTEGER NOT NULL, PRIMARY KEY (uid, step))");
}

std::vector<int> GuideSteps::Finished(int uid) {
    // New rows get rising rowids, which gives the order of finishing without a column for it.
    Game::SqlStatement statement = mDatabase.Prepare("SELECT step FROM guide_steps WHERE uid = @uid ORDER BY rowid");
    statement.Bind("@uid", uid);
    std::vector<int> steps;
    while (statement.Read()) steps.push_back(Game::CellToInt(statement.Cell("step")));
    return steps;
}

void GuideSteps::Finish(int uid, int step) {
    // Ignoring a repeated step, rather than replacing its row, keeps the step's first place in
    // that order.
    Game::SqlStatement statement =
        mDatabase.Prepare("INSERT OR IGNORE INTO guide_steps (uid, step) VALUES (@uid, @step)");
    statement.Bind("@uid", uid);
    statement.Bind("@step", step);
    statement.Run();
}

void GuideSteps::Clear(int uid) {
    Game::SqlStatement statement = mDatabase.Prepare("DELETE FROM guide_steps WHERE uid = @uid");
    statement.Bind("@uid", uid);
    statement.Run();
}

}  // namespace QZ::Server
