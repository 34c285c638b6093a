// The table-edit service, which the design-time table editor logs in to over a link of its own: it reads, saves and
// deletes the rows of the published table files, hands out a whole file, and reads and saves the level-experience rows.
// A row reaches the file only as bound values; a saved row reaches the running games as the table push that they
// already hear, and the next start of a game downloads the changed file.
#include <algorithm>
#include <filesystem>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "foundation/util/StringEx.h"
#include "platform/base/Crypto.h"
#include "protocol/Developer.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/files/FileSite.h"
#include "server/state/Editors.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/OnTableChgNotify.h"
#include "tables/store/Sqlite.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

// The login's refusals.
constexpr int kWrongPassword = 10;
// The login's numbers overlap those of the other calls: 11 is an unknown editor here and a bad
// table there. A refusal can be read only together with the call that it answers.
constexpr int kNoSuchEditor = 11;
constexpr int kEmptyLogin = 12;
// Those of the other calls.
constexpr int kNotLoggedIn = 10;
constexpr int kBadTable = 11;
constexpr int kBadData = 12;
constexpr int kNoRight = 13;
// This and the next share a number but not a call: the failed check belongs to RegGM, the failed
// save to the calls that write a table.
constexpr int kFailedCheck = 20;
constexpr int kNotSaved = 20;

// The editor logged in on this link, with the pass of its login, and with the level asked for.
void RequireEditor(const Call& call, const std::string& user, const std::string& pass, int level) {
    // A link that has not logged in has no editor name, and the first test keeps an empty user in
    // the request from matching it. The pass is the one that Login made for this link, not the
    // password.
    Require(!call.From.Editor.empty() && user == call.From.Editor && !pass.empty() &&
                platform::SameSecret(platform::AsBytes(pass), platform::AsBytes(call.From.EditorPass)),
            kNotLoggedIn);
    // Levels are ordered and each includes the ones below it, so a writer passes where a reader is
    // asked for. This comes after the identity test, so a stranger hears kNotLoggedIn and not
    // kNoRight.
    Require(call.From.EditorLevel >= level, kNoRight);
}

// A table's file, named as the tables name it and nothing else: a name that leaves its folder is no table's.
struct TableFile {
    // Borrowed from Tables(), and not null in what FileOf returns.
    GameBaseTable* Table = nullptr;
    // The file to open, which for a change is the copy and for a read is whichever one the site
    // finds.
    platform::Path Path;
};

// Refuses "../x" for its leading dot and "a/b" for its slash. The bytes are taken as unsigned so
// that those of a UTF-8 name, 0x80 and above, do not count as negative and fall below 0x20.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.front() != '.' &&
           std::ranges::none_of(name, [](unsigned char c) { return c == '/' || c == '\\' || c == ':' || c < 0x20; });
}

// The file that the editor's changes go to: the published one's copy below "files/", made at the first change.
TableFile FileOf(LocalServer& server, const std::string& name, bool forWriting) {
    // The name is tested before it becomes part of any path, and it must also belong to a known
    // table.
    Require(IsPlainName(name), kBadTable);
    GameBaseTable* table = Tables().FindByFileName(name);
    Require(table != nullptr, kBadTable);
    const std::string published = "tab/" + name;
    const platform::Path own = server.DataFolder() / "files" / "tab" / name;
    // The copy is made once. Later changes find it there and add to it; copying again would drop
    // the earlier ones.
    if (forWriting && !std::filesystem::exists(own)) {
        const std::optional<platform::Bytes> bytes = server.State<FileSite>().Files.Read(published);
        Require(bytes.has_value(), kBadTable);
        std::filesystem::create_directories(own.parent_path());
        Require(platform::WriteFile(own, *bytes), kNotSaved);
    }
    // For a read this decides which file is opened. For a write it only confirms that the table
    // can be found, and the path stays the copy's.
    const std::optional<platform::Path> found = server.State<FileSite>().Files.Find(published);
    Require(found.has_value(), kBadTable);
    return {table, forWriting ? own : *found};
}

// The tables keyed by the hash of their text key in "ikey"; the level-experience table is keyed by its level.
bool KeyedByText(const GameBaseTable& table) {
    return !table.GetFieldShows().empty() && table.GetFieldShows().front()->Name == "ikey" &&
           table.GetFieldShows().size() > 1;
}

std::optional<TabRow> ReadRow(const TableFile& file, int key) {
    SqlConnection connection(file.Path);
    const std::string keyColumn = file.Table->GetFieldShows().front()->Name;
    // Table and column names cannot be bound in SQL, so they come from the table's own description
    // and not from the request; the key is bound.
    SqlStatement statement =
        connection.Prepare(fmt::format("SELECT * FROM {} WHERE {} = @key", file.Table->TableName(), keyColumn));
    statement.Bind("@key", key);
    // No row of that key is an ordinary result, left to the caller to refuse.
    if (!statement.Read()) return std::nullopt;
    return statement.Row();
}

// Replaces the row of that key with these cells, in one transaction of the file.
void WriteRow(const TableFile& file, int key, const TabRow& row) {
    SqlConnection connection(file.Path);
    const auto& fields = file.Table->GetFieldShows();
    std::vector<std::string> placeholders;
    // Three fields give @c0, @c1 and @c2, which serve both as the text of the INSERT and as the
    // names to bind.
    for (std::size_t column = 0; column < fields.size(); ++column) placeholders.push_back(fmt::format("@c{}", column));
    // The delete and the insert must succeed together. If the insert fails, COMMIT is not reached,
    // and the old row is not lost with the new one missing.
    connection.Prepare("BEGIN").Run();
    SqlStatement remove = connection.Prepare(
        fmt::format("DELETE FROM {} WHERE {} = @key", file.Table->TableName(), fields.front()->Name));
    remove.Bind("@key", key);
    // Removing nothing is accepted here, which is how a new key gets its first row.
    remove.Run();
    SqlStatement insert = connection.Prepare(
        fmt::format("INSERT INTO {} VALUES ({})", file.Table->TableName(), fmt::join(placeholders, ",")));
    for (std::size_t column = 0; column < placeholders.size(); ++column) insert.Bind(placeholders[column], row[column]);
    insert.Run();
    connection.Prepare("COMMIT").Run();
}

// The server's own rows follow, and every game that runs is told.
void Publish(LocalServer& server, const GameBaseTable& table, const std::string& skey, const TabRow& row) {
    const OnTableChgNotify change{.FileName = table.DBFileName(), .SKey = skey, .Dic = RowToBag(row)};
    // The server's tables change before any game is told, so that a client acting on the push
    // meets the new row here.
    Tables().ApplyRowChange(change);
    for (Session* session : server.Sessions()) {
        // Links without a role, such as an editor's own, have a UID of 0 and get no push.
        if (session->UID != 0) Push(*session, Calls::TableRowPush{.ChgDB = change});
    }
}

Message Login(const Calls::OnEditorLogin& request, Call& call) {
    const std::string user = request.User;
    const std::string pass = request.Pass;
    if (user.empty() || pass.empty()) return Fail(kEmptyLogin);
    const std::optional<EditorAccount> editor = call.Server.State<Editors>().Find(user);
    if (!editor) return Fail(kNoSuchEditor);
    // The password is checked in the first function, handed to Later, and the link is changed in
    // the one that it returns. Both hold copies, and the second is given a Call of its own, so
    // neither relies on the request or the Call of this function.
    return call.Server.Later(call, [editor = *editor, pass]() -> LocalServer::Finish {
        const bool matches = editor.Password.Matches(pass);
        return [editor, matches](Call& call) {
            if (!matches) return Fail(kWrongPassword);
            call.From.Editor = editor.Name;
            // Sixteen random bytes make a pass of 32 hex digits. Each successful login makes a new
            // one, after which the former pass is refused on this link.
            call.From.EditorPass = platform::ToHex(platform::SecureRandomBytes(16));
            call.From.EditorLevel = editor.Level;
            return Ok(Calls::OnEditorLogin::Reply{.FastPass = call.From.EditorPass});
        };
    });
}

Message RegGM(const Calls::OnRegGM& request, Call& call) {
    RequireEditor(call, request.User, request.FastPass, EditorAccount::kKeeper);
    const std::string user = request.AUser;
    const std::string pass = request.APass;
    const std::string check = request.Check;
    const int level = request.ALevel;
    Require(!user.empty() && !pass.empty() && !check.empty(), kBadData);
    // An editor can be given at most the level of the one who adds it, and nothing below reader.
    Require(level >= EditorAccount::kReader && level <= call.From.EditorLevel, kNoRight);
    const std::optional<std::string> salt = Calls::EditorSalt();
    // Without a salt the digest cannot be checked, so the call is refused and not let through.
    Require(salt.has_value() && platform::SameSecret(platform::AsBytes(Calls::RegGMDigest(user, pass, check, *salt)),
                                                     platform::AsBytes(request.MD5.Value)),
            kFailedCheck);
    // A name already taken is refused early, which spares the work of making a password digest.
    Require(!call.Server.State<Editors>().Find(user), kBadData);
    return call.Server.Later(call, [user, pass, level]() -> LocalServer::Finish {
        const Digest digest = Editors::NewPassword(pass);
        return [user, digest, level](Call& call) {
            // Add is asked again although Find was clear, because another request may have taken
            // the name while the digest was being made.
            if (!call.Server.State<Editors>().Add(user, digest, level)) return Fail(11);
            return Ok();
        };
    });
}

Message AllKeys(const Calls::OnGetAllSkey& request, Call& call) {
    RequireEditor(call, request.User, request.FastPass, EditorAccount::kReader);
    const TableFile file = FileOf(call.Server, request.Tab, false);
    // The query reads the skey column, which the level-experience table does not have.
    Require(KeyedByText(*file.Table), kBadTable);
    SqlConnection connection(file.Path);
    SqlStatement statement =
        connection.Prepare(fmt::format("SELECT skey FROM {} ORDER BY rowid", file.Table->TableName()));
    std::vector<std::string> keys;
    while (statement.Read()) keys.push_back(CellToString(statement.Cell("skey")));
    return Ok(Calls::OnGetAllSkey::Reply{.SKeys = keys});
}

Message TabGet(const Calls::OnTabGet& request, Call& call) {
    RequireEditor(call, request.User, request.FastPass, EditorAccount::kReader);
    const TableFile file = FileOf(call.Server, request.Tab, false);
    Require(KeyedByText(*file.Table), kBadTable);
    const std::optional<TabRow> row = ReadRow(file, request.IKey);
    Require(row.has_value(), kBadTable);
    // Count is the number of cells in the row, not of rows.
    return Ok(Calls::OnTabGet::Reply{.Count = static_cast<int>(row->size()), .Dic = RowToBag(*row)});
}

Message TabSave(const Calls::OnTabSave& request, Call& call) {
    RequireEditor(call, request.User, request.FastPass, EditorAccount::kWriter);
    const std::string skey = request.SKey;
    Require(!skey.empty(), kBadData);
    // Passing true makes the copy if there is none yet; the published file itself is not written.
    const TableFile file = FileOf(call.Server, request.Tab, true);
    Require(KeyedByText(*file.Table), kBadTable);
    const int columns = static_cast<int>(file.Table->GetFieldShows().size());
    TabRow row = RowFromBag(request.Dic, columns);
    // The key cells are the key's own, whatever the row carries.
    const int ikey = QZBase::StringEx::ToInt(skey);
    // Deriving the number from the text keeps the two keys in step. A row carrying the cells of
    // another key is thus saved under the key that the request names.
    row[0] = ikey;
    row[1] = skey;
    // Tested after the key cells are filled in, so a null there does no harm, while one in another
    // column refuses the whole row.
    Require(std::ranges::none_of(row, [](const TabCell& cell) { return IsNull(cell); }), kBadData);
    WriteRow(file, ikey, row);
    // Announced only after the write has returned, so a row that failed to reach the file is not
    // shown to the games.
    Publish(call.Server, *file.Table, skey, row);
    return Ok();
}

Message TabDel(const Calls::OnTabDel& request, Call& call) {
    RequireEditor(call, request.User, request.FastPass, EditorAccount::kWriter);
    const std::string skey = request.SKey;
    Require(!skey.empty(), kBadData);
    const TableFile file = FileOf(call.Server, request.Tab, true);
    Require(KeyedByText(*file.Table), kBadTable);
    SqlConnection connection(file.Path);
    // The column can be written out as ikey because KeyedByText has just confirmed that the first
    // column has that name.
    SqlStatement remove = connection.Prepare(fmt::format("DELETE FROM {} WHERE ikey = @key", file.Table->TableName()));
    remove.Bind("@key", QZBase::StringEx::ToInt(skey));
    // A key that matches no row is refused, unlike in WriteRow, where removing nothing is normal.
    Require(remove.Run() > 0, kBadTable);
    return Ok();
}

Message TabBytes(const Calls::OnGetTabByteData& request, Call& call) {
    RequireEditor(call, request.User, request.FastPass, EditorAccount::kReader);
    // KeyedByText is not asked here, as the file is sent whole whatever its key.
    const TableFile file = FileOf(call.Server, request.Tab, false);
    const std::optional<platform::Bytes> bytes = platform::ReadFile(file.Path);
    Require(bytes.has_value(), kBadTable);
    return Ok(Calls::OnGetTabByteData::Reply{.Data = *bytes});
}

// Goes through FileOf like a named table, so the level rows follow the same rule of reading the
// found file and writing the copy.
TableFile LevelExpFile(LocalServer& server, bool forWriting) {
    const GameBaseTable* table = Tables().GetGameTable(TableDef::LEVELEXP);
    Require(table != nullptr, kBadTable);
    return FileOf(server, table->DBFileName(), forWriting);
}

Message ExpGet(const Calls::OnExpTabGet& request, Call& call) {
    RequireEditor(call, request.User, request.FastPass, EditorAccount::kReader);
    const TableFile file = LevelExpFile(call.Server, false);
    SqlConnection connection(file.Path);
    // The client receives a map from level to experience; if a level stood in the file twice, the
    // later row read would replace the earlier.
    SqlStatement statement =
        connection.Prepare(fmt::format("SELECT level, exp FROM {} ORDER BY level", file.Table->TableName()));
    QZBase::MemoryStreamIntDic levels;
    while (statement.Read()) levels.Set(CellToInt(statement.Cell("level")), CellToInt(statement.Cell("exp")));
    return Ok(Calls::OnExpTabGet::Reply{.Dic = levels});
}

Message ExpSave(const Calls::OnExpTabSave& request, Call& call) {
    RequireEditor(call, request.User, request.FastPass, EditorAccount::kWriter);
    Require(request.Level >= 1 && request.Exp >= 0, kBadTable);
    const TableFile file = LevelExpFile(call.Server, true);
    const TabRow row{request.Level.Value, request.Exp.Value};
    // WriteRow binds one cell for each field, so a table with any number of columns other than two
    // must be refused before it.
    Require(static_cast<int>(file.Table->GetFieldShows().size()) == std::ssize(row), kBadTable);
    WriteRow(file, request.Level, row);
    // This table has no text key, so the level in decimal takes its place in the push: level 12
    // goes out as "12".
    Publish(call.Server, *file.Table, std::to_string(request.Level.Value), row);
    return Ok();
}

// "editor NAME PASSWORD LEVEL": the first editors are the operator's.
std::string EditorCommand(LocalServer& server, Arguments& arguments) {
    const std::string name = arguments.Word();
    const std::string password = arguments.Word();
    const int level = arguments.Int();
    // Both bounds matter: the level is stored as given, and the answer below would describe any
    // number above writer as a keeper.
    if (name.empty() || password.empty() || level < EditorAccount::kReader || level > EditorAccount::kKeeper)
        arguments.Reject();
    // The digest is made at once here, where RegGM leaves it to Later.
    if (!server.State<Editors>().Add(name, Editors::NewPassword(password), level))
        throw CommandError(fmt::format("there is an editor {} already", name));
    return fmt::format("editor {} may {}", name,
                       level == EditorAccount::kReader   ? "read"
                       : level == EditorAccount::kWriter ? "read and write"
                                                         : "read, write and add editors");
}

const Feature kTableEdit([](LocalServer& server) {
    server.State<Editors>();
    server.State<FileSite>();
    // These calls are registered with On, which hands the handlers no Player. Each one except
    // Login therefore begins with RequireEditor, and a new one must do the same with the level
    // that it needs.
    On<Calls::OnEditorLogin>(server, Login);
    On<Calls::OnRegGM>(server, RegGM);
    On<Calls::OnGetAllSkey>(server, AllKeys);
    On<Calls::OnTabGet>(server, TabGet);
    On<Calls::OnTabSave>(server, TabSave);
    On<Calls::OnTabDel>(server, TabDel);
    On<Calls::OnGetTabByteData>(server, TabBytes);
    On<Calls::OnExpTabGet>(server, ExpGet);
    On<Calls::OnExpTabSave>(server, ExpSave);
    server.Command("editor NAME PASSWORD LEVEL",
                   "adds an editor of the tables: 1 reads them, 2 also writes them, 3 also adds editors",
                   [&server](Arguments& arguments) { return EditorCommand(server, arguments); });
});

}  // namespace
}  // namespace QZ::Server
