/*
 * Keeps one row for each role in `empire_members`, where a country of 0 marks a role that has
 * left. `Join` makes the row or takes it up again, and `Leave` keeps it, so `Find` also returns
 * roles that are out while `AllMembers` skips them. Nothing is held in memory: each call reads or
 * writes the database.
 */
#include "server/state/Empires.h"

#include "server/core/Database.h"
#include "server/core/LocalServer.h"
#include "tables/store/TabCell.h"

namespace QZ::Server {

using Game::CellToInt;
using Game::CellToString;
using Game::SqlStatement;

EmpireMembers::EmpireMembers(LocalServer& server) : mDatabase(server.State<Database>()) {
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS empire_members (uid INTEGER PRIMARY KEY REFERENCES roles(uid) ON DELETE CASCADE, "
        "country INTEGER NOT NULL, join_date TEXT NOT NULL, out_date TEXT NOT NULL, total_cost INTEGER NOT NULL, "
        "cur_cost INTEGER NOT NULL, join_lv INTEGER NOT NULL)");
}

std::optional<EmpireMember> EmpireMembers::Find(int uid) {
    SqlStatement statement = mDatabase.Prepare("SELECT * FROM empire_members WHERE uid = @uid");
    statement.Bind("@uid", uid);
    if (!statement.Read()) return std::nullopt;
    return EmpireMember{.UID = uid,
                        .CountryID = CellToInt(statement.Cell("country")),
                        .JoinDate = CellToString(statement.Cell("join_date")),
                        .OutDate = CellToString(statement.Cell("out_date")),
                        .TotalCost = CellToInt(statement.Cell("total_cost")),
                        .CurCost = CellToInt(statement.Cell("cur_cost")),
                        .JoinLv = CellToInt(statement.Cell("join_lv"))};
}

// Joining again, or changing straight to another empire, reuses the row that the uid already has.
// A role that had contributed 500 starts over at 0 and rank 1, but its `out_date` stays, so a date
// there doesn't mean that the role is out now.
void EmpireMembers::Join(int uid, int countryid, QZBase::DateTime now) {
    SqlStatement statement = mDatabase.Prepare(
        "INSERT INTO empire_members (uid, country, join_date, out_date, total_cost, cur_cost, join_lv) VALUES (@uid, "
        "@country, @date, '', 0, 0, 1) ON CONFLICT (uid) DO UPDATE SET country = excluded.country, join_date = "
        "excluded.join_date, total_cost = 0, cur_cost = 0, join_lv = 1");
    statement.Bind("@uid", uid);
    statement.Bind("@country", countryid);
    statement.Bind("@date", now.ToString());
    statement.Run();
}

// Contributions, rank and join date stay as they were until the next `Join` resets them. A role
// without a row is left without one.
void EmpireMembers::Leave(int uid, QZBase::DateTime now) {
    SqlStatement statement =
        mDatabase.Prepare("UPDATE empire_members SET country = 0, out_date = @date WHERE uid = @uid");
    statement.Bind("@uid", uid);
    statement.Bind("@date", now.ToString());
    statement.Run();
}

// Asked for country 0, this counts the roles that have left.
int EmpireMembers::RolesIn(int countryid) {
    SqlStatement statement = mDatabase.Prepare("SELECT COUNT(*) AS count FROM empire_members WHERE country = @country");
    statement.Bind("@country", countryid);
    return statement.Read() ? CellToInt(statement.Cell("count")) : 0;
}

std::vector<int> EmpireMembers::RolesOf(int countryid) {
    // The uid settles the order of roles with the same join date, so the list comes out the same
    // each time.
    SqlStatement statement =
        mDatabase.Prepare("SELECT uid FROM empire_members WHERE country = @country ORDER BY join_date, uid");
    statement.Bind("@country", countryid);
    std::vector<int> uids;
    while (statement.Read()) uids.push_back(CellToInt(statement.Cell("uid")));
    return uids;
}

std::vector<EmpireMember> EmpireMembers::AllMembers() {
    SqlStatement statement = mDatabase.Prepare("SELECT uid FROM empire_members WHERE country != 0 ORDER BY uid");
    std::vector<int> uids;
    while (statement.Read()) uids.push_back(CellToInt(statement.Cell("uid")));
    std::vector<EmpireMember> members;
    // The uids were just selected from the same table, so `Find` has a row for each; `value` would
    // throw if one were gone. This runs one more statement for each member.
    for (const int uid : uids) members.push_back(Find(uid).value());
    return members;
}

// These are new totals, not amounts to add: a caller that adds a contribution must read the old
// ones first. The country isn't looked at, so the row of a role that has left is changed too.
void EmpireMembers::SetStanding(int uid, int totalCost, int curCost, int joinLv) {
    SqlStatement statement = mDatabase.Prepare(
        "UPDATE empire_members SET total_cost = @total, cur_cost = @cur, join_lv = @lv WHERE uid = @uid");
    statement.Bind("@uid", uid);
    statement.Bind("@total", totalCost);
    statement.Bind("@cur", curCost);
    statement.Bind("@lv", joinLv);
    statement.Run();
}

}  // namespace QZ::Server
