/*
 * Turns a drop into an entry that a cell can show, and reads an entry's name, icon and quality
 * back out of the tables. FromDrop builds the matching record and wraps it with kInNoBag as its
 * place; GetLook later picks the table by whichever record is set.
 */
#include "ui/cells/QZItemData.h"

#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

template <class Columns>
std::optional<QZItemData::Look> ReadLook(std::string_view table, int id, int quality) {
    if (id == 0) return std::nullopt;
    return QZItemData::Look{TableDef::GetTableString(table, id, Columns::ShowName),
                            TableDef::GetTableString(table, id, Columns::Icon), quality};
}

}  // namespace

std::shared_ptr<QZItemData> QZItemData::FromDrop(const DropResult& drop) {
    // The record's type selects the QZItemData constructor, which in turn sets BagKind: a BagItem
    // gives TypeBagKind::Item.
    const auto wrap = []<class Entry>(Entry entry) {
        return std::make_shared<QZItemData>(kInNoBag, std::make_shared<Entry>(std::move(entry)));
    };
    switch (drop.Kind) {
        case DropKind::Item: {
            BagItem item;
            item.ItemID = drop.ID;
            item.Count = drop.Count;
            return wrap(item);
        }
        case DropKind::Equip:
        case DropKind::Ride:
            // A mount therefore carries BagKind Equip, not Ride.
            return wrap(EquipItem::MakeClnEquip(drop.ID));
        case DropKind::Pet: {
            PetItem pet;
            pet.PetID = drop.ID;
            // GetLook takes a pet's quality from the record, not from the table, so it is filled
            // in here.
            pet.Quality = TableDef::GetTableInt(TableDef::FIGHTPET, drop.ID, TABFightPet::Quality);
            return wrap(pet);
        }
        default:
            return nullptr;
    }
}

std::optional<QZItemData::Look> QZItemData::GetLook() const {
    if (Item)
        return ReadLook<TABItem>(TableDef::ITEM, Item->ItemID,
                                 TableDef::GetTableInt(TableDef::ITEM, Item->ItemID, TABItem::Quality));
    if (Equip) return ReadLook<TABEquip>(TableDef::EQUIP, Equip->EquipID, Equip->Quality);
    if (Pet) return ReadLook<TABFightPet>(TableDef::FIGHTPET, Pet->PetID, Pet->Quality);
    if (StarSoul) return ReadLook<TABStarSoul>(TableDef::StarSoul, StarSoul->StarSoulID, StarSoul->Quality);
    // An entry with just a head frame ends here too.
    return std::nullopt;
}

}  // namespace QZ::Game
