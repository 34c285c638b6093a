// What the companion's detail screen and the battle pet's tip are opened with. The companion screen, the pet-support
// box, the rune screen and the role screen open them by their keys, so the records lie where all of them reach.
// Neither holds a copy of the companion: the detail record names her by where she sits and is resolved from the
// player's record at every use (`features/companions` has the lookups).
#pragma once

#include <optional>

#include "player/records/BagItem.h"
#include "player/records/PetItem.h"
#include "ui/params/EquipTipsViewParams.h"

namespace QZ::Game {

// The companion's detail screen, opened over the screen that opened it.
struct HelperItemTipsViewParams {
    // Where the companion sits. 3 is a reserved kind that no opener passes; it resolves to no companion.
    enum class Type : int { CurEquipHelperItem = 1, CurBagHelperItem = 2, CurSpareBagHelperItem = 3 };

    Type CurType = Type::CurBagHelperItem;
    // The formation slot (0..15) for a companion in the formation, the bag position for one in the bag.
    int PosInBag = 0;
    // Opened from the pet-support box: the wear button then only names her to the box.
    bool IsAsPetHelper = false;
};

// The positions by which the pet bag, the pet requests and the pet screens name the two worn battle pets.
inline constexpr int kPetSlot1Pos = -1001;
inline constexpr int kPetSlot2Pos = -1002;

// The battle pet's tip, opened over the screen that opened it.
struct PetItemTipsViewParams {
    // The pet bag, or one of the two battle slots.
    EquipBagKind BKind = EquipBagKind::Bag;
    // The pet bag's position for `Bag`; kPetSlot1Pos or kPetSlot2Pos for a worn pet.
    int PosInBag = 0;
    // The pet shown; the tip replaces it after each pet-bag update.
    std::optional<PetItem> PetItem;

    int PetID() const { return PetItem ? PetItem->PetID : 0; }
};

// The token's tip, which the role page's bag opens over itself: the token's stack and its slot.
struct HelperTokenTipViewParam {
    int PosInBag = -1;
    std::optional<BagItem> BagItem;

    int ItemID() const { return BagItem ? BagItem->ItemID : 0; }
};

// The recruitment draw, as the shop's entrance list opens it; the other ways there pass no record.
struct GetHelperCardViewParams {
    // 1: entered from the shop, which the return button goes back to; else the companion screen.
    int type = 0;
};

// The screen that keeps the companion screen's page (1..3) between its openings: the adventure page, which forgets
// it (back to 1) once the main bar has opened another screen. The companion screen finds it by its key.
class KeepsHelperBagPage {
public:
    virtual int HelperBagPage() const = 0;
    virtual void SaveHelperBagPage(int page) = 0;

protected:
    ~KeepsHelperBagPage() = default;
};

}  // namespace QZ::Game
