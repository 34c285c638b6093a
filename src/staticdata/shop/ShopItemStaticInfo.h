// An offer of the shops, and the offers of each shop group in the order in which they are shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/util/DateTime.h"
#include "platform/base/Strings.h"
#include "staticdata/cache/StaticInfo.h"
#include "tables/declarations/Enums.h"
#include "tables/store/TableEvents.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

// kind:datum
struct ShowLimitVO {
    explicit ShowLimitVO(std::string_view text);
    // 0 when the datum is no number.
    int GetInt() const;

    ShopShowLimit LimitKind;
    std::string Data;
};

struct ShopItemStaticInfo : StaticInfo<ShopItemStaticInfo> {
    static constexpr std::string_view kTable = TableDef::SHOPITEM;
    explicit ShopItemStaticInfo(int id);

    void ForAllShowLimit(const std::function<void(const ShowLimitVO& limit)>& action) const;
    // Whether every show limit admits the goods for a role of that level at that local date (0 is Sunday). Limits of
    // an unknown kind admit it.
    bool IsShownOn(int level, QZBase::DateTime now) const;
    // The first show limit that keeps it from that role at that date, if any.
    const ShowLimitVO* FailedShowLimit(int level, QZBase::DateTime now) const;

    int IKey;
    ShopCurrency CurrencyKind;
    // The price.
    int Currency;
    DropKind ItemKind;
    std::string ItemSys;
    int ItemCount;
    // The most purchases: ever, in a day, a week and a month. 0 is no limit.
    int Limit;
    int DayLimit;
    int WeekLimit;
    int MonthLimit;
    std::vector<ShowLimitVO> ShowLimit;
    std::string ShowIcon;
};

// For the main thread.
class ShopItemCacheCenter {
public:
    struct VO {
        int SortVal;
        int ShopItemID;
    };

    static ShopItemCacheCenter& Ins() { return PerTables<ShopItemCacheCenter>(); }

    // Empty for a name that is no group.
    std::vector<VO> GetGroupList(std::string_view syskey);

private:
    void ReBuildAllCache();

    platform::StringMap<std::vector<VO>> mDic;
    // Rebuilt when next asked, so a screen that refreshes on the push already sees the new offers.
    bool mStale = true;
    TabStaticListener mListener{TableDef::SHOPITEM, [this] { mStale = true; },
                                [this](int, const TabRow&) { mStale = true; }};
};

}  // namespace QZ::Game
