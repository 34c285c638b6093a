/*
 * Reads attribute conversion rules from cell text and writes them back in the same field order.
 */
#include "tables/values/AttrTransAttrVO.h"

namespace QZ::Game {

std::vector<AttrTransAttrVO> AttrTransAttrVO::Analyze(const CellText& text) {
    return ReadList<AttrTransAttrVO>(text, KeepEntries::Usable);
}

bool AttrTransAttrVO::Init(const CellText& text) {
    const auto fields = text.Split(',');
    // On failure the rule keeps its former values. The text 1,10,8,2 means that every 10 of 力量
    // gives 2 of 物攻.
    if (!fields.Has(4)) return false;
    *this = {fields[0].Int(), fields[1].Int(1), fields[2].Int(), fields[3].Float(1)};
    return true;
}

std::string AttrTransAttrVO::MakeStr() const { return JoinFields(',', AttrFrom, AttrFromVal, AttrTo, AttrToVal); }

}  // namespace QZ::Game
