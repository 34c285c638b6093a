// The text of a structured cell, or a piece of one, as its grammar reads it.
//
// A grammar is written once and serves two readers. For the game nothing fails: a field that is missing or does not
// parse takes the default that the grammar names. For the packer the same reading is audited: each such lapse is noted,
// and so is each row that the cell refers to.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tables/store/GSDBField.h"
#include "tables/store/TableEnum.h"

namespace QZ::Game {

struct CellAudit {
    std::string Fault;  // the first one; empty when the text is read as it is written
    std::vector<RowLink> Links;

    // Throws `BadCell` if there was a fault.
    void Enforce() const;
};

class CellFields;

class CellText {
public:
    CellText() = default;
    template <std::convertible_to<std::string_view> Text>
    CellText(const Text& text) : mText(std::string_view(text)) {}
    CellText(std::string_view text, CellAudit* audit) : mText(text), mAudit(audit) {}

    const std::string& Str() const { return mText; }
    bool Empty() const { return mText.empty(); }
    CellText Before(std::size_t end) const { return {std::string_view(mText).substr(0, end), mAudit}; }
    CellText From(std::size_t start) const { return {std::string_view(mText).substr(start), mAudit}; }
    // Keeps empty pieces, but an empty text has none.
    CellFields Split(char separator) const;

    int Int(int fallback = 0) const;
    std::int64_t Long() const;
    float Float(float fallback = 0) const;
    bool Bool() const;
    // For a grammar that is the same over int, float and std::string.
    template <class T>
    T As(T fallback = {}) const {
        if constexpr (std::same_as<T, int>) {
            return Int(fallback);
        } else if constexpr (std::same_as<T, float>) {
            return Float(fallback);
        } else {
            return mText;
        }
    }
    // By number. One that names no member is kept, and is a fault.
    template <class E>
    E Enum(E fallback = {}) const {
        return static_cast<E>(CheckMember(EnumMembers<E>(), Int(static_cast<int>(fallback))));
    }
    // By the member's name or by number.
    template <class E>
    E Member() const {
        return static_cast<E>(Member(EnumMembers<E>()));
    }
    int Member(std::span<const EnumMember> members) const;
    // The system name of a row of the table with that declaration name, such as "SqlTabBuff". No table, no link.
    const std::string& Key(std::string_view table) const;
    const std::string& OptionalKey(std::string_view table) const { return Empty() ? mText : Key(table); }

    // Gives `holds`. When that is false, the audit learns that the text `complaint`: "is not a number".
    bool Expect(bool holds, std::string_view complaint) const;

private:
    int CheckMember(std::span<const EnumMember> members, int value) const;

    std::string mText;
    CellAudit* mAudit = nullptr;
};

class CellFields {
public:
    // A field beyond the last is empty, and takes its default without a fault.
    const CellText& operator[](std::size_t index) const;
    std::size_t size() const { return mFields.size(); }
    auto begin() const { return mFields.begin(); }
    auto end() const { return mFields.end(); }

    // Whether there are at least `least` fields. Fewer is a fault; so is more than `most`, which the game passes over.
    [[nodiscard]] bool Has(std::size_t least, std::size_t most) const;
    [[nodiscard]] bool Has(std::size_t count) const { return Has(count, count); }
    [[nodiscard]] bool HasExactly(std::size_t count) const { return Has(count) && size() == count; }
    // For a grammar that reads on whatever the number of fields.
    void Expect(std::size_t least, std::size_t most) const;

private:
    friend class CellText;

    CellText mWhole;
    char mSeparator = 0;
    std::vector<CellText> mFields;
};

// What `read` makes of the text. Throws `BadCell` at a fault.
auto ReadStrictly(std::string_view text, const auto& read) {
    CellAudit audit;
    auto value = read(CellText(text, &audit));
    audit.Enforce();
    return value;
}

// Reads an entry, answering whether it was usable, and writes it.
template <class T>
concept CellRecord = requires(T record, const CellText& text) {
    { record.Init(text) } -> std::same_as<bool>;
    { record.MakeStr() } -> std::convertible_to<std::string>;
};

// Which entries of a list are kept. One that is kept though its `Init` failed has the record's defaults.
enum class KeepEntries { Usable, NotEmpty, All };

template <CellRecord Record>
Record ReadRecord(const CellText& text) {
    Record record;
    if (!text.Empty()) record.Init(text);
    return record;
}

template <CellRecord Record>
std::vector<Record> ReadList(const CellText& text, KeepEntries keep, char separator = '|', const Record& blank = {}) {
    std::vector<Record> list;
    for (const CellText& entry : text.Split(separator)) {
        Record record = blank;
        const bool present = text.Expect(!entry.Empty(), "has an empty entry");
        const bool usable = present && record.Init(entry);
        if (usable || keep == KeepEntries::All || (present && keep == KeepEntries::NotEmpty)) {
            list.push_back(std::move(record));
        }
    }
    return list;
}

template <class Number>
void RaiseToMin(const CellText& range, Number min, Number& max) {
    if (!range.Expect(max >= min, "has a maximum below its minimum")) max = min;
}

// The write form of one field.
inline std::string FieldStr(const std::string& text) { return text; }
inline std::string FieldStr(int value) { return std::to_string(value); }
inline std::string FieldStr(std::int64_t value) { return std::to_string(value); }
inline std::string FieldStr(std::same_as<bool> auto value) { return value ? "True" : "False"; }
std::string FieldStr(float value);
template <class E>
    requires std::is_enum_v<E>
std::string FieldStr(E value) {
    return std::to_string(static_cast<int>(value));
}
std::string FieldStr(const CellRecord auto& record) { return record.MakeStr(); }

std::string JoinFields(char separator, const auto& first, const auto&... rest) {
    std::string text = FieldStr(first);
    ((text += separator, text += FieldStr(rest)), ...);
    return text;
}

// No separator is written until there is some text, so empty entries at the start vanish and later ones stay.
template <class Entry>
std::string JoinList(const std::vector<Entry>& list, char separator = '|') {
    std::string text;
    for (const Entry& entry : list) {
        if (!text.empty()) text += separator;
        text += FieldStr(entry);
    }
    return text;
}

}  // namespace QZ::Game
