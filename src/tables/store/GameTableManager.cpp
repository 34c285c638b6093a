/*
 * Keeps the game tables by name and answers reads of rows and cells by handing them to the table
 * found, or with a default value when there is none. Listeners live in a map of their own under a
 * lock, apart from the tables, so a callback may be registered before its table is added. Adding a
 * table stores it, loads it and then announces it. A pushed row is matched to a table by file
 * name, and the change listeners hear of it only when that table reports that it took the row.
 */
#include "tables/store/GameTableManager.h"

#include <stdexcept>
#include <vector>

#include "foundation/log/LogManager.h"
#include "tables/store/TableHost.h"

namespace QZ::Game {

namespace {

// More than one only in a test. Never destroyed, since a manager may itself be a static.
std::vector<GameTableManager*>& LiveManagers() {
    [[clang::no_destroy]] static std::vector<GameTableManager*> managers;
    return managers;
}

}  // namespace

GameTableManager& Tables() {
    if (LiveManagers().empty()) throw std::logic_error("The tables are read before their manager is made");
    // The newest manager wins, so one made later hides those before it for as long as it lives.
    return *LiveManagers().back();
}

GameTableManager::GameTableManager() { LiveManagers().push_back(this); }

// Erases by pointer, not by position, so managers may be destroyed in any order and the newest one
// left becomes current.
GameTableManager::~GameTableManager() { std::erase(LiveManagers(), this); }

void GameTableManager::OnInit() {
    const platform::Path folder = TableHost::Get().TableFolder();
    std::error_code error;
    // With an error code the call reports a failure instead of throwing, and a folder that already
    // exists is no error. Either way the start goes on.
    std::filesystem::create_directories(folder, error);
    if (error) GameLogError("Cannot make the table folder {}: {}", folder.string(), error.message());
    mUixTabVersion = UixTabVersion::LoadGameTabVersion();
}

void GameTableManager::AddTable(std::string_view tab, std::unique_ptr<GameBaseTable> table) {
    // A rejected table is destroyed on return, and the one that already holds the name stays as it
    // is.
    if (!table || tab.empty() || mTable.contains(tab)) return;
    // Stored before it loads, so that load callbacks can already find it by name. It stays
    // registered even if OnInit returns false; only the notice is left out.
    GameBaseTable& added = *mTable.emplace(tab, std::move(table)).first->second;
    if (added.OnInit()) NotifyTabLoadOK(added.TableName());
}

GameBaseTable* GameTableManager::GetGameTable(std::string_view tab) const {
    const auto table = mTable.find(tab);
    return table == mTable.end() ? nullptr : table->second.get();
}

GameBaseTable* GameTableManager::FindByFileName(std::string_view file) const {
    // The map is ordered by table name, not by file, so this walks through the entries until one
    // matches.
    const auto entry =
        std::ranges::find_if(mTable, [file](const auto& table) { return table.second->DBFileName() == file; });
    return entry == mTable.end() ? nullptr : entry->second.get();
}

const GameBaseTable* GameTableManager::FindOrLog(std::string_view tab) const {
    const GameBaseTable* table = GetGameTable(tab);
    if (!table) GameLogError("Not find table:{}", tab);
    return table;
}

int GameTableManager::GetTableInt(std::string_view tab, int ikey, TabColumn field) const {
    const GameBaseTable* table = FindOrLog(tab);
    return table ? table->GetInt(ikey, field) : 0;
}

bool GameTableManager::GetTableIntAsBool(std::string_view tab, int ikey, TabColumn field) const {
    // Uses GetGameTable and not FindOrLog, so an unknown table gives false without a log line.
    const GameBaseTable* table = GetGameTable(tab);
    return table && table->GetInt(ikey, field) != 0;
}

std::string GameTableManager::GetTableString(std::string_view tab, int ikey, TabColumn field) const {
    const GameBaseTable* table = FindOrLog(tab);
    return table ? table->GetString(ikey, field) : std::string();
}

std::optional<platform::Bytes> GameTableManager::GetTableBytes(std::string_view tab, int ikey, TabColumn field) const {
    const GameBaseTable* table = FindOrLog(tab);
    return table ? table->GetBytes(ikey, field) : std::nullopt;
}

std::optional<TabRow> GameTableManager::GetAllTable(std::string_view tab, int ikey) const {
    // Key 0 and an empty name mean "no row" and are answered before the lookup, so they are not
    // logged as an unknown table.
    if (ikey == 0 || tab.empty()) return std::nullopt;
    const GameBaseTable* table = FindOrLog(tab);
    return table ? table->GetAll(ikey) : std::nullopt;
}

void GameTableManager::ForAllTable(std::string_view tab, const RowAction& action, bool useLan) const {
    if (const GameBaseTable* table = FindOrLog(tab)) table->ForAllTable(action, useLan);
}

bool GameTableManager::HasTab(std::string_view tab, int ikey) const {
    // A row exists if its column 0 gives back its key. A read that finds nothing gives 0, so key 0
    // must be ruled out first: it would otherwise match in a table that does not exist.
    return ikey != 0 && !tab.empty() && GetTableInt(tab, ikey, 0) == ikey;
}

bool GameTableManager::HasTab(std::string_view tab, std::string_view skey) const {
    return HasTab(tab, QZBase::StringEx::ToInt(skey));
}

std::any GameTableManager::ConvertParameter(int ikey) const {
    // Without a converter the value is empty, and GetParameter then gives its default for whatever
    // type is asked.
    if (!FuncAnalyzeParamValue) return {};
    return FuncAnalyzeParamValue(GetTableString(TableDef::PARAMETER, ikey, TABParameter::DBType),
                                 GetTableString(TableDef::PARAMETER, ikey, TABParameter::Data));
}

GTabEvent* GameTableManager::GetTableEvent(std::string_view tab, bool create) {
    if (tab.empty()) return nullptr;
    // The lock covers the lookup and the insertion, not the use of the result. The pointer stays
    // valid after the unlock because a std::map does not move its entries and this class erases
    // none.
    const std::scoped_lock lock(mListenerLock);
    if (const auto event = mTableListener.find(tab); event != mTableListener.end()) return &event->second;
    return create ? &mTableListener.try_emplace(std::string(tab), tab).first->second : nullptr;
}

void GameTableManager::RegTabOKAction(std::string_view tab, const TabLoadCallback& callback) {
    GTabEvent* event = GetTableEvent(tab, true);
    if (!event || !callback) return;
    event->TableLoadOK.Add(callback);
    // Subscribed first and then run at once, since the notice for a table that is already loaded
    // may have gone out before this callback was added.
    if (const GameBaseTable* table = GetGameTable(tab); table && table->IsAllTabLoadOver()) (*callback)();
}

void GameTableManager::RegTabChgAction(std::string_view tab, const TabChangeCallback& callback) {
    if (GTabEvent* event = GetTableEvent(tab, true)) event->TableChange.Add(callback);
}

void GameTableManager::NotifyTabLoadOK(std::string_view tab) {
    if (const GTabEvent* event = GetTableEvent(tab, true)) event->NotifyTabLoadOK();
}

void GameTableManager::NotifyTabChange(std::string_view tab, const TabChanges& changes) {
    if (const GTabEvent* event = GetTableEvent(tab, true)) event->NotifyTabChange(changes);
}

void GameTableManager::LogEmptyPush(std::string_view missing) {
    GameLog("##### On Net Table Change Empty {} #####", missing);
}

void GameTableManager::ApplyRowChange(const OnTableChgNotify& change) {
    GameLog("##### On Net Table Change : {} : {} #####", change.FileName, change.SKey);
    const auto holdsFile = [&](const auto& entry) { return entry.second->DBFileName() == change.FileName; };
    const auto entry = std::ranges::find_if(mTable, holdsFile);
    // A push for a file that no table holds ends here, with the log line above as its one trace.
    if (entry == mTable.end()) return;

    GameBaseTable& table = *entry->second;
    const int ikey = QZBase::StringEx::ToInt(change.SKey);
    const int columnCount = static_cast<int>(table.GetFieldShows().size());
    // The row gets the table's width, whatever the bag holds: with 4 columns and a bag of columns
    // 0 and 2, cells 1 and 3 are null. Without a bag all cells are null.
    const TabRow row = change.Dic ? RowFromBag(*change.Dic, columnCount) : TabRow(columnCount);
    if (table.OnNetChgTable(ikey, row)) NotifyTabChange(table.TableName(), {{ikey, row}});
}

}  // namespace QZ::Game
