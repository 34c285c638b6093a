/*
 * Keeps a role's collection book current by walking the bags, the worn equipment and the current
 * pets of its record and entering each row key the first time it is met. Candidates pass through
 * one gate that rejects repeats and rows worth nothing, so the list of keys and the point total
 * change together. Awards are looked up apart from that, by an exact point figure in a parameter
 * list, and nothing here marks one as claimed.
 */
#include "server/state/Treasures.h"

#include <algorithm>
#include <array>

#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "server/state/PlayerRecord.h"
#include "server/state/Rewards.h"
#include "tables/codecs/GroupCodecs.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {

using namespace Game;

namespace {

struct BookTable {
    std::string_view Name;
    TabColumn Group;
    TabColumn Quality;
};

constexpr std::array kBookTables{BookTable{TableDef::EQUIP, TABEquip::Groupkind, TABEquip::Quality},
                                 BookTable{TableDef::FIGHTPET, TABFightPet::Groupkind, TABFightPet::Quality},
                                 BookTable{TableDef::ITEM, TABItem::Groupkind, TABItem::Quality}};

bool Collect(UserTreasureData& book, int rowKey) {
    if (rowKey == 0 || std::ranges::find(book.HaveTreasureIDs, rowKey) != book.HaveTreasureIDs.end()) return false;
    const int points = TreasurePoints(rowKey);
    if (points == 0) return false;
    book.HaveTreasureIDs.push_back(rowKey);
    book.CurPoints += points;
    return true;
}

}  // namespace

// The first table that has the row decides, and an empty group there ends the search with 0.
// Otherwise quality 4 gives 4 points and quality 0 gives 1.
int TreasurePoints(int rowKey) {
    for (const BookTable& table : kBookTables) {
        if (!Tables().HasTab(table.Name, rowKey)) continue;
        const std::string cell = TableDef::GetTableString(table.Name, rowKey, table.Group);
        if (GSDBTreasureGroupKind::SpecificAnalyzeStr(CellText(cell)).Group.empty()) return 0;
        return std::max(TableDef::GetTableInt(table.Name, rowKey, table.Quality), 1);
    }
    return 0;
}

bool CollectTreasures(PlayerRecord& record) {
    UserTreasureData& book = record.Treasure;
    bool added = false;
    // Collect stands left of the || so that it runs for each key; the other way round, nothing
    // would be entered after the first success.
    const auto take = [&](int rowKey) { added = Collect(book, rowKey) || added; };
    record.EquipBag.ForAllValid([&](int, const auto& piece) { take(piece->EquipID); });
    // Both data sets of a slot count, not just the one in use.
    for (const EquipEquipPart& slot : record.EquipList.AllList) {
        for (const auto& piece : {slot.ItemData1, slot.ItemData2}) {
            if (piece) take(piece->EquipID);
        }
    }
    record.PetBag.ForAllValid([&](int, const auto& pet) { take(pet->PetID); });
    for (const auto& pet : {record.PetBag.CurPet1, record.PetBag.CurPet2}) {
        if (pet && pet->IsValid()) take(pet->PetID);
    }
    record.ItemBag.ForAllValid([&](int, const auto& item) { take(item->ItemID); });
    return added;
}

std::optional<TreasureAward> TreasureAwardFor(int points) {
    for (const auto& [needed, group] : ParameterPairs("宝鉴_收集奖励")) {
        if (group.empty() || platform::ParseInt(needed) != points) continue;
        if (Tables().HasTab(TableDef::ITEMGROUP, group)) return TreasureAward{points, group};
    }
    return std::nullopt;
}

}  // namespace QZ::Server
