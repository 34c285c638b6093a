/*
 * Finds which constellation sets a role's worn star souls make active and adds up their
 * attributes. SetConstellationKeys stores the keys of the active sets in the worn list, and
 * AddStarSoulAttributes later turns these keys and the souls' own sets into fixed and percent
 * sums. The first must therefore run again after a change of souls or constellation, before the
 * second.
 */
#include "server/state/StarSouls.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "player/records/AttrRules.h"
#include "server/state/PlayerRecord.h"
#include "staticdata/growth/ConstellationStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

// An empty key or one without a table row adds nothing, so callers can pass cleared keys
// unchecked.
void AddSet(const std::string& key, ActorAttr& fixed, ActorAttrFloat& percent) {
    if (key.empty() || !Tables().HasTab(ConstellationAttrStaticInfo::kTable, key)) return;
    if (const auto& bonus = ConstellationAttrStaticInfo::Get(key).ConstelltionAttrs) {
        for (const AttrData& entry : bonus->AttrList) AttrRules::AddEntry(entry, fixed, percent, nullptr);
    }
}

}  // namespace

void SetConstellationKeys(PlayerRecord& record) {
    UserStarSoulEquipList& worn = record.StarSoulEquip;
    worn.StarFortuneSkeyDic.Clear();
    worn.BaseConstellationSkey.clear();
    worn.UniverseSkey.clear();
    if (record.Constellation.empty() || !Tables().HasTab(ConstellationStaticInfo::kTable, record.Constellation)) return;
    worn.BaseConstellationSkey = UserStarSoulEquipList::GetBaseConSkey(record.Constellation);

    std::map<int, int> best;  // the best quality worn of each type
    int lowestLevel = 0;
    int count = 0;
    worn.ForAll([&](int, const StarSoulEquipPart* slot) {
        if (!slot || !slot->HasData()) return;
        const StarSoulItem& soul = *slot->ItemData;
        best[soul.Type] = std::max(best[soul.Type], soul.Quality);
        // The first soul sets the level and later ones can only lower it: 5, 3, 7 gives 3. Without
        // that case the starting 0 would always win.
        lowestLevel = count++ == 0 ? soul.Level : std::min(lowestLevel, soul.Level);
    });
    // The dictionary serves as a set: only its keys are read back, and the 1 is a filler.
    for (const std::string& key : UserStarSoulEquipList::GetStarFortuneSkeys(record.Constellation, best))
        worn.StarFortuneSkeyDic.Set(key, 1);
    if (count == UserStarSoulEquipList::kSlots)
        worn.UniverseSkey = UserStarSoulEquipList::GetUniverseSkey(record.Constellation, lowestLevel);
}

void AddStarSoulAttributes(const PlayerRecord& record, ActorAttr& fixed, ActorAttrFloat& percent) {
    const UserStarSoulEquipList& worn = record.StarSoulEquip;
    worn.ForAll([&](int, const StarSoulEquipPart* slot) {
        if (!slot || !slot->HasData()) return;
        const StarSoulItem& soul = *slot->ItemData;
        const std::string stem = TableDef::GetTableString(TableDef::StarSoul, soul.StarSoulID, TABStarSoul::AttrSys);
        // A soul's set is keyed by stem and level, as in "stem_3" for level 3. These sets count
        // even without a constellation.
        AddSet(fmt::format("{}_{}", stem, soul.Level), fixed, percent);
    });
    AddSet(worn.BaseConstellationSkey, fixed, percent);
    AddSet(worn.UniverseSkey, fixed, percent);
    for (const std::string& key : worn.StarFortuneSkeyDic.GetAllKey()) AddSet(key, fixed, percent);
}

}  // namespace QZ::Server
