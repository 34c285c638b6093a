/*
 * Turns cell text into numbers, flags, enum members and row links, using a default wherever the
 * text does not parse. The conversions report through `CellText::Expect` to an audit that the
 * pieces made by `Split` share with the text they came from. Without an audit the same calls give
 * the same values and note nothing. The audit is held by plain pointer, so it must outlive the
 * texts that carry it.
 */
#include "tables/values/CellText.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZ::Game {

void CellAudit::Enforce() const {
    if (!Fault.empty()) throw BadCell(Fault);
}

CellFields CellText::Split(char separator) const {
    CellFields fields;
    fields.mSeparator = separator;
    // `mWhole` serves only to report a wrong number of fields, so the copy is spared when nobody
    // audits.
    if (mAudit) fields.mWhole = *this;
    if (Empty()) return fields;
    for (const std::string& piece : platform::Split(mText, {&separator, 1})) fields.mFields.emplace_back(piece, mAudit);
    return fields;
}

int CellText::Int(int fallback) const {
    const auto value = platform::ParseInt(mText);
    return Expect(value.has_value(), "is not a whole number") ? *value : fallback;
}

std::int64_t CellText::Long() const {
    const auto value = platform::ParseLong(mText);
    return Expect(value.has_value(), "is not a whole number") ? *value : 0;
}

float CellText::Float(float fallback) const {
    const auto value = platform::ParseFloat(mText);
    return Expect(value.has_value(), "is not a number") ? *value : fallback;
}

bool CellText::Bool() const {
    const std::string word = platform::ToLower(platform::Trim(mText));
    Expect(word == "true" || word == "false", "is neither True nor False");
    return word == "true";
}

int CellText::Member(std::span<const EnumMember> members) const {
    const auto value = ParseMember(members, mText);
    Expect(value.has_value(), "is not the name of a kind that is allowed here");
    // An unknown name goes on as 0. If 0 is no member either, that second complaint is dropped,
    // because `Expect` keeps the first.
    return CheckMember(members, value.value_or(0));
}

int CellText::CheckMember(std::span<const EnumMember> members, int value) const {
    Expect(std::ranges::count(members, value, &EnumMember::Val) > 0,
           "is not the number of a kind that is allowed here");
    return value;
}

// The result refers to this object's own text, so copy it if it must outlast the piece.
const std::string& CellText::Key(std::string_view table) const {
    const bool named = Expect(!Empty(), "stands where a system name is needed");
    if (mAudit && named && !table.empty()) mAudit->Links.push_back({std::string(table), mText});
    return mText;
}

bool CellText::Expect(bool holds, std::string_view complaint) const {
    if (!holds && mAudit && mAudit->Fault.empty()) mAudit->Fault = fmt::format("\"{}\" {}", mText, complaint);
    return holds;
}

const CellText& CellFields::operator[](std::size_t index) const {
    // This shared text has no audit, so reading it can neither note a fault nor add a link.
    static const CellText missing;
    return index < size() ? mFields[index] : missing;
}

bool CellFields::Has(std::size_t least, std::size_t most) const {
    Expect(least, most);
    return size() >= least;
}

void CellFields::Expect(std::size_t least, std::size_t most) const {
    if (size() >= least && size() <= most) return;
    const std::string wanted = least == most ? std::to_string(least) : fmt::format("{} to {}", least, most);
    // For "1:2" where three fields are needed, the fault reads: "1:2" needs 3 field(s) separated
    // by ':', not 2.
    mWhole.Expect(false, fmt::format("needs {} field(s) separated by '{}', not {}", wanted, mSeparator, size()));
}

std::string FieldStr(float value) { return platform::FormatFloat(value); }

}  // namespace QZ::Game
