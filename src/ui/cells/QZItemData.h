// One entry of a bag, an award or a cost, as the cells show it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "player/records/BagItem.h"
#include "player/records/EquipItem.h"
#include "player/records/PetItem.h"
#include "player/records/StarSoulItem.h"
#include "tables/values/DropResult.h"
#include "ui/widgets/QZGridList.h"

namespace QZ::Game {

enum class TypeBagKind { Null = 0, Item = 1, Equip = 2, Ride = 4, Pet = 5, StarSoul = 6, HeadFrame = 7 };

// Only the entry that matches `BagKind` is set.
struct QZItemData : IQZGridItemData {
    static constexpr int kInNoBag = -1;

    QZItemData(int pos, std::shared_ptr<BagItem> item) : Pos(pos), BagKind(TypeBagKind::Item), Item(std::move(item)) {}
    QZItemData(int pos, std::shared_ptr<EquipItem> equip)
        : Pos(pos), BagKind(TypeBagKind::Equip), Equip(std::move(equip)) {}
    QZItemData(int pos, std::shared_ptr<PetItem> pet) : Pos(pos), BagKind(TypeBagKind::Pet), Pet(std::move(pet)) {}
    QZItemData(int pos, std::shared_ptr<StarSoulItem> soul)
        : Pos(pos), BagKind(TypeBagKind::StarSoul), StarSoul(std::move(soul)) {}
    QZItemData(int pos, std::string frame)
        : Pos(pos), BagKind(TypeBagKind::HeadFrame), headFrameIcon(std::move(frame)) {}

    // For an item, a piece of equipment, a mount (shown as equipment) or a pet; otherwise null.
    static std::shared_ptr<QZItemData> FromDrop(const DropResult& drop);

    // True for every kind but an item or a piece of equipment that is there.
    bool IsNUllData() const { return !Item && !Equip; }

    // From the entry's table. With no entry, or one of id 0, there is none.
    struct Look {
        std::string Name;
        std::string Icon;
        int Quality = 0;
    };
    std::optional<Look> GetLook() const;

    int Pos;
    TypeBagKind BagKind;
    std::shared_ptr<BagItem> Item;
    std::shared_ptr<EquipItem> Equip;
    std::shared_ptr<PetItem> Pet;
    std::shared_ptr<StarSoulItem> StarSoul;
    std::string headFrameIcon;
};

// What the item tip is opened with.
struct BagItemTipViewParams {
    // Of the press; only its height is given.
    Vec3 ItemPosition{0};
    std::shared_ptr<QZItemData> Item;
    TypeBagKind BagKind = TypeBagKind::Null;
    // In place of an entry: a formula, which wins over all else, or an offline treasure.
    int AlchemyID = 0;
    int OfflineTreasureID = 0;
};

}  // namespace QZ::Game
