// One game table as the table editor works on it through the table-edit service: its row keys, the rows loaded so far
// with their edited and saved cells, and a tree of the keys cut at '_', so that 装备_武器_1 shows as nested folders.
// Every call blocks the editor's thread until the service answers.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "editor/TableSvrEditClient.h"
#include "tables/store/GSDBField.h"
#include "tables/store/GameBaseTable.h"
#include "tables/store/GameBaseTreeNode.h"
#include "tables/store/UixTabVersion.h"

namespace QZ::Tools {

// A member of an enumeration, as the editor shows it; it is stored as its number.
struct EnumCell {
    int Value = 0;
    std::string Name;
    friend bool operator==(const EnumCell&, const EnumCell&) = default;
};
using EditorCell = std::variant<std::monostate, int, std::int64_t, double, std::string, platform::Bytes, EnumCell>;
using EditorRow = std::vector<EditorCell>;

EditorCell ToEditorCell(const Game::TabCell& cell);
// An enumeration becomes its number.
Game::TabCell ToTabCell(const EditorCell& cell);

class EditorSDBTab {
public:
    class DBVO {
    public:
        DBVO(EditorSDBTab* parent, int ikey, const Game::FieldList* fields);

        // Each list that is not one cell a column becomes so, of empty cells.
        void BuildByCount();
        void SetData(const EditorRow& cells);
        // Cell 1 is also the text key, and gives the key's parts at '-'.
        void AddData(int index, EditorCell value);
        // None for cell 0, the integer key, and past the row.
        std::optional<EditorCell> TryGetFieldValue(int index) const;
        // Saves the edited cells; once saved they are the saved ones too. False when they stay unsaved.
        bool OnEditorApply();
        void OnEditorRevert() { DBList = DBOldList; }
        // The column's label, or "字段_" and the index.
        std::string FieldShowName(int index) const;

        int IKey = 0;
        std::string SKey;
        std::string NewSKey;
        std::vector<std::string> KeyIndexes;
        EditorRow DBOldList;
        EditorRow DBList;
        const Game::FieldList* mFieldList = nullptr;
        EditorSDBTab* Parent = nullptr;
    };

    EditorSDBTab(const Game::UixTabVersionData& data, std::shared_ptr<TableSvrEditClient> client);

    const Game::FieldList* FieldList() const { return mFields; }
    const std::string& FileName() const { return mFileName; }

    void CheckLoadSKeyListFromSvr();
    // Loads the key list unless one is loading, or one is there and `forceload` is false.
    void ReLoadAllSKeyFromSvr(bool forceload);
    // A new tree of the keys, each entered once: a reload keeps the rows loaded of the keys that stay listed and
    // drops those of keys that the service no longer lists. None leaves everything as it was.
    void BuildKeysList(const std::optional<std::vector<std::string>>& keys);

    // The row of a listed key, loaded at first use; none when it is not listed or does not load.
    DBVO* GetDBVO(const std::string& sysname);
    std::unique_ptr<DBVO> LoadDataFromSvr(const std::string& sysname);
    // A row that is only the model's until it is applied: a copy of `copyvo`'s saved cells, or the defaults.
    DBVO* AddNewData(const std::string& skey, const DBVO* copyvo = nullptr);
    // Sends the row, its enumerations as their numbers.
    bool SaveDBToFile(int ikey, EditorRow* cells);
    bool DeleteDB(const std::string& delsysname);
    void DelTreeKey(const std::string& sysname);
    bool CheckHasKey(const std::string& skey) const { return FastNameDic.contains(skey); }

    // Every known key, with its row once loaded.
    std::map<std::string, std::unique_ptr<DBVO>, std::less<>> FastNameDic;
    std::unique_ptr<Game::GameBaseTreeNode> RootTreeNode = std::make_unique<Game::GameBaseTreeNode>();

private:
    std::string mFileName;
    const Game::FieldList* mFields = nullptr;
    std::shared_ptr<TableSvrEditClient> mClient;
    bool mLoadingSkeyList = false;
};

}  // namespace QZ::Tools
