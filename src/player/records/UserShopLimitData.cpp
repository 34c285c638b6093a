/*
 * Checks a purchase against the limits of the goods, using counters kept by goods id for the day,
 * week, month and all time. The first three pass through one helper, which hides a counter from an
 * earlier period. Nothing here changes a counter: a lapsed one stays stored and is merely not
 * reported.
 */
#include "player/records/UserShopLimitData.h"

#include "staticdata/shop/ShopItemStaticInfo.h"

namespace QZ::Game {
namespace {

using QZBase::DateTime;

std::optional<UShopLimit> RunningCounter(const QZBase::MemoryStreamIntDic& counters, int shopid, DateTime now,
                                         bool (*isSamePeriod)(DateTime, DateTime)) {
    const auto counter = counters.Get<UShopLimit>(shopid);
    // The stored date is compared with `now` at each call, so a counter lapses without any reset.
    return counter && isSamePeriod(now, counter->LogDate()) ? counter : std::nullopt;
}

// Wednesday, day 3, goes back (3 + 6) % 7 = 2 days, and Sunday, day 0, goes back 6. The time of
// day is kept, so the results have to be compared by date.
DateTime MondayOf(DateTime date) { return date - std::chrono::days((date.DayOfWeek() + 6) % 7); }

}  // namespace

std::optional<ShopLimitKind> UserShopLimitData::IsInLimit(int shopid, int count, DateTime now) const {
    const auto exceeds = [count](int limit, const std::optional<UShopLimit>& counter) {
        // A limit of zero or less means no limit. Reaching the limit is allowed: with a limit of 5
        // and 3 bought, 2 more pass and 3 do not. The sum is 64 bits wide so that a huge `count`
        // can't overflow it.
        return limit > 0 && counter && limit < std::int64_t{count} + counter->BuyCount;
    };
    const ShopItemStaticInfo& goods = ShopItemStaticInfo::Get(shopid);
    // The order decides which kind is reported when several limits are exceeded at once: the total
    // comes first, the month last.
    if (exceeds(goods.Limit, GetTotalBuyLog(shopid))) return ShopLimitKind::Total;
    if (exceeds(goods.DayLimit, GetDayBuyLog(shopid, now))) return ShopLimitKind::Day;
    if (exceeds(goods.WeekLimit, GetWeekBuyLog(shopid, now))) return ShopLimitKind::Week;
    if (exceeds(goods.MonthLimit, GetMonthBuyLog(shopid, now))) return ShopLimitKind::Month;
    return std::nullopt;
}

std::optional<UShopLimit> UserShopLimitData::GetDayBuyLog(int shopid, DateTime now) const {
    return RunningCounter(DayLimitDic, shopid, now, IsSameDay);
}

std::optional<UShopLimit> UserShopLimitData::GetWeekBuyLog(int shopid, DateTime now) const {
    return RunningCounter(WeekLimitDic, shopid, now, IsSameWeek);
}

std::optional<UShopLimit> UserShopLimitData::GetMonthBuyLog(int shopid, DateTime now) const {
    return RunningCounter(MonthLimitDic, shopid, now, IsSameMonth);
}

std::optional<UShopLimit> UserShopLimitData::GetTotalBuyLog(int shopid) const {
    return TotalLimitDic.Get<UShopLimit>(shopid);
}

bool UserShopLimitData::IsSameDay(DateTime dt1, DateTime dt2) { return dt1.Date() == dt2.Date(); }

bool UserShopLimitData::IsSameWeek(DateTime dt1, DateTime dt2) { return IsSameDay(MondayOf(dt1), MondayOf(dt2)); }

bool UserShopLimitData::IsSameMonth(DateTime dt1, DateTime dt2) {
    // The year is compared too, or March of two different years would share a counter.
    return dt1.Year() == dt2.Year() && dt1.Month() == dt2.Month();
}

}  // namespace QZ::Game
