/*
 * Drives a bag screen whose pages share one visibility switch: showing one page hides the others,
 * and the item and equipment pages are rebuilt from the user's bags at each showing. Opening the
 * screen hooks up the clicks and the bag notification and starts on the items; hiding it drops the
 * notification. A bag notification runs the same page handlers as a page switch.
 */
#include "features/roles/BagView.h"

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "ui/cells/QZItemData.h"
#include "ui/tips/ItemTipsView.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(BagView);

namespace {

template <class Bag>
std::vector<std::shared_ptr<QZItemData>> EntriesOf(const Bag& bag) {
    std::vector<std::shared_ptr<QZItemData>> entries;
    // The bag position travels with the entry, because the list index can differ from it when
    // positions are skipped.
    bag.ForAllValid([&](int pos, const auto& entry) { entries.push_back(std::make_shared<QZItemData>(pos, entry)); });
    return entries;
}

}  // namespace

void BagView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(PageItem, PageEquip, PageHelper);
    HANDLERS(Uix_OnShowItem, Uix_OnShowEquip, Uix_OnShowHelper);
}

void BagView::OnParams(const ViewParams&) {
    for (const auto& page : {PageItem, PageEquip, PageHelper}) page->ActionItemClick = {this, &BagView::OnClickItem};
    API().NotifyMgr->Reg(NotifyKeys::OnUserBagUpdate, {this, &BagView::OnUserBagUpdate});
    Uix_OnShowItem();
}

void BagView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnUserBagUpdate, {this, &BagView::OnUserBagUpdate});
}

void BagView::ShowOnly(const Ref<QZGridPage>& page) const {
    // Compares references, so `page` must be one of these three; a different one would hide them
    // all.
    for (const auto& each : {PageItem, PageEquip, PageHelper}) each->SetShow(each == page);
}

void BagView::Uix_OnShowItem() {
    ShowOnly(PageItem);
    PageItem->SetAllDataList(EntriesOf(API().MyUser->ItemBag), kPageSize);
}

void BagView::Uix_OnShowEquip() {
    ShowOnly(PageEquip);
    PageEquip->SetAllDataList(EntriesOf(API().MyUser->EquipBag), kPageSize);
}

// Companions have cells and tips of their own, in the companions' bag.
void BagView::Uix_OnShowHelper() { ShowOnly(PageHelper); }

void BagView::OnClickItem(QZGridItem& cell) {
    const auto data = cell.GetData<QZItemData>();
    if (!data || data->IsNUllData()) return;
    API().ViewMgr->Open(ViewList::ItemTipsView, ViewParams::NotCloseOher(ItemTipsViewParams{data}));
}

void BagView::Uix_OnCloseThisView() { API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther()); }

void BagView::OnUserBagUpdate(const NotifyParams& args) {
    const auto chgKind = args.GetParams<int>("ChgKind");
    if (!chgKind) return;
    // The ones, tens and hundreds each name a bag; the last page shown stays.
    if (*chgKind % 10 == 1) Uix_OnShowItem();
    // The remainder keeps the lower digits, so the leading one must be 1: 111 runs all three
    // handlers and ends on companions, 11 ends on equipment, and 21 shows only items.
    if (const int tens = *chgKind % 100; tens >= 10 && tens <= 19) Uix_OnShowEquip();
    if (const int hundreds = *chgKind % 1000; hundreds >= 100 && hundreds <= 199) Uix_OnShowHelper();
}

}  // namespace QZ::Game
