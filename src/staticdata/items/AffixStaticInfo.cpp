/*
 * Reads affix rows and sorts their ids into groups by kind and attribute, from which one can be
 * drawn at random. LoadAllFromTable fills the groups from the raw cells, and a draw then picks an
 * id from which AffixStaticInfo::Get supplies the row. The groups are shared state with two levels
 * of locks: one for the map of groups, and one inside each group for its ids.
 */
#include "staticdata/items/AffixStaticInfo.h"

#include <map>

#include "foundation/util/QZRandom.h"
#include "staticdata/cache/RowReader.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {

namespace {

class AffixGroups {
public:
    AffixGroup& Get(AffixKind kind, int attr) {
        const std::scoped_lock lock(mLock);
        // Makes the group when it is first asked for. The reference stays good after the lock is
        // released, because a std::map does not move its elements when others are inserted.
        return mDic[{kind, attr}];
    }

    // The groups themselves stay, for those who hold one.
    void Clear() {
        const std::scoped_lock lock(mLock);
        for (auto& [key, group] : mDic) group.Clear();
    }

private:
    std::mutex mLock;
    std::map<std::pair<AffixKind, int>, AffixGroup> mDic;
};

}  // namespace

AffixStaticInfo::AffixStaticInfo(int id) : AffixID(id) {
    const RowReader row(kTable, id);
    AffixSys = row.Str(TABEquipAffix::SKey);
    Flag = row.Int(TABEquipAffix::Flag);
    AKind = row.Enum<AffixKind>(TABEquipAffix::AffixKind);
    IntAttrType = row.Int(TABEquipAffix::AttrKind);
    AttrType = static_cast<DefHelperAttr>(IntAttrType);
    BaseValue = row.Int(TABEquipAffix::BaseValue);
    // Both ends are set together or not at all; without two fields they keep the 0 of their
    // declaration.
    if (const auto range = row.Text(TABEquipAffix::ValueRange).Split(':'); range.Has(2)) {
        RangeMin = range[0].Float(1);
        RangeMax = range[1].Float(1);
    }
    BuffList = row.Names(TABEquipAffix::AddBuff, platform::EmptyPieces::Keep);
    Des = row.Str(TABEquipAffix::Des);
}

float AffixStaticInfo::RandomValue() const { return QZBase::QZRandom::NextFloat(RangeMin, RangeMax); }

void AffixGroup::Put(int id) {
    const std::scoped_lock lock(mLock);
    mList.push_back(id);
}

void AffixGroup::Clear() {
    const std::scoped_lock lock(mLock);
    mList.clear();
}

int AffixGroup::GetRandomAffixID() const {
    const std::scoped_lock lock(mLock);
    // Each id in the list counts once per Put, so an id that was put twice would be drawn twice as
    // often.
    return mList.empty() ? 0 : mList[QZBase::QZRandom::NextInt(static_cast<int>(mList.size()))];
}

void AffixFactory::LoadAllFromTable() {
    // Must come before the filling, or a second load would add every id again.
    PerTables<AffixGroups>().Clear();
    Tables().ForAllTable(AffixStaticInfo::kTable, [](int ikey, const TabRow& cells) {
        if (const auto data = TryGetData(cells)) Add(data->first, data->second, ikey);
    });
}

void AffixFactory::Add(AffixKind kind, int attr, int affixId) {
    // Other kinds return before GetGroup, so they leave no empty group behind.
    if (kind == AffixKind::装备前缀 || kind == AffixKind::装备后缀) GetGroup(kind, attr).Put(affixId);
}

AffixGroup& AffixFactory::GetGroup(AffixKind kind, int attr) { return PerTables<AffixGroups>().Get(kind, attr); }

std::optional<std::pair<AffixKind, int>> AffixFactory::TryGetData(const TabRow& cells) {
    // A null pointer here means that the cell holds something other than an int.
    const int* kind = std::get_if<int>(&CellAt(cells, TABEquipAffix::AffixKind));
    const int* attr = std::get_if<int>(&CellAt(cells, TABEquipAffix::AttrKind));
    if (!kind || !attr) return std::nullopt;
    return std::pair(static_cast<AffixKind>(*kind), *attr);
}

}  // namespace QZ::Game
