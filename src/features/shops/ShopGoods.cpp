/*
 * Turns a goods row of the SHOPITEM table, together with the role's purchase record, into the
 * values that the shop cells and the buy dialog show and check. Table cells hold parts joined by
 * "|", and each reader checks how many parts it got before it indexes them. The limit is settled
 * first, then the units left under it, and from these come the largest purchase and the stock
 * text. The functions keep no state between calls; the role's holdings are read afresh from the
 * global user data whenever a price is checked.
 */
#include "features/shops/ShopGoods.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "player/MyUserData.h"
#include "player/records/UserGameEventData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

using QZBase::DateTime;

constexpr int kUnlimitedAtOnce = 100;
constexpr int kDropGroupAtOnce = 10;

// Gives however many parts the cell holds, so a caller must compare the size before it reads by
// position.
std::vector<std::string> Parts(int shopId, TabColumn column) {
    return platform::Split(TableDef::GetTableString(TableDef::SHOPITEM, shopId, column), "|");
}

// Text that is no number counts as 0, which LimitOf in turn reads as no limit for that period.
int NumberOf(const std::string& text) { return platform::ParseInt(text).value_or(0); }

// Day, week and month counters are looked up for the given moment, so a purchase from an earlier
// period need not count; the total has no period and ignores it. NotLimit has no counter and gives
// none.
std::optional<UShopLimit> CounterOf(int shopId, LimitBuyType type, const UserShopLimitData& record, DateTime now) {
    switch (type) {
        case LimitBuyType::DayLimit:
            return record.GetDayBuyLog(shopId, now);
        case LimitBuyType::WeekLimit:
            return record.GetWeekBuyLog(shopId, now);
        case LimitBuyType::MonthLimit:
            return record.GetMonthBuyLog(shopId, now);
        case LimitBuyType::ForeverLimit:
            return record.GetTotalBuyLog(shopId);
        default:
            return std::nullopt;
    }
}

}  // namespace

// Only one limit is kept, even when several parts are set. For "20|0|5|0" the day part is 0, so
// the week's 5 is chosen and the total of 20 is never looked at; with 2 bought this week, Residue
// becomes 3. A cell with fewer than four parts leaves the goods unlimited.
GoodsLimit LimitOf(int shopId, const UserShopLimitData* record, DateTime now) {
    GoodsLimit limit;
    if (!record) return limit;
    const std::vector<std::string> parts = Parts(shopId, TABShopItem::BuyLimit);
    if (parts.size() >= 4) {
        // Total, day, week, month; the first that limits from the day on decides.
        const std::pair<LimitBuyType, int> order[] = {{LimitBuyType::DayLimit, NumberOf(parts[1])},
                                                      {LimitBuyType::WeekLimit, NumberOf(parts[2])},
                                                      {LimitBuyType::MonthLimit, NumberOf(parts[3])},
                                                      {LimitBuyType::ForeverLimit, NumberOf(parts[0])}};
        // The array's order is the priority: moving an entry changes which limit wins. Zero and
        // negative parts are passed over.
        const auto chosen = std::ranges::find_if(order, [](const auto& entry) { return entry.second > 0; });
        if (chosen != std::end(order)) limit = {chosen->first, chosen->second, 0};
    }
    limit.Residue = ResidueOf(shopId, limit, record, now);
    return limit;
}

// A missing record or counter means that nothing was bought yet, so the full limit is left. The
// result is not clamped and goes below zero when more was bought than the limit now allows;
// IsSoldOut and MostAtOnce both cope with that.
int ResidueOf(int shopId, const GoodsLimit& limit, const UserShopLimitData* record, DateTime now) {
    if (limit.Type == LimitBuyType::NotLimit) return limit.Residue;
    const auto counter = record ? CounterOf(shopId, limit.Type, *record, now) : std::nullopt;
    return counter ? limit.Limit - counter->BuyCount : limit.Limit;
}

std::optional<GoodsPrice> PriceOf(int shopId) {
    const std::vector<std::string> parts = Parts(shopId, TABShopItem::Currency);
    if (parts.size() < 3) return std::nullopt;
    return GoodsPrice{NumberOf(parts[0]), parts[1], parts[2]};
}

std::optional<GoodsThing> ThingOf(int shopId) {
    const std::vector<std::string> parts = Parts(shopId, TABShopItem::Items);
    if (parts.size() < 3) return std::nullopt;
    return GoodsThing{NumberOf(parts[0]), parts[1], parts[2]};
}

std::string PriceText(int price) {
    return price <= 0 ? Lan::Translated("免费") : DEFCurrency::MakeMoreShortCountStr(price);
}

bool ShowsListPrice(const std::string& priceText, const std::string& listPrice) {
    // The two are compared as text, so a list price is hidden only when it is written exactly like
    // the shown price.
    return priceText != listPrice && listPrice != "0" && !listPrice.empty();
}

std::string CurrencyIconOf(int currency) {
    switch (currency) {
        case static_cast<int>(ShopCurrency::金币):
        case static_cast<int>(ShopCurrency::钻石):
        case static_cast<int>(ShopCurrency::留念水晶):
        case static_cast<int>(ShopCurrency::挑战勋章):
            return DEFCurrency::GetCurrencyIcon(currency);
        default:
            return {};
    }
}

// Gold and diamonds are fields of the user data, while the other two currencies are stacks in the
// bag. An absent stack gives 0, which is a known holding and differs from the empty result of an
// unknown currency.
std::optional<long long> HeldOf(int currency) {
    const MyUserData& user = *API().MyUser;
    switch (currency) {
        case static_cast<int>(ShopCurrency::金币):
            return user.CurGold;
        case static_cast<int>(ShopCurrency::钻石):
            return user.CurDiamond;
        case static_cast<int>(ShopCurrency::留念水晶):
        case static_cast<int>(ShopCurrency::挑战勋章): {
            const auto stack =
                user.ItemBag.GetItemByItemID(QZBase::StringEx::ToInt(DEFCurrency::GetCurrencyItem(currency)));
            return stack ? stack->Count : 0;
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> ShortageOf(int currency, long long cost) {
    const std::optional<long long> held = HeldOf(currency);
    if (!held) {
        GameLogError("货币类型有误");
        return std::nullopt;
    }
    // Holding exactly the cost is enough.
    if (*held >= cost) return std::nullopt;
    switch (currency) {
        case static_cast<int>(ShopCurrency::金币):
            return "金币不足";
        case static_cast<int>(ShopCurrency::钻石):
            return "钻石不足";
        default:
            return "物品不足";
    }
}

int MostAtOnce(int goodsKind, LimitBuyType type, int residue, bool blackShop) {
    // Clamping at 0 keeps an oversold goods from giving a negative maximum, which the dialog's
    // slider range and std::clamp could not take.
    const int stock = type == LimitBuyType::NotLimit ? (blackShop ? 1 : kUnlimitedAtOnce) : std::max(residue, 0);
    int most = 1;
    if (goodsKind == static_cast<int>(ShopItemKind::Item)) most = stock;
    if (goodsKind == static_cast<int>(ShopItemKind::DropTab)) most = std::min(stock, kDropGroupAtOnce);
    // The black market's select names a slot and no count: each of its goods goes once.
    return blackShop ? std::min(most, 1) : most;
}

std::string StockText(LimitBuyType type, int stock, int limit) {
    std::string_view label;
    switch (type) {
        case LimitBuyType::DayLimit:
            label = "今日库存：";
            break;
        case LimitBuyType::WeekLimit:
            label = "本周库存：";
            break;
        case LimitBuyType::MonthLimit:
            label = "本月库存：";
            break;
        case LimitBuyType::ForeverLimit:
            label = "永久限购：";
            break;
        default:
            return {};
    }
    return Lan::Translated(label) + std::to_string(stock) + "/" + std::to_string(limit);
}

// The callback adds to the local offer by reference, so the award walk has to finish before the
// count is judged. With four shop goods, Goods still holds all four but Shown stays false.
BlackMarketOffer BlackMarketGoods(const UserGameEventData& event) {
    BlackMarketOffer offer;
    event.GetAllAward([&offer](int, int kind, int id, int) {
        if (kind == static_cast<int>(DropKind::ShopTab)) {
            offer.Goods.push_back(id);
        } else {
            GameLogError("黑市掉落物品类型有误");
        }
    });
    offer.Shown = !offer.Goods.empty() && offer.Goods.size() <= 3;
    if (!offer.Shown) GameLogError("黑市掉落数量有误");
    return offer;
}

}  // namespace QZ::Game
