#include "features/empires/CountryManager.h"

#include <array>

#include "app/GlobalAPI.h"
#include "battle/scene/world/MMOWorldCtrl.h"
#include "features/broadcasts/BroadcastManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/records/ValueBag.h"
#include "platform/base/Strings.h"
#include "player/MyUserData.h"
#include "ui/messages/RequestErrors.h"
#include "ui/params/BossParams.h"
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

// Refusals of a join.
constexpr int kInOtherEmpire = 15;
constexpr int kEmpireFull = 14;
constexpr int kRejoinWait = 11;

// The wait before a rejoin, in whole minutes or hours, and never less than a minute.
std::string WaitText(int seconds) {
    if (seconds < 60) return Lan::Translated("1分钟");
    if (seconds < 3600) return platform::ReplaceAll(Lan::Translated("%N分钟"), "%N", std::to_string(seconds / 60));
    return platform::ReplaceAll(Lan::Translated("%N小时"), "%N", std::to_string(seconds / 3600));
}

std::string JoinRefusal(const GNetMessage& reply) {
    switch (reply.ErrNo()) {
        case kInOtherEmpire:
            return Lan::Translated("您已经加入了其他帝国");
        case kEmpireFull:
            return Lan::Translated("帝国人数已满，无法加入");
        case kRejoinWait:
            return platform::ReplaceAll(Lan::Translated("%TIME后可再次加入帝国"), "%TIME",
                                        WaitText(reply.Get<int>("Sec")));
        default:
            return Lan::Translated("加入失败");
    }
}

}  // namespace

void CountryManager::OnInit() {
    NetManager& net = *API().NetMgr;
    net.RegNetMsg("OnCountry", this, &CountryManager::Net_OnCountry);
    net.RegNetMsg("RefCountryUser", this, &CountryManager::Net_RefCountryUser);
    net.RegNetMsg("QuitCountry", this, &CountryManager::Net_QuitCountry);
    // TODO(empires): the trade pushes "RefCountUser", "RefUserBusiness" and "OnCountryBusiOver"
    net.RegNetMsg("OnGetHireEventOver", this, &CountryManager::Net_OnGetHireEventOver);
    // TODO(empires): the war pushes "RefCountryWar", "OnWarReadying" and "WarResetCount"
    net.RegNetMsg("OnNewCountryWarFight", this, &CountryManager::Net_OnNewCountryWarFight);
    net.RegNetMsg("OnCountryWarFightOver", this, &CountryManager::Net_OnCountryWarFightOver);
    // TODO(empires): the war pushes "CWarInfo" and "WarOverSendComAward"
}

void CountryManager::OnClear() {
    mCountryNetKey = 0;
    mCountryNetUID = 0;
    mUserData.reset();
}

Routine CountryManager::CallCountrySvr(std::string func, NetManager::ReplyHandler action, KeyValues args) {
    args.emplace_back("UID", mCountryNetUID);
    args.emplace_back("NKey", mCountryNetKey);
    co_await API().NetMgr->SvrCall(kCountryService, kCountryService, std::move(func), std::move(action),
                                   std::move(args));
}

// ---- The member record

std::string CountryManager::GetSelfJoinName() const {
    if (!mUserData) return "";
    const std::string_view name = CountryUserData::GetJoinName(mUserData->JoinLv);
    return name == "??" ? std::string(name) : Lan::Translated(name);
}

Routine CountryManager::Net_OnCountry(GNetMessage push) {
    mCountryNetKey = push.Get<int>("NKey");
    mCountryNetUID = API().MyUser->UID;
    if (const std::string boss = push.Get<std::string>("BossNick"); !boss.empty())
        API().BroadcastMgr->HasWorldBoss(Lan::Translated(boss));
    // TODO(empires): empty the cache of robbable trade lines
    co_await AskUserData();
}

Routine CountryManager::RenewUserData() {
    if (mCountryNetKey == 0 || mUserData) co_return;
    co_await AskUserData();
}

Routine CountryManager::AskUserData() {
    co_await CallCountrySvr("GetSelfData", [this](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        mUserData = reply.Find<CountryUserData>("Data");
        // TODO(empires): the trade record "Busi", the counters "Count" and the war records "DWar" and "UWar"
    });
    if (!mUserData) {
        GameLogError("国家信息获取失败!");
        co_return;
    }
    GameLog("国家信息: UID {} 帝国 {} 爵位 {} 贡献 {}", mUserData->UID, mUserData->CountryID, mUserData->JoinLv,
            mUserData->TotalCost);
}

Routine CountryManager::Net_RefCountryUser(GNetMessage push) {
    const std::optional<CountryUserData> data = push.Find<CountryUserData>("Data");
    if (!mUserData || !data) co_return;
    GameLog("RefCountryUser: UID {} 帝国 {} 爵位 {}", data->UID, data->CountryID, data->JoinLv);
    const int mask = mUserData->Update(*data);
    if (CountryUserData::IsChg(CountryUserField::CountryID, mask)) {
        if (mUserData->CountryID != 0) {
            co_await CallCountrySvr("GetAbortWarWithCountry", [](const GNetMessage& reply) {
                // TODO(empires): on success read the war records "DWar" and "UWar"
                (void)reply;
            });
        } else {
            // TODO(empires): drop the war records, mark the trade record collected and empty the trade-line cache
        }
    }
    API().NotifyMgr->Notify(NotifyKeys::OnNoviceCountryData, mask);
}

void CountryManager::Net_QuitCountry(const GNetMessage& push) {
    switch (push.Get<int>("Type")) {
        case 2:
            return GameLog("您被踢出了帝国");
        case 1:
            return GameLog("您退出了帝国");
        case 0:
            return GameLog("您加入的帝国因为测试需求而被重置了");
        default:
            return;
    }
}

Routine CountryManager::GetCountryData(int countryid, platform::Handler<const CountryData&> action) {
    co_await CallCountrySvr("GetCountryData",
                            [action](const GNetMessage& reply) {
                                if (reply.Result() == 1 && action)
                                    action(reply.Find<CountryData>("Data").value_or(CountryData()));
                            },
                            {{"cid", countryid}});
}

Routine CountryManager::GetCountryPlayer(int page, platform::Handler<const CountryPlayer&> action) {
    co_await CallCountrySvr("GetCountryPlayer",
                            [action](const GNetMessage& reply) {
                                if (reply.Result() == 1 && action)
                                    action(reply.Find<CountryPlayer>("Player").value_or(CountryPlayer()));
                            },
                            {{"Page", page}});
}

Routine CountryManager::GetCountryDataAndPlayer(
    int countryid, int page,
    platform::Handler<const std::optional<CountryData>&, const std::optional<CountryPlayer>&> action) {
    co_await CallCountrySvr("GetCountryDataAndPlayer",
                            [action](const GNetMessage& reply) {
                                if (reply.Result() != 1 || !action) return;
                                action(reply.Find<CountryData>("Data"), reply.Find<CountryPlayer>("Player"));
                            },
                            {{"cid", countryid}, {"Page", page}});
}

Routine CountryManager::TryJoinCountry(int countryid, platform::Handler<bool> action) {
    co_await CallCountrySvr("TryJoinCountry",
                            [action](const GNetMessage& reply) {
                                if (reply.Result() != 1) return API().SysMessage_Red(JoinRefusal(reply));
                                API().SysMessage_Green(Lan::Translated("加入成功"));
                                if (action) action(true);
                            },
                            {{"cid", countryid}});
}

Routine CountryManager::OutCountry(int countryid, platform::Handler<bool> action) {
    co_await CallCountrySvr("OutCountry",
                            [action](const GNetMessage& reply) {
                                if (reply.Result() != 1) return API().SysMessage_Red(Lan::Translated("脱离失败"));
                                API().SysMessage_Green(Lan::Translated("脱离成功"));
                                if (action) action(true);
                            },
                            {{"cid", countryid}});
}

// ---- The war's world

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

// ---- Hire events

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
