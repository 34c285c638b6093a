/*
 * Reads a recipe row and its costs. Each cost text goes through CostVO::Create, which yields
 * either a complete cost or none, so no half-read cost is built.
 */
#include "staticdata/items/AlchemyBoxStaticInfo.h"

#include "platform/base/Numbers.h"
#include "staticdata/cache/RowReader.h"

namespace QZ::Game {

std::optional<AlchemyBoxStaticInfo::CostVO> AlchemyBoxStaticInfo::CostVO::Create(std::string_view text) {
    const auto fields = FieldsOf(text, ':', 4);
    const auto kind = platform::ParseInt(fields[0].Str());
    const auto count = platform::ParseInt(fields[2].Str());
    const auto proportion = platform::ParseInt(fields[3].Str());
    // The numbers are tested for presence, not for value: "1:5001:0:5" is a cost with count 0,
    // while "1::2:5" is refused for its empty key.
    if (!kind || fields[1].Empty() || !count || !proportion) return std::nullopt;
    return CostVO{*kind, fields[1].Str(), *count, *proportion};
}

AlchemyBoxStaticInfo::AlchemyBoxStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABAlchemyBox::SKey);
    Proportion = row.Int(TABAlchemyBox::Proportion);
    CostList = row.Accepted(TABAlchemyBox::Cost, CostVO::Create);
    DropSys = row.Str(TABAlchemyBox::Drop);
}

}  // namespace QZ::Game
