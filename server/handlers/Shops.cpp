// The shops: the role's buy counters and the buys, priced from the goods table and counted by the server's local day,
// week and month.
#include "server/handlers/Shops.h"

#include <limits>

#include "protocol/RecordPushes.h"
#include "protocol/Shops.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/shop/ShopItemStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;
using QZBase::DateTime;

// Prices, limits and grants a shop buy against the role's record, for the client's own call and
// for other handlers through SellGoods. OnShopBuy screens the goods and hands over to SellGoods,
// which checks the count, the show limits and the buy limits, then charges, grants and counts. The
// buy limits are read before Count changes them, and the four counter sets of the record's
// ShopLimits move together. GetBuyCount returns those same counters, and each completed buy pushes
// them to the client after its reply.
constexpr int kBadCount = 10012;
constexpr int kNotForSale = 10013;
constexpr int kWrongCurrency = 10023;
constexpr int kItemsShort = 10024;
constexpr int kOverTotal = 10101;
constexpr int kOverDay = 10102;
constexpr int kOverWeek = 10103;
constexpr int kOverMonth = 10104;
constexpr int kLevelHigh = 10152;
// The black market's goods are sold only through its event.
constexpr std::string_view kBlackMarketGroup = "黑市";

// The month has no case of its own: it is what the default stands for, so a new limit kind would
// be reported as the month's until it gets a case.
int LimitError(ShopLimitKind kind) {
    switch (kind) {
        case ShopLimitKind::Total:
            return kOverTotal;
        case ShopLimitKind::Day:
            return kOverDay;
        case ShopLimitKind::Week:
            return kOverWeek;
        default:
            return kOverMonth;
    }
}

void Charge(PlayerRecord& record, const ShopItemStaticInfo& goods, int count) {
    // The product is taken in long long so that it can be tested before it is narrowed: 50000 each
    // for 50000 pieces is 2500000000, which is above the int maximum of 2147483647 and is refused
    // instead of wrapping.
    const long long cost = static_cast<long long>(goods.Currency) * count;
    Require(goods.Currency >= 0 && cost <= std::numeric_limits<int>::max(), kNotForSale);
    const int price = static_cast<int>(cost);
    switch (goods.CurrencyKind) {
        case ShopCurrency::金币:
            return Pay(record, CurrencyType::Gold, price);
        case ShopCurrency::钻石:
            return Pay(record, CurrencyType::Diamonds, price);
        case ShopCurrency::留念水晶:
        case ShopCurrency::挑战勋章:
            // These two currencies are held as items, found through the currency's own item key. A
            // price of 0 takes nothing, so TakeItems is not asked for an empty amount.
            if (price > 0)
                TakeItems(record,
                          QZBase::StringEx::ToInt(DEFCurrency::GetCurrencyItem(static_cast<int>(goods.CurrencyKind))),
                          price, kItemsShort);
            return;
        default:
            Require(false, kWrongCurrency);
    }
}

std::vector<DropResult> GoodsOf(const ShopItemStaticInfo& goods, int count) {
    const int id = QZBase::StringEx::ToInt(goods.ItemSys);
    // Both values come from the goods table, so a bad one is reported as a data error and not as a
    // fault of the buyer.
    Require(id != 0 && goods.ItemCount > 0, Errors::kData);
    std::vector<DropResult> drops;
    switch (static_cast<int>(goods.ItemKind)) {
        case static_cast<int>(ShopItemKind::Item):
        case static_cast<int>(ShopItemKind::Equip):
        case static_cast<int>(ShopItemKind::Helper):
        case static_cast<int>(ShopItemKind::Pet): {
            // Plain goods become one drop with the multiplied amount: an ItemCount of 10 bought 3
            // times gives a single drop of 30.
            const long long units = static_cast<long long>(goods.ItemCount) * count;
            Require(units <= std::numeric_limits<int>::max(), kNotForSale);
            drops.push_back({goods.ItemKind, id, static_cast<int>(units)});
            break;
        }
        case static_cast<int>(ShopItemKind::DropTab):
            // A drop table is rolled anew for each unit, since a single result multiplied would
            // give every unit the same outcome. An ItemCount of 2 bought 3 times makes 6 rolls,
            // and each roll may add several drops.
            for (int roll = 0; roll < count * goods.ItemCount; ++roll) {
                for (const DropResult& drop : RollDrop(goods.ItemSys)) drops.push_back(drop);
            }
            break;
        default:
            Require(false, kNotForSale);
    }
    DropResult::CombineSameData(drops);
    return drops;
}

// A counter of a period that has passed starts again from this buy.
void Count(QZBase::MemoryStreamIntDic& counters, int shopId, int count, DateTime now,
           bool (*isSamePeriod)(DateTime, DateTime)) {
    std::optional<UShopLimit> counter = counters.Get<UShopLimit>(shopId);
    UShopLimit next;
    // A missing counter starts from 0, and a null isSamePeriod means that the count never lapses.
    // With 4 bought yesterday and 2 bought now, the day's counter becomes 2 and the total becomes
    // 6.
    next.BuyCount = counter && (!isSamePeriod || isSamePeriod(now, counter->LogDate())) ? counter->BuyCount : 0;
    next.BuyCount += count;
    next.SetLogDate(now);
    counters.Set(shopId, next);
}

Message GetBuyCount(Call& call) {
    // The UID in the request must be the link's own, so a client cannot read another role's
    // counters.
    Require(call.Get<int>("UID") == call.From.UID, Errors::kData);
    Player player(call.Server, call.From.UID);
    return Ok(Calls::GetBuyCount::Reply{.Limit = player->ShopLimits});
}

Message OnShopBuy(const Calls::OnShopBuy& request, Call& call, Player& player) {
    const int shopId = request.ShopID;
    // The group has to be tested here, because SellGoods also serves the black market's picks and
    // does not look at it. The key comparison refuses an ID for which Get answers with another
    // row.
    Require(ShopItemStaticInfo::Get(shopId).IKey == shopId && Tables().HasTab(TableDef::SHOPITEM, shopId) &&
                TableDef::GetTableString(TableDef::SHOPITEM, shopId, TABShopItem::Group) != kBlackMarketGroup,
            Errors::kData);
    return Ok(Calls::OnShopBuy::Reply{.Awards = SellGoods(call, player, shopId, request.Count)});
}

const Feature kShops([](LocalServer& server) {
    OnRole<Calls::GetBuyCount>(server, GetBuyCount);
    OnPlayerCell<Calls::OnShopBuy>(server, OnShopBuy);
});

}  // namespace

AwardResultData SellGoods(Call& call, Player& player, int shopId, int count) {
    Require(Tables().HasTab(TableDef::SHOPITEM, shopId), Errors::kData);
    Require(count >= 1, kBadCount);
    const ShopItemStaticInfo& goods = ShopItemStaticInfo::Get(shopId);
    const DateTime now = call.Server.Now();
    if (const ShowLimitVO* failed = goods.FailedShowLimit(player->Level, now)) {
        // Each Require names the kind that it refuses: too low a level, then too high a level.
        // Whatever other show limit failed ends in the last line.
        Require(failed->LimitKind != ShopShowLimit::MinLevel, Errors::kLevel);
        Require(failed->LimitKind != ShopShowLimit::MaxLevel, kLevelHigh);
        Require(false, kNotForSale);
    }
    UserShopLimitData& limits = player->ShopLimits;
    limits.UID = player.UID();
    // The limit is tested with the whole count added, ahead of the charge, so a buy that would
    // pass it is refused entirely and not cut down.
    if (const auto over = limits.IsInLimit(shopId, count, now)) Require(false, LimitError(*over));
    Charge(*player, goods, count);
    const AwardResultData granted = Grant(call.Server, player, GoodsOf(goods, count));
    Count(limits.DayLimitDic, shopId, count, now, UserShopLimitData::IsSameDay);
    Count(limits.WeekLimitDic, shopId, count, now, UserShopLimitData::IsSameWeek);
    Count(limits.MonthLimitDic, shopId, count, now, UserShopLimitData::IsSameMonth);
    // The total has no period to compare, hence the null.
    Count(limits.TotalLimitDic, shopId, count, now, nullptr);
    PushAfterReply(call.From, Calls::OnRefrashShopItemLimitData{.Limit = limits});
    return granted;
}

}  // namespace QZ::Server
