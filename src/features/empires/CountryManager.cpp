#include "features/empires/CountryManager.h"

#include "app/GlobalAPI.h"
#include "battle/scene/world/MMOWorldCtrl.h"
#include "features/broadcasts/BroadcastManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/records/ValueBag.h"
#include "platform/base/Strings.h"
#include "player/MyUserData.h"
#include "protocol/Empires.h"
#include "ui/messages/RequestErrors.h"
#include "ui/params/BossParams.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using Join = Calls::TryJoinCountry;

// The wait before a rejoin, in whole minutes or hours, and never less than a minute.
std::string WaitText(int seconds) {
    if (seconds < 60) return Lan::Translated("1分钟");
    if (seconds < 3600) return platform::ReplaceAll(Lan::Translated("%N分钟"), "%N", std::to_string(seconds / 60));
    return platform::ReplaceAll(Lan::Translated("%N小时"), "%N", std::to_string(seconds / 3600));
}

std::string JoinRefusal(const GNetMessage& reply) {
    switch (reply.ErrNo()) {
        case Join::kInOtherEmpire:
            return Lan::Translated("您已经加入了其他帝国");
        case Join::kEmpireFull:
            return Lan::Translated("帝国人数已满，无法加入");
        case Join::kRejoinWait:
            return platform::ReplaceAll(Lan::Translated("%TIME后可再次加入帝国"), "%TIME",
                                        WaitText(Calls::ReplyOf<Join>(reply).Sec));
        default:
            return Lan::Translated("加入失败");
    }
}

}  // namespace

void CountryManager::OnInit() {
    NetManager& net = *API().NetMgr;
    net.RegNetMsg<Calls::OnCountry>(this, &CountryManager::Net_OnCountry);
    net.RegNetMsg<Calls::RefCountryUser>(this, &CountryManager::Net_RefCountryUser);
    net.RegNetMsg<Calls::QuitCountry>(this, &CountryManager::Net_QuitCountry);
    // TODO(empires): the trade pushes "RefCountUser", "RefUserBusiness" and "OnCountryBusiOver"
    net.RegNetMsg<Calls::OnGetHireEventOver>(this, &CountryManager::Net_OnGetHireEventOver);
    // TODO(empires): the war pushes "RefCountryWar", "OnWarReadying" and "WarResetCount"
    net.RegNetMsg<Calls::OnNewCountryWarFight>(this, &CountryManager::Net_OnNewCountryWarFight);
    net.RegNetMsg<Calls::OnCountryWarFightOver>(this, &CountryManager::Net_OnCountryWarFightOver);
    // TODO(empires): the war pushes "CWarInfo" and "WarOverSendComAward"
}

void CountryManager::OnClear() {
    mCountryNetKey = 0;
    mCountryNetUID = 0;
    mUserData.reset();
    // The own record and the rank stay until the next answer about the boss.
    mWBoss.reset();
    mWBossRankList = {};
}

// ---- The member record

std::string CountryManager::GetSelfJoinName() const {
    if (!mUserData) return "";
    const std::string_view name = CountryUserData::GetJoinName(mUserData->JoinLv);
    return name == "??" ? std::string(name) : Lan::Translated(name);
}

Routine CountryManager::Net_OnCountry(GNetMessage push) {
    const Calls::OnCountry signOn = Calls::Read<Calls::OnCountry>(push);
    mCountryNetKey = signOn.NKey;
    mCountryNetUID = API().MyUser->UID;
    if (const std::string boss = signOn.BossNick.Value.value_or(""); !boss.empty())
        API().BroadcastMgr->HasWorldBoss(Lan::Translated(boss));
    // TODO(empires): empty the cache of robbable trade lines
    co_await AskUserData();
}

Routine CountryManager::RenewUserData() {
    if (mCountryNetKey == 0 || mUserData) co_return;
    co_await AskUserData();
}

Routine CountryManager::AskUserData() {
    co_await CallCountrySvr(Calls::GetSelfData{}, [this](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        mUserData = Calls::ReplyOf<Calls::GetSelfData>(reply).Data.Value;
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
    const std::optional<CountryUserData> data = Calls::Read<Calls::RefCountryUser>(push).Data.Value;
    if (!mUserData || !data) co_return;
    GameLog("RefCountryUser: UID {} 帝国 {} 爵位 {}", data->UID, data->CountryID, data->JoinLv);
    const int mask = mUserData->Update(*data);
    if (CountryUserData::IsChg(CountryUserField::CountryID, mask)) {
        if (mUserData->CountryID != 0) {
            co_await CallCountrySvr(Calls::GetAbortWarWithCountry{}, [](const GNetMessage& reply) {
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
    switch (Calls::Read<Calls::QuitCountry>(push).Type) {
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
    using Call = Calls::GetCountryData;
    co_await CallCountrySvr(Call{.cid = countryid}, [action](const GNetMessage& reply) {
        if (reply.Result() == 1 && action) action(Calls::ReplyOf<Call>(reply).Data->value_or(CountryData()));
    });
}

Routine CountryManager::GetCountryPlayer(int page, platform::Handler<const CountryPlayer&> action) {
    using Call = Calls::GetCountryPlayer;
    co_await CallCountrySvr(Call{.Page = page}, [action](const GNetMessage& reply) {
        if (reply.Result() == 1 && action) action(Calls::ReplyOf<Call>(reply).Player->value_or(CountryPlayer()));
    });
}

Routine CountryManager::GetCountryDataAndPlayer(
    int countryid, int page,
    platform::Handler<const std::optional<CountryData>&, const std::optional<CountryPlayer>&> action) {
    using Call = Calls::GetCountryDataAndPlayer;
    co_await CallCountrySvr(Call{.cid = countryid, .Page = page}, [action](const GNetMessage& reply) {
        if (reply.Result() != 1 || !action) return;
        const Call::Reply read = Calls::ReplyOf<Call>(reply);
        action(read.Data, read.Player);
    });
}

Routine CountryManager::TryJoinCountry(int countryid, platform::Handler<bool> action) {
    co_await CallCountrySvr(Join{.cid = countryid}, [action](const GNetMessage& reply) {
        if (reply.Result() != 1) return API().SysMessage_Red(JoinRefusal(reply));
        API().SysMessage_Green(Lan::Translated("加入成功"));
        if (action) action(true);
    });
}

Routine CountryManager::OutCountry(int countryid, platform::Handler<bool> action) {
    co_await CallCountrySvr(Calls::OutCountry{.cid = countryid}, [action](const GNetMessage& reply) {
        if (reply.Result() != 1) return API().SysMessage_Red(Lan::Translated("脱离失败"));
        API().SysMessage_Green(Lan::Translated("脱离成功"));
        if (action) action(true);
    });
}

// ---- The war's world

Routine CountryManager::OnEnterCountryWarWorld(platform::Handler<const std::vector<CountryWarFightGroup>&> action) {
    co_await CallCountrySvr(Calls::OnEnterWorld{}, [&](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        std::vector<CountryWarFightGroup> list;
        const MemoryStreamIntDic fights = Calls::ReplyOf<Calls::OnEnterWorld>(reply).List;
        for (auto& fight : fights.ToIMSList<CountryWarFightGroup>()) {
            if (fight) list.push_back(std::move(*fight));
        }
        GameLog("OnEnterCountryWarWorld : {}", list.size());
        if (action) action(list);
    });
}

Routine CountryManager::OnQuitCountryWarWorld() {
    co_await CallCountrySvr(Calls::OnQuitWorld{}, [](const GNetMessage&) {});
}

// ---- Hire events

Routine CountryManager::GetEventBossPlayerList(platform::Handler<const std::vector<FightUser>&> callback) {
    co_await CallCountrySvr(Calls::GetEventBossPlayerList{}, [callback](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        const Calls::HireablesReply hireables = Calls::ReplyOf<Calls::GetEventBossPlayerList>(reply);
        std::vector<FightUser> list;
        for (int i = 0; i < hireables.Count; ++i) {
            if (auto user = hireables.List->Get<FightUser>(i)) list.push_back(std::move(*user));
        }
        callback(list);
    });
}

Routine CountryManager::GetEventBossAward(platform::Handler<> callback) {
    using Call = Calls::GetEventBossAward;
    co_await CallCountrySvr(Call{}, [callback](const GNetMessage& reply) {
        if (reply.Result() != 1) ShowRequestError(reply, "领取雇佣奖励失败_", Call::kErrors.List());
        callback();
    });
}

Routine CountryManager::GetHireAwardState(platform::Handler<int> callback) {
    int state = -1;
    co_await CallCountrySvr(Calls::GetHireEventAwardState{}, [&state](const GNetMessage& reply) {
        if (reply.Result() == 1) state = Calls::ReplyOf<Calls::GetHireEventAwardState>(reply).HireAwardState;
    });
    callback(state);
}

Routine CountryManager::GetHireRankListData(platform::Handler<const std::vector<HireRankData>&, int> callback) {
    co_await CallCountrySvr(Calls::GetHireEventRankData{}, [callback](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        const Calls::HireRankReply rank = Calls::ReplyOf<Calls::GetHireEventRankData>(reply);
        std::vector<HireRankData> ranking;
        for (const auto& [key, value] : rank.RankDataList->Entries()) {
            if (auto row = value.Get<HireRankData>()) ranking.push_back(std::move(*row));
        }
        callback(ranking, rank.MyHireValue);
    });
}

void CountryManager::Net_OnGetHireEventOver(const GNetMessage& push) {
    const Calls::OnGetHireEventOver over = Calls::Read<Calls::OnGetHireEventOver>(push);
    API().ViewMgr->Open(ViewList::HireGetAwardView,
                        ViewParams::NotCloseOher(HireGetAwardResultData{.hireEventInfo = over.InfoList.Value,
                                                                        .AwardData = over.Awards.Value}));
}

void CountryManager::Net_OnNewCountryWarFight(const GNetMessage& push) {
    GameLog("Net_OnNewCountryWarFight >>>>>   ");
    const std::optional<CountryWarFightGroup> fight = Calls::Read<Calls::OnNewCountryWarFight>(push).Fight.Value;
    if (API().MMOWorldCtrl()) API().MMOWorldCtrl()->OnCountryWarFight(fight);
}

void CountryManager::Net_OnCountryWarFightOver(const GNetMessage& push) {
    GameLog("Net_OnCountryWarFightOver >>>>>   ");
    const Calls::OnCountryWarFightOver over = Calls::Read<Calls::OnCountryWarFightOver>(push);
    if (API().MMOWorldCtrl()) API().MMOWorldCtrl()->OnCountryWarFightOver(over.FightKey, over.WinUID);
}

}  // namespace QZ::Game
