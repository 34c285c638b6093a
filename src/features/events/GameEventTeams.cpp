// The bounty teams of the three-against-three events, and three small calls of other features.
#include "app/GlobalAPI.h"
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Strings.h"
#include "player/MyUserData.h"
#include "ui/messages/RequestErrors.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

constexpr char kBasicTicket[] = "团战PVP基础门票_1档";

constexpr RequestError kTeamPayErrors[] = {{10020, "物品不足"}, {10021, "金币不足"}, {10022, "钻石不足"}};
constexpr RequestError kFightResultErrors[] = {
    {10010, "获取数据为空"}, {10011, "队伍ID为空"}, {10012, "战斗记录列表为空"}};

template <class T>
std::vector<T> ListOf(const GNetMessage& reply, std::string_view key) {
    std::vector<T> list;
    for (auto& item : reply.Get<QZBase::MemoryStreamIntDic>(key).template ToIMSList<T>()) {
        if (item) list.push_back(std::move(*item));
    }
    return list;
}

void NotifyTeamChanged() { API().NotifyMgr->Notify(NotifyKeys::OnGameEventChgPVPTeam); }

// "1分钟", "%N分钟" or "%N小时", inside "%TIME后可进行".
std::string WaitText(int seconds) {
    std::string wait;
    if (seconds < 60) {
        wait = Lan::Translated("1分钟");
    } else if (seconds < 3600) {
        wait = platform::ReplaceAll(Lan::Translated("%N分钟"), "%N", std::to_string(seconds / 60));
    } else {
        wait = platform::ReplaceAll(Lan::Translated("%N小时"), "%N", std::to_string(seconds / 3600));
    }
    return platform::ReplaceAll(Lan::Translated("%TIME后可进行"), "%TIME", wait);
}

}  // namespace

GameEventManager::Routine GameEventManager::OnCreatePVPTeam(std::string awardsys, int usercount,
                                                            Action<const std::optional<GameEventPVPTeam>&> action) {
    auto created = std::make_shared<std::optional<GameEventPVPTeam>>();
    const auto onReply = [this, created, awardsys](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "创建失败_", kTeamPayErrors);
        if (awardsys != kBasicTicket) API().SysMessage_Green(Lan::Str("开启成功"));
        *created = reply.Get<GameEventPVPTeam>("Team");
        mMyPVPTeamInfo.CheckSetTeam(*created);
        NotifyTeamChanged();
    };
    co_await API().NetMgr->UserSvrCall("OnCreatePVPTeam", {this, onReply},
                                       {{"AKind", QZBase::StringEx::ToInt(awardsys)}, {"UserCount", usercount}});
    action(*created);
}

GameEventManager::Routine GameEventManager::OnJoinPVPTeam(std::string teamid, int itemid, int itemcount) {
    const auto onReply = [this](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "加入团队失败_", kTeamPayErrors);
        API().SysMessage_Green(Lan::Str("已经成功加入团队"));
        mMyPVPTeamInfo.CheckSetTeam(reply.Get<GameEventPVPTeam>("Team"));
        NotifyTeamChanged();
    };
    co_await API().NetMgr->UserSvrCall("OnJoinPVPTeam", {this, onReply},
                                       {{"TeamID", teamid}, {"ItemID", itemid}, {"ItemCount", itemcount}});
}

GameEventManager::Routine GameEventManager::OnQuitPVPTeam() {
    const auto onReply = [this](const GNetMessage& reply) {
        if (reply.Result() == 1) {
            API().SysMessage_Green(Lan::Str("奖池金币已收入囊中，再接再厉！"));
            mMyPVPTeamInfo.CheckSetTeam(std::nullopt);
            return NotifyTeamChanged();
        }
        if (reply.ErrNo() == 10016) return API().SysMessage_Red(WaitText(reply.Get<int>("Sec")));
        ShowRequestError(reply, "退出团队失败_");
    };
    co_await API().NetMgr->UserSvrCall("OnQuitPVPTeam", {this, onReply});
}

GameEventManager::Routine GameEventManager::OnPVP3V3GetMyTeamInfo(
    Action<const std::optional<GameEventPVPTeam>&> action) {
    auto team = std::make_shared<std::optional<GameEventPVPTeam>>();
    const auto onReply = [team](const GNetMessage& reply) {
        if (reply.Result() == 1) *team = reply.Get<GameEventPVPTeam>("Team");
    };
    co_await API().NetMgr->GameEventCall("OnGetPVPTeam", onReply);
    mMyPVPTeamInfo.CheckSetTeam(*team);
    mMyPVPTeamInfo.InitOver = true;
    action(*team);
}

GameEventManager::Routine GameEventManager::OnCheckMyPVPTeamState() {
    if (mMyPVPTeamInfo.IsIniting) co_return;
    mMyPVPTeamInfo.IsIniting = true;
    co_await OnPVP3V3GetMyTeamInfo({});
    mMyPVPTeamInfo.IsIniting = false;
}

GameEventManager::Routine GameEventManager::TryDelayGetPVPTeamOpponent() {
    if (!mMyPVPTeamInfo.InitOver) {
        co_await OnCheckMyPVPTeamState();
        co_return;
    }
    if (!mMyPVPTeamInfo.HasTeam) {
        mMyPVPTeamInfo.IsGettingData = false;
        co_return;
    }
    if (mMyPVPTeamInfo.IsGettingData) co_return;
    mMyPVPTeamInfo.IsGettingData = true;
    co_await OnPVP3V3RandomOpponent({this, [this](const std::vector<GameEventPVPTeam>& teams) {
                                         if (mMyPVPTeamInfo.HasTeam) mMyPVPTeamInfo.SetOpponentList(teams);
                                     }});
    mMyPVPTeamInfo.IsGettingData = false;
}

GameEventManager::Routine GameEventManager::TryGetPVPOpponentTeam(
    Action<const std::optional<GameEventPVPTeam>&> action) {
    if (!mMyPVPTeamInfo.HasTeam) mMyPVPTeamInfo.ClearOpponentList();
    if (auto team = mMyPVPTeamInfo.GetOpponentTeam()) {
        action(team);
        co_return;
    }
    co_await TryDelayGetPVPTeamOpponent();
    action(mMyPVPTeamInfo.GetOpponentTeam());
}

GameEventManager::Routine GameEventManager::OnPVP3V3RandomOpponent(
    Action<const std::vector<GameEventPVPTeam>&> action) {
    auto teams = std::make_shared<std::vector<GameEventPVPTeam>>();
    const auto onReply = [teams](const GNetMessage& reply) {
        if (reply.Result() == 1) *teams = ListOf<GameEventPVPTeam>(reply, "DTeam");
    };
    co_await API().NetMgr->GameEventCall("OnRandomPVPTeam", onReply);
    action(*teams);
}

GameEventManager::Routine GameEventManager::OnPVP3V3RandomTeamList(std::string awardsys, int usercount,
                                                                   Action<const PVPTeamList&> action) {
    auto list = std::make_shared<PVPTeamList>();
    const auto onReply = [list](const GNetMessage& reply) {
        if (reply.Result() == 1) list->ReadDataFromMSG(reply);
    };
    co_await API().NetMgr->GameEventCall("OnSearchPVPTeam", onReply,
                                         {{"AKind", QZBase::StringEx::ToInt(awardsys)}, {"UCount", usercount}});
    action(*list);
}

GameEventManager::Routine GameEventManager::OnTryGetEnterPVPUser(Action<bool> action) {
    auto entered = std::make_shared<int>(0);
    const auto onReply = [entered](const GNetMessage& reply) {
        if (reply.Result() == 1) *entered = reply.Get<int>("IsEnter");
    };
    co_await API().NetMgr->GameEventCall("OnGetEnterPVPUser", onReply);
    action(*entered == 0);
}

GameEventManager::Routine GameEventManager::CheckIsNeedAutoOpen() {
    if (API().MyUser->EnterPVPState != AutoTeamFight::Undecided) co_return;
    if (API().MyUser->Level < MyUserData::GetFunctionLimitLevel("各功能开放等级_自动开团")) co_return;
    bool stayOut = true;
    co_await OnTryGetEnterPVPUser([&stayOut](bool flag) { stayOut = flag; });
    API().MyUser->EnterPVPState = stayOut ? AutoTeamFight::Unwanted : AutoTeamFight::Wanted;
}

GameEventManager::Routine GameEventManager::GetPVPFightResultInfo(
    std::string teamid, Action<const std::vector<PVPFightResultInfo>&> action) {
    if (teamid.empty()) co_return;
    const auto onReply = [action](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "", kFightResultErrors);
        action(ListOf<PVPFightResultInfo>(reply, "PVPFightResultInfos"));
    };
    co_await API().NetMgr->GameEventCall("OnGetPVPFightResultInfo", onReply, {{"TeamID", teamid}});
}

GameEventManager::Routine GameEventManager::OnTryGetCurPuzzleTipInfo(int curlv, Action<const std::string&> action) {
    auto tip = std::make_shared<std::string>();
    const auto onReply = [tip](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "获取解谜提示信息失败_");
        *tip = reply.Get<std::string>("PuzzleTip");
    };
    co_await API().NetMgr->GameEventCall("OnGetCurPuzzleTipInfo", onReply, {{"CurPuzzleId", curlv}});
    action(*tip);
}

GameEventManager::Routine GameEventManager::OnCheckResetTripPoints() {
    const auto onReply = [](const GNetMessage& reply) {
        if (reply.Result() != 1) ShowRequestError(reply, "每日重置触手数量失败:");
    };
    co_await API().NetMgr->UserSvrCall("OnCheckResetTripPoints", onReply);
}

}  // namespace QZ::Game
