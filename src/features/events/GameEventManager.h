// The manager of the adventure's chapter events, `API().GameEventMgr`. The client draws each event of a chapter, rolls
// its awards and monsters and seals the record; this manager does that, carries the record to the server, and keeps
// what the server tells of the player's events: puzzle and tower progress, daily counts, sweepable events, the open
// special event and the player's bounty team.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/events/GameChapterAll.h"
#include "foundation/managers/BaseManager.h"
#include "foundation/util/DateTime.h"
#include "network/calls/NetManager.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"
#include "player/records/AwardResultData.h"
#include "player/records/GameEventPVPTeam.h"
#include "player/records/UserGameEventData.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "tables/store/TableEvents.h"
#include "tables/values/DropResult.h"

namespace QZ::Game {

// What the box that sells more daily entries of an event is opened with.
struct EventResetInfo {
    int eventId = 0;
    int resetLeftTimes = 0;  // purchases still allowed today
    int itemId = 0;          // what they cost
    int costCount = 0;
    platform::Handler<int> CallBack;  // with the event, when the player confirms
};

class GameEventManager : public BaseManager {
public:
    using Routine = platform::Routine;
    template <class... Args>
    using Action = platform::Handler<Args...>;
    using EventData = std::optional<UserGameEventData>;

    GameEventManager();
    ~GameEventManager() override;

    // ---- State, tables and life

    void OnInit();
    // Each time table "gameevent" has loaded: selects every automatic-fight tag of the table again.
    void OnGameEventTabOK();
    // The tags of the events that the automatic fight may enter, as the table names them, each once.
    static std::vector<std::string> AutoFightTags();
    void OnClear() override;
    void OnClearWhenNetBreak() override;

    // Null until the chapter model exists.
    GameChapterAll* AllChapter() const { return mAllChapter.get(); }
    // 1 without a chapter model.
    int MaxChapgerGroup() const;
    // 0 without a chapter model.
    int MinChapterID() const;
    int MaxChapterID() const;
    // Null for a group that is not there.
    const GameChapterGroup* GetChapgerGroup(int group) const;
    bool IsFirstChapterID(int cid) const { return cid == MinChapterID(); }
    bool IsEndChapterID(int cid) const { return cid == MaxChapterID(); }

    // The client key of the event whose end the server reported last. An entered event's card stays locked until
    // this names it.
    int LastWinEventDataClnKey = 0;
    int CurEventPuzzleID() const { return mCurEventPuzzleID; }
    int CurFightTowerID() const { return mCurFightTowerID; }
    // None until the server has sent them.
    std::optional<UserGameEventDailyCount>& UserEventDailyCount() { return mUserEventDailyCount; }
    const std::optional<UserGameEventCanSweep>& UserEventSweepData() const { return mUserEventSweepData; }
    const _UEDSpecialEvent& CurSpecialEvent() const { return mCurSpecialEvent; }
    // How long the automatic fight may go without entering an event, in seconds.
    float EnterFightMaxTimer = 120;

    // Does nothing.
    Routine TryMakeNewEvent(int chapterid);

    // ---- Making events

    // Hands a random event of the chapter to `action`, or only logs when none can be made.
    Routine TryMakeEventDataClient(int chapterid, Action<const UserGameEventData&> action);
    // A random event of the chapter, or of the chapter that it is redirected to.
    EventData MakeNewEventData(int chapterid);
    // Forgets the events drawn last, so that the next draws begin a new stage's deal afresh.
    void ForgetLastDrawnEvents() { mLastGetEventIDList.clear(); }
    // An event of that kind from the chapter's pool, none when it has no such event to show.
    EventData MakeEventDataByKind(GameEventKind kind, const std::string& syschapter);
    // That event of that chapter (a tower event becomes the current floor's); none for chapter 0 or no name.
    EventData MakeEventDataByChapterAndEvent(int syschapter, const std::string& eventId);
    // The record that a world-boss battle fights: monsters and power windows, no awards and no check data.
    UserGameEventData MakeEventDataForWorldBoss(int eventid);

    int CalcRealChapter(int chapterid);
    // 0 when the chapter has nothing to offer.
    int CalcEventID(int chapterid);
    int GetEventIDByChapterAndKind(int chapterid, GameEventKind kind);
    // A tower event becomes the row of the current floor, when the table has one.
    int TryConvertEventID(int eventid) const;
    // Never none.
    UserGameEventData MakeEventData(int chapterid, int eventid);
    // A chapter of the group, 0 when there is none.
    int GetRandomChapgerID(int group, int maxindex);
    bool IsEventCanShow(const GameEventStaticInfo& gesi) const;
    // Whether it may still be entered today.
    bool JudgeEventCountIsEnough(const GameEventStaticInfo& gesi) const;
    // The extra daily entries that recharging has earned for the event of that key.
    int GetExtraEventCount(const std::string& skey) const;
    bool CheckEventAwardValid(const DropResult& dr) const;
    // The monster levels of the chapter, the upper one excluded from the draw.
    void GetMonsterAppendLevel(int chapterid, int& min, int& max) const;

    // ---- Requests and results

    // Sends the record to be entered. Whenever the entry is not accepted, the event buttons are released.
    Routine TryDoClnEvent(EventData uged);
    Routine TryResetGameEventCount(int eventid);
    // `moves` is the solving play as a solution log, which the server replays.
    // `accepted` runs once the server has taken the win, whose result it then pushes.
    Routine TryCompletePuzzleEvent(EventData uged, int mapid, int getgold, std::string moves, Action<> accepted = {});
    Routine TryCompleteClnEvent(EventData uged);
    // The three cards, in order, on success only.
    Routine OnSpecialEventSelect(EventData uged, int selectindex,
                                 Action<const std::vector<std::optional<AwardResultDataSingle>>&> action);
    Routine OnSpecialEventSelectBlackShop(EventData uged, int selectindex, Action<const AwardResultData&> action);
    // The sweeps' awards together, on success only.
    Routine OnTrySweepEvent(EventData uged, int count, Action<const AwardResultData&> action);

    // The entry cost as the client can check it: money and stamina, and that an item cost names an item.
    bool IsEventEnterCostEnough(const UserGameEventData& uged, bool& isItemCostRequired,
                                CurrencyType& costcurrencytype) const;
    // Before an automatic entry.
    bool CheckEventCostEnough(int eventid) const;
    void ShowEventErrorTips(const UserGameEventData& eData, int error) const;
    void OpenBuyEventCountBox(int eventid, int buycount, int maxbuycount);
    void ConfirmResetEvent(int eventId);
    // True, and remembered, for a key other than the last one.
    Routine TryAutoFightEnter(std::string checkkey, Action<bool> action);
    void ClearAutoEnterKey() { mLastEnterEventKey.clear(); }
    // Ends the automatic fight once nothing was entered for `EnterFightMaxTimer` seconds; with it off, forgets when it
    // last entered. Each draw of a chapter's event runs it, and so does the adventure page each frame, since a chapter
    // that has nothing to deal draws nothing.
    void RunAutoFightWatchdog();

    // ---- Bounty teams and other calls

    Routine OnCreatePVPTeam(std::string awardsys, int usercount, Action<const std::optional<GameEventPVPTeam>&> action);
    Routine OnJoinPVPTeam(std::string teamid, int itemid, int itemcount);
    Routine OnQuitPVPTeam();
    Routine OnPVP3V3GetMyTeamInfo(Action<const std::optional<GameEventPVPTeam>&> action);
    Routine OnPVP3V3RandomTeamList(std::string awardsys, int usercount, Action<const PVPTeamList&> action);
    Routine OnPVP3V3RandomOpponent(Action<const std::vector<GameEventPVPTeam>&> action);
    // True when the player has not entered the team fight (and when the call fails).
    Routine OnTryGetEnterPVPUser(Action<bool> action);
    // Decides the player's `EnterPVPState`, once a login.
    Routine CheckIsNeedAutoOpen();
    Routine GetPVPFightResultInfo(std::string teamid, Action<const std::vector<PVPFightResultInfo>&> action);
    Routine OnTryGetCurPuzzleTipInfo(int curlv, Action<const std::string&> action);
    Routine OnCheckResetTripPoints();

    bool HasPVPTeam() const { return mMyPVPTeamInfo.HasTeam; }
    const _PVPEventInfo& MyPVPTeamInfo() const { return mMyPVPTeamInfo; }
    // Hands the next opponent, or none, exactly once.
    Routine TryGetPVPOpponentTeam(Action<const std::optional<GameEventPVPTeam>&> action);
    Routine TryDelayGetPVPTeamOpponent();
    Routine OnCheckMyPVPTeamState();
    // One of the five world-boss events.
    static bool IsBossEvent(int enevtId);

private:
    void Net_OnEventInit(const GNetMessage& push);
    void Net_OnOpenSpecialEvent(const GNetMessage& push);
    void Net_OnSpecialEventOver(const GNetMessage& push);
    void Net_OnPuzzleID(const GNetMessage& push);
    void Net_OnFightTowerID(const GNetMessage& push);
    void Net_OnCompleteTripEvent(const GNetMessage& push);
    void Net_OnUserEventCount(const GNetMessage& push);
    void Net_OnUserCanSweepEvent(const GNetMessage& push);
    void Net_OnDealEvent(const GNetMessage& push);

    void OnEnterEventReply(const GNetMessage& reply, const UserGameEventData& uged);
    // Whether the record is the open special event; logs when it is not.
    bool IsCurSpecialEvent(const UserGameEventData& uged) const;
    // The monsters and power windows of the event's makers.
    void MakeMonsters(UserGameEventData& uged, const std::string& makers, int minLevel, int maxLevel,
                      bool levelZero) const;

    std::vector<int> mLastGetEventIDList;
    std::shared_ptr<GameChapterAll> mAllChapter;
    _UEDSpecialEvent mCurSpecialEvent;
    int mCurEventPuzzleID = 1;
    int mCurFightTowerID = 1;
    std::string mLastEnterEventKey;
    // Whether an entry waits for its reply, and the card of the last one sent.
    std::shared_ptr<bool> mEntryUnderWay = std::make_shared<bool>(false);
    int mEntryKeyUnderWay = 0;
    _PVPEventInfo mMyPVPTeamInfo;
    QZBase::DateTime mLastGetEventIDTime;
    QZBase::DateTime mLastEnterFightTime;
    std::optional<UserGameEventDailyCount> mUserEventDailyCount;
    std::optional<UserGameEventCanSweep> mUserEventSweepData;
    TabLoadCallback mGameEventTabOK;
};

}  // namespace QZ::Game
