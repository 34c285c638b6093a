#include "features/empires/CountryManager.h"

#include <array>

#include "app/GlobalAPI.h"
#include "battle/scene/world/MMOWorldCtrl.h"
#include "features/bosses/HireGetAwardView.h"
#include "foundation/log/LogManager.h"
#include "foundation/records/ValueBag.h"
#include "player/requests/RequestErrors.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr char kCountryService[] = "GAMESERVER_COUNTRY";

constexpr std::array kHireAwardErrors = {
    RequestError{16001, "没有奖励可领取"},
    RequestError{16002, "没有奖励可领取"},
    RequestError{16003, "已领取"},
};

}  // namespace

void CountryManager::OnInit() {
    API().NetMgr->RegNetMsg("OnNewCountryWarFight", this, &CountryManager::Net_OnNewCountryWarFight);
    API().NetMgr->RegNetMsg("OnCountryWarFightOver", this, &CountryManager::Net_OnCountryWarFightOver);
    API().NetMgr->RegNetMsg("OnGetHireEventOver", this, &CountryManager::Net_OnGetHireEventOver);
    // TODO(empires): the push "OnCountry" with a "BossNick" calls BroadcastMgr->HasWorldBoss with the translated nick
}

Routine CountryManager::CallCountrySvr(std::string func, NetManager::ReplyHandler action, KeyValues args) {
    // TODO(empires): add "UID" and the service key "NKey" of the push "OnCountry"
    co_await API().NetMgr->SvrCall(kCountryService, kCountryService, std::move(func), std::move(action),
                                   std::move(args));
}

Routine CountryManager::OnEnterCountryWarWorld(platform::Handler<const std::vector<CountryWarFightGroup>&> action) {
    co_await CallCountrySvr("OnEnterWorld", [&](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        std::vector<CountryWarFightGroup> list;
        if (reply.HasKey("List")) {
            for (auto& fight : reply.Get<MemoryStreamIntDic>("List").ToIMSList<CountryWarFightGroup>()) {
                if (fight) list.push_back(std::move(*fight));
            }
        }
        GameLog("OnEnterCountryWarWorld : {}", list.size());
        if (action) action(list);
    });
}

Routine CountryManager::OnQuitCountryWarWorld() {
    co_await CallCountrySvr("OnQuitWorld", [](const GNetMessage&) {});
}

Routine CountryManager::GetEventBossPlayerList(platform::Handler<const std::vector<FightUser>&> callback) {
    co_await CallCountrySvr("GetEventBossPlayerList", [callback](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        const auto dic = reply.Get<MemoryStreamIntDic>("List");
        std::vector<FightUser> list;
        for (int i = 0; i < reply.Get<int>("Count"); ++i) {
            if (auto user = dic.Get<FightUser>(i)) list.push_back(std::move(*user));
        }
        callback(list);
    });
}

Routine CountryManager::GetEventBossAward(platform::Handler<> callback) {
    co_await CallCountrySvr("GetEventBossAward", [callback](const GNetMessage& reply) {
        if (reply.Result() != 1) ShowRequestError(reply, "领取雇佣奖励失败_", kHireAwardErrors);
        callback();
    });
}

Routine CountryManager::GetHireAwardState(platform::Handler<int> callback) {
    int state = -1;
    co_await CallCountrySvr("GetHireEventAwardState", [&state](const GNetMessage& reply) {
        if (reply.Result() == 1) state = reply.Get<int>("HireAwardState");
    });
    callback(state);
}

Routine CountryManager::GetHireRankListData(platform::Handler<const std::vector<HireRankData>&, int> callback) {
    co_await CallCountrySvr("GetHireEventRankData", [callback](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        std::vector<HireRankData> ranking;
        for (const auto& [key, value] : reply.Get<MemoryStreamIntDic>("RankDataList").Entries()) {
            if (auto row = value.Get<HireRankData>()) ranking.push_back(std::move(*row));
        }
        callback(ranking, reply.Get<int>("MyHireValue"));
    });
}

void CountryManager::Net_OnGetHireEventOver(const GNetMessage& push) {
    API().ViewMgr->Open(ViewList::HireGetAwardView, ViewParams::NotCloseOher(HireGetAwardResultData{
                                                        .hireEventInfo = push.Get<UserHireEventInfo>("InfoList"),
                                                        .AwardData = push.Get<AwardResultData>("Awards")}));
}

void CountryManager::Net_OnNewCountryWarFight(const GNetMessage& push) {
    GameLog("Net_OnNewCountryWarFight >>>>>   ");
    const auto fight = std::optional<CountryWarFightGroup>(push.Get<CountryWarFightGroup>("Fight"));
    if (API().MMOWorldCtrl()) API().MMOWorldCtrl()->OnCountryWarFight(fight);
}

void CountryManager::Net_OnCountryWarFightOver(const GNetMessage& push) {
    GameLog("Net_OnCountryWarFightOver >>>>>   ");
    if (API().MMOWorldCtrl())
        API().MMOWorldCtrl()->OnCountryWarFightOver(push.Get<int>("FightKey"), push.Get<int>("WinUID"));
}

}  // namespace QZ::Game
