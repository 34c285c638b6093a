// The empire service: the player's own member record, which the service sends after it signs the player on and
// updates by its pushes, joining and leaving an empire, the war's world (entering and leaving it, and the fights that
// it pushes) and the hire events: the players that a boss event may hire, the popularity ranking and its award. Every
// decision is the service's; the manager keeps what it sends. For the main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/managers/BaseManager.h"
#include "network/calls/NetManager.h"
#include "player/records/CountryBusiRecords.h"
#include "player/records/CountryUserData.h"
#include "player/records/CountryWarRecords.h"
#include "player/records/PlayerCards.h"
#include "player/records/RewardRecords.h"
#include "player/records/WorldBossRecords.h"
#include "player/requests/UserRequest.h"

namespace QZ::Game {

class CountryManager : public BaseManager {
public:
    void OnInit();
    // At log-out: the key and every record go. A broken link clears nothing; the next sign-on renews them.
    void OnClear() override;

    // ---- The member record: none until the service has sent it, then `CountryID` 0 while in no empire.

    const std::optional<CountryUserData>& UserData() const { return mUserData; }
    // Needs the record.
    bool IsSelfCountry(int countryid) const { return mUserData.value().CountryID == countryid; }
    // False without the record: `InCountry(0)` is the player known to be in no empire.
    bool InCountry(int countryid) const { return mUserData && mUserData->CountryID == countryid; }
    // 0 without the record.
    int GetSelfCountry() const { return mUserData ? mUserData->CountryID : 0; }
    // Translated; empty without the record.
    std::string GetSelfJoinName() const;
    int GetSelfContribute() const { return mUserData ? mUserData->TotalCost : 0; }
    // Asks for the record again when the answer to the sign-on was lost, so that what needs it does not wait for the
    // next login: nothing while not signed on or once the record is there.
    platform::Routine RenewUserData();

    // ---- Trade runs. The run and the counts come with the member record; none before.

    const std::optional<CountryBusiData>& UserBusi() const { return mUserBusi; }
    const std::optional<ConutryBusiCount>& UserCount() const { return mUserCount; }
    // Today's runs started, resets bought and robberies: 0 without the counts or when they are of another day.
    int GetTradeCount() const;
    int GetBuyResetTradeCount() const;
    int GetAtkBusiCount() const;
    // Whether the run has arrived and waits to be claimed. `countryid` 0 means no run to show; with it set and a false
    // answer the run is under way with `sec` seconds left; a true answer, arrived `sec` seconds ago.
    bool CanGetAward(int& countryid, int& busilv, int& sec) const;

    // Starts a run to `countryid` at level `busilv` with two escorts (0 for none); `action` once the records are new.
    platform::Routine StartBusi(int countryid, int busilv, int leftuser, int rightuser, platform::Handler<> action);
    // Claims the arrived run; its award comes by the push "OnCountryBusiOver".
    platform::Routine CloseBusi(int countryid, int busilv);
    // Buys the rest of the run's time.
    platform::Routine CloseBusiNow();
    // Buys a reset of the day's run count, refused here once the day's resets are used.
    platform::Routine BuyBusiReset();
    // Robs the run of `enemyuid` with two helpers (0 for none); `action` once the server takes it, before the battle.
    platform::Routine TryEnterBusiPVP(int enemyuid, int luid, int ruid, platform::Handler<> action);
    // Who may escort a run, and who may join a robbery. Called back only on success.
    platform::Routine GetDefGroupPlayer(platform::Handler<const std::vector<FightUser>&> action);
    platform::Routine GetAtkGroupPlayer(platform::Handler<const std::vector<FightUser>&> action);
    // The runs that go to or from an empire: what came for it less than `kBusiListSeconds` ago, else asked anew.
    static constexpr int kBusiListSeconds = 10;
    platform::Routine GetBusiAtkList(int country, platform::Handler<const std::vector<CountryBusiLine>&> action);
    // The owner of a run and its escorts, each of which may be absent.
    platform::Routine GetGroupData(int uid,
                                   platform::Handler<const std::optional<FightUser>&, const std::optional<FightUser>&,
                                                     const std::optional<FightUser>&>
                                       action);

    // ---- Empires and their members. The callbacks run only on success.

    platform::Routine GetCountryData(int countryid, platform::Handler<const CountryData&> action);
    // A page of the player's own empire, from 1.
    platform::Routine GetCountryPlayer(int page, platform::Handler<const CountryPlayer&> action);
    // Either may be absent from the answer.
    platform::Routine GetCountryDataAndPlayer(
        int countryid, int page,
        platform::Handler<const std::optional<CountryData>&, const std::optional<CountryPlayer>&> action);

    // The callbacks run only on success; the refusal is named on the message line.
    platform::Routine TryJoinCountry(int countryid, platform::Handler<bool> action);
    platform::Routine OutCountry(int countryid, platform::Handler<bool> action);

    // ---- The war of the player's empire. Every record that the service sends replaces the held one whole; the
    // stage moves on the server's clock by a timer that looks once a minute, so a stage is seen up to a minute late.

    const std::optional<::QZ::Game::CountryWar>& CountryWar() const { return mCountryWar; }
    const std::optional<::QZ::Game::CountryWWUser>& CountryWWUser() const { return mCountryWWUser; }
    bool IsHasWar() const { return mCountryWar && mCountryWar->IsOver == 0; }
    bool CanSignWar() const { return IsHasWar() && mCountryWar->WarStep == 0; }
    bool IsSignWar() const { return IsHasWar() && mCountryWWUser && mCountryWWUser->WarKey == mCountryWar->WarKey; }
    // The timer's wait between two looks.
    static constexpr float kWarPassSeconds = 60;

    // "1分钟", "N分钟" or "N小时", whole units dropped.
    static std::string GetTimeStr(int sec);
    // `formatstr` with "ss", "mm" and "HH" replaced by two digits or more; the hours do not wrap.
    static std::string GetTimeNumber(int t, std::string formatstr);
    // The least ladder power that signs up; 0 for none.
    static int SignUpPower();

    // What beating `user` would score for a challenger of `power`, and how long it has held: `stage` 0 when it does
    // not count as holding, else 1 to 3 with `hours` held.
    struct WarScore {
        int Score = 0;
        int Stage = 0;
        int Hours = 0;
    };
    WarScore ScoreWithPower(const ::QZ::Game::CountryAtkUser& user, int power) const;

    // Applies the war records of the sign-on's or an empire change's reply.
    void OnInitWar(const std::optional<::QZ::Game::CountryWar>& war,
                   const std::optional<::QZ::Game::CountryWWUser>& user);

    // The callbacks run only on success, unless told otherwise.
    platform::Routine TrySignUp(platform::Handler<> action);
    // The war screen's data: the targets, the role's place, its morale of the most, and the seconds until it recovers.
    platform::Routine GetCountryWarData(platform::Handler<const AtkUserList&, int, int, int, int> action);
    platform::Routine OnRefAtkUserList(platform::Handler<const AtkUserList&> action);
    platform::Routine TryEnterWarPVP(int enemyuid, platform::Handler<> action);
    platform::Routine GetCountryRankUser(
        platform::Handler<const std::vector<std::optional<CountryWarRankUser>>&> action);
    // From `fromid`, 0 for the newest page.
    platform::Routine GetCountryFightLog(
        int fromid, platform::Handler<const std::vector<std::optional<CountryWarFightLog>>&> action);
    platform::Routine GetWarFightResultLog(
        platform::Handler<int, const std::vector<CountryWarFightResultInfo>&> action);
    // `action` gets the contribution that the award adds, only when an award is there.
    platform::Routine OnGetWarCentCount(platform::Handler<int> action);
    // The two scores of the held war; nothing without one.
    platform::Routine OnGetWarScore();

    // `action` gets the fights in progress, only on success.
    platform::Routine OnEnterCountryWarWorld(platform::Handler<const std::vector<CountryWarFightGroup>&> action);
    platform::Routine OnQuitCountryWarWorld();

    // ---- Hire events. A failed list or ranking calls nothing back, so the caller keeps what it had.

    platform::Routine GetEventBossPlayerList(platform::Handler<const std::vector<FightUser>&> callback);
    // Called back after every reply.
    platform::Routine GetEventBossAward(platform::Handler<> callback);
    // 0 while an award waits; -1 when the request failed. Always called back.
    platform::Routine GetHireAwardState(platform::Handler<int> callback);
    // The ranking, and the player's own popularity.
    platform::Routine GetHireRankListData(platform::Handler<const std::vector<HireRankData>&, int> callback);

    // ---- The world boss: the servers' record of it, which the manager only keeps and the screens only read.

    int MyWBossRank() const { return mMyWBossRank; }
    const std::optional<WorldBossMyData>& WBossMy() const { return mWBossMy; }
    const std::optional<WorldBossData>& WBoss() const { return mWBoss; }
    const std::vector<WorldBossAttacker>& WBossRankList() const { return mWBossRankList; }
    // A boss that is killed or gone does not count, whatever its hit points.
    bool HasWorldBoss() const { return mWBoss && mWBoss->Status == WorldBossData::STATUS_ALIVE; }
    // Replaces the boss, the own record and the rank together; a failed call leaves none of them. The ranking changes
    // only with a reply that holds one.
    platform::Routine OnGetBossInfo();
    // Applies the hit points to the boss current when they come; nothing is asked without a boss.
    platform::Routine OnGetBossHP();
    // The battle follows by its push.
    platform::Routine TryEnterWorldBoss();

    // ---- The developer's commands, which the console sends: the war's stages at once, and the world boss raised or
    // felled. Only a success is told; the service refuses a role without the debug right.

    platform::Routine Debug_WarReady();
    platform::Routine Debug_WarFight();
    platform::Routine Debug_WarRef();
    platform::Routine Debug_WarClose();
    platform::Routine Debug_OpenWorldBoss();
    platform::Routine Debug_CloseWorldBoss();

    // One call of the empire service, with the player's UID and the key of the sign-on after the caller's keys.
    template <class Call>
    platform::Routine CallCountrySvr(Call call, NetManager::ReplyHandler action) {
        call.UID = mCountryNetUID;
        call.NKey = mCountryNetKey;
        return Ask(call, std::move(action));
    }

private:
    void OnUpdateUserPower();
    platform::Routine Net_OnCountry(GNetMessage push);
    // Asks for the member record and logs what came.
    platform::Routine AskUserData();
    platform::Routine Net_RefCountryUser(GNetMessage push);
    void Net_QuitCountry(const GNetMessage& push);
    void Net_RefCountUser(const GNetMessage& push);
    void Net_RefUserBusiness(const GNetMessage& push);
    void Net_OnCountryBusiOver(const GNetMessage& push);
    int TodayCount(int ConutryBusiCount::* count) const;
    void Net_OnNewCountryWarFight(const GNetMessage& push);
    void Net_OnCountryWarFightOver(const GNetMessage& push);
    void Net_OnGetHireEventOver(const GNetMessage& push);
    void Net_OnWarReadying(const GNetMessage& push);
    void Net_RefCountryWar(const GNetMessage& push);
    void Net_WarResetCount(const GNetMessage& push);
    void Net_CWarInfo(const GNetMessage& push);
    void Net_WarOverSendComAward(const GNetMessage& push);
    void DropWar();
    void StartWarTimer();
    platform::Routine OnPassSec();
    // One look of the timer; false once there is no war to follow.
    bool PassWar();
    void RaiseWarStage(std::string_view stage);

    int mCountryNetKey = 0;
    int mCountryNetUID = 0;
    std::optional<CountryUserData> mUserData;
    std::optional<CountryBusiData> mUserBusi;
    std::optional<ConutryBusiCount> mUserCount;

    // The runs last listed for an empire, and when.
    struct WaitList {
        int Countryid = 0;
        QZBase::DateTime RefDateTime;
        std::vector<CountryBusiLine> ListBusiLine;
    };
    std::vector<WaitList> mWaiList;

    int mMyWBossRank = 0;
    std::optional<WorldBossMyData> mWBossMy;
    std::optional<WorldBossData> mWBoss;
    std::vector<WorldBossAttacker> mWBossRankList;
    std::optional<::QZ::Game::CountryWar> mCountryWar;
    std::optional<::QZ::Game::CountryWWUser> mCountryWWUser;
    platform::RoutineHandle mWarThread;
};

}  // namespace QZ::Game
