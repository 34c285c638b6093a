/*
 * Keeps the editor's model of one table and exchanges it with the table-edit service. A key list
 * fills FastNameDic with empty entries and builds the tree; GetDBVO loads a row when it is first
 * asked for; edits stay in the row's DBList until OnEditorApply sends them through SaveDBToFile.
 * DBOldList holds the state that a revert returns to. Rows point back to their table without
 * owning it, so they must not outlive it.
 */
#include "editor/EditorSDBTab.h"

#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"

namespace QZ::Tools {

EditorCell ToEditorCell(const Game::TabCell& cell) {
    return std::visit([](const auto& value) -> EditorCell { return value; }, cell);
}

Game::TabCell ToTabCell(const EditorCell& cell) {
    return std::visit(
        [](const auto& value) -> Game::TabCell {
            // Decided at compile time, because an EnumCell has no conversion to a table cell and
            // the other branch would not compile for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, EnumCell>) {
                return value.Value;
            } else {
                return value;
            }
        },
        cell);
}

// ---- A row

EditorSDBTab::DBVO::DBVO(EditorSDBTab* parent, int ikey, const Game::FieldList* fields)
    : IKey(ikey), mFieldList(fields), Parent(parent) {
    BuildByCount();
}

void EditorSDBTab::DBVO::BuildByCount() {
    const std::size_t count = mFieldList ? mFieldList->size() : 0;
    for (EditorRow* list : {&DBOldList, &DBList}) {
        if (list->size() != count) *list = EditorRow(count);
    }
}

void EditorSDBTab::DBVO::SetData(const EditorRow& cells) {
    for (std::size_t index = 0; index < cells.size(); ++index) AddData(static_cast<int>(index), cells[index]);
}

void EditorSDBTab::DBVO::AddData(int index, EditorCell value) {
    if (index < 0 || index >= std::ssize(DBList)) return;
    // Both lists get the value, so filling a row leaves nothing that looks edited and a revert
    // keeps it.
    DBOldList[static_cast<std::size_t>(index)] = value;
    DBList[static_cast<std::size_t>(index)] = value;
    if (index != 1) return;
    SKey = Game::CellToString(ToTabCell(value));
    KeyIndexes = platform::Split(SKey, "-");
}

std::optional<EditorCell> EditorSDBTab::DBVO::TryGetFieldValue(int index) const {
    if (index <= 0 || index >= std::ssize(DBList)) return std::nullopt;
    return DBList[static_cast<std::size_t>(index)];
}

bool EditorSDBTab::DBVO::OnEditorApply() {
    if (!Parent) return false;
    // Works on a copy because SaveDBToFile turns enumeration cells into numbers in place; when
    // saving fails, the edited cells are still as they were.
    EditorRow cells = DBList;
    if (!Parent->SaveDBToFile(IKey, &cells)) return false;
    DBList = cells;
    DBOldList = DBList;
    return true;
}

std::string EditorSDBTab::DBVO::FieldShowName(int index) const {
    if (mFieldList && index >= 0 && index < std::ssize(*mFieldList))
        return (*mFieldList)[static_cast<std::size_t>(index)]->Show;
    return "字段_" + std::to_string(index);
}

// ---- The table

EditorSDBTab::EditorSDBTab(const Game::UixTabVersionData& data, std::shared_ptr<TableSvrEditClient> client)
    : mFileName(data.FileName), mFields(data.GetFields()), mClient(std::move(client)) {}

void EditorSDBTab::CheckLoadSKeyListFromSvr() {
    if (FastNameDic.empty()) ReLoadAllSKeyFromSvr(false);
}

void EditorSDBTab::ReLoadAllSKeyFromSvr(bool forceload) {
    if (mFileName.empty() || mLoadingSkeyList || (!forceload && !FastNameDic.empty())) return;
    mLoadingSkeyList = true;
    BuildKeysList(mClient->GetAllTabKeys(mFileName));
    mLoadingSkeyList = false;
}

void EditorSDBTab::BuildKeysList(const std::optional<std::vector<std::string>>& keys) {
    RootTreeNode = std::make_unique<Game::GameBaseTreeNode>();
    if (!keys) return;
    std::map<std::string, std::unique_ptr<DBVO>, std::less<>> listed;
    for (const std::string& key : *keys) {
        if (listed.contains(key)) continue;
        // Takes the entry out of the old map with its loaded row, so the row object and pointers
        // to it survive the reload. A null row marks a key that is not loaded yet.
        auto kept = FastNameDic.extract(key);
        listed.emplace(key, kept.empty() ? nullptr : std::move(kept.mapped()));
        RootTreeNode->AddFullPath(key);
    }
    // Rows left in the old map belong to keys no longer listed and are destroyed here, so pointers
    // to them end too.
    FastNameDic = std::move(listed);
    RootTreeNode->OnBuildEditorCacheList();
}

EditorSDBTab::DBVO* EditorSDBTab::GetDBVO(const std::string& sysname) {
    const auto entry = FastNameDic.find(sysname);
    if (entry == FastNameDic.end()) return nullptr;
    // A failed load leaves the entry null, so the next call asks the service again.
    if (!entry->second) entry->second = LoadDataFromSvr(sysname);
    return entry->second.get();
}

std::unique_ptr<EditorSDBTab::DBVO> EditorSDBTab::LoadDataFromSvr(const std::string& sysname) {
    if (sysname.empty() || mFileName.empty() || !mFields) return nullptr;
    auto row = std::make_unique<DBVO>(this, QZBase::StringEx::ToInt(sysname), mFields);
    const std::optional<Game::TabRow> cells = mClient->GetDataByIKey(mFileName, row->IKey);
    // Cells are matched to columns by position, so a row of another length is refused.
    if (!cells || cells->size() != mFields->size()) return nullptr;
    EditorRow filled;
    for (std::size_t index = 0; index < cells->size(); ++index) {
        const Game::TabCell& cell = (*cells)[index];
        filled.push_back(ToEditorCell(Game::IsNull(cell) ? (*mFields)[index]->DefaultVal() : cell));
    }
    row->SetData(filled);
    return row;
}

EditorSDBTab::DBVO* EditorSDBTab::AddNewData(const std::string& skey, const DBVO* copyvo) {
    if (skey.empty() || mFileName.empty() || !mFields || mFields->size() < 2) return nullptr;
    auto row = std::make_unique<DBVO>(this, QZBase::StringEx::ToInt(skey), mFields);
    row->AddData(0, row->IKey);
    row->AddData(1, skey);
    for (std::size_t index = 2; index < mFields->size(); ++index) {
        // The copy is taken from the saved cells, so unsaved edits of the source do not come
        // along; a column past its end gets the default.
        const bool copies = copyvo && index < copyvo->DBOldList.size();
        row->AddData(static_cast<int>(index),
                     copies ? copyvo->DBOldList[index] : ToEditorCell((*mFields)[index]->DefaultVal()));
    }
    DBVO* made = row.get();
    const bool known = FastNameDic.contains(skey);
    // Replaces a row already held under the key. The copying is finished by now, so copyvo may be
    // that very row.
    FastNameDic[skey] = std::move(row);
    if (!known) {
        RootTreeNode->AddFullPath(skey);
        RootTreeNode->OnBuildEditorCacheList();
    }
    return made;
}

bool EditorSDBTab::SaveDBToFile(int ikey, EditorRow* cells) {
    // Cell 1 is read below as the text key, so a row needs at least two cells; key 0 is refused.
    if (ikey == 0 || !cells || cells->size() <= 1) return false;
    const std::string skey = Game::CellToString(ToTabCell((*cells)[1]));
    Game::TabRow row;
    for (EditorCell& cell : *cells) {
        // An enumeration is kept as its number, in the list itself too.
        if (const auto* member = std::get_if<EnumCell>(&cell)) cell = member->Value;
        row.push_back(ToTabCell(cell));
    }
    return mClient->SaveData(mFileName, skey, &row);
}

bool EditorSDBTab::DeleteDB(const std::string& delsysname) {
    if (!mClient->DeleteData(mFileName, delsysname)) return false;
    // The service must confirm first, and the entry must go before DelTreeKey, which leaves the
    // tree alone while the key is still known.
    FastNameDic.erase(delsysname);
    DelTreeKey(delsysname);
    return true;
}

void EditorSDBTab::DelTreeKey(const std::string& sysname) {
    if (FastNameDic.contains(sysname)) return;
    Game::GameBaseTreeNode* node = RootTreeNode->GetNodeByFullPath(sysname);
    // A node with children stays, as the folder of the longer keys.
    if (!node || node->ChildCount() > 0) return;
    RootTreeNode->DelNodeByFullPath(sysname);
    RootTreeNode->OnBuildEditorCacheList();
}

}  // namespace QZ::Tools
