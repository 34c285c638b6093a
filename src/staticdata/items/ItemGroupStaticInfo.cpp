/*
 * Parses a goods text into a list in which each pair of kind and id occurs once, and serves the
 * group's name and description. The parsed list is built with the row, while the two texts are
 * kept as read and translated on each call.
 */
#include "staticdata/items/ItemGroupStaticInfo.h"

#include <algorithm>

#include "platform/base/Numbers.h"
#include "staticdata/cache/RowReader.h"
#include "tables/store/TabLan.h"

namespace QZ::Game {

using QZBase::StringEx::ToInt;

std::vector<ItemGroupVO> ItemGroupVO::AnalyzeItemStr(std::string_view text) {
    std::vector<ItemGroupVO> list;
    for (const std::string& entry : platform::Split(text, "|")) {
        const auto fields = FieldsOf(entry, ',', 3);
        const auto kind = platform::ParseInt(fields[0].Str());
        const std::string& name = fields[1].Str();
        const auto count = platform::ParseInt(fields[2].Str());
        if (!kind || name.empty() || !count) continue;

        // For kind 1 and name 5001 the hash is taken of "1_5001", while ID comes from the name
        // alone.
        const ItemGroupVO goods{ToInt(fields[0].Str() + '_' + name), *kind, ToInt(name), *count};
        // Not by `HashKey`, which two different things may share.
        const auto isSame = [&](const ItemGroupVO& other) { return other.Kind == goods.Kind && other.ID == goods.ID; };
        if (const auto same = std::ranges::find_if(list, isSame); same != list.end()) {
            // "1,5001,2|1,5001,3" gives one entry with Count 5, at the place of the first.
            same->Count += goods.Count;
        } else {
            list.push_back(goods);
        }
    }
    return list;
}

ItemGroupStaticInfo::ItemGroupStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABItemGroup::SKey);
    mShowName = row.Str(TABItemGroup::ShowName);
    mShowDes = row.Str(TABItemGroup::Des);
    ItemList = ItemGroupVO::AnalyzeItemStr(row.Str(TABItemGroup::Items));
}

std::string ItemGroupStaticInfo::ShowName() const { return TabLan::Str(mShowName); }

std::string ItemGroupStaticInfo::ShowDes() const { return TabLan::Str(mShowDes); }

}  // namespace QZ::Game
