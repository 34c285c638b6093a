// One running battle: two camps of three slots, the fighters waiting to be born, the wave maker, camp B's AI,
// focus fire, lane switching, slot effects and the kill and drop records of the report.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/ai/DungeonCampAI.h"
#include "battle/dungeon/DungeonNPCMaker.h"
#include "foundation/events/NotifyParams.h"
#include "foundation/records/Value.h"
#include "foundation/util/DateTime.h"
#include "platform/routines/Routine.h"
#include "player/records/UserGameEventData.h"
#include "staticdata/drops/DropStaticInfo.h"

namespace QZ::Game {

class GameDungeon;

// One temple skill bound to a slot of one camp; it fires on whoever stands there.
class DungeonPosEffect {
public:
    DungeonPosEffect(GameDungeon& dungeon, char16_t camp, int pos, int skillid);
    void Update(int milsec);
    void Reset() { mCD = MaxCD; }
    int CurCD() const { return mCD; }

    GameDungeon& Dungeon;
    int MaxCD;
    int SkillID;
    int Pos;
    char16_t Camp;
    std::string Icon;

private:
    friend class GameDungeon;
    int mCD = 1000;
};

// The pairs that the report's check record carries, in order, before they are sealed.
struct DungeonCheckPairs {
    // A key given twice keeps its place and takes the later value, as fighters without a user id do.
    void Add(std::string key, std::string value);
    const std::string* Find(std::string_view key) const;

    std::vector<std::pair<std::string, std::string>> Pairs;
    QZBase::MemoryStreamDic SkillCheckDataDic;
};

class GameDungeon : public std::enable_shared_from_this<GameDungeon> {
public:
    // The focus state of one camp.
    struct PointTargetInfo {
        char16_t Camp;
        int TargetIndex = 0;
        float Time = 0;
        float CD = 0;
        float MaxTime = 0;
        float MaxCD = 0;
        bool InitTargetCDOver = false;

        bool IsCanSet() const { return Time <= 0 && CD <= 0; }
        bool IsInTarget() const { return TargetIndex >= 0 && Time > 0; }
        bool IsInCD() const { return CD > 0; }
        bool IsZero() const { return Time == 0 && CD == 0; }
        bool SetTarget(int index);
        void PassTime(float dt);
        void NotifyState() const;
    };

    enum class ActorMoveDirection { NotMove = 0, MoveUp = 1, MoveDown = 2 };

    explicit GameDungeon(int dunid);
    virtual ~GameDungeon();
    GameDungeon(const GameDungeon&) = delete;
    GameDungeon& operator=(const GameDungeon&) = delete;

    // Set-up, in the battle manager's order.
    virtual void InitByMyUser() {}
    virtual void InitDataFromMsg(const QZBase::MemoryStreamDic* msg);
    void SetDunData(const std::optional<UserGameEventData>& ued);
    void SetUserGameEventData(const std::optional<UserGameEventData>& ued) { mEventData = ued; }
    virtual platform::Routine InitGameDungeon();
    virtual platform::Routine EnterSceneAfter();
    virtual std::string DungeonKeyPre() const { return ""; }
    virtual platform::Routine BuildPlayer();
    virtual platform::Routine BuildMonster();
    virtual std::vector<DropResult> GetDropListData() const { return {}; }
    virtual void OnCheckDebugOutPut() {}
    // At the time limit. The handler of "OnCreateActorOK" stays: it lives exactly as long as the battle.
    virtual void Close() {}

    // Frames.
    void OnMainUpdate(float dt);
    void CheckDunTime(float dt);
    virtual void UpateForList(int msec);
    virtual void LateUpateForList(int msec, bool& alllistadie, bool& alllistbdie);
    virtual void CheckMakeNPCList();
    void OnTryUseSkill(DungeonActor* actor, ActorSkillInfo* skill);

    // Camps.
    virtual void AddToListA(int pos, const ActorPtr& actor);
    virtual void AddToListB(int pos, const ActorPtr& actor);
    void ResetListA() { mListA.assign(CampSlotCount, nullptr); }
    void ResetListB() { mListB.assign(CampSlotCount, nullptr); }
    void InitList() {
        ResetListA();
        ResetListB();
    }
    void RefreshActorIndex();
    const ActorList& ListA() const { return mListA; }
    const ActorList& ListB() const { return mListB; }
    const ActorList& GetCompanionList(const DungeonActor& actor) const;
    const ActorList& GetEnemyList(const DungeonActor& actor) const;
    void ForAllList(const ActionForAllActor& action, int kind) const;
    int CurAliveCount() const;
    ActorPtr GetActorByUID(int uid) const;
    bool IsInAList(std::string_view key) const;
    bool IsInBList(std::string_view key) const;
    // Defined with the fighter, in battle/actors/DungeonActor.h.
    template <class T>
    std::shared_ptr<T> SearchActor(std::string_view key, const ActorList* list = nullptr) const;
    int GetToCPosOfActor(const DungeonActor& actor) const;
    std::string MakeActorKey(char16_t camp, char kind);
    void LinkActorKey(const std::string& key, const ActorPtr& actor);
    void MarkActorDie(const ActorPtr& actor, const ActorPtr& killer);
    void OnCreateActorOK(const NotifyParams& params);
    void SendToAllClient(std::string_view func, const QZBase::KeyValues& args);
    void SendToAllList(const ActorList& list, std::string_view func, const QZBase::KeyValues& args);
    void CallSvr(std::string_view, std::string_view, std::string_view, std::function<void()>,
                 const QZBase::KeyValues&) {}
    void ToSvr(std::string_view, std::string_view, std::string_view, const QZBase::KeyValues&) {}
    int RFIFlag();
    const std::optional<UserGameEventData>& EData() const { return mEventData; }
    int ChapterID() const { return mEventData ? mEventData->ChapterID : 0; }
    int EventID() const { return mEventData ? mEventData->EventID : 0; }
    std::size_t NewActorQueueSize() const;

    // Focus fire, lane switching and slot effects.
    void SetPointTarget(char16_t camp, int index);
    bool IsInPointTarget(char16_t camp, int& index) const;
    ActorPtr GetPointedTarget(const DungeonActor& actor) const;
    ActorPtr GetPointedTarget(char16_t camp) const;
    void UpdateForPointedTarget(float dt);
    const PointTargetInfo& PointTarget(char16_t camp) const { return camp == CampB ? mTargetForB : mTargetForA; }
    void SetSwitchDunPos(char16_t camp, ActorMoveDirection movedirection);
    float CalcMoveDistance(int playerindex, ActorMoveDirection direction) const;
    virtual float CalcSwitchPosWaitTime(float movedistance, int movespeed) const;
    virtual void CheckSwitchPosA(float dt);
    virtual void CheckSwitchPosB(float dt);
    ActorMoveDirection SwitchPos(char16_t camp) const { return camp == CampB ? FlagSwitchPosB : FlagSwitchPosA; }
    float SwitchWaitTime(char16_t camp) const { return camp == CampB ? mSwitchWaitTimeB : mSwitchWaitTimeA; }
    virtual platform::Routine InitPosEff();
    void InitPosEffectByPlayer(char16_t camp, const ActorPtr& actor, const std::optional<std::vector<int>>& skills);
    void PosEffUpdate(int msec);
    virtual void OnHandlePosEffect(int pos, DungeonPosEffect& eff);
    void CalcPosEffectTarget(std::string& effsys, const ActorPtr& actor, std::string_view eff, ActorList& targets);
    void ResetAListPosEffect() { ResetPosEffect(CampA); }
    void ResetBListPosEffect() { ResetPosEffect(CampB); }
    const DungeonPosEffect* GetPosEff(char16_t camp, int pos) const;
    const DungeonPosEffect* GetPosEff(std::string_view actorkey) const;
    const std::vector<std::unique_ptr<DungeonPosEffect>>& PosEffList() const { return mPosEffList; }
    void GetTempTarget(DungeonActor* me, int target, ActorList& list) const;

    // The report and its check data.
    void OnAddNPCDropList(const std::vector<DropResult>* list);
    void OnAddKillNPC(int npcid, int level);
    void RecordNPCKillMFValue(const DropMFValue* dmv);
    const std::vector<DropResult>& NPCDropList() const { return mNPCDropList; }
    const std::vector<int>& KillNPCList() const { return mKillNPCList; }
    std::int64_t CKDropVal() const { return mCKDropVal; }
    virtual QZBase::KeyValues MakeDungeonOverParamList();
    void AppendCheckDataToParamList(QZBase::KeyValues& paramlist);
    virtual void AddOverDungeonCheckData(DungeonCheckPairs& ecd, std::vector<int>& maxattr);
    void CheckKillNPCDrop(DungeonCheckPairs& ecd);
    virtual void CorrectKillDrop();
    virtual std::string MakeAllKillDropSys() const;

    int DunID;
    std::string DunWorldKey;
    std::string DunKey;
    int NetKey = 0;
    DungeonOverKind OverKind = DungeonOverKind::NotOver;
    DungeonNPCMaker NPCMaker;
    DungeonCampAI CampAIForB;
    int MaxNPCCount = 0;
    int LeftNPCCount = 0;
    bool IsBuildDungeonOver = false;
    bool IsBuildSceneOver = false;
    int DungeonCreateMilSec = 800;
    float LeftDungeonTime() const { return mLeftDungeonTime; }

protected:
    void UpdateFrame(float dt);
    void OnInitNewActor();
    void ResetPosEffect(char16_t camp);
    void RotateCamp(ActorList& list, ActorMoveDirection direction);
    ActorList& CampList(char16_t camp) { return camp == CampA ? mListA : mListB; }
    void AddToList(ActorList& list, int pos, const ActorPtr& actor);
    // The opponents still queued and those of camp B alive, as the battle screen counts them.
    void CountLeftNPC();

    std::vector<ActorPtr> mDieList;
    QZBase::DateTime mStartTime{};
    float mLeftDungeonTime = 0;
    // A figure that reports in the middle of a frame, as a cached one does at its fighter's birth, counts from the
    // next frame, as it would after any load: how long a figure takes never changes what the battle does.
    bool mUpdating = false;
    std::vector<ActorPtr> mReadyAfterFrame;
    std::optional<UserGameEventData> mEventData;
    int mRealTimeFightInfoFlag = -1;
    std::map<std::string, std::weak_ptr<DungeonActor>, std::less<>> mAllActor;
    std::vector<DropMFValue> mKillNPCMFList;
    std::vector<DropResult> mNPCDropList;
    std::int64_t mCKDropVal = 0;
    std::vector<int> mKillNPCList;
    ActorList mListA;
    ActorList mListB;
    mutable std::mutex mNewCreateLock;
    std::deque<ActorPtr> mNewCreateActor;
    ActorMoveDirection FlagSwitchPosA = ActorMoveDirection::NotMove;
    float mSwitchWaitTimeA = 0;
    ActorMoveDirection FlagSwitchPosB = ActorMoveDirection::NotMove;
    float mSwitchWaitTimeB = 0;
    std::vector<std::unique_ptr<DungeonPosEffect>> mPosEffList;
    PointTargetInfo mTargetForA{CampA};
    PointTargetInfo mTargetForB{CampB};
};

}  // namespace QZ::Game
