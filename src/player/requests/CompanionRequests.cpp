// The requests that field, raise, re-roll and recruit companions.
#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "player/AwardViewParam.h"
#include "player/MyUserData.h"
#include "player/requests/RequestEffects.h"
#include "player/requests/UserRequest.h"
#include "protocol/Companions.h"
#include "tables/store/GameTableManager.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// Sends the companion requests and applies their replies. A `Companion` names one by container,
// position and id; `Find` checks this against the player's own data through `PreCheckHelperItem`
// before a request goes out. `SendChecked` adds that check, `SendThrottled` spaces out repeated
// taps, and `SendRaise` joins both with a level cap. Re-rolled affixes wait in
// `mHelperRandomAffixDic` until they are taken over.
constexpr int kInBag = 1;
constexpr int kInTeam = 2;
constexpr int kTopLevel = 200;
constexpr int kTopTraining = 15;
// The shortest time between two sendings of the same call, counted for each call by its
// `Function`.
constexpr float kThrottleSeconds = 0.5f;

// The companion that a request is about.
struct Companion {
    // The order of the fields matters: callers fill them by position, as container, place, id.
    int Type;
    int Pos;
    int ID;

    // The call about her, with its other keys left to fill.
    template <class Call>
    Call About() const {
        return {.HelperID = ID, .Type = Type, .BPos = Pos};
    }

    // Null, and the player is told why, unless she is there.
    const HelperItem* Find() const {
        // The pointer is borrowed from the bag or the team. Use it at once and don't keep it while
        // waiting for a reply, which may change them.
        const auto [item, error] = API().MyUser->PreCheckHelperItem(Type, Pos, ID);
        if (!item) API().SysMessage_Red(std::string(error));
        return item;
    }

    std::string SystemName() const { return Tables().GetTableString(TableDef::HELPER, ID, TABHelper::SKey); }
};

// A coroutine that takes its arguments by value, so they live on while it waits. If she is not
// there, nothing is sent and none of the handlers in `outcome` run.
template <class Call>
Routine SendChecked(Companion companion, Call call, UserRequest outcome) {
    if (companion.Find()) co_await Send(call, std::move(outcome));
}

template <class Call>
Routine SendRune(Companion companion, int runeid, UserRequest outcome) {
    auto call = companion.About<Call>();
    call.RuneID = runeid;
    return SendChecked(companion, call, std::move(outcome));
}

// A tap that `mayBeSent` refuses does not hold up the next.
Routine SendThrottled(UserRequest request, std::function<bool()> mayBeSent = {}) {
    if (API().MyUser->CheckNetCallSec(request.Function, kThrottleSeconds)) co_return;
    if (mayBeSent && !mayBeSent()) co_return;
    // Set after the checks, so that a refused tap costs no waiting time, and before the wait, so
    // that a second tap during it is held back. `request` is moved from on the next line, so its
    // `Function` has to be read before that.
    API().MyUser->SetNetCallTick(request.Function);
    co_await Send(std::move(request));
}

// Tests the present level, not the one asked for: with a top of 200, a companion at 199 passes and
// one at 200 is dropped without a message. `level` selects which of her two levels counts.
Routine SendRaise(Companion companion, int HelperItem::* level, int top, UserRequest request) {
    return SendThrottled(std::move(request), [=] {
        const HelperItem* item = companion.Find();
        return item && item->*level < top;
    });
}

void FlyRefundToHeadBar(const GNetMessage& reply) {
    FlyToHeadBar(Calls::ReplyOf<Calls::OnResetHelperItem>(reply).Award);
}

// The returned handler ignores the reply; listeners tell the effects apart by the value under
// "kind".
Handler<const GNetMessage&> RuneEffect(std::string kind) {
    return [kind] { API().NotifyMgr->Notify(NotifyKeys::OnHelperRuneViewUIEffect, "kind", kind); };
}

// Both draws answer alike.
void RevealDraw(const GNetMessage& reply) {
    // Reads the tenfold draw's reply through the single draw's type, so the two replies must keep
    // the same keys. The remaining draws are stored before the view opens, so that it can show the
    // new number.
    const auto drawn = Calls::ReplyOf<Calls::OnHelperPrizeDrawOne>(reply);
    API().MyUser->SetCardLeftTimes(drawn.CardTimes);
    API().ViewMgr->Open(ViewList::DrawCardOverView, ViewParams::CloseOther(AwardViewParam{.ARData = drawn.Awards}));
}

template <class Call>
Routine Draw(std::string_view pool) {
    return Send(Call{.SysID = StringEx::ToInt(pool)}, {.OnSuccess = &RevealDraw, .Failed = "抽卡失败:"});
}

}  // namespace

// Finds the companion at a position and confirms that it is still the one meant. If team slot 3
// now holds id 9 and the caller asks for id 7, the answer is a data error. An unknown `type` or an
// empty slot leaves `item` null and ends the same way. On success `Item` points into the player's
// data and is not owned by the caller.
MyUserData::HelperCheck MyUserData::PreCheckHelperItem(int type, int bagpos, int helperid) const {
    if (bagpos < 0) return {.Error = "位置错误"};
    const HelperItem* item = nullptr;
    if (type == kInBag) item = HelperBag.GetByPos(bagpos).get();
    if (type == kInTeam && HelperEquip.Item(bagpos)) item = HelperEquip.Item(bagpos)->ItemData.get();
    // Id 0 is refused outright, so it can't match an item whose own id is 0.
    if (helperid == 0 || !item || item->HelperID != helperid) return {.Error = "数据错误"};
    return {.Item = item};
}

// Shares its call with taking off; `Wear` tells them apart, 1 here and 0 there.
Routine MyUserData::OnTryWearHelper(int bagpos) {
    using Call = Calls::OnEquipHelper;
    return Send(Call{.Wear = 1, .BPos = bagpos}, {.Sound = "事件音效_09物品_援助_使用+掉落",
                                                  .Failed = "装备失败:",
                                                  .Errors = {Call::kSupporting},
                                                  .FailsInRed = false});
}

Routine MyUserData::OnTryUnWearHelper(int bagpos) {
    return Send(Calls::OnEquipHelper{.Wear = 0, .BPos = bagpos},
                {.OnFailure = [](int errNo) { LogInfo("脱装备失败:{}", errNo); }});
}

Routine MyUserData::OnGetCollectionAward(int helperid) {
    return Send(Calls::OnGetCollectionAward{.HelperID = helperid}, {.Failed = "领取图鉴奖励失败:"});
}

// The parameters come in another order than in the neighbouring methods, so they are rearranged
// for `Companion`. Only the throttle applies; she is not looked up first.
Routine MyUserData::OnResetHelperItem(int helperId, int type, int bagPos) {
    return SendThrottled(Request(Companion{type, bagPos, helperId}.About<Calls::OnResetHelperItem>(),
                                 {.Done = "重塑成功", .OnSuccess = &FlyRefundToHeadBar}));
}

Routine MyUserData::OnLvUpHelperItem(int type, int bagpos, int helperid, int tolv) {
    const Companion companion{type, bagpos, helperid};
    auto call = companion.About<Calls::OnLvUpHelperItem>();
    call.Level = tolv;
    return SendRaise(companion, &HelperItem::Level, kTopLevel,
                     Request(call, {.Done = "升级成功", .Failed = "升级失败:"}));
}

// Works like `OnLvUpHelperItem`, but on `AppendLv`, whose top is 15.
Routine MyUserData::OnAppendLvUpHelperItem(int type, int bagpos, int helperid, int tolv) {
    const Companion companion{type, bagpos, helperid};
    auto call = companion.About<Calls::OnAppendLvUpHelperItem>();
    call.Level = tolv;
    return SendRaise(companion, &HelperItem::AppendLv, kTopTraining,
                     Request(call, {.Done = "特训成功", .Failed = "调教失败:"}));
}

Routine MyUserData::OnRandomAffixHelperItem(int type, int bagpos, int helperid,
                                            Handler<const std::optional<HelperItem>&> action) {
    const Companion companion{type, bagpos, helperid};
    using Call = Calls::OnRandomAffixHelperItem;
    const auto keepCandidate = [=, this](const GNetMessage& reply) {
        const std::optional<HelperItem> candidate = Calls::ReplyOf<Call>(reply).HItem;
        // The candidate is only kept, not applied to her. The key depends on her id alone, so a
        // new roll replaces the one before, wherever she is. A reply without a candidate leaves
        // the older one in place.
        if (candidate) mHelperRandomAffixDic[companion.SystemName()] = *candidate;
        action(candidate);
    };
    return SendChecked(companion, companion.About<Call>(),
                       {.OnSuccess = keepCandidate, .Sound = kRerollSound, .Failed = "基突失败:"});
}

Routine MyUserData::OnUseAffixHelperItem(int type, int bagpos, int helperid) {
    const Companion companion{type, bagpos, helperid};
    // The candidate is dropped only on success, so after a failure it can still be taken over.
    return SendChecked(
        companion, companion.About<Calls::OnUseAffixHelperItem>(),
        {.OnSuccess = [=, this] { mHelperRandomAffixDic.erase(companion.SystemName()); }, .Failed = "替换失败:"});
}

Routine MyUserData::OnActiveHelperRune(int type, int bagpos, int helperid, int runeid) {
    return SendRune<Calls::OnActiveHelperRune>(
        {type, bagpos, helperid}, runeid,
        {.OnSuccess = RuneEffect("active"), .Sound = kSuccessSound, .Failed = "激活神符之语失败:"});
}

Routine MyUserData::OnRandomHelperRune(int type, int bagpos, int helperid, int runeid) {
    return SendRune<Calls::OnRandomHelperRune>(
        {type, bagpos, helperid}, runeid,
        {.OnSuccess = RuneEffect("reset"), .Sound = kRerollSound, .Failed = "重置神符之语失败:"});
}

Routine MyUserData::OnPickHelperRune(int type, int bagpos, int helperid, int runeid) {
    return SendRune<Calls::OnPickHelperRune>({type, bagpos, helperid}, runeid,
                                             {.OnSuccess = RuneEffect("pick"), .Failed = "摘除神符之语失败:"});
}

Routine MyUserData::OnHelperPrizeDrawOne(std::string syskey) { return Draw<Calls::OnHelperPrizeDrawOne>(syskey); }

Routine MyUserData::OnHelperPrizeDrawTen(std::string syskey) { return Draw<Calls::OnHelperPrizeDrawTen>(syskey); }

Routine MyUserData::OnReplaceHelperData(int replacekey, bool replace, Handler<bool> action) {
    // `action` reports whether the request went through, not whether anything was replaced: a
    // successful call with `replace` false also gives true.
    return Send(Calls::OnReplaceHelperData{.ReplaceKey = replacekey, .Replace = static_cast<std::uint8_t>(replace)},
                {.OnSuccess = [=] { action(true); }, .Failed = "替换失败:", .OnFailure = [=] { action(false); }});
}

Routine MyUserData::GetCardRecordList(Handler<const std::optional<std::vector<HelperCardRecordData>>&> action) {
    using Call = Calls::OnGetCardRecordList;
    const auto handOver = [=](const GNetMessage& reply) {
        std::vector<HelperCardRecordData> records;
        // Entries that hold no record are skipped, so the list may be shorter than the one sent.
        for (const auto& record : Calls::ReplyOf<Call>(reply).CardRecordDataList->ToIMSList<HelperCardRecordData>()) {
            if (record) records.push_back(*record);
        }
        action(records);
    };
    // Every failure hands over `nullopt`, which differs from an empty list: that one means success
    // with no records. For `kUnchanged` the caller is expected to go on with the records it has.
    const auto handOverNone = [=](int errNo) {
        if (errNo == Call::kUnchanged) GameLog("<color=red>服务器判定不可获取新数据，使用缓存的数据</color>");
        action(std::nullopt);
    };
    return Send(Call{}, {.OnSuccess = handOver, .Failed = "获取失败:", .OnFailure = handOverNone});
}

// `action` runs only on success; after a failure the player just sees the error text.
Routine MyUserData::OnFragmentToHelper(int itemid, Handler<const std::optional<AwardResultData>&> action) {
    using Call = Calls::OnFragmentToHelper;
    return Send(Call{.ItemID = itemid},
                {.OnSuccess = [=](const GNetMessage& reply) { action(Calls::ReplyOf<Call>(reply).Awards); },
                 .Sound = kSuccessSound,
                 .Failed = "合成失败:"});
}

}  // namespace QZ::Game
