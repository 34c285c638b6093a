/*
 * Holds the player's empire records and keeps them in step with the empire service. The sign-on
 * push delivers a key, which CallCountrySvr puts into each request together with the UID, so that
 * push has to come before any such request. It then triggers one request whose reply fills the
 * member record, the trade run, the day's counts and the war records. Later pushes patch or
 * replace these records and raise notifications, while most of the other requests parse a reply
 * and hand it to a callback without storing it. The lists of runs are the exception: they are
 * cached per empire for a few seconds.
 */
#include "features/empires/CountryManager.h"

#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "battle/scene/world/MMOWorldCtrl.h"
#include "features/broadcasts/BroadcastManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/records/ValueBag.h"
#include "player/MyUserData.h"
#include "protocol/Developer.h"
#include "protocol/Empires.h"
#include "tables/store/GameTableManager.h"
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
    // The division drops the remainder: 119 seconds read as 1 minute, 3599 as 59 minutes, and 7199
    // as 1 hour in the line below.
    if (seconds < 3600) return Lan::Marked("%N分钟", "%N", seconds / 60);
    return Lan::Marked("%N小时", "%N", seconds / 3600);
}

// Turns the error number of a refused join into the text for the message line. An error number
// without a case of its own gets the general failure text.
std::string JoinRefusal(const GNetMessage& reply) {
    switch (reply.ErrNo()) {
        case Join::kInOtherEmpire:
            return Lan::Translated("您已经加入了其他帝国");
        case Join::kEmpireFull:
            return Lan::Translated("帝国人数已满，无法加入");
        case Join::kRejoinWait:
            // This is the one refusal that needs the reply's body, for the seconds left. The other
            // cases are decided by the error number alone.
            return Lan::Marked("%TIME后可再次加入帝国", "%TIME", WaitText(Calls::ReplyOf<Join>(reply).Sec));
        default:
            return Lan::Translated("加入失败");
    }
}

}  // namespace

// Binds each push type to its handler. Handlers that return a Routine can wait for a further
// request before they finish; the void ones complete within the call.
void CountryManager::OnInit() {
    NetManager& net = *API().NetMgr;
    net.RegNetMsg<Calls::OnCountry>(this, &CountryManager::Net_OnCountry);
    net.RegNetMsg<Calls::RefCountryUser>(this, &CountryManager::Net_RefCountryUser);
    net.RegNetMsg<Calls::QuitCountry>(this, &CountryManager::Net_QuitCountry);
    net.RegNetMsg<Calls::RefCountUser>(this, &CountryManager::Net_RefCountUser);
    net.RegNetMsg<Calls::RefUserBusiness>(this, &CountryManager::Net_RefUserBusiness);
    net.RegNetMsg<Calls::OnCountryBusiOver>(this, &CountryManager::Net_OnCountryBusiOver);
    net.RegNetMsg<Calls::OnGetHireEventOver>(this, &CountryManager::Net_OnGetHireEventOver);
    net.RegNetMsg<Calls::RefCountryWar>(this, &CountryManager::Net_RefCountryWar);
    net.RegNetMsg<Calls::OnWarReadying>(this, &CountryManager::Net_OnWarReadying);
    net.RegNetMsg<Calls::WarResetCount>(this, &CountryManager::Net_WarResetCount);
    net.RegNetMsg<Calls::OnNewCountryWarFight>(this, &CountryManager::Net_OnNewCountryWarFight);
    net.RegNetMsg<Calls::OnCountryWarFightOver>(this, &CountryManager::Net_OnCountryWarFightOver);
    net.RegNetMsg<Calls::CWarInfo>(this, &CountryManager::Net_CWarInfo);
    net.RegNetMsg<Calls::WarOverSendComAward>(this, &CountryManager::Net_WarOverSendComAward);
    // The role's power changes outside this class, so it is followed through a notification and
    // not through a push of the empire service.
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateUserPower, {this, &CountryManager::OnUpdateUserPower});
}

// The member record's power follows the role's, as the service's next record would.
void CountryManager::OnUpdateUserPower() {
    // Before the member record has come there is nothing to adjust, and the notification is
    // ignored.
    if (mUserData) mUserData->Power = API().MyUser->Power;
}

// A key of 0 is what RenewUserData takes for "not signed on". The cached lists of runs are not
// emptied here but at the next sign-on, in Net_OnCountry.
void CountryManager::OnClear() {
    mCountryNetKey = 0;
    mCountryNetUID = 0;
    mUserData.reset();
    mUserBusi.reset();
    mUserCount.reset();
    // The own record and the rank stay until the next answer about the boss.
    mWBoss.reset();
    mWBossRankList = {};
    DropWar();
    // Stop comes before the handle is replaced, because afterwards this object could no longer
    // reach the old routine.
    mWarThread.Stop();
    mWarThread = {};
}

// ---- The member record

std::string CountryManager::GetSelfJoinName() const {
    if (!mUserData) return "";
    const std::string_view name = CountryUserData::GetJoinName(mUserData->JoinLv);
    return name == "??" ? std::string(name) : Lan::Translated(name);
}

// The push is taken by value, so the coroutine frame owns a copy that outlasts the caller's
// message.
Routine CountryManager::Net_OnCountry(GNetMessage push) {
    const Calls::OnCountry signOn = Calls::Read<Calls::OnCountry>(push);
    // Key and UID must be set before AskUserData below, because CallCountrySvr copies both into
    // the request when it is called. The other way round, the request would carry the values of
    // the previous sign-on, or zeros.
    mCountryNetKey = signOn.NKey;
    mCountryNetUID = API().MyUser->UID;
    // An absent boss name counts as an empty one, so the broadcast is made only when the sign-on
    // names a boss.
    if (const std::string boss = signOn.BossNick.Value.value_or(""); !boss.empty())
        API().BroadcastMgr->HasWorldBoss(Lan::Translated(boss));
    // Lists cached under an earlier sign-on are dropped, whatever their age.
    mWaiList.clear();
    co_await AskUserData();
}

Routine CountryManager::RenewUserData() {
    // A record that is already held is not refreshed here; from then on the pushes keep it
    // current.
    if (mCountryNetKey == 0 || mUserData) co_return;
    co_await AskUserData();
}

// Loads all the empire records with one request. The checks after the await run whether the
// request succeeded or not, and look at what is held by then: after a failure, records from an
// earlier load stay in place and no error is logged.
Routine CountryManager::AskUserData() {
    co_await CallCountrySvr(Calls::GetSelfData{}, [this](const GNetMessage& reply) {
        // Result 1 is success, here and in the other handlers of this class; the details of a
        // refusal are in the error number.
        if (reply.Result() != 1) return;
        const Calls::MemberReply read = Calls::ReplyOf<Calls::GetSelfData>(reply);
        mUserData = read.Data.Value;
        mUserBusi = read.Busi.Value;
        mUserCount = read.Count.Value;
        OnInitWar(read.DWar.Value, read.UWar.Value);
    });
    // A missing run or count is logged but does not end the routine, since the member record can
    // be used without them.
    if (!mUserBusi || !mUserCount) GameLogError("贸易信息获取失败!");
    // The return is needed because the log line below reads through the record.
    if (!mUserData) {
        GameLogError("国家信息获取失败!");
        co_return;
    }
    GameLog("国家信息: UID {} 帝国 {} 爵位 {} 贡献 {}", mUserData->UID, mUserData->CountryID, mUserData->JoinLv,
            mUserData->TotalCost);
}

// Merges a pushed member record into the held one. Update reports the changed fields as a mask,
// which first decides whether the war must be reloaded or dropped and is then passed on to the
// listeners.
Routine CountryManager::Net_RefCountryUser(GNetMessage push) {
    const std::optional<CountryUserData> data = Calls::Read<Calls::RefCountryUser>(push).Data.Value;
    // A push that arrives before the first full record is ignored, as there is nothing to merge it
    // into.
    if (!mUserData || !data) co_return;
    GameLog("RefCountryUser: UID {} 帝国 {} 爵位 {}", data->UID, data->CountryID, data->JoinLv);
    const int mask = mUserData->Update(*data);
    // Only a change of empire affects the war. Going from 0 to 3 or from 3 to 5 asks for the new
    // empire's war records; going from 3 to 0 drops the war, the run and the cached lists. A new
    // title alone skips all of this.
    if (CountryUserData::IsChg(CountryUserField::CountryID, mask)) {
        if (mUserData->CountryID != 0) {
            // The notification at the end waits for this call, so after a successful reply the
            // listeners find the new empire's war already applied.
            co_await CallCountrySvr(Calls::GetAbortWarWithCountry{}, [this](const GNetMessage& reply) {
                if (reply.Result() != 1) return;
                const Calls::WarRecordsReply read = Calls::ReplyOf<Calls::GetAbortWarWithCountry>(reply);
                OnInitWar(read.DWar.Value, read.UWar.Value);
            });
        } else {
            DropWar();
            // Marking the run as claimed makes CanGetAward report no run, so one that was under
            // way disappears together with the membership.
            if (mUserBusi) mUserBusi->GetOk = 1;
            mWaiList.clear();
        }
    }
    // Sent for each merged push, also when the empire stayed the same; listeners can tell from the
    // mask what changed.
    API().NotifyMgr->Notify(NotifyKeys::OnNoviceCountryData, mask);
}

// Only writes the reason to the log. The records are changed by Net_RefCountryUser, when the
// member record with the new empire arrives.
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
        // A successful reply without data yields a default CountryData, so the callback gets an
        // object in either case.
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
        // Both optionals are passed on as they came, so the caller can tell an absent part from an
        // empty one, unlike in the two single requests above.
        action(read.Data, read.Player);
    });
}

// Does not touch the member record: GetSelfCountry changes when the service pushes the new record,
// which need not have happened when `action` runs. `action` is never called with false, since a
// refusal ends in the red message.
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

// ---- Trade runs

int CountryManager::TodayCount(int ConutryBusiCount::* count) const {
    // The counts are stamped with their day, which is compared as text with the server's date.
    // Counts of yesterday therefore read 0 as soon as the server's day changes, without a push to
    // reset them. Both sides must use this same format.
    if (!mUserCount || mUserCount->DateStr != API().GetSvrTime().ToString("yyyy-MM-dd")) return 0;
    return (*mUserCount).*count;
}

int CountryManager::GetTradeCount() const { return TodayCount(&ConutryBusiCount::BusiCount); }
int CountryManager::GetBuyResetTradeCount() const { return TodayCount(&ConutryBusiCount::BuyCountCount); }
int CountryManager::GetAtkBusiCount() const { return TodayCount(&ConutryBusiCount::AtkCount); }

// Compares the run's end with the server's clock. With the end 90 seconds ahead, `passed` is -90,
// so `sec` becomes 90 and the answer is false; 30 seconds after the end, `sec` is 30 and the
// answer true. At the very second of the end the run counts as arrived.
bool CountryManager::CanGetAward(int& countryid, int& busilv, int& sec) const {
    // The outputs are cleared first, so the return below leaves `countryid` at 0, the sign that
    // there is no run to show.
    countryid = busilv = sec = 0;
    if (!mUserBusi || mUserBusi->GetOk == 1) return false;
    countryid = mUserBusi->ToCountry;
    busilv = mUserBusi->BusiLv;
    const std::optional<QZBase::DateTime> end = QZBase::DateTime::Parse(mUserBusi->EdDate);
    // With an end time that cannot be parsed, country and level are already set, so the caller
    // sees a run under way with 0 seconds left.
    if (!end) return false;
    const auto passed = std::chrono::duration_cast<std::chrono::seconds>(API().GetSvrTime() - *end).count();
    sec = static_cast<int>(passed < 0 ? -passed : passed);
    return passed >= 0;
}

Routine CountryManager::StartBusi(int countryid, int busilv, int leftuser, int rightuser, platform::Handler<> action) {
    using Call = Calls::StartBusi;
    co_await CallCountrySvr(
        Call{.countryid = countryid, .busilv = busilv, .leftu = leftuser, .rightu = rightuser},
        [this, action](const GNetMessage& reply) {
            if (reply.Result() != 1)
                return API().SysMessage_Red(RequestErrorText(reply.ErrNo(), "开启失败_", Call::kErrors.List()));
            const Call::Reply read = Calls::ReplyOf<Call>(reply);
            // Run and counts are both replaced before the notification and `action`, so either of
            // them reads the new state. No earlier run is required here, in contrast to
            // Net_RefUserBusiness.
            mUserBusi = read.Busi.Value;
            mUserCount = read.Count.Value;
            API().NotifyMgr->Notify(NotifyKeys::OnCountryBusiDataModify);
            if (action) action();
        });
}

Routine CountryManager::CloseBusi(int countryid, int busilv) {
    co_await CallCountrySvr(Calls::CloseBusi{.countryid = countryid, .busilv = busilv},
                            [this](const GNetMessage& reply) {
                                if (reply.Result() != 1) return API().SysMessage_Red(Lan::Translated("领取失败"));
                                // Set locally on success, so that CanGetAward turns false at once
                                // and the same run is not offered for claiming again.
                                if (mUserBusi) mUserBusi->GetOk = 1;
                                API().NotifyMgr->Notify(NotifyKeys::OnCountryBusiDataModify);
                            });
}

// Goes through Send with its texts for success and failure, not through CallCountrySvr, so neither
// the key nor the UID is filled in here. The held run is not changed by this method.
Routine CountryManager::CloseBusiNow() {
    if (!mUserBusi) {
        API().SysMessage_Red(Lan::Translated("尚未开始通商"));
        co_return;
    }
    co_await Send(
        Calls::OnBuyBusiTime{},
        {.Done = "通商完成，点击领取奖励！", .Sound = "事件音效_04成功_事件成功音效1", .Failed = "快速通商失败_"});
}

Routine CountryManager::BuyBusiReset() {
    // The count is today's, so it starts from 0 again on a new day. With a limit of 3, a player
    // who has bought 0, 1 or 2 resets may go on, and one who has bought 3 is refused without a
    // request.
    if (GetBuyResetTradeCount() >= Tables().GetParameter<int>("帝国_贸易_最大重置次数")) {
        API().SysMessage_Red(Lan::Translated("已达到最大重置次数"));
        co_return;
    }
    co_await Send(Calls::OnBuyBusiReset{}, {.Done = "今日通商次数已重置！", .Failed = "重置失败_"});
}

Routine CountryManager::TryEnterBusiPVP(int enemyuid, int luid, int ruid, platform::Handler<> action) {
    co_await Send(Calls::OnEnterBusiPVP{.EnemyUID = enemyuid, .LeftUID = luid, .RightUID = ruid},
                  {.OnSuccess =
                       [action](const GNetMessage&) {
                           // The battle music starts before `action` runs, and not at all when the
                           // robbery is refused.
                           API().AudioMgr->PlayBackGround("背景音乐_冒险战斗_战斗场景");
                           if (action) action();
                       },
                   .Failed = "掠夺失败_",
                   .OnFailure = [](int errNo) { GameLogError("TryEnterBusiPVP err:{}", errNo); }});
}

namespace {

// Decodes the entries 0 to Count - 1 and skips those that yield nothing, so the result can be
// shorter than Count and its positions need not match the reply's. With a Count of 0 the list is
// not touched.
template <class T>
std::vector<T> ListOf(const Calls::CardsReply& reply) {
    std::vector<T> list;
    for (int i = 0; i < reply.Count; ++i) {
        if (auto entry = reply.List->Get<T>(i)) list.push_back(std::move(*entry));
    }
    return list;
}

}  // namespace

Routine CountryManager::GetDefGroupPlayer(platform::Handler<const std::vector<FightUser>&> action) {
    co_await CallCountrySvr(Calls::GetDefGroupPlayer{}, [action](const GNetMessage& reply) {
        if (reply.Result() == 1 && action) action(ListOf<FightUser>(Calls::ReplyOf<Calls::GetDefGroupPlayer>(reply)));
    });
}

Routine CountryManager::GetAtkGroupPlayer(platform::Handler<const std::vector<FightUser>&> action) {
    co_await CallCountrySvr(Calls::GetAtkGroupPlayer{}, [action](const GNetMessage& reply) {
        if (reply.Result() == 1 && action) action(ListOf<FightUser>(Calls::ReplyOf<Calls::GetAtkGroupPlayer>(reply)));
    });
}

Routine CountryManager::GetBusiAtkList(int country, platform::Handler<const std::vector<CountryBusiLine>&> action) {
    const auto cached = std::ranges::find(mWaiList, country, &WaitList::Countryid);
    // A list that is 9 seconds old is handed out again without a request; at 10 seconds it is
    // asked for anew.
    if (cached != mWaiList.end() && API().GetSvrTime() - cached->RefDateTime < std::chrono::seconds(kBusiListSeconds)) {
        if (action) action(cached->ListBusiLine);
        co_return;
    }
    co_await CallCountrySvr(Calls::GetBusiAtkList{.Countryid = country},
                            [this, country, action](const GNetMessage& reply) {
                                if (reply.Result() != 1) return;
                                const Calls::CardsReply read = Calls::ReplyOf<Calls::GetBusiAtkList>(reply);
                                // The entry is looked up again: another answer may have added it meanwhile.
                                auto entry = std::ranges::find(mWaiList, country, &WaitList::Countryid);
                                if (entry == mWaiList.end()) {
                                    mWaiList.push_back({.Countryid = country});
                                    // Adding to the vector may move its elements and invalidate
                                    // iterators, so the entry is taken from the end again.
                                    entry = std::prev(mWaiList.end());
                                }
                                entry->ListBusiLine = ListOf<CountryBusiLine>(read);
                                // An empty list keeps the old time, so that it is asked for again.
                                if (read.Count != 0) entry->RefDateTime = API().GetSvrTime();
                                // The callback receives a reference into the cache, which a later
                                // answer can overwrite or move; whoever needs the list for longer
                                // must copy it.
                                if (action) action(entry->ListBusiLine);
                            });
}

Routine CountryManager::GetGroupData(
    int uid,
    platform::Handler<const std::optional<FightUser>&, const std::optional<FightUser>&, const std::optional<FightUser>&>
        action) {
    using Call = Calls::GetGroupData;
    co_await CallCountrySvr(Call{.enemyuid = uid}, [action](const GNetMessage& reply) {
        if (reply.Result() != 1) {
            // Only this refusal is told to the player. Any other failure stays silent, and in
            // neither case does `action` run.
            if (reply.ErrNo() == Call::kFinished) API().SysMessage_Red(Lan::Translated("此玩家已完成通商"));
            return;
        }
        const Call::Reply read = Calls::ReplyOf<Call>(reply);
        if (action) action(read.Center.Value, read.Left.Value, read.Right.Value);
    });
}

void CountryManager::Net_RefCountUser(const GNetMessage& push) {
    std::optional<ConutryBusiCount> data = Calls::Read<Calls::RefCountUser>(push).Data.Value;
    // The pushed counts replace the held ones whole, but only once the first set has come with the
    // member record; an earlier push is dropped.
    if (!mUserCount || !data) return;
    mUserCount = std::move(data);
    GameLog("RefCountUser: 通商 {} 掠夺 {} 重置 {} ({})", mUserCount->BusiCount, mUserCount->AtkCount,
            mUserCount->BuyCountCount, mUserCount->DateStr);
    API().NotifyMgr->Notify(NotifyKeys::OnCountryBusiCountModify);
}

void CountryManager::Net_RefUserBusiness(const GNetMessage& push) {
    std::optional<CountryBusiData> data = Calls::Read<Calls::RefUserBusiness>(push).Data.Value;
    // Same rule as for the counts: a run pushed before any run is held is ignored.
    if (!mUserBusi || !data) return;
    GameLog("RefUserBusiness: 等级 {} {} -> {} 到 {} 领取 {}", data->BusiLv, data->FromCountry, data->ToCountry,
            data->EdDate, data->GetOk);
    mUserBusi = std::move(data);
    API().NotifyMgr->Notify(NotifyKeys::OnCountryBusiDataModify);
}

// Opens the result window and leaves the held run alone. If the push holds no awards, the window
// gets an empty award record.
void CountryManager::Net_OnCountryBusiOver(const GNetMessage& push) {
    const Calls::OnCountryBusiOver over = Calls::Read<Calls::OnCountryBusiOver>(push);
    API().ViewMgr->Open(
        ViewList::CountryBusiResultView,
        ViewParams::NotCloseOher(
            BusiResultData{.BeAtkCount = over.BeAtkCount, .AwardData = over.Awards.Value.value_or(AwardResultData())}));
}

// ---- The war's world

Routine CountryManager::OnEnterCountryWarWorld(platform::Handler<const std::vector<CountryWarFightGroup>&> action) {
    // Capturing by reference works because the co_await keeps this frame, and with it `action`,
    // alive until the handler has run.
    co_await CallCountrySvr(Calls::OnEnterWorld{}, [&](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        std::vector<CountryWarFightGroup> list;
        const MemoryStreamIntDic fights = Calls::ReplyOf<Calls::OnEnterWorld>(reply).List;
        for (auto& fight : fights.ToIMSList<CountryWarFightGroup>()) {
            // Fights that could not be decoded are left out, so the number logged below counts the
            // usable ones.
            if (fight) list.push_back(std::move(*fight));
        }
        GameLog("OnEnterCountryWarWorld : {}", list.size());
        if (action) action(list);
    });
}

Routine CountryManager::OnQuitCountryWarWorld() {
    // The answer is not looked at, so a refusal goes unnoticed; the await merely lets the caller
    // continue after the call.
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
        // A refusal shows its text and then still reaches the callback, so the caller cannot tell
        // from the call whether the award was granted.
        if (reply.Result() != 1) ShowRequestError(reply, "领取雇佣奖励失败_", Call::kErrors.List());
        callback();
    });
}

Routine CountryManager::GetHireAwardState(platform::Handler<int> callback) {
    // Starts as the failure value and is overwritten only by a successful reply. The callback
    // comes after the await and not inside the handler, so it also runs when the handler has set
    // nothing.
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
        // The keys are not used and nothing is sorted here: the rows keep the order in which
        // Entries yields them, minus those that do not decode.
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
    // Without a world controller the fight is dropped. Entering the war's world asks for the
    // fights in progress, so it does not depend on earlier pushes.
    if (API().MMOWorldCtrl()) API().MMOWorldCtrl()->OnCountryWarFight(fight);
}

void CountryManager::Net_OnCountryWarFightOver(const GNetMessage& push) {
    GameLog("Net_OnCountryWarFightOver >>>>>   ");
    const Calls::OnCountryWarFightOver over = Calls::Read<Calls::OnCountryWarFightOver>(push);
    if (API().MMOWorldCtrl()) API().MMOWorldCtrl()->OnCountryWarFightOver(over.FightKey, over.WinUID);
}

// ---- The developer's commands

namespace {

// Builds the reply handler that the commands below share: on success it runs `also` and then shows
// the text, on failure it does nothing. The handler keeps only a view of `text` and runs later, so
// the characters must outlive the request, as string literals do.
NetManager::ReplyHandler SaysOnSuccess(std::string_view text, platform::Handler<> also = {}) {
    return [text, also](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        also();
        API().SysMessage_Green(Lan::Str(text));
    };
}

}  // namespace

// This and the commands below are not coroutines themselves; they return the Routine that
// CallCountrySvr gives them.
Routine CountryManager::Debug_WarReady() { return CallCountrySvr(Calls::OnStartWar{}, SaysOnSuccess("发送成功")); }

Routine CountryManager::Debug_WarFight() {
    return CallCountrySvr(Calls::OnFightWar{}, SaysOnSuccess("发送成功", [this] {
                              // Without a held war there is no stage to move, and only the success
                              // message appears.
                              if (!mCountryWar) return;
                              // Step and flag are set before the stage is raised, so a listener
                              // already finds IsHasWar true and CanSignWar false, since signing up
                              // needs step 0.
                              mCountryWar->WarStep = 1;
                              mCountryWar->IsOver = 0;
                              RaiseWarStage("Fight");
                              GameLog("Debug: 战争进入交战阶段");
                          }));
}

Routine CountryManager::Debug_WarRef() { return CallCountrySvr(Calls::OnResetWar{}, SaysOnSuccess("发送成功")); }

Routine CountryManager::Debug_WarClose() {
    return CallCountrySvr(Calls::OnCloseWar{}, SaysOnSuccess("发送成功", [this] {
                              // The war is dropped before the two notices go out, so that whoever
                              // reacts to them sees the state after the war.
                              DropWar();
                              RaiseWarStage("Over");
                              API().NotifyMgr->Notify(NotifyKeys::OnNoviceCountryWarOver);
                              GameLog("Debug: 战争结束");
                          }));
}

// Only sends the command; the held boss record is not changed here, nor by the closing command
// below.
Routine CountryManager::Debug_OpenWorldBoss() {
    return CallCountrySvr(Calls::OnTestOpenWorldBoss{}, SaysOnSuccess("开启成功！"));
}

Routine CountryManager::Debug_CloseWorldBoss() {
    return CallCountrySvr(Calls::OnTestCloseWorldBoss{}, SaysOnSuccess("关闭成功！"));
}

}  // namespace QZ::Game
