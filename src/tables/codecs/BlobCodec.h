// A blob cell that holds a list of records: a big-endian count, then the records.
#pragma once

#include <algorithm>
#include <concepts>
#include <string>
#include <vector>

#include "foundation/records/MemoryStreamEx.h"
#include "tables/store/GSDBField.h"
#include "tables/values/CellText.h"

namespace QZ::Game {

inline constexpr int kMostBlobRecords = 1000;

// The run-time reader and writer of the bytes. `T` has `ReadFromStream` and `WriteToStream`.
template <class T>
class GameTableByteFieldList {
public:
    // Appends as many records as the blob announces. After a failure, those that were not read have their defaults.
    bool FromBytesArr(platform::ByteView bytes) {
        QZBase::ByteReader in(bytes);
        const auto count = QZBase::MemoryStreamEx::ReadInt(in);
        if (!count || *count > kMostBlobRecords) return false;
        const std::size_t first = List.size();
        List.resize(first + std::max(*count, 0));
        return std::all_of(List.begin() + first, List.end(), [&](T& record) { return record.ReadFromStream(in); });
    }

    platform::Bytes ToBytesArr() const {
        platform::Bytes bytes;
        QZBase::MemoryStreamEx::WriteToInt(bytes, Count());
        for (const T& record : List) record.WriteToStream(bytes);
        return bytes;
    }

    int Count() const { return static_cast<int>(List.size()); }
    bool IsHas() const { return !List.empty(); }
    void ForEach(const std::invocable<const T&> auto& action) const { std::ranges::for_each(List, action); }

    std::vector<T> List;
};

// The column. In a table's source its cell is text: the entries that `T::Init` reads, separated by "|".
template <CellRecord T>
class BlobListCodec : public GameSqliteDBField, public GameTableByteFieldList<T> {
public:
    using VO = T;
    using GameSqliteDBField::GameSqliteDBField;

    SqlParamType ParamType() const override { return SqlParamType::Binary; }

    TabCell Pack(std::string_view text, const TabCell&) const override {
        const GameTableByteFieldList<T> records{ReadStrictly(text, ReadEntries)};
        return records.ToBytesArr();
    }

    std::vector<RowLink> Links(const TabCell& cell, const TabCell&) const override {
        CellAudit audit;
        ReadEntries({JoinList(RecordsOf(cell)), &audit});
        return audit.Links;
    }

    // Editing: the list becomes that of the cell, or empty if the cell is damaged.
    void BuildList(const TabCell& cell) { this->List = RecordsOf(cell); }

    void OnIKey(int ikey) override {
        if (ikey != mOldIKey) this->List.clear();
        mOldIKey = ikey;
    }

    // Binds the codec's own list, not the value that is handed in.
    void AddToSQLiteParamList(const TabCell&, SQLiteParamList& params) override {
        const TabCell bytes = this->ToBytesArr();
        BuildList(bytes);
        params.Add(Name, SqlParamType::Binary, bytes);
    }

private:
    static std::vector<T> ReadEntries(const CellText& text) {
        text.Split('|').Expect(0, kMostBlobRecords);
        return ReadList<T>(text, KeepEntries::Usable);
    }

    static std::vector<T> RecordsOf(const TabCell& cell) {
        const auto* bytes = std::get_if<platform::Bytes>(&cell);
        GameTableByteFieldList<T> records;
        return bytes && records.FromBytesArr(*bytes) ? records.List : std::vector<T>();
    }

    int mOldIKey = 0;
};

// The same for records that derive from `GSDBFieldBytesVO`.
template <CellRecord T>
class GSDBFieldListBytes : public BlobListCodec<T> {
public:
    GSDBFieldListBytes(std::string name, std::string show, bool foreverUnfolded = false)
        : BlobListCodec<T>(std::move(name), std::move(show)), ForeverUnfolded(foreverUnfolded) {}

    // What an editor shows in place of the bytes.
    std::string ShowVal() const {
        if (!this->IsHas()) return "二进制数据展开以编辑数据";
        std::string labels;
        for (const T& record : this->List) labels += record.ShowLabel() + ',';
        return labels;
    }

    bool ForeverUnfolded;
};

}  // namespace QZ::Game
