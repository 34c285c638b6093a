// What the server gives the player: many things at once, or one.
#pragma once

#include <functional>
#include <variant>

#include "player/records/BagItem.h"
#include "player/records/EquipItem.h"
#include "player/records/HelperItem.h"
#include "player/records/PetItem.h"
#include "player/records/StarSoulItem.h"

namespace QZ::Game {

// Each kind of thing has a range of slots, which ends at its first gap.
struct AwardResultData {
    template <class T>
    using Action = std::function<void(const T&)>;

    static constexpr int START_POS_ITEM = 1000;
    static constexpr int START_POS_EQUIP = 2000;
    static constexpr int START_POS_HELPER = 3000;
    static constexpr int START_POS_PET = 4000;
    static constexpr int START_POS_STARSOUL = 5000;
    static constexpr int kRangeSize = 99;

    int Kind = 0;  // only carried
    int Gold = 0;
    int Exp = 0;
    QZBase::MemoryStreamIntDic AwardDic;

    void ForAllBagItem(const Action<BagItem>& action) const { ForRange(START_POS_ITEM, action); }
    void ForAllEquipItem(const Action<EquipItem>& action) const { ForRange(START_POS_EQUIP, action); }
    void ForAllHelperItem(const Action<HelperItem>& action) const { ForRange(START_POS_HELPER, action); }
    void ForAllPetItem(const Action<PetItem>& action) const { ForRange(START_POS_PET, action); }
    void ForAllStarSoulItem(const Action<StarSoulItem>& action) const { ForRange(START_POS_STARSOUL, action); }

    bool IsHasAnyKind(int slot) const { return AwardDic.HasKey(slot); }
    bool IsHasAnyItem() const { return IsHasAnyKind(START_POS_ITEM); }
    bool IsHasAnyEquip() const { return IsHasAnyKind(START_POS_EQUIP); }
    bool IsHasAnyHelper() const { return IsHasAnyKind(START_POS_HELPER); }
    bool IsHasAnyPet() const { return IsHasAnyKind(START_POS_PET); }
    bool IsHasAnyStarSoul() const { return IsHasAnyKind(START_POS_STARSOUL); }

    // Lists the gold and the experience among the items too. `Gold` and `Exp` stay, so a second call adds them again.
    void CombineGoldAndExpToItem();

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Kind);
        tag(11, Gold);
        tag(12, Exp);
        tag(101, AwardDic);
    }

private:
    template <class T>
    void ForRange(int start, const Action<T>& action) const {
        for (int slot = start; slot < start + kRangeSize && IsHasAnyKind(slot); ++slot) {
            if (const auto thing = AwardDic.Get<T>(slot)) action(*thing);
        }
    }

    void AddToStack(BagItem added);
};

struct AwardResultDataSingle {
    using Award = std::variant<std::monostate, BagItem, EquipItem, HelperItem, PetItem, StarSoulItem>;

    int Kind = 0;  // the `DropKind` of what `Data` holds
    platform::Bytes Data;

    // The writer sets `Kind` itself.
    void SetBagItem(const BagItem& item) { Data = QZBase::MemoryStreamEx::ConvertObjToBytes(item); }
    void SetEquipItem(const EquipItem& item) { Data = QZBase::MemoryStreamEx::ConvertObjToBytes(item); }
    void SetHelperItem(const HelperItem& item) { Data = QZBase::MemoryStreamEx::ConvertObjToBytes(item); }
    void SetPetItem(const PetItem& item) { Data = QZBase::MemoryStreamEx::ConvertObjToBytes(item); }
    void SetStarSoulItem(const StarSoulItem& item) { Data = QZBase::MemoryStreamEx::ConvertObjToBytes(item); }
    // The first alternative for any other kind, and for damaged bytes.
    Award GetAwardData() const;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Kind);
        tag(2, Data);
    }
};

}  // namespace QZ::Game
