/*
 * Turns a shop row into typed fields, judges whether the offer may be shown, and keeps the offers
 * of each shop group sorted. The constructor parses the packed cells once, but a show limit keeps
 * its datum as text until GetInt reads it. IsShownOn asks FailedShowLimit, so the yes-or-no answer
 * and the reported limit agree. Table events only mark the group cache stale; the next
 * GetGroupList rebuilds it whole.
 */
#include "staticdata/shop/ShopItemStaticInfo.h"

#include "staticdata/cache/RowReader.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {

ShowLimitVO::ShowLimitVO(std::string_view text) {
    const auto fields = FieldsOf(text, ':', 2);
    LimitKind = fields[0].Enum<ShopShowLimit>();
    Data = fields[1].Str();
}

int ShowLimitVO::GetInt() const { return CellText(Data).Int(); }

ShopItemStaticInfo::ShopItemStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    const auto price = FieldsOf(row.Str(TABShopItem::Currency), '|', 2);
    CurrencyKind = price[0].Enum(ShopCurrency::钻石);
    Currency = price[1].Int(1);

    const auto goods = FieldsOf(row.Str(TABShopItem::Items), '|', 3);
    ItemKind = goods[0].Enum(DropKind::Item);
    ItemSys = goods[1].Str();
    ItemCount = goods[2].Int(1);

    const auto limits = row.Text(TABShopItem::BuyLimit).Split('|');
    Limit = limits[0].Int();
    DayLimit = limits[1].Int();
    WeekLimit = limits[2].Int();
    MonthLimit = limits[3].Int();

    ShowLimit = row.Entries<ShowLimitVO>(TABShopItem::ShowLimit, platform::EmptyPieces::Drop);
    ShowIcon = row.Str(TABShopItem::ShowIcon);
}

void ShopItemStaticInfo::ForAllShowLimit(const std::function<void(const ShowLimitVO&)>& action) const {
    if (action) std::ranges::for_each(ShowLimit, action);
}

const ShowLimitVO* ShopItemStaticInfo::FailedShowLimit(int level, QZBase::DateTime now) const {
    // True when the limit shuts the offer out. The level bounds are inclusive: a MinLevel of 10
    // fails level 9 and admits level 10, and a MaxLevel of 10 admits 10 and fails 11.
    const auto fails = [&](const ShowLimitVO& limit) {
        const int datum = limit.GetInt();
        switch (limit.LimitKind) {
            case ShopShowLimit::MinLevel:
                return level < datum;
            case ShopShowLimit::MaxLevel:
                return level > datum;
            case ShopShowLimit::DayOfWeek:
                // Dates are compared for equality and every limit has to hold, so two DayOfWeek
                // limits with different days hide the offer on all dates.
                return now.DayOfWeek() != datum;
            case ShopShowLimit::DayOfMonth:
                return now.Day() != datum;
            case ShopShowLimit::Month:
                return now.Month() != datum;
            default:
                return false;
        }
    };
    const auto failed = std::ranges::find_if(ShowLimit, fails);
    // The pointer leads into ShowLimit, so it must not outlive this object.
    return failed == ShowLimit.end() ? nullptr : &*failed;
}

bool ShopItemStaticInfo::IsShownOn(int level, QZBase::DateTime now) const {
    return FailedShowLimit(level, now) == nullptr;
}

std::vector<ShopItemCacheCenter::VO> ShopItemCacheCenter::GetGroupList(std::string_view syskey) {
    // The flag is cleared before the rebuild, so a table event raised meanwhile marks the cache
    // stale again instead of being lost.
    if (std::exchange(mStale, false)) ReBuildAllCache();
    const auto group = mDic.find(syskey);
    return group == mDic.end() ? std::vector<VO>() : group->second;
}

void ShopItemCacheCenter::ReBuildAllCache() {
    mDic.clear();
    Tables().ForAllTable(TableDef::SHOPITEM, [this](int ikey, const TabRow& cells) {
        const RowReader row(cells);
        if (const std::string group = row.Str(TABShopItem::Group); !group.empty())
            mDic[group].push_back({row.Int(TABShopItem::GroupSort), ikey});
    });
    // Equal sort values keep the order of the table walk: (2, id 10), (1, id 11), (2, id 12)
    // become 11, 10, 12.
    for (auto& [name, offers] : mDic) std::ranges::stable_sort(offers, {}, &VO::SortVal);
}

}  // namespace QZ::Game
