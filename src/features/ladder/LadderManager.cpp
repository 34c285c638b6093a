/*
 * Speaks to the ladder service for the rest of the game and keeps its answers for a few seconds,
 * so that screens opened in quick succession do not ask again. The sign-on message brings the key
 * that CallLadderSvr writes into its calls; entering a battle, buying attempts and collecting the
 * rank award go through Send instead. Lists are handed out as shared pointers and refilled in
 * place, with a time stamp under the call's name to tell their age. OnClear forgets the session
 * and all these copies.
 */
#include "features/ladder/LadderManager.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "battle/others/PlayerDataKey.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Ladder.h"
#include "ui/messages/RequestErrors.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

constexpr double kRecordFreshSeconds = 3;
constexpr int kListFreshSeconds = 5;
// Ages are cut to whole seconds, so "at most 4" here and "below 5" for the ranking both end once 5
// full seconds have passed.
constexpr int kListKeptSeconds = 4;
// An age of 59.9 seconds is cut to 59 and still refused; from 60 on a refresh goes through.
constexpr int kRefreshKeptSeconds = 59;
// Larger than every window above, so a list without a stamp always counts as old.
constexpr int kNeverFetched = 360000;
constexpr char kFightMusic[] = "背景音乐_天梯战斗_战斗场景";

// Clears the list and fills it from the numbered dictionary, creating it when there is none.
template <class T>
void Refill(std::shared_ptr<std::vector<T>>& list, const QZBase::MemoryStreamIntDic& dic) {
    // The vector is changed in place, so everyone who holds the shared pointer sees the new rows.
    // Iterators and references into it do not outlast a refill.
    if (!list) list = std::make_shared<std::vector<T>>();
    list->clear();
    for (const auto& [key, value] : dic.Entries()) {
        // An entry that yields no record is left out, so the list can be shorter than the
        // dictionary.
        if (auto row = value.template Get<T>()) list->push_back(std::move(*row));
    }
}

}  // namespace

void LadderManager::OnInit() {
    API().NetMgr->RegNetMsg<Calls::OnLadder>(this, &LadderManager::Net_OnLadder);
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateUserPower, {this, &LadderManager::OnUpdateUserPower});
}

// The list pointers are let go rather than emptied, so a screen that still holds an old list keeps
// its rows.
void LadderManager::OnClear() {
    mLadderNetKey = 0;
    mLadderNetUID = 0;
    mLadderUserData.reset();
    mLastGetLadderDataTime = QZBase::DateTime::Now() - std::chrono::hours(1);
    mRefreshOpponentCDSec = 0;
    mGetDataTimeDic.clear();
    for (auto& list : mRankLists) list.reset();
    mOpponentList.reset();
    mRecordList.reset();
    LadderMaxPower = 0;
}

// The count runs on below zero; zero or less means that the wait is over. Each opponent list taken
// in sets it anew.
void LadderManager::OnFixedUpdate(float dt) { mRefreshOpponentCDSec -= dt; }

// The record's power, once it passes the best that the ladder has seen.
void LadderManager::OnUpdateUserPower() { LadderMaxPower = std::max(LadderMaxPower, API().MyUser->Power); }

// After OnClear, calls carry a key and UID of 0 until this message arrives. The best power is
// replaced by the service's figure here, and only raised by later power updates.
void LadderManager::Net_OnLadder(const GNetMessage& message) {
    const Calls::OnLadder signOn = Calls::Read<Calls::OnLadder>(message);
    mLadderNetKey = signOn.NKey;
    mLadderNetUID = API().MyUser->UID;
    GameLog("天梯服务 UID:{}", mLadderNetUID);
    LadderMaxPower = signOn.MaxPower;
}

// Without the setting no access number goes with the player-data calls, and the service refuses them.
template <class Call>
Routine LadderManager::CallLadderSvr(Call call, ReplyHandler onReply) {
    // Decided at compile time: only call types with an ILKey field get the number, and the others
    // pass through the same template without it.
    if constexpr (requires { call.ILKey; }) call.ILKey.Value = PlayerDataKey::FromSetting();
    // Written for every call, so callers need not fill these two fields, and whatever they put
    // there is replaced.
    call.UID = mLadderNetUID;
    call.NKey = mLadderNetKey;
    return Ask(call, std::move(onReply));
}

int LadderManager::GetDataTimeOutSec(const std::string& name) const {
    const auto found = mGetDataTimeDic.find(name);
    if (name.empty() || found == mGetDataTimeDic.end()) return kNeverFetched;
    // Fractions are dropped, so 4.9 seconds give 4.
    return static_cast<int>(std::trunc(QZBase::TotalSeconds(QZBase::DateTime::Now() - found->second)));
}

void LadderManager::SetDataTime(const std::string& name) { mGetDataTimeDic[name] = QZBase::DateTime::Now(); }

Routine LadderManager::GetMyLadderData(platform::Handler<const std::optional<LadderUserData>&> onData) {
    const QZBase::DateTime asked = QZBase::DateTime::Now();
    // This age keeps its fraction, unlike those of the lists. It counts from the moment of asking,
    // so an answer that took 2 seconds is reused for only 1 more.
    if (mLadderUserData && QZBase::TotalSeconds(asked - mLastGetLadderDataTime) < kRecordFreshSeconds) {
        onData(mLadderUserData);
        co_return;
    }
    co_await CallLadderSvr(Calls::OnLadderData{}, [this, asked](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "获取天梯数据失败:");
        mLastGetLadderDataTime = asked;
        mLadderUserData = Calls::ReplyOf<Calls::OnLadderData>(reply).LData.Value;
    });
    // Runs after a failure too, with the former record or, if there was none, an empty optional,
    // which handlers must be ready for.
    onData(mLadderUserData);
}

Routine LadderManager::GetRankList(int group, platform::Handler<const List<LadderRankData>&> onList) {
    // Groups count from 1. For a group out of range the handler is not called at all.
    if (group < 1 || group > kRankGroups || !onList) co_return;
    // A reference to the slot and not a copy of the pointer, so after the wait it shows what the
    // reply handler put there.
    auto& list = mRankLists[static_cast<std::size_t>(group - 1)];
    if (list && !list->empty() && GetDataTimeOutSec("GetRankList") < kListFreshSeconds) {
        onList(list);
        co_return;
    }
    co_await CallLadderSvr(Calls::GetRankList{.Group = group}, [this, group](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        QZBase::MemoryStreamIntDic dic;
        dic.FromBytes(Calls::ReplyOf<Calls::GetRankList>(reply).List.Value);
        Refill(mRankLists[static_cast<std::size_t>(group - 1)], dic);
    });
    // After a failed call the handler gets the former list, or an empty one if there was none, but
    // never null.
    if (!list) list = std::make_shared<std::vector<LadderRankData>>();
    onList(list);
    SetDataTime("GetRankList");
}

// Shared by fetching and refreshing, which differ in the stamp they set. A reply without a list
// keeps the former rows and still renews the waiting time.
void LadderManager::TakeOpponents(const GNetMessage& reply, const std::string& stamp,
                                  const platform::Handler<const List<LadderOpponentData>&>& onList) {
    const Calls::OpponentListReply got = Calls::ReplyOf<Calls::GetOpponentList>(reply);
    if (reply.HasKey("List")) {
        Refill(mOpponentList, got.List.Value);
    } else if (!mOpponentList) {
        mOpponentList = std::make_shared<std::vector<LadderOpponentData>>();
    }
    mRefreshOpponentCDSec = static_cast<float>(got.GetCD.Value);
    onList(mOpponentList);
    SetDataTime(stamp);
}

Routine LadderManager::GetOpponentList(platform::Handler<const List<LadderOpponentData>&> onList) {
    if (!onList) co_return;
    // An empty list is never served from here, so it is asked for again each time. When the call
    // fails, the error is shown and onList is not called.
    if (mOpponentList && !mOpponentList->empty() && GetDataTimeOutSec("GetOpponentList") <= kListKeptSeconds) {
        onList(mOpponentList);
        co_return;
    }
    co_await CallLadderSvr(Calls::GetOpponentList{}, [this, onList](const GNetMessage& reply) {
        if (reply.Result() != 1)
            return ShowRequestError(reply, "获取列表失败:", Calls::GetOpponentList::kErrors.List());
        TakeOpponents(reply, "GetOpponentList", onList);
    });
}

Routine LadderManager::RefOpponentList(platform::Handler<const List<LadderOpponentData>&> onList) {
    if (!onList) co_return;
    // Refreshing has a stamp of its own, so a plain fetch does not delay it. Within the window the
    // player gets a message and onList is not called; with no opponents at hand the window does
    // not apply.
    if (mOpponentList && !mOpponentList->empty() && GetDataTimeOutSec("RefOpponentList") <= kRefreshKeptSeconds) {
        API().SysMessage_Red(Lan::Str("还不可以刷新列表"));
        co_return;
    }
    co_await CallLadderSvr(Calls::RefOpponentList{}, [this, onList](const GNetMessage& reply) {
        if (reply.Result() != 1)
            return ShowRequestError(reply, "刷新列表失败:", Calls::RefOpponentList::kErrors.List());
        TakeOpponents(reply, "RefOpponentList", onList);
    });
}

Routine LadderManager::GetRecordList(platform::Handler<const List<LadderRecordData>&> onList) {
    if (!onList) co_return;
    if (mRecordList && !mRecordList->empty() && GetDataTimeOutSec("GetRecordList") <= kListKeptSeconds) {
        onList(mRecordList);
        co_return;
    }
    co_await CallLadderSvr(Calls::GetRecordList{}, [this](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        // A successful reply without a list leaves the former records in place.
        if (reply.HasKey("List")) Refill(mRecordList, Calls::ReplyOf<Calls::GetRecordList>(reply).List.Value);
    });
    // As with the ranking, the handler is called even after a failure, with the former records or
    // an empty list.
    if (!mRecordList) mRecordList = std::make_shared<std::vector<LadderRecordData>>();
    onList(mRecordList);
    SetDataTime("GetRecordList");
}

// The fight music starts only when the service accepts the challenge; a refusal leaves the current
// music playing.
Routine LadderManager::EnterChallenge(int uid, int type, int revengeKey) {
    co_await Send(
        Calls::OnEnterLadder{.OUID = uid, .Type = type, .RKey = revengeKey},
        {.OnSuccess = [](const GNetMessage&) { API().AudioMgr->PlayBackGround(kFightMusic); }, .Failed = "挑战失败:"});
}

Routine LadderManager::BuyChallengeCount(platform::Handler<int, int> onBought) {
    using Call = Calls::OnBuyLadderCount;
    co_await Send(Call{}, {.Done = "购买成功",
                           .OnSuccess =
                               [onBought](const GNetMessage& reply) {
                                   // Both numbers passed on are the service's own from the reply;
                                   // nothing is added up here.
                                   const Call::Reply bought = Calls::ReplyOf<Call>(reply);
                                   onBought(bought.Count, bought.Buyount);
                               },
                           .Failed = "购买失败:"});
}

// A failure passes without a message and without calling onAward, so a caller must not wait for
// the handler to learn that there is no award.
Routine LadderManager::OnIfHasRankAward(platform::Handler<int, const std::vector<DropResult>&> onAward) {
    co_await CallLadderSvr(Calls::OnIfHasRankAward{}, [onAward](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        const Calls::RankAwardReply award = Calls::ReplyOf<Calls::OnIfHasRankAward>(reply);
        onAward(award.Rank, DropResult::BytesToList(award.Datas.Value));
    });
}

Routine LadderManager::OnGetLadderRankAward(platform::Handler<const std::optional<AwardResultData>&> onAward) {
    using Call = Calls::OnGetLadderRankAward;
    co_await Send(
        Call{},
        {.OnSuccess = [onAward](const GNetMessage& reply) { onAward(Calls::ReplyOf<Call>(reply).Awards.Value); },
         .Failed = "领取失败{0}"});
}

// The action sees successful replies only. On failure the player gets a message ending in the
// error number.
Routine LadderManager::OnLoadLadderFightData(int ouid, ReplyHandler action) {
    const auto onReply = [action](const GNetMessage& reply) {
        if (reply.Result() != 1)
            return API().SysMessage_Red(Lan::Translated("无法获取对手数据:") + std::to_string(reply.ErrNo()));
        action(reply);
    };
    co_await CallLadderSvr(Calls::OnLFData{.OUID = ouid}, onReply);
}

// The action is called on success only, and a failure leaves no message or log entry. The two
// vectors are taken by value, so they belong to the routine and can be moved into the call.
Routine LadderManager::OnLoadPlayerByPower(std::vector<int> powerRange, std::vector<int> excludes,
                                           ReplyHandler action) {
    const auto onReply = [action](const GNetMessage& reply) {
        if (reply.Result() == 1) action(reply);
    };
    co_await CallLadderSvr(
        Calls::OnPowerPlayerData{.PowerRange = std::move(powerRange), .Exclude = std::move(excludes)}, onReply);
}

// A failure is only logged, with the UID that was asked for; the player sees nothing and the
// action is not called.
Routine LadderManager::OnMMOUserInfo(int ouid, ReplyHandler action) {
    const auto onReply = [action, ouid](const GNetMessage& reply) {
        if (reply.Result() != 1) return GameLog("获取其他用户信息失败：{}", ouid);
        action(reply);
    };
    co_await CallLadderSvr(Calls::OnMMOUser{.OUID = ouid}, onReply);
}

}  // namespace QZ::Game
