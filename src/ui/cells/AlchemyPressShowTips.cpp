#include "ui/cells/AlchemyPressShowTips.h"

#include "app/GlobalAPI.h"
#include "platform/routines/Time.h"
#include "tables/store/TableDef.h"
#include "ui/cells/Holdings.h"
#include "ui/cells/QZItemData.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

void AlchemyPressShowTips::OnPointerDown(const PointerEvent& event) {
    if (MakeTypeBagKind() == 0) return;
    if (!IsNeedDelay()) return OpenBagItemTipView(&event);
    // Copied, because `OnUpdate` needs the position after this call has returned.
    mPointerEventData = event;
    mStartTime = platform::Time::Now();
    mIsPointerDown = true;
    mIsLongPress = false;
}

// `mIsLongPress` stays set, so that `TakeLongPress` can still report it after the release.
void AlchemyPressShowTips::OnPointerUp(const PointerEvent&) { mIsPointerDown = false; }

void AlchemyPressShowTips::OnUpdate() {
    if (!IsNeedDelay() || !mIsPointerDown || mIsLongPress) return;
    if (platform::Time::Now() - mStartTime <= mDurationTime) return;
    // Set before opening, so later updates of the same press return early.
    mIsLongPress = true;
    OpenBagItemTipView(mPointerEventData ? &*mPointerEventData : nullptr);
}

void AlchemyPressShowTips::OpenBagItemTipView(const PointerEvent* event) const {
    const int id = MakeShowID();
    if (!event || id == 0) return;
    const int kind = MakeTypeBagKind();
    const auto& first = Holdings::Get().FirstEntry;
    // `FirstEntry` may be unset; the entry then counts as not held.
    std::shared_ptr<QZItemData> entry = first ? first(kind, id) : nullptr;
    switch (static_cast<TypeBagKind>(kind)) {
        case TypeBagKind::Pet:
            if (!entry)
                entry =
                    std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<PetItem>(MakeShowTipsPet()));
            break;
        case TypeBagKind::Equip:
            if (!entry)
                entry = std::make_shared<QZItemData>(QZItemData::kInNoBag,
                                                     std::make_shared<EquipItem>(MakeShowTipsEquip()));
            break;
        case TypeBagKind::Item:
            if (!entry)
                entry = std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<BagItem>(BagItem{id, 0}));
            break;
        // Other kinds open no tip, even when `Holdings` gave an entry.
        default:
            return;
    }
    // Only the height of the press is passed on; x stays 0.
    const BagItemTipViewParams tip{.ItemPosition = Vec3(0, event->Position.y, 0),
                                   .Item = std::move(entry),
                                   .BagKind = static_cast<TypeBagKind>(kind)};
    API().ViewMgr->Open(ViewList::BagItemTipView, ViewParams::NotCloseOher(tip));
}

EquipItem AlchemyPressShowTips::MakeShowTipsEquip() const {
    EquipItem piece = EquipItem::MakeClnEquip(MakeShowID());
    piece.AttrStreng = 1;
    piece.Suit.clear();
    return piece;
}

// Name, quality and level come from the pet's table row; fields not set here keep the defaults of
// `PetItem`.
PetItem AlchemyPressShowTips::MakeShowTipsPet() const {
    const int id = MakeShowID();
    PetItem pet;
    pet.PetID = id;
    pet.Nick = Lan::Translated(TableDef::GetTableString(TableDef::FIGHTPET, id, TABFightPet::ShowName));
    pet.Quality = TableDef::GetTableInt(TableDef::FIGHTPET, id, TABFightPet::Quality);
    pet.Level = TableDef::GetTableInt(TableDef::FIGHTPET, id, TABFightPet::Level);
    pet.Spiritual = 0;
    pet.UpSpiritualCount = 0;
    return pet;
}

}  // namespace QZ::Game
