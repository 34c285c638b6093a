#include "features/empires/CountryManager.h"

#include "app/GlobalAPI.h"
#include "battle/scene/world/MMOWorldCtrl.h"
#include "foundation/log/LogManager.h"
#include "foundation/records/ValueBag.h"

namespace QZ::Game {
namespace {

constexpr char kCountryService[] = "GAMESERVER_COUNTRY";

}  // namespace

void CountryManager::OnInit() {
    API().NetMgr->RegNetMsg("OnNewCountryWarFight", this, &CountryManager::Net_OnNewCountryWarFight);
    API().NetMgr->RegNetMsg("OnCountryWarFightOver", this, &CountryManager::Net_OnCountryWarFightOver);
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

Routine CountryManager::GetHireAwardState(platform::Handler<int> action) {
    int state = -1;
    co_await CallCountrySvr("GetHireEventAwardState", [&state](const GNetMessage& reply) {
        if (reply.Result() == 1) state = reply.Get<int>("HireAwardState");
    });
    if (action) action(state);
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
