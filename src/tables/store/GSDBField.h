// The description of one table column, and the plain column kinds from which every cell codec derives.
// The records inside a blob cell have their base in GSDBFieldBytesVO.h.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "tables/store/SQLiteParamList.h"
#include "tables/store/TabCell.h"

namespace QZ::Game {

enum class DropKind;

// Why the readable text of a cell is refused. The packer adds the file, the line and the column.
struct BadCell : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A row that a cell refers to.
struct RowLink {
    std::string Table;  // the name of the table's declaration, such as "SqlTabBuff"
    std::string SKey;

    bool operator==(const RowLink&) const = default;
};

// How an editing view writes a column's label.
struct LabelStyle {
    platform::Color TextColor;
};

using ActionFastOpenTabDB = std::function<void(const std::string& tableClass, const std::string& sysName)>;

class GameSqliteDBField {
public:
    GameSqliteDBField(std::string name, std::string show) : Name(std::move(name)), Show(std::move(show)) {}
    virtual ~GameSqliteDBField() = default;

    GameSqliteDBField& LinkTab(std::string tabSysName);
    GameSqliteDBField& SetWatchFieldIndex(TabColumn column);
    GameSqliteDBField& SetNameTips(std::string tips);
    // The column on whose value the meaning of this one depends, or -1.
    int WatchFieldIndex() const { return mWatchFieldIndex; }
    const std::string& NameTips() const { return mNameTips; }

    // Packing. `watched` is the row's packed cell in the watched column, or the null cell.

    // The stored cell for a readable text, which is never empty: an empty one is packed as `DefaultVal`.
    // Throws `BadCell` for a text that the game would not read as it is written.
    virtual TabCell Pack(std::string_view text, const TabCell& watched) const = 0;
    // The rows that a packed cell refers to: by default, a text that is not empty names a row of the linked table.
    virtual std::vector<RowLink> Links(const TabCell& cell, const TabCell& watched) const;

    // Editing. The game itself only reads cells.

    virtual SqlParamType ParamType() const = 0;
    // 0, the empty text or, for a blob, the null cell.
    virtual TabCell DefaultVal() const;
    // The value to keep after an edit.
    virtual TabCell GUIValue(const TabCell& oldVal, const TabCell& newVal);
    // The value as an SQL literal, and as an assignment to this column. Both are empty for a blob.
    virtual std::string MakeSqlStr(const TabCell& val) const;
    virtual std::string MakeUpdateSqlStr(const TabCell& val) const;
    virtual void AddToSQLiteParamList(const TabCell& val, SQLiteParamList& params);
    virtual void OnIKey(int /*ikey*/) {}
    virtual void OnWatchedField(const TabCell& /*value*/) {}
    virtual void NameLabel(platform::Color /*color*/) {}

    static LabelStyle CLabel(platform::Color color) { return {color}; }
    // Has the editing tool open the row that a drop of this kind names.
    static void FastJumpOpenDropKind(DropKind kind, const std::string& sysName);
    static inline ActionFastOpenTabDB FastOpenTableDB;

    std::string Name;  // in the file
    std::string Show;  // for people
    std::string LinkTableSysName;

private:
    std::string mNameTips;
    int mWatchFieldIndex = -1;
};

class GSDBFieldInt : public GameSqliteDBField {
public:
    using GameSqliteDBField::GameSqliteDBField;
    SqlParamType ParamType() const override { return SqlParamType::Int32; }
    TabCell Pack(std::string_view text, const TabCell& watched) const override;
};

// An integer of which all but 0 is true. Written 0, 1, false or true.
class GSDBFieldBool : public GameSqliteDBField {
public:
    using GameSqliteDBField::GameSqliteDBField;
    SqlParamType ParamType() const override { return SqlParamType::Int32; }
    TabCell Pack(std::string_view text, const TabCell& watched) const override;
};

class GSDBFieldString : public GameSqliteDBField {
public:
    using GameSqliteDBField::GameSqliteDBField;
    SqlParamType ParamType() const override { return SqlParamType::Text; }
    TabCell Pack(std::string_view text, const TabCell& watched) const override;
    TabCell GUIValue(const TabCell& oldVal, const TabCell& newVal) override;
};

// A real that is stored as text; `CellToFloat` reads it.
class GSDBFieldFloat : public GSDBFieldString {
public:
    using GSDBFieldString::GSDBFieldString;
    TabCell Pack(std::string_view text, const TabCell& watched) const override;
};

// Ticks of 100 ns since 0001-01-01. Written "2024-05-01 23:59:00", with or without the time of day.
class GSDBFieldDate : public GameSqliteDBField {
public:
    struct Parts {
        int Year = 1;
        int Month = 1;
        int Day = 1;
        int Hour = 0;
        int Minute = 0;
        int Second = 0;

        bool operator==(const Parts&) const = default;
    };

    using GameSqliteDBField::GameSqliteDBField;
    SqlParamType ParamType() const override { return SqlParamType::Int64; }
    TabCell Pack(std::string_view text, const TabCell& watched) const override;

    static Parts ToParts(std::int64_t ticks);
    // Each part is first clamped to its range.
    static std::int64_t ToTicks(const Parts& parts);
    static int CalcMaxDay(int year, int month);
};

}  // namespace QZ::Game
