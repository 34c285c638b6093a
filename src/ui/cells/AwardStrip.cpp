/*
 * Turns award text into a row of cells. ForWork parses and filters the text into drop entries,
 * AddItems walks them up to ShowMax, and AddCell builds a record for each, fills pets and
 * equipment from their tables and binds the result to a new cell under ConView. Cells are only
 * ever added, so a strip that is to show other awards needs ClearItems first, and SetGrayUI
 * reaches just the cells that exist when it is called.
 */
#include "ui/cells/AwardStrip.h"

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

using QZBase::StringEx::ToInt;

void AwardStripUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ConView, ShowMax, ScaleItem);
}

std::vector<GSDBCommonDropList::DropVo> AwardStripUI::ForWork(std::string_view itemstr, int work) {
    std::vector<GSDBCommonDropList::DropVo> list;
    if (itemstr.empty()) return list;
    for (const std::string& entry : platform::Split(itemstr, "|")) {
        const auto parts = platform::Split(entry, ":");
        // Fewer parts than kind, key and count name nothing.
        if (parts.size() < 3) continue;
        // A Work of 0 in the table fits whichever class is asked for.
        const int equipWork = TableDef::GetTableInt(TableDef::EQUIP, ToInt(parts[1]), TABEquip::Work);
        if (equipWork != 0 && equipWork != work) continue;
        // The text is brought into the one five-part form that Init reads, with a fixed 100000 in
        // the chance's place. "1:2001:5" becomes "1:2001:100000:5:5", and "1:2001:5000:2:4"
        // becomes "1:2001:100000:2:4".
        const std::string counts = parts.size() >= 5 ? parts[3] + ":" + parts[4] : parts[2] + ":" + parts[2];
        GSDBCommonDropList::DropVo drop;
        // An entry that Init refuses is dropped silently, so the list can be shorter than the
        // text.
        if (drop.Init(CellText(fmt::format("{}:{}:100000:{}", parts[0], parts[1], counts))))
            list.push_back(std::move(drop));
    }
    return list;
}

// The index is compared as an int, so a ShowMax of 0 or below shows nothing. The cell gets the
// entry's Min as its count; Max is not shown.
void AwardStripUI::AddItems(const std::vector<GSDBCommonDropList::DropVo>& list) {
    for (std::size_t i = 0; i < list.size() && static_cast<int>(i) < ShowMax; ++i)
        AddCell(list[i].Kind, ToInt(list[i].SKey), list[i].Min);
}

// Only an item takes the count; for equipment and pets it is ignored. The result is also null when
// the cell cannot be instantiated, so callers have to check it.
Ref<QZAwardItem> AwardStripUI::AddCell(DropKind kind, int id, int count) {
    std::shared_ptr<QZItemData> model;
    const char* name = nullptr;
    switch (kind) {
        case DropKind::Pet: {
            auto pet = std::make_shared<PetItem>();
            pet->PetID = id;
            InitPetItemFromTable(*pet);
            model = std::make_shared<QZItemData>(QZItemData::kInNoBag, std::move(pet));
            name = "Pet";
            break;
        }
        case DropKind::Equip: {
            auto piece = std::make_shared<EquipItem>(EquipItem::MakeClnEquip(id));
            InitEquipItemFromTable(*piece);
            model = std::make_shared<QZItemData>(QZItemData::kInNoBag, std::move(piece));
            name = "Equip";
            break;
        }
        case DropKind::Item: {
            auto item = std::make_shared<BagItem>();
            item->ItemID = id;
            item->Count = count;
            model = std::make_shared<QZItemData>(QZItemData::kInNoBag, std::move(item));
            name = "Item";
            break;
        }
        default:
            return nullptr;
    }
    const auto cell = API().LoadMgr->Instantiate<QZAwardItem>(ConView);
    if (!cell) return nullptr;
    cell->OnInitItemData(model);
    // Drawing a QZAwardItem does not activate its object, so that is done here.
    cell->Object().SetActive(true);
    cell->ScaleItem(ScaleItem);
    cell->Object().SetName(name);
    return cell;
}

void AwardStripUI::SetGrayUI(bool gray) const {
    if (!gray) return;
    // Loaded at the first greying and then shared by all strips for the rest of the run.
    static const std::shared_ptr<platform::Material> grey = LoadManager::LoadMaterial("UIGray");
    for (const Ref<SceneObject>& cell : ConView->Children()) {
        for (const Ref<Image>& image : cell->GetAllInChildren<Image>()) image->SetMaterial(grey);
    }
}

void AwardStripUI::ClearItems() const {
    for (const Ref<SceneObject>& cell : ConView->Children()) cell->DestroyNow();
}

// The row counts as present only if its key column reads back the id. Otherwise the pet keeps what
// it had, which for a new one from AddCell is little more than its PetID.
void AwardStripUI::InitPetItemFromTable(PetItem& pet) {
    const int id = pet.PetID;
    if (TableDef::GetTableInt(TableDef::FIGHTPET, id, TABFightPet::IKey) != id) return;
    pet.Nick = Lan::Str(TableDef::GetTableString(TableDef::FIGHTPET, id, TABFightPet::ShowName));
    pet.Level = TableDef::GetTableInt(TableDef::FIGHTPET, id, TABFightPet::Level);
    pet.Quality = TableDef::GetTableInt(TableDef::FIGHTPET, id, TABFightPet::Quality);
    const auto spiritual =
        platform::Split(TableDef::GetTableString(TableDef::FIGHTPET, id, TABFightPet::Spiritual), "|");
    // The first number is used, and only when a second follows it: "120|180" gives 120, while
    // "120" alone gives 0.
    pet.Spiritual = spiritual.size() >= 2 ? platform::ParseInt(spiritual[0]).value_or(0) : 0;
    // Emptied before the early return below, so a pet filled again never keeps or doubles its
    // former skills.
    pet.SkillList.clear();
    const std::string skills = TableDef::GetTableString(TableDef::FIGHTPET, id, TABFightPet::Skills);
    if (skills.empty()) return;
    const auto parts = platform::Split(skills, "|");
    // At most three skills are kept: "11|12|13|14" gives 11, 12 and 13.
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) pet.SkillList.push_back(ToInt(parts[i]));
}

// Without a table row the piece is left untouched. With one, AttrStreng always ends above zero:
// "2|3" gives 2, while a single part, an unreadable number, zero or a negative one gives 1.
void AwardStripUI::InitEquipItemFromTable(EquipItem& piece) {
    const int id = piece.EquipID;
    if (!Tables().HasTab(TableDef::EQUIP, id)) return;
    piece.AttrStreng = 1;
    const auto parts = platform::Split(TableDef::GetTableString(TableDef::EQUIP, id, TABEquip::AttrStreng), "|");
    if (parts.size() >= 2) {
        if (const auto value = platform::ParseFloat(parts[0])) piece.AttrStreng = *value;
    }
    if (piece.AttrStreng <= 0) piece.AttrStreng = 1;
}

}  // namespace QZ::Game
