// The packaged list of all the tables that editing tools know, of both kinds, and where each one lives.
//
//   <UixTabVersion><Table TabSysName="UixTabAudioStyle" ShowName="…" FilePath="audiostyle" DType="0"/></UixTabVersion>
//   <UixTabAudioStyle><Entry SysName="ui_click" ShowName="…" Des="…" AType="1" Clip="…"/></UixTabAudioStyle>
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Strings.h"
#include "tables/store/GameBaseTable.h"
#include "tables/store/UixTabBase.h"

namespace QZ::Game {

enum class DBType { AssetDB = 0, SQLite = 1 };

class UixTabVersionData {
public:
    virtual ~UixTabVersionData() = default;

    // Loads the engine-side table at `FilePath` anew.
    std::unique_ptr<UixTabBase> LoadGameDBData() const;
    // Only an editing tool opens a SQLite table through this list; it then sets `mLoadedSqliteDB`.
    GameBaseTable* LoadGameDbTable() const { return nullptr; }
    const FieldList* GetFields() const { return mLoadedSqliteDB ? &mLoadedSqliteDB->GetFieldShows() : nullptr; }
    virtual void AddNewData() {}

    std::string TabSysName;  // the name of the table's class
    std::string ShowName;
    std::string FilePath;  // of an engine-side table
    std::string FileName;  // of a SQLite table
    bool SepcialGUI = false;
    DBType DType = DBType::AssetDB;
    std::shared_ptr<GameBaseTable> mLoadedSqliteDB;
};

class UixTabVersion {
public:
    static constexpr std::string_view kAssetName = "uixtabversion";

    explicit UixTabVersion(std::vector<UixTabVersionData> dataList);

    // The packaged list, which is loaded once; none while it is missing.
    static UixTabVersion* LoadGameTabVersion();

    // Loads every table once, to see that they load.
    void OnInit() const;
    const std::vector<UixTabVersionData>& DataList() const { return mDataList; }
    UixTabVersionData* GetTabData(std::string_view sysName);

    template <class Table>
    std::unique_ptr<Table> GetTable() {
        const UixTabVersionData* data = GetTabData(Table::kClassName);
        return data ? DownCast<Table>(data->LoadGameDBData()) : nullptr;
    }

    // A copy of one entry of an engine-side table.
    template <class Table, class Entry>
    std::unique_ptr<Entry> GetCloneData(std::string_view sysName) {
        const auto table = GetTable<Table>();
        return table ? DownCast<Entry>(table->GetCloneData(sysName)) : nullptr;
    }

private:
    template <class Derived, class Base>
    static std::unique_ptr<Derived> DownCast(std::unique_ptr<Base> object) {
        if (!dynamic_cast<Derived*>(object.get())) return nullptr;
        return std::unique_ptr<Derived>(static_cast<Derived*>(object.release()));
    }

    static inline std::shared_ptr<UixTabVersion> mGameTabVersion;

    std::vector<UixTabVersionData> mDataList;
    platform::StringMap<size_t> mDic;
};

}  // namespace QZ::Game
