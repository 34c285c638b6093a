// What an editing tool builds its statements from. The game itself never writes a table file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/util/SmallMaps.h"
#include "tables/store/SQLiteParamList.h"

namespace QZ::Game {

class DBSqlite;

// A table to create: "TableName", and "ColName_n" and "ColType_n" for the columns from 1 on.
class DBTableColType : public QZBase::QZJson {
public:
    explicit DBTableColType(std::string tabName);

    std::string TableName() const { return (*this)["TableName"]; }
    void AddCol(std::string name, std::string type);
    // Empty without a name or a column. The columns end at the first number that is not described.
    std::string MakeSqlStr() const;

private:
    int mCurColNum = 1;
};

// A table in a file.
struct DBSqliteTable {
    // Creates the table unless the file holds it.
    bool CheckTable() const;

    DBSqlite* Sqlite = nullptr;
    std::string TabName;
    DBTableColType TabType;
};

// The cells of one row to write, by column name.
class SQLCell {
public:
    // A column that is already there keeps its place and takes the new value.
    void Add(const std::string& key, TabCell value);
    // Adds the values whose keys `columns` gives a column name for.
    void OnInitByJson(const QZBase::QZJson& columns, const QZBase::QZJson& values);

    // The texts hold only placeholders; the values are appended to `params`.
    std::string MakeInsertStr(SQLiteParamList& params) const;  // (`a`,`b`) VALUES (@a,@b)
    std::string MakeUpdateStr(SQLiteParamList& params) const;  // `a`=@a,`b`=@b

private:
    struct KV {
        std::string Key;
        TabCell Val;
    };

    SQLiteParamList AppendTo(SQLiteParamList& params) const;

    std::vector<KV> mList;
};

}  // namespace QZ::Game
