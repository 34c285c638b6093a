// The suits whose tiers the player makes herself, by putting effect items into their numbered slots.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/records/Record.h"

namespace QZ::Game {

class SuitStaticInfo;

struct SuitEffect {
    int SourceEffectItemID = 0;

    void Tags(QZBase::RecordTags& tag) { tag(1, SourceEffectItemID); }
};

struct DynamicSuitItem {
    QZBase::MemoryStreamIntDic SuitEffects;  // a `SuitEffect` by slot

    void Tags(QZBase::RecordTags& tag) { tag(1, SuitEffects); }
};

struct UserDynamicSuit {
    QZBase::MemoryStreamDic DynamicSuitDic;  // a `DynamicSuitItem` by name

    bool HasSuit(std::string_view suitName) const { return DynamicSuitDic.HasKey(suitName); }
    // Tier n is the effect in slot n. A suit that the player lacks is a copy of the empty one.
    SuitStaticInfo GetSuitStaticInfo(std::string_view suitName) const;
    std::optional<SuitEffect> GetSuitEffectItem(std::string_view suitName, int effectId) const;
    // Gives the item that was in the slot, or 0.
    int SetSuitEffectItem(std::string_view suitName, int effectId, int itemId);
    // Empties the slot; a suit left without gems is kept, as an empty one.
    void ClearSuitEffectItem(std::string_view suitName, int effectId);

    void Tags(QZBase::RecordTags& tag) { tag(1, DynamicSuitDic); }
};

}  // namespace QZ::Game
