// The calls of the dimension trips and the offline treasure hunt. Most answer with the whole record of either.
#pragma once

#include <string>

#include "foundation/records/ValueBag.h"
#include "player/records/AwardResultData.h"
#include "player/records/OfflineTreasureData.h"
#include "player/records/UserCountryTripsData.h"
#include "protocol/SharedErrors.h"

namespace QZ::Game::Calls {

// The same text as kBadData under the next number. Calls list it where 10011 has no reason of its
// own to show; others, such as `OnTrySaveCountryTrip`, give 10011 a text of theirs instead, so the
// two must not be listed together.
inline constexpr RequestError kAlsoBadData{10011, "数据错误"};

// Shared through `using Reply`, so that the calls which answer with nothing but the trips are all
// read from one key, "CountryTrips".
struct TripsReply {
    Key<UserCountryTripsData, "CountryTrips"> CountryTrips;
};

struct OnTryGetUserTripsData : PlayerCall<"OnTryGetUserTripsData"> {
    using Reply = TripsReply;
    static constexpr Errors kErrors{{10011, "保存次元旅行数据失败"}};
};

struct OnTryReadyToTrip : PlayerCall<"OnTryReadyToTrip"> {
    using Reply = TripsReply;
    // 10012 refuses a trip that is still cooling down.
    static constexpr Errors kErrors{kBadData, kAlsoBadData, {10012, "冷却中"}, {10016, "保存数据错误"}};
};

// Chooses the next stop.
struct OnTrySelectCountryTrip : PlayerCall<"OnTrySelectCountryTrip"> {
    Key<std::string, "SelectSkey"> SelectSkey;
    using Reply = TripsReply;
    // The three event library errors show one text, so only the number tells them apart.
    static constexpr Errors kErrors{
        kBadData, kAlsoBadData, {10016, "事件库数据错误"}, {10017, "事件库数据错误"}, {10019, "事件库数据错误"}};
};

// A rescue with that companion. One that does not take succeeds without "ARD"; a refusal may still carry the trips.
struct OnTrySaveCountryTrip : PlayerCall<"OnTrySaveCountryTrip"> {
    Key<int, "SelectHelper"> SelectHelper;
    // Has its own reply rather than `TripsReply`, because an award can come beside the trips.
    struct Reply {
        Key<AwardResultData, "ARD"> ARD;
        Key<UserCountryTripsData, "CountryTrips"> CountryTrips;
    };
    // Numbers have a meaning only within their call: 10022 is the day's limit of rescues here, but
    // too few diamonds in kNoDiamonds.
    static constexpr Errors kErrors{
        kBadData,
        {10011, "女神援助数据有误"},
        {10012, "女神援助数据有误"},
        {10013, "次元数据有误"},
        {10014, "保存触手数据失败"},
        {10018, "保存旅行数据失败"},
        {10020, "触手数量不足"},
        {10022, "已达今日拯救上限"},
    };
};

struct OnTryResetTripCD : PlayerCall<"OnTryResetTripCD"> {
    using Reply = TripsReply;
    // Missing materials come as 10014 here, not as the 10021 of kNoMaterials, so the shared
    // constant would not match.
    static constexpr Errors kErrors{
        kBadData, {10011, "未满足重置条件"}, {10012, "未满足重置条件"}, {10014, "材料不足"}};
};

// Sends the whole event rather than a key to it, and declares no `Reply` of its own, so unlike its
// neighbours it names no trips record to read back.
struct OnTrySkipTripEvent : PlayerCall<"OnTrySkipTripEvent"> {
    Key<TripEventData, "TripEvent"> TripEvent;
    static constexpr Errors kErrors{kBadData,
                                    kAlsoBadData,
                                    {10012, "数据无效"},
                                    {10013, "数据无效"},
                                    {10014, "触手不足"},
                                    {10015, "保存触手数据失败"}};
};

// Draws the stop's event again.
struct OnTryReGetEvent : PlayerCall<"OnTryReGetEvent"> {
    using Reply = TripsReply;
    static constexpr Errors kErrors{kBadData, kAlsoBadData};
};

// The counterpart of `TripsReply` for the hunt: its calls answer with the whole record under
// "OffData".
struct HuntReply {
    Key<OfflineTreasureData, "OffData"> OffData;
};

// Asks for the points of a new day.
struct CheckRefrashOTreasurePoints : PlayerCall<"CheckRefrashOTreasurePoints"> {
    using Reply = HuntReply;
    static constexpr Errors kErrors{kBadData};
};

struct OnAddOTreasurePointsByItem : PlayerCall<"OnAddOTreasurePointsByItem"> {
    Key<int, "ItemID"> ItemID;
    Key<int, "Count"> Count;
    using Reply = HuntReply;
    // 10013 means that the points are at their limit, while in `OnStartOfflineTreasure` it means
    // too few of them. 10021 is written out because the shared constants of that number speak of
    // materials or gold, not items.
    static constexpr Errors kErrors{kBadData, {10011, "物品错误"}, {10013, "寻宝点数已达上限"}, {10021, "物品不足"}};
};

struct OnTryGetOffTreasureData : PlayerCall<"OnTryGetOffTreasureData"> {
    using Reply = HuntReply;
    static constexpr Errors kErrors{kBadData};
};

// Takes a `SingleTreasureData` by the key of each chosen treasure.
struct OnStartOfflineTreasure : PlayerCall<"OnStartOfflineTreasure"> {
    Key<QZBase::MemoryStreamIntDic, "SelectData"> SelectData;
    using Reply = HuntReply;
    static constexpr Errors kErrors{
        kBadData, kAlsoBadData, {10012, "寻宝时长有误"}, {10013, "寻宝点数不足"}, {10015, "数据错误"}};
};

// The award and the hunt's record come in one reply; a claim before the hunt's time is up is
// refused with 10012.
struct OnGetOfflineTreasureAward : PlayerCall<"OnGetOfflineTreasureAward"> {
    struct Reply {
        Key<AwardResultData, "ARD"> ARD;
        Key<OfflineTreasureData, "OffData"> OffData;
    };
    static constexpr Errors kErrors{
        kBadData, {10012, "未到领奖时间"}, {10013, "寻宝数据有误"}, {10014, "掉落错误"}, {10015, "掉落错误"}};
};

}  // namespace QZ::Game::Calls
