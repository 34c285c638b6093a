/*
 * Reads and changes the effect items in the slots of the player's own suits, and builds from them
 * the same `SuitStaticInfo` that a static suit has. The records lie encoded in nested
 * dictionaries, so a change decodes the suit, alters that copy and stores it again.
 */
#include "player/records/UserDynamicSuit.h"

#include "staticdata/items/ItemStaticInfo.h"
#include "staticdata/items/SuitStaticInfo.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

SuitStaticInfo UserDynamicSuit::GetSuitStaticInfo(std::string_view suitName) const {
    const auto suit = DynamicSuitDic.Get<DynamicSuitItem>(suitName);
    if (!suit) return SuitStaticInfo::Null();

    SuitStaticInfo::SuitEffectDic effects;
    for (const auto& [slot, value] : suit->SuitEffects.Entries()) {
        // A slot whose value is no effect counts as item 0.
        const int itemId = value.Get<SuitEffect>().value_or(SuitEffect()).SourceEffectItemID;
        const int effectId = QZBase::StringEx::ToInt(ItemStaticInfo::Get(itemId).DynamicSuitEffect);
        std::string bonus = TableDef::GetTableString(TableDef::DynamicSuitEffect, effectId, TABDynamicSuitEffect::Attr);
        // Only slots with a bonus text become tiers, so the tiers may have gaps: effects in slots
        // 1 and 3 give no tier 2.
        if (!bonus.empty()) effects[slot] = {itemId, std::move(bonus)};
    }
    return SuitStaticInfo::Get(suitName, effects);
}

std::optional<SuitEffect> UserDynamicSuit::GetSuitEffectItem(std::string_view suitName, int effectId) const {
    const auto suit = DynamicSuitDic.Get<DynamicSuitItem>(suitName);
    return suit ? suit->SuitEffects.Get<SuitEffect>(effectId) : std::nullopt;
}

int UserDynamicSuit::SetSuitEffectItem(std::string_view suitName, int effectId, int itemId) {
    // A suit not stored yet starts empty and is created by the `Set` below.
    DynamicSuitItem suit = DynamicSuitDic.Get<DynamicSuitItem>(suitName).value_or(DynamicSuitItem());
    const SuitEffect old = suit.SuitEffects.Get<SuitEffect>(effectId).value_or(SuitEffect());
    suit.SuitEffects.Set(effectId, SuitEffect{itemId});
    // `suit` is a copy; without this the new effect would be lost.
    DynamicSuitDic.Set(suitName, suit);
    return old.SourceEffectItemID;
}

void UserDynamicSuit::ClearSuitEffectItem(std::string_view suitName, int effectId) {
    auto suit = DynamicSuitDic.Get<DynamicSuitItem>(suitName);
    // Unlike `SetSuitEffectItem`, clearing does not create an unknown suit.
    if (!suit) return;
    suit->SuitEffects.Set(effectId, QZBase::Value());
    DynamicSuitDic.Set(suitName, *suit);
}

}  // namespace QZ::Game
