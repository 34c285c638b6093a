// The puzzle board with its play control: it draws the map, turns swipes into moves, slides the pieces, keeps the
// overlays' views in step with the map, and runs the attempt: the countdown and the step limit, the judgement after
// each move, the paid roll-back, the replay of the solution and the agents.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "puzzle/GameMap.h"
#include "puzzle/MapSuccessLog.h"
#include "puzzle/PuzzleAttempt.h"

namespace platform {
class Text;
}  // namespace platform

namespace QZ::Game {

class IOperation;
class MapMovePathEff;
class NotifyParams;
class PushBoxViewAppendActor;
class PushBoxViewMapInfo;

class PushBoxViewMapRoot : public QZVelk {
public:
    // The board's longer side, in its parent's units.
    static constexpr float kBoardSide = 970;
    static constexpr float kReplayStepSeconds = 0.4f;
    static constexpr float kReplayStartSeconds = 0.5f;
    static constexpr float kMarkerSeconds = 0.1f;

    PushBoxViewMapRoot();
    ~PushBoxViewMapRoot() override;

    // ---- Play control

    void SetMapData(std::shared_ptr<GameMap> map) {
        mMap = std::move(map);
        MapData = mMap.get();
    }
    void RegNotifyFunc();
    void UnRegNotifyFunc();
    // Starts or restarts the attempt: full time and steps, every piece back, no gold.
    void OnInit();
    // Judges the position after a move, or when the time has run out.
    void OnMoveOver();
    void RollBackMove();
    void GetTipInfo(std::optional<MapSuccessLog> log);
    bool HasTip() const { return mMapSucceessLog.has_value(); }
    void PlayThisMapTip();
    Routine OnAutoPlayMapByData(std::optional<MapSuccessLog> log, bool iscost, float steptime, bool resetbyend);
    static GMapMoveDir CalcMoveDir(QZBase::Vec2I from, QZBase::Vec2I to) { return MoveDirOf(from, to); }
    Routine TryActiveHelper();
    void Uix_OnClickScreen();
    void OnHelperCountChg();
    void OnUpdateGold(int total);
    void UpdateStepLimitShow();
    void OnHoldPause(bool pause) { HoldPause(pause); }
    void OnUpdateLeftTime(float seconds);
    // Hiding the screen, or its restart: the replay, the slide and the agent's pause end, and no piece is moving.
    void StopPlay(bool keepReplay = false);

    bool LockMove = false;
    bool IsAutoPlayingmap = false;
    bool HoldPause() const { return mAttempt.IsPaused(); }
    void HoldPause(bool pause) { mAttempt.HoldPause(pause); }
    float TimeLeft() const { return mAttempt.TimeLeft(); }
    int StepsLeft() const { return mAttempt.StepsLeft(); }
    const PuzzleAttempt& Attempt() const { return mAttempt; }
    IOperation* Operation() const { return mOperation.get(); }
    int GetGoldRate() const { return mGetGoldRate; }

    // ---- The board

    void OnDrawMap();
    static void SetSprite(const Ref<SceneObject>& obj, int style, int type);
    void OnCreateDrawMovePath();
    void OnMapChanged(const NotifyParams& args);
    Ref<PushBoxViewAppendActor> SearchAppend(int x, int y, const MapVO& cell) const;
    void ClearAppendActor();
    void OnClearOldCells();
    void OnRefSize();
    void BeginMove(int x, int y, GMapMoveDir dir);
    static void GetTFPos(int cellx, int celly, int size, float& tfposx, float& tfposy);
    bool GetPosByScreenPos(Vec2 pointer, int& posx, int& posy) const;
    bool IsMoving() const { return static_cast<bool>(mCurMoveActor); }
    void CancleDrag() { mCurMoveActor = nullptr; }
    int GetMapBottomScreenY() const;
    int GetMapTopScreenY() const;
    void ShowOrHideHelpButton(bool show) const;
    void OnClearByClose();
    const std::vector<Ref<PushBoxViewMapInfo>>& Actors() const { return mActorList; }
    const std::vector<Ref<PushBoxViewAppendActor>>& AppendActors() const { return mAppendActorList; }

    // The sprite of a style id, "atlas:name"; empty for a style without one.
    static std::string StyleSprite(int style);

    void Declare(Fields& fields) override;

    Ref<SceneObject> TFBKRoot;
    Ref<MapMovePathEff> MoveEff;
    Ref<SceneObject> TFBK2Root;
    Ref<SceneObject> TFActorRoot;
    Ref<SceneObject> TFStartPos;
    Ref<SceneObject> PrefabCell;
    Ref<SceneObject> PrefabActorCell;
    Ref<SceneObject> PrefabGoldCell;
    Ref<Text> TextHelper;
    Ref<SceneObject> ObjHelperBtnActive;
    Ref<Text> TextGetGold;
    Ref<SceneObject> ObjGetGold;
    Ref<SceneObject> ObjHelperBtn;
    Ref<Text> TextStep;
    Ref<SceneObject> ObjStepBK;
    GameMap* MapData = nullptr;
    Ref<SceneObject> ObjTipBtn;
    Ref<SceneObject> ObjMaskBtn;
    int TotalH = 0;
    int TotalW = 0;
    // Receives the seconds left every frame.
    std::function<void(float)> ActionUpdateLeftTime;
    // Told at every start of an attempt, so that the screen drops what the last one left.
    std::function<void()> ActionRestart;

private:
    void OnUpdate() override;
    void FailWithRecord(const ResultParams& record);
    void FailWithoutRecord(const std::string& message);
    void OnHelperCountChgArgs(const NotifyParams& /*args*/) { OnHelperCountChg(); }
    void OnTipConfirmed(int result);
    void OnHelperActivated(bool activated);
    void SetSpriteOf(const Ref<SceneObject>& obj, int style) const { SetSprite(obj, 0, style); }

    int mLastShowLeftTime = -1111;
    std::vector<Ref<SceneObject>> mCellObjectList;
    std::vector<Ref<PushBoxViewMapInfo>> mActorList;
    std::vector<Ref<PushBoxViewAppendActor>> mAppendActorList;
    std::optional<MapSuccessLog> mMapSucceessLog;
    Ref<PushBoxViewMapInfo> mCurMoveActor;
    std::unique_ptr<IOperation> mOperation;
    int mGetGoldRate = 1;
    PuzzleAttempt mAttempt;
    std::shared_ptr<GameMap> mMap;
    RoutineHandle mReplay;
    // An agent's activation holds the clock until it answers, or until its box has gone unanswered.
    bool mHelperPending = false;
};

}  // namespace QZ::Game
