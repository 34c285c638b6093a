// The requests of the dimension trips and the offline treasure hunt.
#include "app/GlobalAPI.h"
#include "foundation/events/NotifyKeys.h"
#include "player/MyUserData.h"
#include "player/requests/RequestEffects.h"
#include "player/requests/UserRequest.h"
#include "protocol/Trips.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// Sends the requests of the trips and the hunt, and keeps the player's `UserTripsData` and
// `UserOfflineTreasureData` in step with the replies. Most methods hand `Send` a declared call
// with a success step that stores the record, runs the caller's `action` and then tells the
// screens; on a failure the record stays as it was and `action` is not called. The rescue alone
// reads its reply through `Ask`, since its failure may bring a record too.
constexpr auto kTrips = &Calls::TripsReply::CountryTrips;
constexpr auto kHunt = &Calls::HuntReply::OffData;
constexpr char kHuntFailed[] = "获取离线寻宝数据失败:";

void RedrawTripLine() { RaiseEvent(NotifyKeys::OnRefrashTripLineShow); }
void CloseRescueView() { API().ViewMgr->Close(ViewList::CountryTripsTipView); }

// Does `first` with the reply, and then `next`.
ReplyStep Then(ReplyStep first, Handler<> next) {
    // Both steps are captured by value, because the reply comes after `Then` has returned.
    return [first, next](const GNetMessage& reply) {
        // The order matters: `first` stores the record, so whatever `next` redraws or announces
        // already finds the new one.
        first(reply);
        next();
    };
}

}  // namespace

// `Store` keeps a reference to the field, so this object must outlive the pending request.
Routine MyUserData::OnTryGetUserTripsData(RecordHandler<UserCountryTripsData> action) {
    return Send(Calls::OnTryGetUserTripsData{},
                {.OnSuccess = Store(kTrips, UserTripsData, action), .Failed = "获取数据失败:"});
}

Routine MyUserData::OnTryReadyToTrip(RecordHandler<UserCountryTripsData> action) {
    return Send(Calls::OnTryReadyToTrip{},
                {.OnSuccess = Then(Store(kTrips, UserTripsData, action), &RedrawTripLine), .Failed = "获取数据失败:"});
}

Routine MyUserData::OnTrySelectCountryTrip(std::string selectskey, RecordHandler<UserCountryTripsData> action) {
    return Send(Calls::OnTrySelectCountryTrip{.SelectSkey = selectskey},
                {.OnSuccess = Then(Store(kTrips, UserTripsData, action), &RedrawTripLine), .Failed = "选择次元失败:"});
}

Routine MyUserData::OnTrySaveCountryTrip(int selectikey, RecordHandler<UserCountryTripsData, AwardResultData> action) {
    using Call = Calls::OnTrySaveCountryTrip;
    // Capturing by reference works here because this method is a coroutine: its frame holds the
    // parameters and these lambdas until the `co_await` below ends. Returning the routine of `Ask`
    // directly would leave them dangling.
    const auto onSuccess = [&](const GNetMessage& reply) {
        const auto rescue = Calls::ReplyOf<Call>(reply);
        UserTripsData = rescue.CountryTrips;
        action(UserTripsData, rescue.ARD);
        // A result of 1 is not yet a rescue: without an award record the player reads the red
        // line, and the tip view stays open.
        rescue.ARD->has_value() ? CloseRescueView() : API().SysMessage_Red("拯救失败");
        RedrawTripLine();
    };
    const auto onFailure = [&](const GNetMessage& reply) {
        // `Ask` attaches no error texts, unlike `Send`, so the call's own list is passed by hand.
        ShowRequestError(reply, "拯救次元错误:", Call::kErrors.List());
        // The key's name comes from the reply's declaration, so both paths read the same key.
        if (reply.Take(decltype(Call::Reply::CountryTrips)::kName, UserTripsData)) RedrawTripLine();
        CloseRescueView();
    };
    const auto onReply = [&](const GNetMessage& reply) { reply.Result() == 1 ? onSuccess(reply) : onFailure(reply); };
    co_await Ask(Call{.SelectHelper = selectikey}, onReply);
}

Routine MyUserData::OnTryResetTripCD(RecordHandler<UserCountryTripsData> action) {
    // Runs after the record is stored and `action` has returned; a text in `Done` would show
    // before both.
    const auto announce = [] {
        API().SysMessage_Green("重置成功");
        RedrawTripLine();
    };
    return Send(Calls::OnTryResetTripCD{},
                {.OnSuccess = Then(Store(kTrips, UserTripsData, action), announce), .Failed = "加速次元旅行失败:"});
}

Routine MyUserData::OnTrySkipTripEvent(TripEventData data) {
    // With no success step, a success shows nothing and leaves `UserTripsData` unchanged.
    return Send(Calls::OnTrySkipTripEvent{.TripEvent = data}, {.Failed = "跳过事件失败:"});
}

Routine MyUserData::OnTryReGetTripEvent(RecordHandler<UserCountryTripsData> action) {
    return Send(Calls::OnTryReGetEvent{}, {.OnSuccess = Then(Store(kTrips, UserTripsData, action), &RedrawTripLine),
                                           .Failed = "重置旅途事件失败:"});
}

Routine MyUserData::OnCheckRefrashOTreasurePoints(RecordHandler<OfflineTreasureData> action) {
    return Send(Calls::CheckRefrashOTreasurePoints{},
                {.OnSuccess = Store(kHunt, UserOfflineTreasureData, action), .Failed = "刷新寻宝点数失败:"});
}

Routine MyUserData::OnAddOTreasurePointsByItem(int itemid, int count, RecordHandler<OfflineTreasureData> action) {
    const auto announce = [] { RaiseEvent(NotifyKeys::OnOfflineTreasurePointsChange); };
    return Send(
        Calls::OnAddOTreasurePointsByItem{.ItemID = itemid, .Count = count},
        {.OnSuccess = Then(Store(kHunt, UserOfflineTreasureData, action), announce), .Failed = "兑换寻宝点数失败:"});
}

Routine MyUserData::OnTryGetOffTreasureData(RecordHandler<OfflineTreasureData> action) {
    return Send(Calls::OnTryGetOffTreasureData{},
                {.OnSuccess = Store(kHunt, UserOfflineTreasureData, action), .Failed = kHuntFailed});
}

Routine MyUserData::OnStartOfflineTreasure(MemoryStreamIntDic selectdic, RecordHandler<OfflineTreasureData> action) {
    const auto announce = [] { API().SysMessage_Green("开始寻宝"); };
    return Send(Calls::OnStartOfflineTreasure{.SelectData = std::move(selectdic)},
                {.OnSuccess = Then(Store(kHunt, UserOfflineTreasureData, action), announce), .Failed = kHuntFailed});
}

Routine MyUserData::OnGetOfflineTreasureAward(RecordHandler<OfflineTreasureData, AwardResultData> action) {
    using Call = Calls::OnGetOfflineTreasureAward;
    // `Store` handles one key, and this reply has two to pass on. The captures are by value,
    // unlike the rescue's, because this method returns before the reply comes.
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const auto hunt = Calls::ReplyOf<Call>(reply);
        UserOfflineTreasureData = hunt.OffData;
        action(UserOfflineTreasureData, hunt.ARD);
    };
    return Send(Call{}, {.OnSuccess = onSuccess, .Failed = kHuntFailed});
}

}  // namespace QZ::Game
