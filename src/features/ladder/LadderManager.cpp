#include "features/ladder/LadderManager.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "battle/others/PlayerDataKey.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "player/MyUserData.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

// What every player-data service is sent besides its own arguments. Without the setting nothing is, and the service
// refuses the call.
KeyValues WithAccess(KeyValues arguments) {
    if (const auto key = PlayerDataKey::FromSetting()) arguments.push_back({"ILKey", *key});
    return arguments;
}

}  // namespace

void LadderManager::OnInit() {
    API().NetMgr->RegNetMsg("OnLadder", this, &LadderManager::Net_OnLadder);
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateUserPower, {this, &LadderManager::OnUpdateUserPower});
}

// The record's power, once it passes the best that the ladder has seen.
void LadderManager::OnUpdateUserPower() { LadderMaxPower = std::max(LadderMaxPower, API().MyUser->Power); }

void LadderManager::Net_OnLadder(const GNetMessage& message) {
    mLadderNetKey = message.Get<int>("NKey");
    mLadderNetUID = API().MyUser->UID;
    GameLog("天梯服务 UID:{}", mLadderNetUID);
    LadderMaxPower = message.Get<int>("MaxPower");
}

Routine LadderManager::CallLadderSvr(std::string function, ReplyHandler onReply, KeyValues arguments) {
    NetCallLockTips lock{.LockKey = "LSC_" + function};
    const auto fill = [arguments = std::move(arguments), uid = mLadderNetUID, key = mLadderNetKey](GNetMessage& msg) {
        for (const auto& [name, value] : arguments) {
            if (!name.empty() && !value.IsNone()) msg.Set(name, value);
        }
        msg.Set("UID", uid);
        msg.Set("NKey", key);
    };
    co_await API().NetMgr->SvrCallWithLockEx(MSGCFG::GAMESERVER_LADDER, MSGCFG::GAMESERVER_LADDER, function,
                                             std::move(lock), std::move(onReply), fill);
}

Routine LadderManager::OnLoadLadderFightData(int ouid, ReplyHandler action) {
    const auto onReply = [action](const GNetMessage& reply) {
        if (reply.Result() != 1)
            return API().SysMessage_Red(Lan::Str("无法获取对手数据:") + std::to_string(reply.ErrNo()));
        action(reply);
    };
    co_await CallLadderSvr("OnLFData", onReply, WithAccess({{"OUID", ouid}}));
}

Routine LadderManager::OnLoadPlayerByPower(std::vector<int> powerRange, std::vector<int> excludes,
                                           ReplyHandler action) {
    const auto onReply = [action](const GNetMessage& reply) {
        if (reply.Result() == 1) action(reply);
    };
    co_await CallLadderSvr("OnPowerPlayerData", onReply,
                           WithAccess({{"PowerRange", std::move(powerRange)}, {"Exclude", std::move(excludes)}}));
}

Routine LadderManager::OnMMOUserInfo(int ouid, ReplyHandler action) {
    const auto onReply = [action, ouid](const GNetMessage& reply) {
        if (reply.Result() != 1) return GameLog("获取其他用户信息失败：{}", ouid);
        action(reply);
    };
    co_await CallLadderSvr("OnMMOUser", onReply, WithAccess({{"OUID", ouid}}));
}

}  // namespace QZ::Game
