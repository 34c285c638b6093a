/*
 * Splits a bonus text into attributes, buff keys and a description key, and turns them into
 * readable lines on request. Texts are looked up at each call; only the keys are stored.
 */
#include "staticdata/attributes/AttrBonus.h"

#include <fmt/ranges.h>

#include "foundation/util/StringEx.h"
#include "staticdata/cache/RowReader.h"
#include "tables/store/TabLan.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"

namespace QZ::Game {

AttrBonus::AttrBonus(std::string_view text) {
    const auto pieces = FieldsOf(text, '|', 3);
    for (const CellText& entry : pieces[0].Split(',')) {
        const auto fields = entry.Split(':');
        // Each entry needs its three fields; one such as `3:50` is passed over and the rest are
        // still read.
        if (fields.Has(3)) AttrList.push_back({fields[0].Enum(DefPercent::固定值), fields[1].Int(), fields[2].Int()});
    }
    for (const CellText& buff : pieces[1].Split(',')) BuffList.push_back(buff.Str());
    mDesKey = pieces[2].Str();
}

std::string AttrBonus::ShowDes() const { return mDesKey.empty() ? mDesKey : TabLan::GetTabelDesByID(mDesKey); }

std::string AttrBonus::Describe(std::string_view separator) const {
    std::vector<std::string> lines;
    for (const AttrData& attr : AttrList) {
        lines.push_back(ALLAttrDef::AttrAndValueShow(attr.Percent, attr.AttrKind, attr.AttrValue));
    }
    for (const std::string& buff : BuffList) {
        // Buffs are stored by key text, so the key is converted to the row's number first. One
        // without a description adds no line, which avoids a blank between separators.
        const std::string des = TableDef::GetTableString(TableDef::BUFF, QZBase::StringEx::ToInt(buff), TABBuff::Des);
        if (!des.empty()) lines.push_back(TabLan::Str(des));
    }
    return fmt::to_string(fmt::join(lines, separator));
}

}  // namespace QZ::Game
