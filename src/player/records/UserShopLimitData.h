// How much of each of the shop's goods a role has bought today, this week, this month and ever.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/records/Record.h"
#include "foundation/util/DateTime.h"

namespace QZ::Game {

// A counter. It lapses when the day, week or month of its date is over.
struct UShopLimit {
    int BuyCount = 0;
    std::int64_t LogDateTick = 0;

    QZBase::DateTime LogDate() const { return QZBase::DateTime(LogDateTick); }
    void SetLogDate(QZBase::DateTime date) { LogDateTick = date.Ticks(); }

    void Tags(QZBase::RecordTags& tag) {
        tag(1, BuyCount);
        tag(2, LogDateTick);
    }
};

enum class ShopLimitKind { Total = 1, Day, Week, Month };

struct UserShopLimitData {
    using DateTime = QZBase::DateTime;

    int UID = 0;
    std::string immeRechargeList;
    // Counters by the goods' id.
    QZBase::MemoryStreamIntDic DayLimitDic;
    QZBase::MemoryStreamIntDic WeekLimitDic;
    QZBase::MemoryStreamIntDic MonthLimitDic;
    QZBase::MemoryStreamIntDic TotalLimitDic;

    // The first limit that buying `count` more would exceed. Goods without a running counter exceed none.
    std::optional<ShopLimitKind> IsInLimit(int shopid, int count, DateTime now = DateTime::Now()) const;

    // None for a counter that has lapsed.
    std::optional<UShopLimit> GetDayBuyLog(int shopid, DateTime now = DateTime::Now()) const;
    std::optional<UShopLimit> GetWeekBuyLog(int shopid, DateTime now = DateTime::Now()) const;
    std::optional<UShopLimit> GetMonthBuyLog(int shopid, DateTime now = DateTime::Now()) const;
    std::optional<UShopLimit> GetTotalBuyLog(int shopid) const;

    static bool IsSameDay(DateTime dt1, DateTime dt2);
    // A week begins on Monday.
    static bool IsSameWeek(DateTime dt1, DateTime dt2);
    static bool IsSameMonth(DateTime dt1, DateTime dt2);

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(8, immeRechargeList);
        tag(11, DayLimitDic);
        tag(12, WeekLimitDic);
        tag(13, MonthLimitDic);
        tag(14, TotalLimitDic);
    }
};

}  // namespace QZ::Game
