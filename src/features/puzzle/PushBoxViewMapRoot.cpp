/*
 * Draws a puzzle's board and runs an attempt at it from restart to verdict. OnInit resets the
 * attempt and redraws the cells in a fixed order. A move enters at BeginMove, which asks mAttempt
 * first and slides the piece after; the slide's end or the clock leads to OnMoveOver, which judges
 * and announces the outcome. After a failure LockMove and HoldPause freeze input and clock until
 * RollBackMove or OnInit lifts them. OnMapChanged keeps the overlay views in step with the map.
 * Cells hold plain pointers to their pieces, so bindings are cleared before pieces go.
 */
#include "features/puzzle/PushBoxViewMapRoot.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/sound/AudioManager.h"
#include "features/puzzle/FuzzyOperation.h"
#include "features/puzzle/MapMovePathEff.h"
#include "features/puzzle/PushBoxManager.h"
#include "features/puzzle/PushBoxView.h"
#include "features/puzzle/PushBoxViewAppendActor.h"
#include "features/puzzle/PushBoxViewMapInfo.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr char kSlideSound1[] = "事件音效_13解谜音效_滑动1";
constexpr char kSlideSound2[] = "事件音效_13解谜音效_滑动2";
constexpr char kSlideSound3[] = "事件音效_13解谜音效_滑动3";
// The step counter shows only below this.
constexpr int kShownStepLimit = 999;

}  // namespace

REGISTER_COMPONENT(PushBoxViewMapRoot);

PushBoxViewMapRoot::PushBoxViewMapRoot() = default;
PushBoxViewMapRoot::~PushBoxViewMapRoot() {
    // The map can outlive the board, and its cells would be left pointing at destroyed pieces.
    if (MapData) MapData->ClearBindings();
}

void PushBoxViewMapRoot::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TFBKRoot, MoveEff, TFBK2Root, TFActorRoot, PrefabCell, PrefabActorCell, PrefabGoldCell, TextHelper,
           ObjHelperBtnActive, TextGetGold, ObjGetGold, ObjHelperBtn, TextStep, ObjStepBK, ObjTipBtn, ObjMaskBtn);
    OPTIONAL_FIELDS(TFStartPos);
    HANDLERS(Uix_OnClickScreen);
}

void PushBoxViewMapRoot::RegNotifyFunc() {
    NotifyManager& bus = *API().NotifyMgr;
    bus.Reg(NotifyKeys::GameMapDataChanged, {this, &PushBoxViewMapRoot::OnMapChanged});
    bus.Reg(NotifyKeys::HelperCountChg, {this, &PushBoxViewMapRoot::OnHelperCountChgArgs});
    // The board hands the cells that a sliding piece enters to the gold count, while it is shown.
    bus.Reg(NotifyKeys::OnMapActorMoveInPos,
            {this, [](const NotifyParams& args) { AppendGoldNotify::Ins().OnActorMoveIn(args); }});
}

void PushBoxViewMapRoot::UnRegNotifyFunc() {
    NotifyManager& bus = *API().NotifyMgr;
    bus.UnReg(NotifyKeys::GameMapDataChanged, {this, &PushBoxViewMapRoot::OnMapChanged});
    bus.UnReg(NotifyKeys::HelperCountChg, {this, &PushBoxViewMapRoot::OnHelperCountChgArgs});
    bus.UnReg(NotifyKeys::OnMapActorMoveInPos,
              {this, [](const NotifyParams& args) { AppendGoldNotify::Ins().OnActorMoveIn(args); }});
}

// ---- The attempt

void PushBoxViewMapRoot::StopPlay(bool keepReplay) {
    // With keepReplay the routine and its flag survive, which the replay needs as it calls OnInit
    // from within itself.
    if (!keepReplay) {
        mReplay.Stop();
        IsAutoPlayingmap = false;
    }
    // Slides are cut without their callback, so a move of the old attempt cannot reach OnMoveOver
    // and be judged in the new one.
    for (const auto& piece : mActorList) {
        if (piece) piece->StopMove();
    }
    mCurMoveActor = nullptr;
    mHelperPending = false;
}

void PushBoxViewMapRoot::OnInit() {
    if (!MapData) return;
    // A replay restarts the attempt itself and goes on; any other restart ends it.
    StopPlay(IsAutoPlayingmap && !mReplay.IsDone());
    if (ActionRestart) ActionRestart();
    // The solution button stays hidden until GetTipInfo brings a log; a log already held keeps it
    // as it is.
    if (!mMapSucceessLog && ObjTipBtn) ObjTipBtn->SetActive(false);
    const int stepLimit = TableDef::GetTableInt(TableDef::PUSHBOXMAP, MapData->GetMapID(), TABPushBoxMap::StepLimit);
    mOperation = std::make_unique<FuzzyOperation>();
    mOperation->Init(this);

    // The board, drawn anew on the map at its start.
    TotalH = MapData->MapSizeH * MapData->IconSize;
    TotalW = MapData->IconSize * MapData->MapSizeW;
    Object().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Object().SetPivot({0.5f, 0.5f});
    Object().SetSize({static_cast<float>(TotalW), static_cast<float>(TotalH)});
    // The order matters: old pieces are unbound and dropped, Start puts the map back to its
    // beginning, and OnDrawMap then reads the pieces' places from it. Drawing before Start would
    // show where the last attempt ended.
    OnClearOldCells();
    mAttempt.Start(*MapData, stepLimit);
    if (MoveEff) MoveEff->StyleName = MapData->Style;
    OnDrawMap();
    ClearAppendActor();
    OnRefSize();

    UpdateStepLimitShow();
    LockMove = false;
    HoldPause(false);
    OnHelperCountChg();
    // A rate of zero or less in the table is raised to 1, so gold picked up still shows an amount.
    mGetGoldRate = std::max(1, Tables().GetParameter<int>(PushBoxManager::kGoldRateParameter));
    AppendGoldNotify& gold = AppendGoldNotify::Ins();
    // The count is a singleton that outlives the board, hence the Ref checked at the time of the
    // call.
    gold.OnUpdateGold = [self = Ref<PushBoxViewMapRoot>(this)](int total) {
        if (self) self->OnUpdateGold(total);
    };
    // Comes after the hook is set, because the reset reports 0 through it and that hides the gold
    // display of the last attempt.
    gold.ResetGetGold();
}

void PushBoxViewMapRoot::OnUpdate() {
    // An agent's box that went without an answer, as when another box took its place and dropped its callback, no
    // longer holds the clock: the puzzle never stays paused. A bought agent holds it until its charge answers.
    if (mHelperPending && !API().ViewMgr->IsViewOpen(ViewList::SysMessageBox) && !API().PushBoxMgr->IsBuyingHelper()) {
        mHelperPending = false;
        if (!mAttempt.IsOver()) HoldPause(false);
    }
    // Once the time is used up the clock stops here, so the same expiry is not reported again on
    // later frames.
    if (!MapData || HoldPause() || mAttempt.TimeLeft() <= 0) return;
    const bool due = mAttempt.Tick(Time::Delta());
    if (ActionUpdateLeftTime) ActionUpdateLeftTime(mAttempt.TimeLeft());
    OnUpdateLeftTime(mAttempt.TimeLeft());
    // The clock goes through the same judgement as a finished slide, which keeps the handling of
    // verdicts in one place.
    if (due) OnMoveOver();
}

void PushBoxViewMapRoot::OnUpdateLeftTime(float seconds) {
    const int whole = static_cast<int>(seconds);
    if (whole != mLastShowLeftTime) mLastShowLeftTime = whole;
}

void PushBoxViewMapRoot::OnMoveOver() {
    mCurMoveActor = nullptr;
    const PuzzleJudgement judgement = mAttempt.Judge();
    // The counter is refreshed before the early return, so it is right after a move that ends
    // nothing.
    UpdateStepLimitShow();
    if (!judgement.Ended()) return;
    if (judgement.Verdict == PuzzleVerdict::Solved) {
        // Further swipes are refused from here on; the view hears the notice and takes over.
        LockMove = true;
        API().NotifyMgr->Notify(NotifyKeys::OnPushBoxViewShowSuccess);
        return;
    }
    // A failure with a record passes it on to the view; one without has a message for the player
    // at most.
    if (judgement.Record) return FailWithRecord(*judgement.Record);
    FailWithoutRecord(judgement.Message);
}

// The pause keeps the clock from running while the player decides. RollBackMove lifts both the
// lock and the pause to resume this attempt, and OnInit does so to begin another.
void PushBoxViewMapRoot::FailWithRecord(const ResultParams& record) {
    LockMove = true;
    HoldPause(true);
    API().NotifyMgr->Notify(NotifyKeys::OnPushBoxViewShowFail, "Params", record);
}

void PushBoxViewMapRoot::FailWithoutRecord(const std::string& message) {
    // An empty message shows nothing, but the failure is announced all the same.
    if (!message.empty()) API().SysMessage_Green(Lan::Str(message));
    LockMove = true;
    HoldPause(true);
    API().NotifyMgr->Notify(NotifyKeys::OnPushBoxViewShowFail);
}

void PushBoxViewMapRoot::RollBackMove() {
    if (!MapData) return;
    // The attempt undoes its move first, so the step counter refreshed below shows the restored
    // number.
    mAttempt.RollBack();
    LockMove = false;
    HoldPause(false);
    UpdateStepLimitShow();
}

// ---- The solution

void PushBoxViewMapRoot::GetTipInfo(std::optional<MapSuccessLog> log) {
    // The old log goes first, so an empty answer leaves no solution of an earlier puzzle behind.
    mMapSucceessLog.reset();
    if (!log) return;
    mMapSucceessLog = std::move(log);
    if (ObjTipBtn) ObjTipBtn->SetActive(true);
}

void PushBoxViewMapRoot::PlayThisMapTip() {
    if (IsAutoPlayingmap) return;
    // An empty cost list means the solution is free, and it plays at once without the question.
    if (ItemGroupStaticInfo::Get(PushBoxManager::kTipCost).ItemList.empty()) {
        mReplay = API().StartRoutine(OnAutoPlayMapByData(mMapSucceessLog, false, kReplayStepSeconds, false));
        return;
    }
    const std::string price = std::to_string(PushBoxManager::GoldPriceOf(PushBoxManager::kTipCost));
    API().SysMessageBox(Lan::Marked("是否花费$Gold$金币观看提示？", "$Gold$", price), Lan::Str("提示"),
                        {this, &PushBoxViewMapRoot::OnTipConfirmed}, Lan::Str("确定"), Lan::Str("取消"), true);
}

void PushBoxViewMapRoot::OnTipConfirmed(int result) {
    // The box answers later, so a replay may have begun in the meantime. A result other than 1
    // counts as a refusal.
    if (result != 1 || IsAutoPlayingmap) return;
    mReplay = API().StartRoutine(OnAutoPlayMapByData(mMapSucceessLog, true, kReplayStepSeconds, false));
}

// The solution, a move every `steptime`; a marker moves nothing ("H" calls an agent). The moves are judged as the
// player's are, so the last one solves the puzzle.
Routine PushBoxViewMapRoot::OnAutoPlayMapByData(std::optional<MapSuccessLog> log, bool iscost, float steptime,
                                                bool resetbyend) {
    if (!log) {
        API().SysMessage_Green(Lan::Str("未找到提示数据"));
        co_return;
    }
    if (iscost) {
        // Shared between routine and callback, so the callback can still write to it if the
        // routine has ended.
        const auto paid = std::make_shared<bool>(false);
        co_await API().MyUser->OnComCost(PushBoxManager::kTipCost, [paid](bool ok) { *paid = ok; });
        // The board may have gone during the payment, and a failed payment leaves the current
        // attempt untouched.
        if (!IsAlive() || !*paid) co_return;
    }
    // The flag must be up before OnInit, which derives StopPlay's argument from it; were it down,
    // mReplay would be stopped there.
    IsAutoPlayingmap = true;
    OnInit();
    // The mask goes up for the replay. Uix_OnClickScreen takes it down, but ignores taps until the
    // replay is over.
    if (ObjMaskBtn) ObjMaskBtn->SetActive(true);
    co_await platform::Seconds{kReplayStartSeconds};
    QZBase::Vec2I from;
    QZBase::Vec2I to;
    std::optional<std::string> flag;
    for (int step = 0; IsAlive() && log->GetStep(step, from, to, flag); ++step) {
        if (flag) {
            // Waits for the agent's answer before going on, so the moves after the marker do not
            // run ahead of it.
            if (*flag == MapSuccessLog::kHelperFlag) co_await TryActiveHelper();
            co_await platform::Seconds{kMarkerSeconds};
            continue;
        }
        // The log supplies the piece and the direction, while the end cell is worked out anew by
        // mAttempt.Move.
        BeginMove(from.X, from.Y, CalcMoveDir(from, to));
        // A dropped flag means that the replay has been ended elsewhere, so the routine leaves
        // without the closing steps.
        if (!IsAutoPlayingmap) co_return;
        // BeginMove ignores a call while a piece slides, so steptime has to outlast the 0.3 s
        // slide or a recorded move is lost.
        co_await platform::Seconds{steptime};
    }
    if (!IsAlive()) co_return;
    if (resetbyend) OnInit();
    IsAutoPlayingmap = false;
}

// ---- Agents

Routine PushBoxViewMapRoot::TryActiveHelper() {
    // A negative FreeHelp marks a map without agents, and one active agent is the limit.
    if (!MapData || MapData->FreeHelp < 0 || MapData->ActiveHelperCount() >= 1) co_return;
    // The pause and the pending mark are set before the request, since the answer clears them and
    // could come at once.
    HoldPause(true);
    mHelperPending = true;
    co_await API().PushBoxMgr->TryActivePushBoxHelperCount(mMap, {this, &PushBoxViewMapRoot::OnHelperActivated});
}

void PushBoxViewMapRoot::OnHelperActivated(bool activated) {
    mHelperPending = false;
    if (activated) mAttempt.NoteHelper();
    // If the attempt has ended meanwhile, the pause belongs to the verdict and has to stay.
    if (!mAttempt.IsOver()) HoldPause(false);
}

void PushBoxViewMapRoot::Uix_OnClickScreen() {
    // During a replay a tap must not restart the attempt beneath it; afterwards it hands the board
    // back to the player.
    if (IsAutoPlayingmap) return;
    OnInit();
    if (ObjMaskBtn) ObjMaskBtn->SetActive(false);
}

// ---- Displays

void PushBoxViewMapRoot::OnHelperCountChg() {
    if (!MapData) return;
    // The same negative FreeHelp that blocks TryActiveHelper hides the button here.
    if (MapData->FreeHelp < 0) {
        if (ObjHelperBtn) ObjHelperBtn->SetActive(false);
        if (TextHelper) TextHelper->SetText("");
        return;
    }
    if (ObjHelperBtn) ObjHelperBtn->SetActive(true);
    const int active = MapData->ActiveHelperCount();
    if (TextHelper) TextHelper->SetText(active < 1 ? std::string() : std::to_string(active));
    // The label's parent is switched along with it, so its backing does not stay visible around an
    // empty count.
    if (TextHelper) TextHelper->Object().Parent()->SetActive(active >= 1);
    if (ObjHelperBtnActive) ObjHelperBtnActive->SetActive(active >= 1);
}

void PushBoxViewMapRoot::OnUpdateGold(int total) {
    // Gold is shown on a gold map and from the first coin on; a total of 0, as after a reset,
    // hides it. Three coins at a rate of 50 give 150, multiplied in 64 bits to avoid overflow.
    if (MapData && MapData->IsGoldMap() && total > 0) {
        if (TextGetGold)
            TextGetGold->SetText("+" + DEFCurrency::MakeShortCountStr(static_cast<std::int64_t>(total) * mGetGoldRate));
        if (ObjGetGold) ObjGetGold->SetActive(true);
    } else if (ObjGetGold) {
        ObjGetGold->SetActive(false);
    }
}

void PushBoxViewMapRoot::UpdateStepLimitShow() {
    const int steps = mAttempt.StepsLeft();
    if (ObjStepBK) ObjStepBK->SetActive(steps < kShownStepLimit);
    if (TextStep) TextStep->SetText(Lan::Translated("剩余步数 ") + std::to_string(steps));
}

// ---- The board

std::string PushBoxViewMapRoot::StyleSprite(int style) {
    if (style == -1) return "pushbox:IconBK";
    if (style == 101) return "pushbox:IconBlock";
    // The number within the range names the sprite: 203 gives Icon003, and 304 below gives
    // Icon_T_004. A style outside the listed ones has no name, and SetSprite then clears the
    // image.
    if (style >= 201 && style <= 206) return "pushbox:Icon00" + std::to_string(style - 200);
    if (style >= 301 && style <= 306) return "pushbox:Icon_T_00" + std::to_string(style - 300);
    if (style == 401) return "pushbox:IconGuade";
    if (style == 1101) return "pushbox:IconGold";
    if (style == 5201) return "pushbox:Icon_H_001";
    return {};
}

void PushBoxViewMapRoot::SetSprite(const Ref<SceneObject>& obj, int /*style*/, int type) {
    if (!obj) return;
    const auto image = obj->Get<Image>();
    if (!image) return;
    const std::string name = StyleSprite(type);
    image->SetSprite(name.empty() ? nullptr : API().IconMgr->GetComAtlasImg(name));
}

// Each cell present gets a background tile. A non-zero style adds either a movable piece under
// TFActorRoot or a fixed tile under TFBK2Root. The objects made go into mCellObjectList, from
// which OnClearOldCells destroys them at the next restart.
void PushBoxViewMapRoot::OnDrawMap() {
    mActorList.clear();
    if (!MapData) return;
    const int size = MapData->IconSize;
    for (int x = 0; x < MapData->MapSizeW; ++x) {
        for (int y = 0; y < MapData->MapSizeH; ++y) {
            const MapVO* cell = MapData->GetMapVOByPos(x, y);
            if (!cell) continue;
            const Ref<SceneObject> bk = MapStyleMaker::CreateBK(x, y, size, *cell, PrefabCell, TFBKRoot);
            if (bk) mCellObjectList.push_back(bk);
            SetSpriteOf(bk, cell->GetBKType());
            const int style = cell->GetStyleID();
            if (style == 0) continue;
            if (cell->IsActor()) {
                const Ref<PushBoxViewMapInfo> piece =
                    MapStyleMaker::CreateActor(x, y, size, *cell, PrefabActorCell, TFActorRoot);
                if (!piece) continue;
                mCellObjectList.emplace_back(piece->Object());
                // The glow's frames arrive at the end of the frame, so the piece is set up further
                // before they load.
                piece->OnInitActorByKind(style);
                SetSpriteOf(piece->Object(), style);
                mActorList.push_back(piece);
                piece->BindMapData(MapData);
                // BeginMove finds the piece through this binding; a piece left unbound is drawn
                // but cannot be moved.
                if (!MapData->TryBindActor(x, y, piece.Get())) GameLogError("Can't Find MapVO {} : {}", x, y);
                continue;
            }
            const Ref<SceneObject> special = MapStyleMaker::CreateBK(x, y, size, *cell, PrefabCell, TFBK2Root);
            if (!special) continue;
            special->SetName("SpeBK_" + std::to_string(x) + "_" + std::to_string(y));
            mCellObjectList.push_back(special);
            SetSpriteOf(special, style);
        }
    }
    OnCreateDrawMovePath();
}

void PushBoxViewMapRoot::OnCreateDrawMovePath() {
    if (MoveEff && MapData) MoveEff->OnInit(MapData->MapSizeW, MapData->MapSizeH, MapData->IconSize);
}

// The overlays' views follow the map, which ages its overlays a step at a move's end (not at a roll-back); a view that
// no live overlay confirms goes, a gold one once it has faded.
void PushBoxViewMapRoot::OnMapChanged(const NotifyParams& args) {
    if (!MapData) return;
    const std::string kind = args.GetData<std::string>().value_or(std::string());
    // Raising the version makes the existing views stale at a stroke. Going from 7 to 8, a view
    // confirmed below is stamped 8, while one still at 7 is sent off at the end.
    ++PushBoxViewAppendActor::CurVersion;
    const bool refreshOnly = kind == "RefreshOnly";
    for (int x = 0; x < MapData->MapSizeW; ++x) {
        for (int y = 0; y < MapData->MapSizeH; ++y) {
            MapVO* cell = MapData->GetMapVOByPos(x, y);
            if (!cell || cell->AppendLen() == 0) continue;
            if (!refreshOnly) {
                // The map has aged its overlays at the move's end already (the server's replay ages them alike):
                // the views drop what has gone, and age nothing a second time.
                for (int i = 0; i < cell->AppendLen();) {
                    const AppendVO* append = cell->GetAppend(i);
                    if (!append || !append->IsAlive()) {
                        // The next overlay moves into slot i after the deletion, so the index is
                        // not advanced.
                        cell->DelAppendByIndex(i);
                        continue;
                    }
                    ++i;
                }
            }
            for (int i = 0; i < cell->AppendLen(); ++i) {
                const AppendVO* append = cell->GetAppend(i);
                // A RefreshOnly pass has deleted nothing, so dead overlays can still be met here
                // and must not confirm a view.
                if (!append || !append->IsAlive() || append->GetStyleID() == 0) continue;
                // The search goes by place and by the type of the cell, not by overlay. Overlays
                // sharing a cell can therefore share a view, and the last one sets its sprite.
                Ref<PushBoxViewAppendActor> view = SearchAppend(x, y, *cell);
                if (!view) {
                    const bool gold = append->GetStyleID() == MapAppendCode::Gold;
                    view = MapStyleMaker::CreateAppend(x, y, MapData->IconSize, *cell,
                                                       gold ? PrefabGoldCell : PrefabCell, TFBK2Root);
                    if (!view) continue;
                    view->Object().SetName("Actor_" + std::to_string(x) + "_" + std::to_string(y) + "_" +
                                           std::to_string(cell->GetStyleID()));
                    mAppendActorList.push_back(view);
                }
                view->Show();
                view->RefVersion();
                SetSpriteOf(view->Object(), append->GetStyleID());
            }
        }
    }
    // The list is rebuilt with the survivors. A view that goes leaves it at once, though its gold
    // may still be fading, so SearchAppend cannot pick up a departing view for a new overlay.
    const std::vector<Ref<PushBoxViewAppendActor>> views = mAppendActorList;
    mAppendActorList.clear();
    for (const auto& view : views) {
        if (!view) continue;
        if (view->IsVersion()) {
            mAppendActorList.push_back(view);
        } else {
            view->DestroyAppend();
        }
    }
}

Ref<PushBoxViewAppendActor> PushBoxViewMapRoot::SearchAppend(int x, int y, const MapVO& cell) const {
    for (const auto& view : mAppendActorList) {
        if (view && view->POS.X == x && view->POS.Y == y && view->Type == cell.Type()) return view;
    }
    return nullptr;
}

void PushBoxViewMapRoot::ClearAppendActor() {
    for (const auto& view : mAppendActorList) {
        // Destroyed outright and not through DestroyAppend, which would count the remaining gold
        // as picked up.
        if (view) view->Object().DestroyNow();
    }
    mAppendActorList.clear();
}

void PushBoxViewMapRoot::OnClearOldCells() {
    // Bindings go first, while the pieces they point to still exist.
    if (MapData) MapData->ClearBindings();
    for (const auto& object : mCellObjectList) {
        if (object) object->Destroy();
    }
    mCellObjectList.clear();
    mActorList.clear();
}

void PushBoxViewMapRoot::OnRefSize() {
    // The longer side is fitted to kBoardSide, in both directions: a board twice that wide is
    // halved, and one half as long is doubled. An empty board keeps scale 1.
    const float longer = std::max(static_cast<float>(TotalW) / kBoardSide, static_cast<float>(TotalH) / kBoardSide);
    const float scale = longer > 0 ? 1 / longer : 1;
    Object().SetLocalScale({scale, scale, 1});
}

void PushBoxViewMapRoot::BeginMove(int x, int y, GMapMoveDir dir) {
    // One slide at a time: a call made during a slide is dropped.
    if (IsMoving() || !MapData) return;
    MapVO* cell = nullptr;
    if (!MapData->GetPreciseActorPos(x, y, cell) || !cell) return CancleDrag();
    auto* piece = dynamic_cast<PushBoxViewMapInfo*>(cell->BindMapCell);
    if (!piece) {
        GameLogError("MoveActor Bind No MapInfo");
        return CancleDrag();
    }
    // The start is read from the cell that the map returned, not from x and y.
    const int sx = cell->X;
    const int sy = cell->Y;
    int ex = sx;
    int ey = sy;
    // The attempt decides whether the move is allowed and writes its end to ex and ey. A refusal
    // leaves the piece where it stands.
    if (!mAttempt.Move(sx, sy, dir, ex, ey)) return CancleDrag();
    mCurMoveActor = piece;
    float tx = 0;
    float ty = 0;
    GetTFPos(ex, ey, MapData->IconSize, tx, ty);
    // The last digit of the style chooses the sound: 205 ends in 5 and takes the second, 203 the
    // first, 204 the third.
    switch (piece->ActorKey % 10) {
        case 5:
        case 6:
            PlayEffect(kSlideSound2);
            break;
        case 1:
        case 3:
            PlayEffect(kSlideSound1);
            break;
        default:
            PlayEffect(kSlideSound3);
            break;
    }
    // The judgement waits for the slide to finish, as OnMoveOver is handed over as its callback.
    piece->MoveTo({sx, sy}, ex, ey, tx, ty, {this, &PushBoxViewMapRoot::OnMoveOver});
    if (MoveEff) MoveEff->SetMovePath(piece, piece->ActorKey, sx, sy, ex, ey);
}

void PushBoxViewMapRoot::GetTFPos(int cellx, int celly, int size, float& tfposx, float& tfposy) {
    tfposx = static_cast<float>(cellx * size);
    tfposy = static_cast<float>(-celly * size);
}

bool PushBoxViewMapRoot::GetPosByScreenPos(Vec2 pointer, int& posx, int& posy) const {
    const Vec2 local = platform::ScreenToLocal(Object(), pointer);
    const Vec2 size = Object().Size();
    // Moves the origin from the board's centre, where OnInit puts the pivot, to its top-left
    // corner with y downwards. On a 600 by 400 board the local point (-100, 50) becomes (200,
    // 150). The result is in board units, not cells, and can lie outside the board.
    posx = static_cast<int>(local.x + size.x / 2);
    posy = static_cast<int>(size.y / 2 - local.y);
    return true;
}

int PushBoxViewMapRoot::GetMapBottomScreenY() const {
    const float screen = platform::ScreenRectOf(GetRootParent()).Size().y;
    // Assumes a board centred on the screen: with a screen of 1200 and a scaled height of 800, the
    // bottom is at 200 and the top, below, at 1000.
    return static_cast<int>((screen - Object().LocalScale().y * static_cast<float>(TotalH)) * 0.5f);
}

int PushBoxViewMapRoot::GetMapTopScreenY() const {
    const float screen = platform::ScreenRectOf(GetRootParent()).Size().y;
    return static_cast<int>((Object().LocalScale().y * static_cast<float>(TotalH) + screen) * 0.5f);
}

void PushBoxViewMapRoot::ShowOrHideHelpButton(bool show) const {
    const Ref<PushBoxView> view = Object().GetInParents<PushBoxView>();
    if (!view) return;
    const Ref<SceneObject> tips = view->Object().Find("HandleRoot/ButtonMapTips");
    const Ref<SceneObject> replay = view->Object().Find("HandleRoot/ButtonReplay");
    if (tips) tips->SetActive(show);
    if (tips && show) tips->SetAnchoredPosition({340, 54});
    // The replay button moves to the middle when it stands alone and makes room when the tips
    // button is shown beside it.
    if (replay) replay->SetAnchoredPosition({show ? 150.0f : 0.0f, 54});
}

void PushBoxViewMapRoot::OnClearByClose() {
    if (MoveEff) MoveEff->Clear();
    // Unbinding comes before the pieces are destroyed, so no cell keeps a pointer to one.
    if (MapData) MapData->ClearBindings();
    if (TFBKRoot) TFBKRoot->DestroyChildren();
    if (TFBK2Root) TFBK2Root->DestroyChildren();
    if (TFActorRoot) {
        // Children without a PushBoxViewMapInfo are left in place, so whatever else sits under
        // this root survives the closing.
        for (const auto& child : TFActorRoot->OwnedChildren()) {
            if (child->Peek<PushBoxViewMapInfo>()) child->Destroy();
        }
    }
}

}  // namespace QZ::Game
