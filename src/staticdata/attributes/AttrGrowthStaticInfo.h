// A row of the growth table: which attributes rise with the level, and how fast.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "staticdata/cache/StaticInfo.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Game {

class AttrGrowthStaticInfo : public StaticInfo<AttrGrowthStaticInfo, Refresh::Never> {
public:
    static constexpr std::string_view kTable = TableDef::AttrGrowth;
    explicit AttrGrowthStaticInfo(int id);

    // Each record says: from `startLevel` on, every `eachLevel` levels add `value` to the attribute.
    void ForEach(const std::function<void(int attrType, int value, int startLevel, int eachLevel)>& action) const;

    int IKey;
    std::string SKey;
    // The values of all records by kind, whatever their levels. Read-only, and so is a copy: use `CloneFrom`.
    ActorAttr Attr;

private:
    struct Growth {
        int AttrType;
        int AttrValue;
        int StartLevel;
        int EachLevel;
    };

    std::vector<Growth> mGrowth;
};

}  // namespace QZ::Game
