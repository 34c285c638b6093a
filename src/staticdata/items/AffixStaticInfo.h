// The prefixes and suffixes of equipment and companions, and their choice by chance.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "staticdata/cache/StaticInfo.h"
#include "tables/declarations/Enums.h"
#include "tables/store/TabCell.h"

namespace QZ::Game {

struct AffixStaticInfo : StaticInfo<AffixStaticInfo, Refresh::Never> {
    static constexpr std::string_view kTable = TableDef::EquipAffix;
    explicit AffixStaticInfo(int id);

    // A factor for `BaseValue`, drawn from the range.
    float RandomValue() const;

    int AffixID;
    std::string AffixSys;
    int Flag;  // `EquipAffixFlag` flags
    AffixKind AKind;
    int IntAttrType;
    DefHelperAttr AttrType;  // the same
    int BaseValue;
    float RangeMin = 0;
    float RangeMax = 0;
    std::vector<std::string> BuffList;  // may hold empty names
    std::string Des;
};

// The affixes of one kind that raise one attribute. Any thread may use it.
class AffixGroup {
public:
    void Put(int id);
    void Clear();
    // 0, and the empty affix, when there is none.
    int GetRandomAffixID() const;
    const AffixStaticInfo& GetRandom() const { return AffixStaticInfo::Get(GetRandomAffixID()); }

private:
    mutable std::mutex mLock;
    std::vector<int> mList;
};

struct AffixFactory {
    // The groups are empty until this has run.
    static void LoadAllFromTable();
    // Ignores what is neither a prefix nor a suffix.
    static void Add(AffixKind kind, int attr, int affixId);
    static AffixGroup& GetGroup(AffixKind kind, int attr);
    static const AffixStaticInfo& Get(AffixKind kind, int attr) { return GetGroup(kind, attr).GetRandom(); }
    // The kind and the attribute of a row, if both cells are integers.
    static std::optional<std::pair<AffixKind, int>> TryGetData(const TabRow& cells);
};

}  // namespace QZ::Game
