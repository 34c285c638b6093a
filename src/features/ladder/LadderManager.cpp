#include "features/ladder/LadderManager.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "battle/others/PlayerDataKey.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Ladder.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {}  // namespace

void LadderManager::OnInit() {
    API().NetMgr->RegNetMsg<Calls::OnLadder>(this, &LadderManager::Net_OnLadder);
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateUserPower, {this, &LadderManager::OnUpdateUserPower});
}

// The record's power, once it passes the best that the ladder has seen.
void LadderManager::OnUpdateUserPower() { LadderMaxPower = std::max(LadderMaxPower, API().MyUser->Power); }

void LadderManager::Net_OnLadder(const GNetMessage& message) {
    const Calls::OnLadder signOn = Calls::Read<Calls::OnLadder>(message);
    mLadderNetKey = signOn.NKey;
    mLadderNetUID = API().MyUser->UID;
    GameLog("天梯服务 UID:{}", mLadderNetUID);
    LadderMaxPower = signOn.MaxPower;
}

// Without the setting no access number goes, and the service refuses the call.
template <class Call>
Routine LadderManager::CallLadderSvr(Call call, ReplyHandler onReply) {
    call.ILKey.Value = PlayerDataKey::FromSetting();
    call.UID = mLadderNetUID;
    call.NKey = mLadderNetKey;
    return Ask(call, std::move(onReply));
}

Routine LadderManager::OnLoadLadderFightData(int ouid, ReplyHandler action) {
    const auto onReply = [action](const GNetMessage& reply) {
        if (reply.Result() != 1)
            return API().SysMessage_Red(Lan::Str("无法获取对手数据:") + std::to_string(reply.ErrNo()));
        action(reply);
    };
    co_await CallLadderSvr(Calls::OnLFData{.OUID = ouid}, onReply);
}

Routine LadderManager::OnLoadPlayerByPower(std::vector<int> powerRange, std::vector<int> excludes,
                                           ReplyHandler action) {
    const auto onReply = [action](const GNetMessage& reply) {
        if (reply.Result() == 1) action(reply);
    };
    co_await CallLadderSvr(
        Calls::OnPowerPlayerData{.PowerRange = std::move(powerRange), .Exclude = std::move(excludes)}, onReply);
}

Routine LadderManager::OnMMOUserInfo(int ouid, ReplyHandler action) {
    const auto onReply = [action, ouid](const GNetMessage& reply) {
        if (reply.Result() != 1) return GameLog("获取其他用户信息失败：{}", ouid);
        action(reply);
    };
    co_await CallLadderSvr(Calls::OnMMOUser{.OUID = ouid}, onReply);
}

}  // namespace QZ::Game
