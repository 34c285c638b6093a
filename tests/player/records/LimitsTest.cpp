#include <gmock/gmock.h>

#include "player/records/PhysicalStrengthAdderConfig.h"
#include "player/records/UserShopLimitData.h"
#include "tests/support/TestTables.h"

namespace QZ::Game {
namespace {

using QZBase::DateTime;

TEST(ShopLimitTest, CountersLapseWithTheirPeriodAndTheFirstExceededLimitDecides) {
    TestTables tables;
    tables.Load();
    const int goods = tables.Push(TableDef::SHOPITEM, "goods", {{TABShopItem::BuyLimit, "9|2|4|6"}});
    const DateTime tuesday(2024, 3, 5, 23, 0);
    UserShopLimitData sent;
    for (auto* counters : {&sent.DayLimitDic, &sent.WeekLimitDic, &sent.MonthLimitDic, &sent.TotalLimitDic}) {
        counters->Set(goods, UShopLimit{.BuyCount = 1, .LogDateTick = tuesday.Ticks()});
    }
    const auto limits = QZBase::Value(sent).Get<UserShopLimitData>().value();

    using enum ShopLimitKind;
    const struct {
        DateTime Now;
        int Count;
        std::optional<ShopLimitKind> Exceeded;
    } cases[] = {
        {{2024, 3, 5}, 1, {}}, {{2024, 3, 5}, 2, Day},    {{2024, 3, 5}, 9, Total},
        {{2024, 3, 6}, 3, {}}, {{2024, 3, 10}, 4, Week},  {{2024, 3, 11}, 5, {}},
        {{2025, 3, 5}, 8, {}}, {{2024, 3, 31}, 6, Month}, {{2025, 3, 5}, 9, Total},
    };
    for (const auto& [now, count, exceeded] : cases) {
        EXPECT_EQ(limits.IsInLimit(goods, count, now), exceeded) << now.ToString() << " " << count;
    }
}

TEST(StaminaAdderTest, SkipsMalformedAndRepeatedEntries) {
    using Adder = PhysicalStrengthAdderConfig;
    EXPECT_THAT(Adder::ParseList("Card1:20:5||1:99:99|bad|Card2:10|Card2:1:2:3|Card2:x:1|Gold:1:1|3:7:8"),
                testing::ElementsAre(Adder{MonthCardKind::Card1, 20, 5}, Adder{MonthCardKind::Card3, 7, 8}));
}

}  // namespace
}  // namespace QZ::Game
