/*
 * Fills a small box with the icon of an event's cost, the amount charged and the amount the player
 * owns, and opens a detail view when the box is tapped. SetCostShow resolves the cost either as a
 * row of the item table or as a currency from a fixed list, and hides the box when neither fits.
 * It also remembers the kind and the item id, which the tap handler reads later, so a tap
 * describes the cost that was set last. The two captions follow a language change through a
 * listener that lives from wake to destroy.
 */
#include "features/adventure/cards/MainViewEventCostUI.h"

#include <array>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZItemData.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;

struct CurrencyLook {
    int Kind;
    const char* Icon;
    // Those that the player record does not hold show no owned amount.
    int (*Owned)(const MyUserData&);
};

// SetCostShow searches this list by Kind, so a currency without a row here hides the box.
const std::array<CurrencyLook, 5> kCurrencies{{
    {DEFCurrency::Gold, "itemicon:ts0002", [](const MyUserData& user) { return user.CurGold; }},
    {DEFCurrency::Diamonds, "itemicon:ts0003", [](const MyUserData& user) { return user.CurDiamond; }},
    {DEFCurrency::Physical, "itemicon:ts0011", [](const MyUserData& user) { return user.CurPhysical; }},
    {DEFCurrency::HelperFragment, "itemicon:dj0005", nullptr},
    {DEFCurrency::LadderMedal, "itemicon:dj0004", nullptr},
}};

}  // namespace

REGISTER_COMPONENT(MainViewEventCostUI);

void MainViewEventCostUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Icon1, TextHave, Icon2, TextCost, haveTitleText, costTitleText);
}

void MainViewEventCostUI::OnWake() {
    API().NotifyMgr->Reg(NotifyKeys::OnSwitchLanguage, {this, &MainViewEventCostUI::OnSwitchLanguageRefresh});
}

void MainViewEventCostUI::OnDestroy() {
    // The manager can be null by the time the box is destroyed; there is then nothing to
    // unregister from.
    if (API().NotifyMgr)
        API().NotifyMgr->UnReg(NotifyKeys::OnSwitchLanguage, {this, &MainViewEventCostUI::OnSwitchLanguageRefresh});
}

void MainViewEventCostUI::OnSwitchLanguageRefresh(const NotifyParams&) { SetTitles(); }

void MainViewEventCostUI::SetTitles() const {
    Lan::Show(haveTitleText, "拥有");
    Lan::Show(costTitleText, "消耗");
}

bool MainViewEventCostUI::SetCostShow(bool isItemCostRequired, int currencyKind, const std::string& costItemName,
                                      int amount) {
    mCurCurrencyType = currencyKind;
    mCurCurrencyCount = amount;
    TextCost->SetText(std::to_string(amount));
    std::string icon;
    std::string owned;
    if (isItemCostRequired) {
        const int item = ToInt(costItemName);
        // An empty name is refused whatever number it was parsed to, so the table lookup alone
        // does not decide.
        if (costItemName.empty() || !Tables().HasTab(TableDef::ITEM, item)) {
            SetShow(false);
            return false;
        }
        itemID = item;
        icon = TableDef::GetTableString(TableDef::ITEM, item, TABItem::Icon);
        const auto inBag = API().MyUser->ItemBag.GetItemByItemID(item);
        // An item that is not in the bag, or whose entry is not valid, reads as 0 and not as a
        // blank.
        owned = std::to_string(inBag && inBag->IsValid() ? inBag->Count : 0);
    } else {
        const auto look = std::ranges::find(kCurrencies, currencyKind, &CurrencyLook::Kind);
        if (look == kCurrencies.end()) {
            SetShow(false);
            return false;
        }
        icon = look->Icon;
        // Without a reader the text stays empty: a cost of 3 HelperFragment shows the 3 and no
        // owned amount.
        if (look->Owned) owned = DEFCurrency::MakeShortCountStr(look->Owned(*API().MyUser));
        // A tap shows the currency's own item, not the item of an earlier cost.
        itemID = ToInt(DEFCurrency::GetCurrencyItem(currencyKind));
    }
    for (const auto& image : {Icon1, Icon2}) image->SetSprite(API().IconMgr->GetComAtlasImg(icon));
    SetTitles();
    TextHave->SetText(owned);
    // An earlier cost that did not resolve may have hidden the box, so success has to show it
    // again.
    SetShow(true);
    return true;
}

void MainViewEventCostUI::OnPointerClick(const PointerEvent&) {
    // Physical opens a view of its own; items and the remaining currencies fall through to the
    // item id that SetCostShow stored.
    switch (mCurCurrencyType) {
        case DEFCurrency::Physical:
            return API().ViewMgr->Open(ViewList::AddPhysicalView, ViewParams::NotCloseOher());
        case DEFCurrency::Diamonds:
            return ShowItemDetail(ToInt(DEFCurrency::GetCurrencyItem(DEFCurrency::Diamonds)));
        case DEFCurrency::Gold:
            return ShowItemDetail(ToInt(DEFCurrency::GetCurrencyItem(DEFCurrency::Gold)));
        default:
            return ShowItemDetail(itemID);
    }
}

void MainViewEventCostUI::ShowItemDetail(int itemId) {
    // The tip gets a temporary item that carries just the id, so it also works for something the
    // player does not own.
    auto item = std::make_shared<BagItem>();
    item->ItemID = itemId;
    BagItemTipViewParams tip{
        .ItemPosition = Vec3(0), .Item = std::make_shared<QZItemData>(-1, item), .BagKind = TypeBagKind::Item};
    API().ViewMgr->Open(ViewList::BagItemTipView, ViewParams::NotCloseOher(std::move(tip)));
}

}  // namespace QZ::Game
