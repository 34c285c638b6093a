// The dynamic suits: effect gems set into the slots of a suit the role holds pieces of, taken out again, and smelted
// into what their script's drop rolls.
#include <algorithm>
#include <string>
#include <vector>

#include "protocol/Equipment.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/items/ItemStaticInfo.h"
#include "staticdata/items/SuitStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

// The slot already holds a gem: the client takes it out first.
constexpr int kSlotTaken = 10011;
// The slot holds nothing to take out.
constexpr int kSlotEmpty = 10012;
// A suit takes each effect once.
constexpr int kSameEffect = 10013;
// Slot 1 holds the legend gem, slots 2 to 6 the normal ones.
constexpr int kWrongSlot = 10014;
// The role is below the level from which the equipment tip opens the forge.
constexpr int kNotOpen = 10015;

constexpr int kLegendSlot = 1;
constexpr int kLastSlot = 6;

bool IsSuitPiece(const EquipItem* piece, const std::string& suit) {
    return piece != nullptr && piece->IsValid() &&
           TableDef::GetTableIntAsBool(TableDef::EQUIP, piece->EquipID, TABEquip::IsDynamicSuit) &&
           TableDef::GetTableString(TableDef::EQUIP, piece->EquipID, TABEquip::DynamicSuitName) == suit;
}

// A suit is forged only by a role that holds a piece of it, in the bag or worn in either set.
bool HoldsPieceOf(const PlayerRecord& record, const std::string& suit) {
    bool holds = false;
    record.EquipBag.ForAllValid([&](int, const auto& piece) { holds = holds || IsSuitPiece(piece.get(), suit); });
    record.EquipList.ForAll([&](int, const EquipEquipPart& part) {
        holds = holds || IsSuitPiece(part.ItemData1.get(), suit) || IsSuitPiece(part.ItemData2.get(), suit);
    });
    return holds;
}

// The gem in a slot of the role's suit, 0 for none.
int GemIn(const PlayerRecord& record, const std::string& suit, int slot) {
    const auto effect = record.DynamicSuits.GetSuitEffectItem(suit, slot);
    return effect ? effect->SourceEffectItemID : 0;
}

void RequireForgeOpen(const PlayerRecord& record) {
    Require(record.Level >= Tables().GetParameter<int>("各功能开放等级_装备_五帝塑造"), kNotOpen);
}

int EffectRow(int itemId) { return QZBase::StringEx::ToInt(ItemStaticInfo::Get(itemId).DynamicSuitEffect); }

Message WearGem(const Calls::OnWearSuitEffectItem& call, Player& player) {
    const std::string& suit = call.SName;
    const int slot = call.SlotID;
    const int itemId = call.ItemID;
    RequireForgeOpen(*player);
    Require(!suit.empty() && slot >= kLegendSlot && slot <= kLastSlot && HoldsPieceOf(*player, suit), Errors::kData);
    const ItemStaticInfo& gem = ItemStaticInfo::Get(itemId);
    const int effect = EffectRow(itemId);
    Require(gem.InnerKind == ItemInnerKind::动态套装宝石 && Tables().HasTab(TableDef::DynamicSuitEffect, effect),
            Errors::kData);
    const bool legend =
        TableDef::GetTableIntAsBool(TableDef::DynamicSuitEffect, effect, TABDynamicSuitEffect::IsLegendBuff);
    Require(legend == (slot == kLegendSlot), kWrongSlot);
    Require(GemIn(*player, suit, slot) == 0, kSlotTaken);
    for (int other = kLegendSlot; other <= kLastSlot; ++other)
        Require(GemIn(*player, suit, other) != itemId, kSameEffect);
    TakeItems(*player, itemId, 1);
    player->DynamicSuits.SetSuitEffectItem(suit, slot, itemId);
    return Ok();
}

Message UnwearGem(const Calls::OnUnwearSuitEffectItem& call, Player& player) {
    const std::string& suit = call.SName;
    const int slot = call.SlotID;
    RequireForgeOpen(*player);
    Require(slot >= kLegendSlot && slot <= kLastSlot, Errors::kData);
    const int itemId = GemIn(*player, suit, slot);
    Require(itemId != 0, kSlotEmpty);
    player->DynamicSuits.ClearSuitEffectItem(suit, slot);
    const DropResult gem{DropKind::Item, itemId, 1};
    Grant(*player, std::span(&gem, 1));
    return Ok();
}

// A smelt takes exactly the count that the gem's script names, and rolls each drop of the script once.
Message Smelt(const Calls::OnOpenDynSuitEffectItem& request, Call& call, Player& player) {
    const int itemId = request.ItemID;
    const ItemStaticInfo& gem = ItemStaticInfo::Get(itemId);
    Require(gem.InnerKind == ItemInnerKind::动态套装宝石 && !gem.ScriptDBList.empty(), Errors::kData);
    Require(request.Count == gem.ScriptDBList.back().NeedCount && request.Count >= 1, Errors::kData);
    TakeItems(*player, itemId, request.Count);
    std::vector<DropResult> drops;
    for (const ItemInnerScriptDB& script : gem.ScriptDBList) {
        if (script.DBKind == ItemInnerScriptDBKind::DropTab)
            std::ranges::copy(RollDrop(script.Sys), std::back_inserter(drops));
    }
    DropResult::CombineSameData(drops);
    return Ok(Calls::OnOpenDynSuitEffectItem::Reply{.Awards = Grant(call.Server, player, drops)});
}

const Feature kDynamicSuits([](LocalServer& server) {
    OnPlayerCell<Calls::OnWearSuitEffectItem>(server, WearGem);
    OnPlayerCell<Calls::OnUnwearSuitEffectItem>(server, UnwearGem);
    OnPlayerCell<Calls::OnOpenDynSuitEffectItem>(server, Smelt);
});

}  // namespace
}  // namespace QZ::Server
