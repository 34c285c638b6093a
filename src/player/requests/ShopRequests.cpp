// The requests of the shop, the referral codes and the reservations.
#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "player/MyUserData.h"
#include "player/requests/RequestEffects.h"
#include "player/requests/UserRequest.h"
#include "protocol/Shops.h"

namespace QZ::Game {
namespace {

// How long OnGetAllDingZhi answers from the maps it holds before it asks the server again.
constexpr double kReservationReuseSeconds = 3;
constexpr int kReserved = 1;

// The log has the number before the player is told.
void ReportFailedBuy(int errNo) {
    GameLog("###### OnShopBuy resoult: {}", errNo);
    // A second log line marks the numbers that the call doesn't declare. The player's message
    // falls back to the prefix and the number for the same ones.
    if (!Calls::OnShopBuy::kErrors.Has(errNo)) GameLog("###### OnShopBuy 购买失败");
    API().SysMessage_Red(RequestErrorText(errNo, "购买失败:", Calls::OnShopBuy::kErrors.List()));
}

// A gift sent to the mailbox is told so, whatever else the reply holds.
void AnnounceGift(const GNetMessage& reply) {
    using Reply = Calls::OnBindSrc::Reply;
    if (reply.HasKey(Calls::OnBindSrc::kMailed)) return API().SysMessage_Green("礼包物品已经发送到邮箱");
    // Without an award record the player is told nothing about a gift: binding may succeed and
    // bring none. The backpack message depends on the record being present, the award screen on it
    // being readable.
    if (!reply.Holds<AwardResultData>(decltype(Reply::Award)::kName)) return;
    API().SysMessage_Green("礼包物品已经发送到背包");
    if (const auto award = Calls::Read<Reply>(reply).Award.Value) ShowAward(award);
}

// Turns the reply's dictionary into a map from reservation id to number. It serves both the counts
// and the player's own states.
MyUserData::Reservations ReadReservations(const MemoryStreamIntDic& numbers) {
    MyUserData::Reservations reservations;
    for (const int id : numbers.GetAllKey()) reservations[id] = numbers.Get<int>(id);
    return reservations;
}

}  // namespace

Routine MyUserData::OnGetShopLimit(RecordHandler<UserShopLimitData> action) {
    using Call = Calls::GetBuyCount;
    co_await Ask(Call{}, [this](const GNetMessage& reply) {
        // A refusal shows its error but leaves mShopLimit as it was.
        if (reply.Result() != 1) return ShowRequestError(reply, "获取商城信息失败:");
        // A success without the record keeps the one held: every goods would read as unlimited otherwise.
        if (!reply.Holds<UserShopLimitData>(decltype(Call::Reply::Limit)::kName)) return;
        mShopLimit = Calls::ReplyOf<Call>(reply).Limit;
    });
    // Runs after a success and a failure alike, with the limits now held. These may be older ones,
    // or none if no request has yet succeeded.
    action(mShopLimit);
}

Routine MyUserData::OnShopBuy(int shopid, int count, RecordHandler<AwardResultData> action) {
    using Call = Calls::OnShopBuy;
    // Which tells the refusal itself.
    return Send(Call{.ShopID = shopid, .Count = count},
                {.OnSuccess = [action](const GNetMessage& reply) { action(Calls::ReplyOf<Call>(reply).Awards); },
                 .DeclaredErrors = false,
                 .OnFailure = &ReportFailedBuy});
}

Routine MyUserData::OnGetSrc() {
    const auto onSuccess = [this](const GNetMessage& reply) {
        const auto got = Calls::ReplyOf<Calls::OnGetSrc>(reply);
        SrcData = got.SSDB;
        // A reply without a code empties MyBindSrc, so the field follows the server. OnBindSrc
        // differs: there a missing code keeps the one held.
        MyBindSrc = got.BindSrc.Value.value_or("");
    };
    // A failure is only logged, and the player sees no message.
    return Send(Calls::OnGetSrc{},
                {.OnSuccess = onSuccess, .OnFailure = [](int errNo) { GameLog("OnGetSrc Error {}", errNo); }});
}

Routine MyUserData::OnBindSrc(std::string src, Handler<int> action) {
    using Call = Calls::OnBindSrc;
    const auto onReply = [&](const GNetMessage& reply) {
        if (reply.Result() == 1) {
            if (const auto bound = Calls::ReplyOf<Call>(reply).BindSrc.Value) MyBindSrc = *bound;
            AnnounceGift(reply);
        } else {
            ShowRequestError(reply, "领取失败{0}", Call::kErrors.List());
        }
        // The caller gets the raw result in both cases, after the messages, where 1 means bound.
        // This is the one callback for success and refusal.
        action(reply.Result());
    };
    Call call{.Src = src};
    // An empty SID isn't assigned, so the call's own default for that field stands.
    if (!SID.empty()) call.SID = SID;
    co_await Ask(call, onReply);
}

Routine MyUserData::OnApplySrc() {
    using Call = Calls::OnApplySrc;
    // The declared refusal shows its own text.
    const auto onFailure = [](int errNo) {
        if (!Call::kErrors.Has(errNo)) API().SysMessage_Red("获取失败");
    };
    // Store without a callback: the reply's record goes into SrcData and nobody is called.
    return Send(Call{.A = "A"}, {.OnSuccess = Store(&Call::Reply::SSDB, SrcData), .OnFailure = onFailure});
}

Routine MyUserData::OnGetSrcShareAward(int count) {
    using Call = Calls::OnGetSrcShareAward;
    const auto onSuccess = [this](const GNetMessage& reply) {
        const auto claimed = Calls::ReplyOf<Call>(reply);
        // The record is replaced whether or not an award came along. The award screen opens only
        // if there is one to list.
        SrcData = claimed.SSDB;
        if (claimed.Award->has_value()) ShowAward(claimed.Award);
    };
    return Send(Call{.ACount = count}, {.OnSuccess = onSuccess, .Failed = "领取失败{0}"});
}

Routine MyUserData::OnGetAllDingZhi(Handler<const Reservations&, const Reservations&> action) {
    // The age counts from the last successful reply: after 2 seconds the held maps are used, after
    // 3 or more the server is asked. An empty count map always leads to a request, however recent
    // the last one.
    const bool isFresh = TotalSeconds(DateTime::Now() - mLastGetLadderDataTime) < kReservationReuseSeconds;
    if (isFresh && !mDZCountDic.empty()) co_return action(mDZCountDic, mUserDZStateDic);

    using Call = Calls::OnGetAllDingZhi;
    // Settled before the request, since the flag sent and the handling of the reply must agree.
    // The player's states are asked for only while none are held.
    const bool needsStates = mUserDZStateDic.empty();
    const auto onSuccess = [&](const GNetMessage& reply) {
        const auto got = Calls::ReplyOf<Call>(reply);
        mLastGetLadderDataTime = DateTime::Now();
        mDZCountDic = ReadReservations(got.Counts);
        // When they weren't asked for, the held states stay, along with those that OnMakeDingZhi
        // has entered since. Overwriting them from such a reply could lose them.
        if (needsStates) mUserDZStateDic = ReadReservations(got.States);
        action(mDZCountDic, mUserDZStateDic);
    };
    co_await Send(Call{.FindFlag = needsStates ? 1 : 0}, {.OnSuccess = onSuccess, .Failed = "获取失败:"});
}

Routine MyUserData::OnMakeDingZhi(int recid, Handler<const Reservations&> action) {
    // A reservation needs a bound account: without one the player is told to bind it, nothing is
    // sent and action isn't called.
    if (Acc.empty()) co_return API().SysMessage_Green("请先在设置中绑定账号");
    const auto onSuccess = [&] {
        // The server's success is applied to the held maps without loading them again. A count of
        // 41 becomes 42, and an id not yet in the map starts from 0 and becomes 1.
        ++mDZCountDic[recid];
        mUserDZStateDic[recid] = kReserved;
        action(mDZCountDic);
    };
    co_await Send(Calls::OnMakeDingZhi{.RecID = recid}, {.OnSuccess = onSuccess, .Failed = "预约失败:"});
}

}  // namespace QZ::Game
