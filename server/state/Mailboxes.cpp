/*
 * Keeps personal and system mail in SQLite and merges the two into one list for a role. A system
 * mail is a single row in mail_system until a role opens it through Own, which copies it into
 * mails; from then on All shows the copy in place of the shared row. Update writes only to a
 * role's own rows, so a mail that All gives with EmailID 0 has to go through Own before its state
 * can change. Storing a mail and telling the client are separate steps, which Deliver joins.
 */
#include "server/state/Mailboxes.h"

#include <algorithm>
#include <tuple>

#include <fmt/format.h>

#include "protocol/Mail.h"
#include "server/core/Database.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"

namespace QZ::Server {
namespace {

using Game::CellToInt;
using Game::CellToString;
using Game::EmailData;

// The columns that both tables share. The VALUES lists in Send and SendSystem follow this order,
// so a change here must be made there too.
constexpr char kColumns[] = "title, info, items, placeholders, pub_date, close_date";

void BindDraft(Game::SqlStatement& statement, const MailDraft& draft) {
    statement.Bind("@title", draft.Title);
    statement.Bind("@info", draft.Info);
    statement.Bind("@items", draft.ItemStr);
    statement.Bind("@replace", draft.ReplaceDicStr);
    statement.Bind("@pub", draft.PubDate.ToString());
    statement.Bind("@close", draft.CloseDate.ToString());
}

EmailData ReadMail(const Game::SqlStatement& statement) {
    return {.EmailID = CellToInt(statement.Cell("emailid")),
            .SysID = CellToInt(statement.Cell("sysid")),
            .Title = CellToString(statement.Cell("title")),
            .Info = CellToString(statement.Cell("info")),
            .ItemStr = CellToString(statement.Cell("items")),
            .PubDate = CellToString(statement.Cell("pub_date")),
            .CloseDate = CellToString(statement.Cell("close_date")),
            .IsValid = CellToInt(statement.Cell("valid")),
            .IsRead = CellToInt(statement.Cell("read")),
            .Getting = CellToInt(statement.Cell("getting")),
            .ReplaceDicStr = CellToString(statement.Cell("placeholders"))};
}

}  // namespace

// Greater-than puts the later date first, and then the higher SysID and EmailID. The dates are
// compared as text: for the same date, a system mail with SysID 5 comes before a personal one with
// 0.
bool MailBefore(const EmailData& a, const EmailData& b) {
    return std::tuple(a.PubDate, a.SysID, a.EmailID) > std::tuple(b.PubDate, b.SysID, b.EmailID);
}

Mailboxes::Mailboxes(LocalServer& server) : mServer(server), mDatabase(server.State<Database>()) {
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS mail_system (sysid INTEGER PRIMARY KEY AUTOINCREMENT, "
        "title TEXT NOT NULL, info TEXT NOT NULL, items TEXT NOT NULL, placeholders TEXT NOT NULL, "
        "pub_date TEXT NOT NULL, close_date TEXT NOT NULL)");
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS mails (emailid INTEGER PRIMARY KEY AUTOINCREMENT, "
        "uid INTEGER NOT NULL REFERENCES roles(uid) ON DELETE CASCADE, sysid INTEGER NOT NULL, "
        "title TEXT NOT NULL, info TEXT NOT NULL, items TEXT NOT NULL, placeholders TEXT NOT NULL, "
        "pub_date TEXT NOT NULL, close_date TEXT NOT NULL, valid INTEGER NOT NULL, read INTEGER NOT NULL, "
        "getting INTEGER NOT NULL)");
    // Allows a role one copy of each system mail. Personal mails all carry sysid 0 and have to
    // stay out of the index, or a role could hold only one of them.
    mDatabase.Define("CREATE UNIQUE INDEX IF NOT EXISTS mails_copies ON mails (uid, sysid) WHERE sysid != 0");
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS mail_welcomed (uid INTEGER PRIMARY KEY REFERENCES roles(uid) ON DELETE CASCADE)");
}

int Mailboxes::Deliver(int uid, const MailDraft& draft) {
    const int emailid = Send(uid, draft);
    Tell(uid);
    return emailid;
}

void Mailboxes::Tell(int uid) {
    if (Session* session = mServer.SessionOf(uid)) Push(*session, Game::Calls::OnEmailUpdate{});
}

// The row is the memory: the first insert adds one, and a later one meets the primary key, is
// ignored and adds none. Asking uses up the answer, so a caller that gets true has to send the
// welcome.
bool Mailboxes::FirstWelcome(int uid) {
    Game::SqlStatement statement = mDatabase.Prepare("INSERT OR IGNORE INTO mail_welcomed (uid) VALUES (@uid)");
    statement.Bind("@uid", uid);
    return statement.Run() == 1;
}

// Sysid 0 marks the mail as personal. It starts valid and unread, and the client hears nothing of
// it from here.
int Mailboxes::Send(int uid, const MailDraft& draft) {
    Game::SqlStatement statement =
        mDatabase.Prepare(fmt::format("INSERT INTO mails (uid, sysid, {}, valid, read, getting) "
                                      "VALUES (@uid, 0, @title, @info, @items, @replace, @pub, @close, 1, 0, 0)",
                                      kColumns));
    statement.Bind("@uid", uid);
    BindDraft(statement, draft);
    statement.Run();
    return static_cast<int>(mDatabase.LastInsertId());
}

int Mailboxes::SendSystem(const MailDraft& draft) {
    Game::SqlStatement statement = mDatabase.Prepare(
        fmt::format("INSERT INTO mail_system ({}) VALUES (@title, @info, @items, @replace, @pub, @close)", kColumns));
    BindDraft(statement, draft);
    statement.Run();
    return static_cast<int>(mDatabase.LastInsertId());
}

std::vector<EmailData> Mailboxes::All(int uid, bool withVoid) {
    std::vector<EmailData> mails;
    Game::SqlStatement own = mDatabase.Prepare(withVoid ? "SELECT * FROM mails WHERE uid = @uid"
                                                        : "SELECT * FROM mails WHERE uid = @uid AND valid = 1");
    own.Bind("@uid", uid);
    while (own.Read()) mails.push_back(ReadMail(own));
    // Shapes the shared rows like those of mails, so that ReadMail can take both. The subquery
    // counts void copies whatever withVoid says, which keeps a deleted system mail from showing
    // again. NOT IN relies on sysid being NOT NULL in mails.
    Game::SqlStatement system = mDatabase.Prepare(fmt::format(
        "SELECT 0 AS emailid, sysid, {}, 1 AS valid, 0 AS read, 0 AS getting FROM mail_system WHERE sysid NOT IN "
        "(SELECT sysid FROM mails WHERE uid = @uid)",
        kColumns));
    system.Bind("@uid", uid);
    while (system.Read()) mails.push_back(ReadMail(system));
    std::ranges::sort(mails, MailBefore);
    return mails;
}

// A system mail that the role has not opened counts as unread, since All gives it with IsRead 0.
bool Mailboxes::HasUnread(int uid) {
    return std::ranges::any_of(All(uid), [](const EmailData& mail) { return mail.IsRead == 0; });
}

std::optional<EmailData> Mailboxes::Own(int uid, int sysid, int emailid) {
    // The column name goes into the SQL as text, so it must come from this function; the id is
    // bound. The uid in the condition keeps other roles' mails out. A void copy is found too, with
    // IsValid 0.
    const auto find = [&](std::string_view where, int id) -> std::optional<EmailData> {
        Game::SqlStatement statement =
            mDatabase.Prepare(fmt::format("SELECT * FROM mails WHERE uid = @uid AND {} = @id", where));
        statement.Bind("@uid", uid);
        statement.Bind("@id", id);
        if (!statement.Read()) return std::nullopt;
        return ReadMail(statement);
    };
    // An emailid decides alone: when it finds nothing, the sysid is not tried and no copy is made.
    if (emailid != 0) return find("emailid", emailid);
    if (sysid == 0) return std::nullopt;
    if (auto copy = find("sysid", sysid)) return copy;
    // For Own(7, 3, 0), the first call inserts role 7's copy of system mail 3, and the next finds
    // that copy above. An unknown sysid selects no row, so Run gives 0 and there is no mail.
    Game::SqlStatement copy =
        mDatabase.Prepare(fmt::format("INSERT INTO mails (uid, sysid, {0}, valid, read, getting) "
                                      "SELECT @uid, sysid, {0}, 1, 0, 0 FROM mail_system WHERE sysid = @sysid",
                                      kColumns));
    copy.Bind("@uid", uid);
    copy.Bind("@sysid", sysid);
    if (copy.Run() == 0) return std::nullopt;
    // Read back because the insert has just assigned the copy's emailid.
    return find("sysid", sysid);
}

// Stores the three state values alone; the text, items and dates stay as sent. An emailid of 0, or
// one of another role, matches no row.
void Mailboxes::Update(int uid, const EmailData& mail) {
    Game::SqlStatement statement = mDatabase.Prepare(
        "UPDATE mails SET valid = @valid, read = @read, getting = @getting WHERE uid = @uid AND emailid = @emailid");
    statement.Bind("@valid", mail.IsValid);
    statement.Bind("@read", mail.IsRead);
    statement.Bind("@getting", mail.Getting);
    statement.Bind("@uid", uid);
    statement.Bind("@emailid", mail.EmailID);
    statement.Run();
}

}  // namespace QZ::Server
