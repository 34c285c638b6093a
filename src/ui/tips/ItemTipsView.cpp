/*
 * Fills the tip for one bag entry. OnParams picks the panel by the entry's bag kind, and the
 * panel's SetData first has ShowEntry fill the part that both panels share, then adds the facts
 * from its own table row. For an empty entry ShowEntry closes the screen, and its false result
 * stops SetData before it reads the item.
 */
#include "ui/tips/ItemTipsView.h"

#include "app/GlobalAPI.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "staticdata/cache/RowReader.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/TableDef.h"
#include "ui/cells/Holdings.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// A value that no member of the enum has still shows, as its number: 42 then gives "42".
template <class E>
std::string NameOrNumber(int value) {
    for (const EnumMember& member : EnumMembers<E>()) {
        if (member.Val == value) return Lan::Translated(member.Name);
    }
    return std::to_string(value);
}

// Only the value is green; the label keeps the text's own colour.
std::string Fact(std::string_view label, const std::string& value) {
    return fmt::format("{} <color=#00FF00>{}</color>", Lan::Translated(label), value);
}

}  // namespace

REGISTER_COMPONENT(ItemTipsPanel);
REGISTER_COMPONENT(EquipTipsPanel);
REGISTER_COMPONENT(HelperTipsPanel);
REGISTER_COMPONENT(ItemTipsView);

bool EntryTipsPanel::ShowEntry(const std::shared_ptr<QZItemData>& entry) {
    BindPos = entry->Pos;
    mItem->NoClick = true;
    if (entry->IsNUllData()) {
        mItem->OnInitItemData(nullptr);
        API().ViewMgr->Close(ViewList::ItemTipsView);
        return false;
    }
    mItem->OnInitItemData(entry);
    mItem->SetShow(true);
    // An entry without a look gets the default one, so that name and colour are set in any case
    // and none stays from the entry before.
    const QZItemData::Look look = entry->GetLook().value_or(QZItemData::Look());
    Lan::Show(TextName, look.Name);
    TextName->SetColor(DEFQuality::GetQualityColor(look.Quality));
    // An entry in no bag has position -1 and so gets no destroy button, while position 0 gets one.
    ObjBtnDestroy->SetActive(BindPos >= 0);
    return true;
}

void EntryTipsPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(mItem, TextName, TextPrice, ObjBtnDestroy);
}

void ItemTipsPanel::SetData(int pos, std::shared_ptr<BagItem> item) {
    CurItemData = std::move(item);
    // CurItemData may be dereferenced only after this check.
    if (!ShowEntry(std::make_shared<QZItemData>(pos, CurItemData))) return;
    const RowReader row(TableDef::ITEM, CurItemData->ItemID);
    Lan::Show(TextDes, row.Str(TABItem::Des));
    TextPrice->SetText(std::to_string(row.Int(TABItem::Price)));
}

void ItemTipsPanel::Declare(Fields& fields) {
    EntryTipsPanel::Declare(fields);
    FIELDS(TextDes);
}

void EquipTipsPanel::SetData(int pos, std::shared_ptr<EquipItem> piece) {
    CurItemData = std::move(piece);
    if (!ShowEntry(std::make_shared<QZItemData>(pos, CurItemData))) return;
    const RowReader row(TableDef::EQUIP, CurItemData->EquipID);
    // The quality belongs to the single piece; part, work and level come from the table row and
    // are the same for every piece with this EquipID.
    const int quality = CurItemData->Quality;
    // An item's price stands in its table row, but a piece works out its own, which depends on the
    // TransKind of the holdings.
    TextPrice->SetText(std::to_string(CurItemData->CalcSellPrice(Holdings::Get().TransKind())));
    TextQuality->SetText(Lan::Translated("装备品质") + " " +
                         DEFQuality::MakeQualityColorStrEx(quality, std::to_string(quality)));
    TextPart->SetText(Fact("装备部位", NameOrNumber<EquipParts>(row.Int(TABEquip::Parts))));
    TextWork->SetText(Fact("适用职业", NameOrNumber<UserWork>(row.Int(TABEquip::Work))));
    TextLevel->SetText(Fact("装备等级", std::to_string(row.Int(TABEquip::Level))));
    TextAffixs->SetText("");
}

void EquipTipsPanel::Declare(Fields& fields) {
    EntryTipsPanel::Declare(fields);
    FIELDS(TextPart, TextLevel, TextWork, TextQuality, TextAffixs);
    OPTIONAL_FIELDS(TextAppendLv, TextGradeLv);
}

void ItemTipsView::OnParams(const ViewParams& vp) {
    const auto* params = vp.GetData<ItemTipsViewParams>();
    // Copied because the payload belongs to the caller's vp; the copy shares the entry itself.
    CurParams = params ? std::optional(*params) : std::nullopt;
    const auto entry = params ? params->Data : nullptr;
    if (entry && entry->BagKind == TypeBagKind::Equip) {
        EquipTips->SetData(entry->Pos, entry->Equip);
        EquipTips->SetShow(true);
    } else if (entry && entry->BagKind == TypeBagKind::Item) {
        ItemTips->SetData(entry->Pos, entry->Item);
        ItemTips->SetShow(true);
    }
}

void ItemTipsView::Uix_OnTestDestroyItem() {
    if (CurParams && CurParams->Data) API().ViewMgr->Close(ViewList::ItemTipsView);
}

void ItemTipsView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(ItemTips, EquipTips, HelperTips);
    HANDLERS(Uix_OnTestDestroyItem);
}

}  // namespace QZ::Game
