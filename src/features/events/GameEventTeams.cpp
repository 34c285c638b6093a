// The bounty teams of the three-against-three events, and three small calls of other features.
#include "app/GlobalAPI.h"
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Strings.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Events.h"
#include "ui/messages/RequestErrors.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

// A team opened with this ticket gets no success message in OnCreatePVPTeam, though it is stored
// and announced like the others.
constexpr char kBasicTicket[] = "团战PVP基础门票_1档";

template <class T>
std::vector<T> ListOf(const QZBase::MemoryStreamIntDic& records) {
    // Entries that could not be read are left out, so the result may be shorter than the records,
    // and its positions need not match theirs.
    std::vector<T> list;
    for (auto& item : records.template ToIMSList<T>()) {
        if (item) list.push_back(std::move(*item));
    }
    return list;
}

void NotifyTeamChanged() { API().NotifyMgr->Notify(NotifyKeys::OnGameEventChgPVPTeam); }

// "1分钟", "%N分钟" or "%N小时", inside "%TIME后可进行".
std::string WaitText(int seconds) {
    std::string wait;
    // Divisions round down: 45 seconds and even 0 give one minute, 150 give 2 minutes, and 7199
    // give 1 hour.
    if (seconds < 60) {
        wait = Lan::Translated("1分钟");
    } else if (seconds < 3600) {
        wait = Lan::Marked("%N分钟", "%N", seconds / 60);
    } else {
        wait = Lan::Marked("%N小时", "%N", seconds / 3600);
    }
    return Lan::Marked("%TIME后可进行", "%TIME", wait);
}

}  // namespace

GameEventManager::Routine GameEventManager::OnCreatePVPTeam(std::string awardsys, int usercount,
                                                            Action<const std::optional<GameEventPVPTeam>&> action) {
    // Shared between the routine and its handler. It stays empty on a refusal or a lost reply, and
    // the action at the end runs in either case, so an empty value is how the caller learns of a
    // failure.
    auto created = std::make_shared<std::optional<GameEventPVPTeam>>();
    const auto onReply = [this, created, awardsys](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "创建失败_", Calls::kTeamPayErrors.List());
        if (awardsys != kBasicTicket) API().SysMessage_Green(Lan::Str("开启成功"));
        *created = Calls::ReplyOf<Calls::OnCreatePVPTeam>(reply).Team.Value;
        // The team is stored before the notice goes out, so that listeners who look at
        // mMyPVPTeamInfo find the new state. Joining and quitting keep the same order.
        mMyPVPTeamInfo.CheckSetTeam(*created);
        NotifyTeamChanged();
    };
    co_await Ask(Calls::OnCreatePVPTeam{.AKind = QZBase::StringEx::ToInt(awardsys), .UserCount = usercount},
                 {this, onReply});
    action(*created);
}

GameEventManager::Routine GameEventManager::OnJoinPVPTeam(std::string teamid, int itemid, int itemcount) {
    // There is no callback for the caller: a successful join shows itself through the stored team
    // and the notice.
    const auto onReply = [this](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "加入团队失败_", Calls::kTeamPayErrors.List());
        API().SysMessage_Green(Lan::Str("已经成功加入团队"));
        mMyPVPTeamInfo.CheckSetTeam(Calls::ReplyOf<Calls::OnJoinPVPTeam>(reply).Team.Value);
        NotifyTeamChanged();
    };
    co_await Ask(Calls::OnJoinPVPTeam{.TeamID = teamid, .ItemID = itemid, .ItemCount = itemcount}, {this, onReply});
}

GameEventManager::Routine GameEventManager::OnQuitPVPTeam() {
    const auto onReply = [this](const GNetMessage& reply) {
        if (reply.Result() == 1) {
            API().SysMessage_Green(Lan::Str("奖池金币已收入囊中，再接再厉！"));
            // An empty team clears the membership, and only after the server has agreed. A refused
            // quit leaves the stored team as it was.
            mMyPVPTeamInfo.CheckSetTeam(std::nullopt);
            return NotifyTeamChanged();
        }
        using Call = Calls::OnQuitPVPTeam;
        // This refusal carries the seconds still to wait and gets a message of its own: 5400
        // seconds read as 1 hour.
        if (reply.ErrNo() == Call::kTooSoon) return API().SysMessage_Red(WaitText(Calls::ReplyOf<Call>(reply).Sec));
        ShowRequestError(reply, "退出团队失败_");
    };
    co_await Ask(Calls::OnQuitPVPTeam{}, {this, onReply});
}

GameEventManager::Routine GameEventManager::OnPVP3V3GetMyTeamInfo(
    Action<const std::optional<GameEventPVPTeam>&> action) {
    auto team = std::make_shared<std::optional<GameEventPVPTeam>>();
    const auto onReply = [team](const GNetMessage& reply) {
        // A refusal is not shown to the player here; the team simply stays empty.
        if (reply.Result() == 1) *team = Calls::ReplyOf<Calls::OnGetPVPTeam>(reply).Team.Value;
    };
    co_await Ask(Calls::OnGetPVPTeam{}, onReply);
    // The empty result is stored too, so a failed request looks the same as having no team.
    // InitOver is set in both cases, and TryDelayGetPVPTeamOpponent then no longer asks for the
    // team.
    mMyPVPTeamInfo.CheckSetTeam(*team);
    mMyPVPTeamInfo.InitOver = true;
    action(*team);
}

GameEventManager::Routine GameEventManager::OnCheckMyPVPTeamState() {
    // A second caller leaves at once and does not wait for the first one's answer, so it may not
    // rely on the team being loaded when this returns.
    if (mMyPVPTeamInfo.IsIniting) co_return;
    mMyPVPTeamInfo.IsIniting = true;
    co_await OnPVP3V3GetMyTeamInfo({});
    mMyPVPTeamInfo.IsIniting = false;
}

GameEventManager::Routine GameEventManager::TryDelayGetPVPTeamOpponent() {
    if (!mMyPVPTeamInfo.InitOver) {
        // One call does one stage: the first only loads the team, and the opponents are fetched by
        // a later call.
        co_await OnCheckMyPVPTeamState();
        co_return;
    }
    if (!mMyPVPTeamInfo.HasTeam) {
        mMyPVPTeamInfo.IsGettingData = false;
        co_return;
    }
    if (mMyPVPTeamInfo.IsGettingData) co_return;
    // Keeps a second fetch out while this one waits, and is cleared afterwards whether or not a
    // reply came. A return added between the two would block further fetches.
    mMyPVPTeamInfo.IsGettingData = true;
    co_await OnPVP3V3RandomOpponent({this, [this](const std::vector<GameEventPVPTeam>& teams) {
                                         // Asked again after the wait, since the player may have
                                         // left the team while the request was under way.
                                         if (mMyPVPTeamInfo.HasTeam) mMyPVPTeamInfo.SetOpponentList(teams);
                                     }});
    mMyPVPTeamInfo.IsGettingData = false;
}

GameEventManager::Routine GameEventManager::TryGetPVPOpponentTeam(
    Action<const std::optional<GameEventPVPTeam>&> action) {
    // Without a team, opponents left from an earlier one are dropped first, or the next line could
    // still hand one out.
    if (!mMyPVPTeamInfo.HasTeam) mMyPVPTeamInfo.ClearOpponentList();
    if (auto team = mMyPVPTeamInfo.GetOpponentTeam()) {
        action(team);
        co_return;
    }
    co_await TryDelayGetPVPTeamOpponent();
    // May still be empty: after a call that only loaded the team, without a team, or while another
    // fetch is running.
    action(mMyPVPTeamInfo.GetOpponentTeam());
}

GameEventManager::Routine GameEventManager::OnPVP3V3RandomOpponent(
    Action<const std::vector<GameEventPVPTeam>&> action) {
    auto teams = std::make_shared<std::vector<GameEventPVPTeam>>();
    const auto onReply = [teams](const GNetMessage& reply) {
        if (reply.Result() == 1) *teams = ListOf<GameEventPVPTeam>(Calls::ReplyOf<Calls::OnRandomPVPTeam>(reply).DTeam);
    };
    co_await Ask(Calls::OnRandomPVPTeam{}, onReply);
    // Called in every case; a refusal or a lost reply gives an empty list.
    action(*teams);
}

GameEventManager::Routine GameEventManager::OnPVP3V3RandomTeamList(std::string awardsys, int usercount,
                                                                   Action<const PVPTeamList&> action) {
    auto list = std::make_shared<PVPTeamList>();
    const auto onReply = [list](const GNetMessage& reply) {
        // A refusal is passed on as a null message, so the list itself decides its state. With no
        // reply at all it stays as constructed.
        list->ReadDataFromMSG(reply.Result() == 1 ? &reply : nullptr);
    };
    co_await Ask(Calls::OnSearchPVPTeam{.AKind = QZBase::StringEx::ToInt(awardsys), .UCount = usercount}, onReply);
    action(*list);
}

GameEventManager::Routine GameEventManager::OnTryGetEnterPVPUser(Action<bool> action) {
    auto entered = std::make_shared<int>(0);
    const auto onReply = [entered](const GNetMessage& reply) {
        if (reply.Result() == 1) *entered = Calls::ReplyOf<Calls::OnGetEnterPVPUser>(reply).IsEnter;
    };
    co_await Ask(Calls::OnGetEnterPVPUser{}, onReply);
    // The meaning is turned round: the action gets true when the player has not entered. A refusal
    // or a lost reply leaves 0 and so also reports true.
    action(*entered == 0);
}

GameEventManager::Routine GameEventManager::CheckIsNeedAutoOpen() {
    // Once decided, the state is not asked for again. A level that is too low leaves it undecided,
    // so a later call can try anew.
    if (API().MyUser->EnterPVPState != AutoTeamFight::Undecided) co_return;
    if (API().MyUser->Level < MyUserData::GetFunctionLimitLevel("各功能开放等级_自动开团")) co_return;
    bool stayOut = true;
    // Capturing a local by reference works because this routine stays suspended, with stayOut in
    // its frame, until the inner one has called the action and ended.
    co_await OnTryGetEnterPVPUser([&stayOut](bool flag) { stayOut = flag; });
    API().MyUser->EnterPVPState = stayOut ? AutoTeamFight::Unwanted : AutoTeamFight::Wanted;
}

GameEventManager::Routine GameEventManager::GetPVPFightResultInfo(
    std::string teamid, Action<const std::vector<PVPFightResultInfo>&> action) {
    // An empty team ID ends the routine without a request and without the callback, which
    // otherwise runs on success only.
    if (teamid.empty()) co_return;
    using Call = Calls::OnGetPVPFightResultInfo;
    const auto onReply = [action](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "", Call::kErrors.List());
        action(ListOf<PVPFightResultInfo>(Calls::ReplyOf<Call>(reply).PVPFightResultInfos));
    };
    co_await Ask(Call{.TeamID = teamid}, onReply);
}

GameEventManager::Routine GameEventManager::OnTryGetCurPuzzleTipInfo(int curlv, Action<const std::string&> action) {
    auto tip = std::make_shared<std::string>();
    const auto onReply = [tip](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "获取解谜提示信息失败_");
        *tip = Calls::ReplyOf<Calls::OnGetCurPuzzleTipInfo>(reply).PuzzleTip;
    };
    co_await Ask(Calls::OnGetCurPuzzleTipInfo{.CurPuzzleId = curlv}, onReply);
    // Runs after a failure as well, then with an empty tip in addition to the message already
    // shown.
    action(*tip);
}

GameEventManager::Routine GameEventManager::OnCheckResetTripPoints() {
    const auto onReply = [](const GNetMessage& reply) {
        if (reply.Result() != 1) ShowRequestError(reply, "每日重置触手数量失败:");
    };
    co_await Ask(Calls::OnCheckResetTripPoints{}, onReply);
}

}  // namespace QZ::Game
