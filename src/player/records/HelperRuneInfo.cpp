/*
 * Computes what a companion's rune adds to attributes and buffs, and writes the text that shows
 * it. The static record found by `RuneID` gives the kinds, ranges and buffs, and the stored rates
 * fix the values. `CalcAttr` and `MakeRuneAttrShow` share `RolledValues`, so both work from the
 * same numbers, while the range text ignores the rates.
 */
#include "player/records/HelperRuneInfo.h"

#include <algorithm>

#include <fmt/format.h>

#include "staticdata/buffs/BuffStaticInfo.h"
#include "staticdata/companions/RuneStaticInfo.h"
#include "tables/store/TabLan.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

// Kinds and values. An attribute without a rate is left out.
std::vector<std::pair<int, int>> RolledValues(const HelperRuneInfo& rune) {
    const std::vector<RuneStaticInfoRandomAttr>& attrs = rune.SInfo().AttrList;
    std::vector<std::pair<int, int>> values;
    // Rates pair with attributes by position and the shorter list ends the loop: three attributes
    // with two rates give two values.
    for (std::size_t i = 0; i < std::min(attrs.size(), rune.AttrRateList.size()); ++i)
        values.emplace_back(attrs[i].AttrKind, attrs[i].AttrValue(rune.AttrRateList[i]));
    return values;
}

// The percent sign follows the whole value, so a percentage range of 5 to 12 ends in "5~12%".
std::string AttrLine(int kind, std::string_view value) {
    return fmt::format("{} {}{}", ALLAttrDef::String(kind), value, ALLAttrDef::IsPercent(kind) ? "%" : "");
}

std::string JoinWithBuffLines(std::vector<std::string> lines, const RuneStaticInfo& info) {
    for (const std::string& buff : info.BuffList) {
        const std::string des = TableDef::GetTableString(TableDef::BUFF, QZBase::StringEx::ToInt(buff), TABBuff::Des);
        // A buff with an empty description gets no line, though `AddBuffToList` still lists it.
        if (!des.empty()) lines.push_back(TabLan::Str(des));
    }
    // The separator stands only between lines, so a rune with nothing to show gives an empty
    // string.
    return fmt::to_string(fmt::join(lines, "\r\n"));
}

}  // namespace

const RuneStaticInfo& HelperRuneInfo::SInfo() const { return RuneStaticInfo::Get(RuneID); }

void HelperRuneInfo::CalcAttr(ActorAttr& attr, ActorAttrEx* attrEx) const {
    for (const auto& [kind, value] : RolledValues(*this)) {
        if (kind <= ActorAttr::Length) {
            attr.Add(kind, value);
        } else if (attrEx) {
            // A caller that passes a null `attrEx` loses these kinds without notice.
            attrEx->AddFixed(kind, value);
        }
    }
}

void HelperRuneInfo::AddBuffToList(std::vector<BuffAddDB>& list, int level) const {
    for (const std::string& buff : SInfo().BuffList) {
        if (!buff.empty()) list.push_back({QZBase::StringEx::ToInt(buff), level});
    }
}

std::string HelperRuneInfo::MakeRuneAttrShow() const {
    std::vector<std::string> lines;
    for (const auto& [kind, value] : RolledValues(*this)) lines.push_back(AttrLine(kind, std::to_string(value)));
    return JoinWithBuffLines(std::move(lines), SInfo());
}

std::string HelperRuneInfo::MakeRuneAttrRangeShow() const {
    std::vector<std::string> lines;
    for (const RuneStaticInfoRandomAttr& attr : SInfo().AttrList)
        lines.push_back(AttrLine(attr.AttrKind, fmt::format("{}~{}", attr.MinValue, attr.MaxValue)));
    return JoinWithBuffLines(std::move(lines), SInfo());
}

}  // namespace QZ::Game
