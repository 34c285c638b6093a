// The goods that the sample world sells: every number is written out, so that what a cell shows is what the server
// charges.
#include "platform/base/Strings.h"
#include "staticdata/shop/ShopItemStaticInfo.h"
#include "tests/world/PackedWorld.h"

using namespace QZ::Game;
using namespace testing;

namespace {

// Reads each row of the shop table in two ways: as raw cell text split on "|", which shows that
// every part was written out, and as the parsed ShopItemStaticInfo, which shows what the code
// makes of it. The row's Key ties the two together. A last loop asks ShopItemCacheCenter for each
// shop group by name, so a group without goods fails too.
TEST_F(PackedWorld, EveryGoodsHasAWholePriceGoodsAndLimits) {
    const auto parts = [](const Row& row, TabColumn column) { return platform::Split(row.Text(column), "|").size(); };
    for (const Row& row : Rows(TableDef::SHOPITEM)) {
        EXPECT_EQ(parts(row, TABShopItem::Currency), 3u) << row.Name;
        EXPECT_EQ(parts(row, TABShopItem::Items), 3u) << row.Name;
        EXPECT_EQ(parts(row, TABShopItem::BuyLimit), 4u) << row.Name;
        const ShopItemStaticInfo& goods = ShopItemStaticInfo::Get(row.Key);
        EXPECT_THAT(goods.CurrencyKind,
                    AnyOf(ShopCurrency::金币, ShopCurrency::钻石, ShopCurrency::留念水晶, ShopCurrency::挑战勋章))
            << row.Name;
        EXPECT_GE(goods.Currency, 1) << row.Name;
        const auto listed = platform::Split(row.Text(TABShopItem::Currency), "|");
        // The third part of the cell may be above the parsed price but not below it. The size
        // check keeps listed[2] in range, as a failed EXPECT_EQ above does not stop the test.
        if (listed.size() == 3) EXPECT_GE(QZBase::StringEx::ToInt(listed[2]), goods.Currency) << row.Name;
        // DropTab belongs to another enum, so it is cast to stand in one matcher with the DropKind
        // values.
        EXPECT_THAT(goods.ItemKind, AnyOf(DropKind::Item, DropKind::Equip, DropKind::Helper, DropKind::Pet,
                                          static_cast<DropKind>(ShopItemKind::DropTab)))
            << row.Name;
        EXPECT_FALSE(goods.ItemSys.empty()) << row.Name;
        EXPECT_GE(goods.ItemCount, 1) << row.Name;
        for (const int limit : {goods.Limit, goods.DayLimit, goods.WeekLimit, goods.MonthLimit})
            EXPECT_GE(limit, 0) << row.Name;
        for (const ShowLimitVO& shown : goods.ShowLimit) {
            EXPECT_NE(shown.LimitKind, ShopShowLimit::Null) << row.Name;
            EXPECT_GE(shown.GetInt(), 0) << row.Name;
        }
    }
    for (const char* group : {"补给", "金币商店", "钻石商店", "公会商店", "援助商店", "推荐商品", "黑市"})
        EXPECT_THAT(ShopItemCacheCenter::Ins().GetGroupList(group), Not(IsEmpty())) << group;
}

}  // namespace
