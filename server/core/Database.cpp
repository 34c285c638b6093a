#include "server/core/Database.h"

#include <stdexcept>

#include "server/core/LocalServer.h"

namespace QZ::Server {

Database::Database(LocalServer& server) : mConnection(server.DataFolder() / "server.db") {
    // Write-ahead logging with a full sync at each commit: an acknowledged change survives a killed process.
    Prepare("PRAGMA journal_mode = WAL").Run();
    Run("PRAGMA synchronous = FULL");
    Run("PRAGMA foreign_keys = ON");
    server.Around([this](const LocalServer::Work& work) { Transact(work); });
}

void Database::Define(std::string_view sql) {
    if (mInTransaction) throw std::logic_error("A store was first used inside a unit of work; make it at installation");
    Run(sql);
}

std::int64_t Database::LastInsertId() {
    Game::SqlStatement statement = Prepare("SELECT last_insert_rowid()");
    statement.Read();
    return Game::CellToLong(statement.Cell(0));
}

void Database::Transact(const std::function<void()>& work) {
    // A command may run a call of its own; the outer unit is the transaction.
    if (mInTransaction) return work();
    Run("BEGIN IMMEDIATE");
    mInTransaction = true;
    try {
        work();
        Run("COMMIT");
    } catch (...) {
        mInTransaction = false;
        // A full disk ends the transaction by itself, in a statement or at the commit, and what failed must be what
        // is told; a commit that fails otherwise, as on a deferred constraint, leaves it open, which would hold every
        // later unit of work back.
        if (mConnection.InTransaction()) Run("ROLLBACK");
        throw;
    }
    mInTransaction = false;
}

}  // namespace QZ::Server
