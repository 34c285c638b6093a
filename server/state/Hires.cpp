/*
 * Keeps two tables: running totals of popularity and hires for each player, and one row for each
 * day's award that a role has claimed. `AddPopularity` feeds the totals that `Ranking` sorts,
 * while `HasClaimed` and `Claim` work on the second table alone, without checking any rank.
 */
#include "server/state/Hires.h"

#include "server/core/Database.h"
#include "server/core/LocalServer.h"
#include "tables/store/TabCell.h"

namespace QZ::Server {

using Game::CellToInt;
using Game::SqlStatement;

HireRecords::HireRecords(LocalServer& server) : mDatabase(server.State<Database>()) {
    // The population is no role, so its players' rows name no role either.
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS hire_popularity (seq INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER NOT NULL "
        "UNIQUE, popularity INTEGER NOT NULL, hires INTEGER NOT NULL)");
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS hire_claims (uid INTEGER NOT NULL REFERENCES roles(uid) ON DELETE CASCADE, "
        "ymd INTEGER NOT NULL, PRIMARY KEY (uid, ymd))");
}

// The first call makes the player's row and later ones add to it: 5 with a hire, then 3 without,
// leaves popularity 8 and hires 1.
void HireRecords::AddPopularity(int uid, int popularity, bool hired) {
    SqlStatement statement = mDatabase.Prepare(
        "INSERT INTO hire_popularity (uid, popularity, hires) VALUES (@uid, @popularity, @hires) ON CONFLICT (uid) DO "
        "UPDATE SET popularity = popularity + excluded.popularity, hires = hires + excluded.hires");
    statement.Bind("@uid", uid);
    // A negative amount counts as 0, so popularity never goes down here, though the hire is still
    // counted.
    statement.Bind("@popularity", std::max(popularity, 0));
    statement.Bind("@hires", hired ? 1 : 0);
    statement.Run();
}

int HireRecords::PopularityOf(int uid) {
    SqlStatement statement = mDatabase.Prepare("SELECT popularity FROM hire_popularity WHERE uid = @uid");
    statement.Bind("@uid", uid);
    return statement.Read() ? CellToInt(statement.Cell("popularity")) : 0;
}

int HireRecords::HiresOf(int uid) {
    SqlStatement statement = mDatabase.Prepare("SELECT hires FROM hire_popularity WHERE uid = @uid");
    statement.Bind("@uid", uid);
    return statement.Read() ? CellToInt(statement.Cell("hires")) : 0;
}

std::vector<std::pair<int, int>> HireRecords::Ranking(int count) {
    // `seq` is given when a player's row is first made and stays through later additions, so of
    // two players with equal popularity the one recorded earlier comes first. SQLite takes a
    // negative limit as no limit.
    SqlStatement statement = mDatabase.Prepare(
        "SELECT uid, popularity FROM hire_popularity WHERE popularity > 0 ORDER BY popularity DESC, seq LIMIT @count");
    statement.Bind("@count", count);
    std::vector<std::pair<int, int>> ranking;
    while (statement.Read())
        ranking.emplace_back(CellToInt(statement.Cell("uid")), CellToInt(statement.Cell("popularity")));
    return ranking;
}

bool HireRecords::HasClaimed(int uid, int ymd) {
    SqlStatement statement = mDatabase.Prepare("SELECT 1 FROM hire_claims WHERE uid = @uid AND ymd = @ymd");
    statement.Bind("@uid", uid);
    statement.Bind("@ymd", ymd);
    return statement.Read();
}

// The key of uid and day allows one claim a day, and this insert doesn't ignore a duplicate as
// `GuideSteps::Finish` does; `HasClaimed` tells beforehand whether the day is taken.
void HireRecords::Claim(int uid, int ymd) {
    SqlStatement statement = mDatabase.Prepare("INSERT INTO hire_claims (uid, ymd) VALUES (@uid, @ymd)");
    statement.Bind("@uid", uid);
    statement.Bind("@ymd", ymd);
    statement.Run();
}

}  // namespace QZ::Server
