// The one battle that the client runs at a time: started by the server's start pushes, built behind the loading
// screen, driven once a frame, reported when over, shown by the end pushes' result screens and left for the scene
// that the return key names. It also carries the battle screen's commands into the battle.
//
// Every routine of the manager holds its own battle, and ends without a word once that is no longer the current one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/BattleTypes.h"
#include "battle/dungeon/UserMyData.h"
#include "battle/records/DungeonResultRecords.h"
#include "battle/records/DungeonSetupRecords.h"
#include "foundation/managers/BaseManager.h"
#include "network/calls/GNetMessage.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

class GameDungeon;

class DungeonManager : public BaseManager {
public:
    using Routine = platform::Routine;
    using FightDataCallback = std::function<void(std::optional<UserMyData>)>;

    // The return keys of `QuitGameInScene`.
    enum ReturnKey { kToMain = 0, kToHelpers = 1, kToRole = 2, kToShop = 3, kToWar = 4, kToEmpire = 5, kToTrips = 6 };

    DungeonManager();
    ~DungeonManager() override;

    void OnInit();
    void OnUpdate() override;
    void OnClear() override { Clear(); }
    // Forgets the battle, without a report; one whose scene is up is left once the link is back.
    void OnClearWhenNetBreak() override;
    // Forgets the battle, without a report.
    void Clear();

    // ---- The battle, each safe without one

    const std::shared_ptr<GameDungeon>& GDungeon() const { return mGDungeon; }
    std::string CurDunKey() const;
    int DunID() const;
    int EventID() const;
    std::string DungeonResList() const;
    const ActorList& ListA() const;
    const ActorList& ListB() const;
    bool IsBattleRunning() const;
    // From its start push, while it is built, until it ends: a battle that the server has begun for the player.
    bool IsBattleUnderWay() const;

    // ---- Commands of the battle screen

    Routine OnTryUseHelperSkill(int skillid, platform::Handler<bool> action);
    // Shows a battle made here rather than pushed by the server, as the gallery does to look at a seeded one; under the
    // battle screen, as a pushed one is, if `openBattleView`.
    Routine ShowBattle(std::shared_ptr<GameDungeon> dun, bool openBattleView = false);
    // 1 moves camp A one lane up, 2 one lane down.
    Routine TrySwitchDunPos(int pkind);
    Routine TryPointTargetB(int index);

    ActorPtr GetMyData() const;
    bool IsInAList(std::string_view actorkey) const;
    bool IsInBList(std::string_view actorkey) const;
    static ActorPtr GetActorByUID(const ActorList* list, int uid);

    // ---- The end

    // The battle tells it in the frame in which it ended.
    void CloseDungeon(GameDungeon& dun);
    void QuitGameInScene(int key);
    void QuitGameInSceneById(int key, int dungeonId);
    Routine CheckAutoHandleTask(bool isSweepEnd);
    void OpenMainView();
    void AnalyzeDungeonData(const GameDungeonBaseInfo&) {}

    // Calls `callback` once, with the player's fighting record for the current battle or with none. It makes
    // `trycount` + 1 requests at most.
    Routine GetMyFightData(bool haspet, FightDataCallback callback, int trycount);
    Routine OnOverDungeon();
    // The battle's report, which begins with the keys that "OnDunOver" declares and goes on with its mode's own.
    static Routine SendReport(QZBase::KeyValues report, platform::Handler<const GNetMessage&> onReply);
    Routine OnQuitGameInScene(int key);
    Routine OnQuitGameInSceneById(int key, int dungeonId);

    // The result screen of an adventure battle's end push, for the battle of that event.
    struct ResultScreen {
        std::string_view View;
        DungeonResultData Data;
    };
    static ResultScreen DungeonOverScreen(const GNetMessage& push, int eventId);
    // The shown name of the first lord (a monster born with the lord's trait) among a battle's fallen, given as pairs
    // of monster and level; empty when none fell.
    static std::string LordFelled(const std::vector<int>& kills);

    // The refusals of companion skills stay silent for this long after one was shown.
    static constexpr float kHelperSkillTipSeconds = 3;

private:
    template <class Mode>
    Routine StartDungeon(GNetMessage push, bool fromEvent);
    Routine EnterSceneBefore(std::shared_ptr<GameDungeon> dun);
    // The battle screen is left out where there is none to show, as in the gallery.
    Routine EnterSceneAfter(std::shared_ptr<GameDungeon> dun, bool openBattleView = true);
    // A battle that the link's loss took away leaves its scene for the main one, once the reconnect is through.
    Routine LeaveBattleLostWithLink(int dungeonId, bool ended);
    Routine OpenReturnView(std::string_view view);
    // Fills `out` as `GetMyFightData` calls back, for the battles' own routines.
    Routine FetchFightData(std::shared_ptr<std::optional<UserMyData>> out, bool haspet, int trycount);
    Routine FetchOtherPlayer(int ouid, std::shared_ptr<std::optional<QZBase::MemoryStreamDic>> out);
    Routine FetchPlayerByPower(int lowest, int highest, std::vector<int> excludes,
                               std::shared_ptr<std::optional<QZBase::MemoryStreamDic>> out);
    void HostBattles();
    // The message as the battles read their start pushes and fight data.
    static QZBase::MemoryStreamDic ToDic(const GNetMessage& msg);

    Routine Net_OnEventDungeon(GNetMessage push);
    Routine Net_OnEventPVPDungeon(GNetMessage push);
    Routine Net_OnLadderDungeon(GNetMessage push);
    Routine Net_OnCountryBUSIDungeon(GNetMessage push);
    Routine Net_OnCountryWarDungeon(GNetMessage push);
    Routine Net_OnWorldBossDungeon(GNetMessage push);
    void Net_OnDungeonOver(const GNetMessage& push);
    void Net_OnPVPDungeonOver(const GNetMessage& push);
    void Net_OnLadderDungeonOver(const GNetMessage& push);
    void Net_OnCountryBUSIDungeonOver(const GNetMessage& push);
    void Net_OnCountryWarDungeonOver(const GNetMessage& push);
    void Net_OnWorldBossDungeonOver(const GNetMessage& push);

    std::shared_ptr<GameDungeon> mGDungeon;
    std::string mLastOverDunKey;
    // The battle whose end push came last.
    std::string mEndCameFor;
    float mHelperSkillTipTime = kHelperSkillTipSeconds;
    bool mIsTimeKeep = false;
    // A battle built without a real opponent, to leave as soon as its scene is entered.
    std::weak_ptr<GameDungeon> mLeaveOnEntering;
    // The battle that the last loss of the link took away, which leaves its scene rather than showing it.
    std::weak_ptr<GameDungeon> mLostWithLink;
};

}  // namespace QZ::Game
