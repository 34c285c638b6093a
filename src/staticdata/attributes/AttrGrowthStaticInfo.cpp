/*
 * Decodes the growth records of one row and keeps them in two forms: singly, with their level
 * rules, for `ForEach`, and summed by attribute kind in `Attr`.
 */
#include "staticdata/attributes/AttrGrowthStaticInfo.h"

#include "staticdata/cache/RowReader.h"
#include "tables/codecs/BlobRecords.h"

namespace QZ::Game {

AttrGrowthStaticInfo::AttrGrowthStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABAttrGrowth::SKey);
    GameTableByteFieldList<AttrGrowthVO> records;
    records.FromBytesArr(row.Blob(TABAttrGrowth::Growth));
    for (const AttrGrowthVO& record : records.List) {
        mGrowth.push_back({record.AttrType, record.AttrValue, record.StartLevel, record.EachLevel});
        // Records of one kind add up: values of 10 and 5 give 15 here, but stay two calls in
        // `ForEach`.
        Attr.Add(record.AttrType, record.AttrValue);
    }
    // Set only after the loop, which still has to write the sums.
    Attr.ReadOnly = true;
}

void AttrGrowthStaticInfo::ForEach(const std::function<void(int, int, int, int)>& action) const {
    if (!action) return;
    for (const Growth& growth : mGrowth) action(growth.AttrType, growth.AttrValue, growth.StartLevel, growth.EachLevel);
}

}  // namespace QZ::Game
