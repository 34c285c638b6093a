// A named list of goods, as costs and award previews use it.
#pragma once

#include <string>
#include <vector>

#include "staticdata/cache/StaticInfo.h"

namespace QZ::Game {

struct ItemGroupVO {
    int HashKey = 0;  // of kind_name
    int Kind = 0;     // a `DEFBagKind`
    int ID = 0;
    int Count = 0;

    bool operator==(const ItemGroupVO&) const = default;

    // kind,key,count|... A thing that is named again is added to its first entry; a malformed entry is left out.
    static std::vector<ItemGroupVO> AnalyzeItemStr(std::string_view text);
};

class ItemGroupStaticInfo : public StaticInfo<ItemGroupStaticInfo, Refresh::Never> {
public:
    static constexpr std::string_view kTable = TableDef::ITEMGROUP;
    explicit ItemGroupStaticInfo(int id);

    // In the player's language.
    std::string ShowName() const;
    std::string ShowDes() const;

    int IKey;
    std::string SKey;
    std::vector<ItemGroupVO> ItemList;

private:
    std::string mShowName;
    std::string mShowDes;
};

}  // namespace QZ::Game
