/*
 * Merges awarded gold and experience into the range of items as ordinary stacks, and turns the
 * bytes of a single award into a typed object chosen by its kind.
 */
#include "player/records/AwardResultData.h"

namespace QZ::Game {
namespace {

template <class T>
AwardResultDataSingle::Award Decode(const platform::Bytes& data) {
    if (auto thing = QZBase::MemoryStreamEx::ConvertBytesToObj<T>(data)) return std::move(*thing);
    return {};
}

}  // namespace

void AwardResultData::CombineGoldAndExpToItem() {
    if (Gold > 0) AddToStack({SpecialItem::GoldID(), Gold});
    if (Exp > 0) AddToStack({SpecialItem::ExpID(), Exp});
}

// Stops at the first free slot or the first stack of the same item, so the range gets no gap: 20
// added to a stack of 30 leaves 50 in that slot. A slot that cannot be read is passed over, and if
// no slot fits, nothing is stored.
void AwardResultData::AddToStack(BagItem added) {
    for (int slot = START_POS_ITEM; slot < START_POS_ITEM + kRangeSize; ++slot) {
        if (IsHasAnyKind(slot)) {
            const auto stack = AwardDic.Get<BagItem>(slot);
            if (!stack || stack->ItemID != added.ItemID) continue;
            added.Count += stack->Count;
        }
        AwardDic.Set(slot, added);
        return;
    }
}

AwardResultDataSingle::Award AwardResultDataSingle::GetAwardData() const {
    switch (static_cast<DropKind>(Kind)) {
        case DropKind::Item:
            return Decode<BagItem>(Data);
        case DropKind::Equip:
            return Decode<EquipItem>(Data);
        case DropKind::Helper:
            return Decode<HelperItem>(Data);
        case DropKind::Pet:
            return Decode<PetItem>(Data);
        case DropKind::StarSoul:
            return Decode<StarSoulItem>(Data);
        default:
            return {};
    }
}

}  // namespace QZ::Game
