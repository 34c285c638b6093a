/*
 * Shows what an event can give. ShowAward picks the source: a bounty team's stake as text and
 * icon, else the award list written in the event's table row, else the awards held in the record
 * itself. The last two become a DropList, which ShowAwardItems spreads over reusable cells under
 * TFAwardShow. Each cell shows its item, its chance and, for a boss event's equipment, a frame
 * effect.
 */
#include "features/adventure/cards/MainViewEventAwardUI.h"

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "features/events/GameEventManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "player/records/UserGameEventData.h"
#include "staticdata/cache/RowReader.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;

constexpr int kCertain = 100000;
constexpr int kPerCent = 1000;
constexpr char kEquipFrame[] = "UI-24equipframe";
constexpr int kForever = 360000000;
// Fewer cells stand further apart, so that the row always looks full.
constexpr float kSpacings[] = {0, 268, 268, 121, 66, 38, 26};

}  // namespace

REGISTER_COMPONENT(MainViewEventAwardItem);
REGISTER_COMPONENT(MainViewEventAwardUI);

// ---- One cell

void MainViewEventAwardItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextPro, TFItemRoot);
    OPTIONAL_FIELDS(effectParent, Item);
}

std::string MainViewEventAwardItem::ProbabilityText(int probability) {
    // With 100000 as certainty, 25000 gives "25%" and 250 gives "0.25%". From 1000 up the division
    // is whole, so 1500 reads "1%".
    if (probability >= kCertain) return "";
    if (probability >= kPerCent) return fmt::format("{}%", probability / kPerCent);
    return fmt::format("{:.2f}%", probability * 100.0 / kCertain);
}

void MainViewEventAwardItem::SetData(int probability, const DropResult& drop, bool isBoss) {
    if (!Item) Item = API().LoadMgr->Instantiate<QZAwardItem>(TFItemRoot);
    TextPro->SetText(ProbabilityText(probability));
    if (Item) {
        Item->ShowItemCount = false;
        Item->NoClick = false;
        Item->SetDataDropResult(drop);
        Item->Object().SetActive(true);
    }
    // Cells are reused, so a frame left from an earlier boss award is hidden before the new drop
    // decides whether it needs one.
    if (equipEffect) equipEffect->Object().SetActive(false);
    if (drop.Kind == DropKind::Equip && isBoss) AddEquipEffect(effectParent ? effectParent : TFItemRoot);
}

void MainViewEventAwardItem::AddEquipEffect(const Ref<SceneObject>& parent) {
    // The effect is loaded once and afterwards only switched on again; the parent given in later
    // calls is not used.
    if (equipEffect) return equipEffect->Object().SetActive(true);
    equipEffect = API().UIEffMgr->LoadEffect(kEquipFrame, parent, true);
    if (!equipEffect) return;
    equipEffect->ResetEffectTime(kForever);
    equipEffect->Object().SetLocalPosition(Vec3(0));
    equipEffect->Object().SetLocalScale(1);
}

bool MainViewEventAwardItem::HasEquipEffect() const { return equipEffect && equipEffect->Object().IsActive(); }

// ---- The pool

void MainViewEventAwardUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ItemPrefab, TFAwardShow, TextAwardShow, ImgPVPAwardShow, layout);
    OPTIONAL_FIELDS(titleBg);
}

void MainViewEventAwardUI::ShowAward(const UserGameEventData& event) {
    // Set before any list is shown, because ShowAwardItems hands this flag to each cell it fills.
    isBossEvent = GameEventManager::IsBossEvent(event.EventID);
    ImgPVPAwardShow->Object().SetActive(false);
    if (titleBg) titleBg->SetActive(false);
    if (event.EventID == 0) return;
    if (event.PVPTeam) {
        if (titleBg) titleBg->SetActive(true);
        TextAwardShow->SetText(Lan::Marked("奖池：$c$", "$c$", event.PVPTeam->AwardCount));
        ImgPVPAwardShow->SetSprite(API().IconMgr->GetComAtlasImg(
            TableDef::GetTableString(TableDef::ITEM, event.PVPTeam->AwardID, TABItem::Icon)));
        ImgPVPAwardShow->Object().SetActive(true);
        ImgPVPAwardShow->SetNativeSize();
        return;
    }
    ClearTextShow();
    // The row's own text comes first; the awards in the record are listed only when that text is
    // empty.
    const std::string shown = RowReader(TableDef::GAMEEVENT, event.EventID).Str(TABGameEvent::ShowAward);
    DropList list;
    if (!shown.empty()) {
        list = MakeShowAward(shown);
    } else {
        MakeAward(event, list);
    }
    ShowAwardItems(list);
}

void MainViewEventAwardUI::MakeAward(const UserGameEventData& event, DropList& list) {
    event.GetAllAward([&](int, int kind, int sysid, int count) {
        // Only equipment and items have a table here. Other kinds get an empty name and are
        // skipped, as are ids that the table does not hold.
        const std::string_view table = kind == static_cast<int>(DropKind::Equip)  ? TableDef::EQUIP
                                       : kind == static_cast<int>(DropKind::Item) ? TableDef::ITEM
                                                                                  : std::string_view();
        if (table.empty() || !Tables().HasTab(table, sysid)) return;
        // The amount is fixed, so Min and Max are the same. With the probability at kCertain,
        // ProbabilityText returns an empty string and the cell shows no percentage.
        list.push_back({.Kind = static_cast<DropKind>(kind),
                        .SKey = TableDef::GetTableString(table, sysid, TABItem::SKey),
                        .Probability = kCertain,
                        .Min = count,
                        .Max = count});
    });
}

MainViewEventAwardUI::DropList MainViewEventAwardUI::MakeShowAward(const std::string& text) {
    return GSDBCommonDropList::ConvertFromString(text);
}

void MainViewEventAwardUI::ShowAwardItems(const DropList& list) {
    // This list is taken before new cells are made. With 4 cells and 6 awards, two cells are added
    // and none hidden; with 6 cells and 2 awards, cells 2 to 5 are hidden at the end.
    const auto cells = Cells();
    const int shown = std::min(static_cast<int>(list.size()), kMaxCells);
    for (int i = 0; i < shown; ++i) {
        Ref<MainViewEventAwardItem> cell = i < static_cast<int>(cells.size()) ? cells[i] : nullptr;
        if (!cell) {
            cell = API().LoadMgr->Instantiate(TFAwardShow, ItemPrefab);
            cell->Object().SetName("Item");
        }
        const CommonDropVo& entry = list[i];
        cell->Object().SetActive(true);
        // The list holds the key as text while DropResult takes a number, hence ToInt. The count
        // passed on is the lower bound, Min.
        cell->SetData(entry.Probability, {.Kind = entry.Kind, .ID = ToInt(entry.SKey), .Count = entry.Min},
                      isBossEvent);
    }
    layout->Spacing = GetLayoutSpacing(shown);
    layout->Invalidate();
    // Surplus cells are hidden and not destroyed, so a later, longer list can use them again
    // through Cells().
    for (int i = shown; i < static_cast<int>(cells.size()); ++i) cells[i]->Object().SetActive(false);
}

std::vector<Ref<MainViewEventAwardItem>> MainViewEventAwardUI::Cells() const {
    std::vector<Ref<MainViewEventAwardItem>> cells;
    GetComponentsInChildrenDirect(TFAwardShow, cells);
    return cells;
}

float MainViewEventAwardUI::GetLayoutSpacing(int count) {
    // The table is indexed by the count itself, with slot 0 as a filler: 3 cells give 121 and 6
    // give 26. Raising kMaxCells needs a further entry in kSpacings, or this would read past its
    // end.
    return count >= 1 && count <= kMaxCells ? kSpacings[count] : 0;
}

// Tells whether the drop's key exists in the table for its kind. Rides are looked up among the
// equipment; a null drop or a kind not listed here gives false.
bool MainViewEventAwardUI::IsHasDropResult(const CommonDropVo* drop) {
    if (!drop) return false;
    switch (drop->Kind) {
        case DropKind::Item:
            return Tables().HasTab(TableDef::ITEM, drop->SKey);
        case DropKind::Helper:
            return Tables().HasTab(TableDef::HELPER, drop->SKey);
        case DropKind::Pet:
            return Tables().HasTab(TableDef::FIGHTPET, drop->SKey);
        case DropKind::Equip:
        case DropKind::Ride:
            return Tables().HasTab(TableDef::EQUIP, drop->SKey);
        default:
            return false;
    }
}

void MainViewEventAwardUI::ClearTextShow() const { TextAwardShow->SetText(""); }

// Unlike the hiding in ShowAwardItems, this destroys the cells, so the next list has to
// instantiate them again.
void MainViewEventAwardUI::ClearItems() const { TFAwardShow->DestroyChildren(); }

void MainViewEventAwardUI::Clear() const {
    ClearItems();
    ClearTextShow();
}

}  // namespace QZ::Game
