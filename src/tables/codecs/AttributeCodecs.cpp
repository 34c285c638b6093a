/*
 * Parses attribute cells and the weighted attribute pools of equipment. Irregular entries are
 * checked through Expect, but many are still taken with fallback values rather than refused.
 */
#include "tables/codecs/AttributeCodecs.h"

namespace QZ::Game {

bool GSDBAttrCell::Init(const CellText& text) {
    const std::string& entry = text.Str();
    text.Expect(entry.starts_with("1,") || entry.starts_with("2,"), "starts with neither 1 (fixed) nor 2 (percent)");
    text.Split(',').Expect(3, 3);
    // Ensures that entry[0] and From(2) below lie within the text.
    if (entry.size() < 3) return false;

    // "2,15,300" gives percent, attribute 15 and value 300. "3,15,300" leaves Kind at 0, yet the
    // numbers are read and the cell is accepted.
    Kind = entry[0] == '1' ? DefPercent::固定值 : entry[0] == '2' ? DefPercent::百分比 : DefPercent{};
    if (const auto fields = text.From(2).Split(','); fields.size() >= 2) {
        AttrType = fields[0].Int();
        Value = fields[1].Int();
    }
    return true;
}

bool EquipAttrPool::VO::Init(const CellText& text) {
    const auto fields = text.Split(',');
    fields.Expect(1, 3);
    *this = {fields[0].Int(), fields[1].Int(1), fields[2].Enum<AttrPrefixSuffix>()};
    if (!text.Expect(Weight >= 1, "has a weight below 1")) Weight = 1;
    return !text.Empty();
}

bool EquipAttrPool::Init(const CellText& text) {
    // Only the first bar parts the group kind from the list: "0|5,10|6,20" leaves "5,10|6,20" for
    // ReadList.
    const std::size_t bar = text.Str().find('|');
    AGKind = text.Split('|')[0].Enum<AttrGroupKind>();
    List = ReadList<VO>(bar == std::string::npos ? CellText() : text.From(bar + 1), KeepEntries::Usable);
    return true;
}

std::string EquipAttrPool::MakeStr() const {
    return List.empty() ? FieldStr(AGKind) : JoinFields('|', AGKind, JoinList(List));
}

}  // namespace QZ::Game
