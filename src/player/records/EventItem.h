// An item, a piece of equipment or a pet in the list of an award screen.
#pragma once

#include <optional>

#include "player/records/BagItem.h"
#include "player/records/EquipItem.h"
#include "player/records/PetItem.h"

namespace QZ::Game {

struct EventItem {
    DropKind EventDropKind{};
    std::optional<EquipItem> EventEquipITem;
    std::optional<BagItem> EventBagItem;
    std::optional<PetItem> EventPetItem;
    int SortQuality = 0;

    void SetEventBagItem(const BagItem& item) {
        EventBagItem = item;
        EventDropKind = DropKind::Item;
        SortQuality = item.Quality();
    }
    void SetEventEquipItem(const EquipItem& piece) {
        EventEquipITem = piece;
        EventDropKind = DropKind::Equip;
        SortQuality = piece.Quality;
    }
    void SetEventPetItem(const PetItem& pet) {
        EventPetItem = pet;
        EventDropKind = DropKind::Pet;
        SortQuality = pet.Quality;
    }

    // Whether `a` comes first: the better quality, then items before equipment before pets.
    static bool Sort(const EventItem& a, const EventItem& b) {
        return a.SortQuality != b.SortQuality ? a.SortQuality > b.SortQuality : a.EventDropKind < b.EventDropKind;
    }
};

}  // namespace QZ::Game
