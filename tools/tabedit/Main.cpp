// tabedit: the table editor's operations from the command line, in place of its windows. docs/tabedit.md tells how.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "editor/EditorSDBTab.h"
#include "network/transport/KQTCPPackageStream.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/device/Credentials.h"
#include "protocol/Developer.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/store/TableHost.h"

namespace {

using namespace QZ;
using Tools::EditorSDBTab;
using Tools::TableSvrEditClient;

// The declared tables, for their columns: no rows are read.
class DeclaredTables {
public:
    DeclaredTables() {
        const platform::LogSink previous = platform::SetLogSink([](platform::LogLevel, std::string_view) {});
        Game::TableHost::Get() = {.StorageFolder = mFolder};
        std::filesystem::create_directories(mFolder / "tab");
        mTables.OnInit();
        Game::TableDef::LoadAllTable();
        platform::SetLogSink(previous);
    }
    ~DeclaredTables() {
        std::error_code failed;
        std::filesystem::remove_all(mFolder, failed);
    }

    // None for a file that no table has.
    std::optional<Game::UixTabVersionData> Record(const std::string& file) const {
        Game::GameBaseTable* table = mTables.FindByFileName(file);
        if (!table) return std::nullopt;
        Game::UixTabVersionData record;
        record.FileName = file;
        record.DType = Game::DBType::SQLite;
        record.mLoadedSqliteDB = std::shared_ptr<Game::GameBaseTable>(table, [](Game::GameBaseTable*) {});
        return record;
    }

private:
    platform::Path mFolder = std::filesystem::temp_directory_path() / fmt::format("tabedit-{}", std::random_device()());
    Game::GameTableManager mTables;
};

std::string Shown(const Tools::EditorCell& cell) {
    if (const auto* member = std::get_if<Tools::EnumCell>(&cell)) return member->Name;
    if (const auto* bytes = std::get_if<platform::Bytes>(&cell)) return fmt::format("<{} bytes>", bytes->size());
    return Game::CellToString(Tools::ToTabCell(cell));
}

void PrintRow(const EditorSDBTab::DBVO& row, bool edited = true) {
    const Tools::EditorRow& cells = edited ? row.DBList : row.DBOldList;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const auto& field = (*row.mFieldList)[index];
        std::cout << fmt::format("{:>3} {} ({}): {}\n", index, field->Name, row.FieldShowName(static_cast<int>(index)),
                                 Shown(cells[index]));
    }
}

void PrintTree(const Game::GameBaseTreeNode& node, int depth) {
    for (const auto& [name, child] : node.Childs) {
        std::cout << std::string(static_cast<std::size_t>(depth) * 2, ' ') << name
                  << (child->ChildCount() > 0 ? "/" : "") << '\n';
        PrintTree(*child, depth + 1);
    }
}

// "COLUMN=TEXT", the column by its name or its index, the text as the table files write it.
bool Edit(EditorSDBTab::DBVO& row, const std::string& assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) return false;
    const std::string column = assignment.substr(0, equals);
    const std::string text = assignment.substr(equals + 1);
    const Game::FieldList& fields = *row.mFieldList;
    std::size_t index = fields.size();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i]->Name == column || std::to_string(i) == column) index = i;
    }
    if (index < 2 || index >= fields.size()) {
        std::cerr << fmt::format("tabedit: no column {} to change (the keys stay)\n", column);
        return false;
    }
    const int watch = fields[index]->WatchFieldIndex();
    const Game::TabCell watched = watch >= 0 && watch < std::ssize(row.DBList)
                                      ? Tools::ToTabCell(row.DBList[static_cast<std::size_t>(watch)])
                                      : Game::TabCell();
    try {
        row.DBList[index] = Tools::ToEditorCell(fields[index]->Pack(text, watched));
    } catch (const std::exception& bad) {
        std::cerr << fmt::format("tabedit: {} cannot hold {}: {}\n", column, text, bad.what());
        return false;
    }
    return true;
}

int Run(int argc, char** argv) {
    CLI::App app("The table editor's operations, on the table-edit service.", "tabedit");
    app.require_subcommand(1);
    std::string server;
    std::string user;
    bool passwordOnStdin = false;
    app.add_option("--server", server, "HOST:PORT of the table-edit service; the last login's by default");
    app.add_option("--user", user, "The editor to log in as; the last login's by default");
    app.add_flag("--password-stdin", passwordOnStdin, "Reads the password from the first line of standard input");

    std::string tab, key, copy, out, check;
    std::vector<std::string> assignments;
    int level = 0, exp = 0;
    CLI::App* login = app.add_subcommand("login", "logs in and keeps the login for the next runs");
    CLI::App* logout = app.add_subcommand("logout", "forgets the login");
    CLI::App* keys = app.add_subcommand("keys", "lists the keys of a table, in the file's order");
    CLI::App* tree = app.add_subcommand("tree", "shows the keys of a table as a tree cut at _");
    CLI::App* get = app.add_subcommand("get", "shows a row");
    CLI::App* set = app.add_subcommand("set", "changes cells of a row and saves it");
    CLI::App* revert = app.add_subcommand("revert", "changes cells of a row, shows them, and reverts them unsaved");
    CLI::App* add = app.add_subcommand("add", "adds a row, a copy of another or of the defaults, and saves it");
    CLI::App* del = app.add_subcommand("del", "deletes a row");
    CLI::App* file = app.add_subcommand("file", "fetches a table's file");
    CLI::App* levels = app.add_subcommand("exp", "lists the experience of each level");
    CLI::App* setExp = app.add_subcommand("setexp", "sets the experience of a level");
    CLI::App* addGM = app.add_subcommand("addgm", "adds an editor");
    for (CLI::App* command : {keys, tree, get, set, revert, add, del, file})
        command->add_option("TAB", tab, "The table's file, as itemtab.qzd")->required();
    for (CLI::App* command : {get, set, revert, add, del}) command->add_option("KEY", key, "The row's key")->required();
    for (CLI::App* command : {set, revert, add})
        command->add_option("--cell", assignments, "COLUMN=TEXT, by the column's name or index");
    add->add_option("--copy", copy, "The row whose saved cells the new one takes");
    file->add_option("OUT", out, "Where to write it")->required();
    setExp->add_option("LEVEL", level)->required();
    setExp->add_option("EXP", exp)->required();
    std::string gmUser, gmPass;
    addGM->add_option("USER", gmUser)->required();
    addGM->add_option("PASSWORD", gmPass)->required();
    addGM->add_option("LEVEL", level, "1 reads, 2 also writes, 3 also adds editors")->required();
    addGM->add_option("CHECK", check, "The check text that the digest covers")->required();
    CLI11_PARSE(app, argc, argv);

    if (!KQNetwork::KQTCPPackageStream::SetAESKeyFromSetting()) {
        std::cerr << "tabedit: the link's key is not set (EMBERROAD_BODY_KEY)\n";
        return 1;
    }
    const std::shared_ptr<TableSvrEditClient> client = TableSvrEditClient::Editor();
    client->AwaitLogin();
    if (logout->parsed()) {
        client->LogOut();
        std::cout << client->EditorShowInfo() << '\n';
        return 0;
    }
    if (!server.empty() || !user.empty() || login->parsed()) {
        const std::shared_ptr<Tools::TableEditorCache> cache = Tools::TableEditorCache::Ins();
        std::string host = cache->LastIP;
        int port = cache->LastPort;
        if (!server.empty()) {
            const std::size_t colon = server.rfind(':');
            host = server.substr(0, colon);
            port = colon == std::string::npos ? 0 : std::atoi(server.c_str() + colon + 1);
        }
        const std::string name = user.empty() ? cache->LastUser : user;
        std::string password;
        if (passwordOnStdin) std::getline(std::cin, password);
        if (password.empty())
            password = platform::Credentials::Get(Tools::TableEditorCache::PasswordKey(host, port, name));
        client->ReLogin(host, port, name, password);
        client->AwaitLogin();
        client->CheckSave();
    }
    std::cout << client->EditorShowInfo() << '\n';
    if (!client->IsLoginOK()) return 1;
    if (login->parsed()) return 0;

    if (levels->parsed()) {
        const auto dic = client->LoadAllLevelExp();
        if (!dic) return 1;
        std::vector<int> known = dic->GetAllKey();
        std::ranges::sort(known);
        for (const int each : known) std::cout << fmt::format("{} {}\n", each, dic->Get<int>(each));
        return 0;
    }
    if (setExp->parsed()) return client->SaveLevelExp(level, exp) ? 0 : 1;
    if (addGM->parsed()) return client->AddGMUser(gmUser, gmPass, level, check) ? 0 : 1;
    if (file->parsed()) {
        const auto bytes = client->LoadDBFileBytes(tab);
        if (!bytes || !platform::WriteFile(out, *bytes)) return 1;
        std::cout << fmt::format("{} bytes to {}\n", bytes->size(), out);
        return 0;
    }

    const DeclaredTables declared;
    const std::optional<Game::UixTabVersionData> record = declared.Record(tab);
    if (!record) {
        std::cerr << fmt::format("tabedit: no table is kept in {}\n", tab);
        return 1;
    }
    EditorSDBTab table(*record, client);
    table.CheckLoadSKeyListFromSvr();
    if (keys->parsed()) {
        for (const auto& [each, row] : table.FastNameDic) std::cout << each << '\n';
        return table.FastNameDic.empty() ? 1 : 0;
    }
    if (tree->parsed()) {
        PrintTree(*table.RootTreeNode, 0);
        return 0;
    }
    if (del->parsed()) return table.DeleteDB(key) ? 0 : 1;

    EditorSDBTab::DBVO* row = nullptr;
    if (add->parsed()) {
        const EditorSDBTab::DBVO* source = copy.empty() ? nullptr : table.GetDBVO(copy);
        if (!copy.empty() && !source) {
            std::cerr << fmt::format("tabedit: no row {} to copy\n", copy);
            return 1;
        }
        row = table.AddNewData(key, source);
    } else {
        row = table.GetDBVO(key);
    }
    if (!row) {
        std::cerr << fmt::format("tabedit: no row {} in {}\n", key, tab);
        return 1;
    }
    for (const std::string& assignment : assignments) {
        if (!Edit(*row, assignment)) return 1;
    }
    if (revert->parsed()) {
        std::cout << "edited:\n";
        PrintRow(*row);
        row->OnEditorRevert();
        std::cout << "reverted:\n";
    } else if (set->parsed() || add->parsed()) {
        if (!row->OnEditorApply()) return 1;
    }
    PrintRow(*row);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "tabedit: " << failure.what() << '\n';
        return 1;
    }
}
