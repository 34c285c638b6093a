/*
 * Slides a puzzle piece across the board, turns drags into swipe input and builds the board's
 * objects. MapStyleMaker clones a template at its cell and gives a piece its PushBoxViewMapInfo.
 * MoveTo there starts a tween, OnUpdate reports the cells crossed on the way, and the tween's end
 * settles the cell, refreshes the glow and calls back. MapRootDragUI hands both ends of a drag to
 * the root's swipe pick, except during a replay. BindMapData belongs before the first slide:
 * without a map no cell is reported and the glow is not judged.
 */
#include "features/puzzle/PushBoxViewMapInfo.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "features/puzzle/FuzzyOperation.h"
#include "features/puzzle/PushBoxViewAppendActor.h"
#include "features/puzzle/PushBoxViewMapRoot.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "ui/effects/SmallAnimations.h"

namespace QZ::Game {
namespace {

constexpr int kGlowFrames = 5;

}  // namespace

REGISTER_COMPONENT(PushBoxViewMapInfo);
REGISTER_COMPONENT(MapRootDragUI);

// ---- A piece

void PushBoxViewMapInfo::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(SpriteAni);
}

void PushBoxViewMapInfo::InitEffect() {
    if (SpriteAni) SpriteAni->Stop(false);
    Stopffect();
}

void PushBoxViewMapInfo::OnInitActorByKind(int kind) { API().StartRoutine(InitSpriteAnimation(this, kind)); }

// The glow's frames are those of the piece's own kind, set once the piece stands.
Routine PushBoxViewMapInfo::InitSpriteAnimation(Ref<PushBoxViewMapInfo> self, int kind) {
    // The piece may be destroyed during this wait, so both it and its animation are checked
    // afterwards.
    co_await platform::EndOfFrame{};
    if (!self || !self->SpriteAni) co_return;
    std::vector<std::shared_ptr<Sprite>> frames;
    // The last digit of the kind picks the set: kind 203 loads Icon003-1 to Icon003-5.
    for (int n = 1; n <= kGlowFrames; ++n)
        frames.push_back(API().IconMgr->GetComAtlasImg("pushboxtarget:Icon00" + std::to_string(kind % 10) + "-" +
                                                       std::to_string(n)));
    self->SpriteAni->InitSpriteList(std::move(frames));
}

void PushBoxViewMapInfo::MoveTo(QZBase::Vec2I from, int x, int y, float posx, float posy, Handler<> callback) {
    Stopffect();
    // A slide along a column fixes X and one along a row fixes Y, leaving OnUpdate to work out the
    // other. From (2, 5) to (2, 1) this becomes (2, -1).
    MovePosDir = {-1, -1};
    if (x == from.X) MovePosDir.X = x;
    if (y == from.Y) MovePosDir.Y = y;
    if (mMapData) {
        const MapVO* target = mMapData->GetMapVOByPos(x, y);
        const MapVO* start = mMapData->GetMapVOByPos(from.X, from.Y);
        // With an enemy at either end the slide reports no cell on its way, so it picks up no gold
        // by passing.
        if ((target && target->IsEnemyIn()) || (start && start->IsEnemyIn())) MovePosDir = {-1, -1};
    }
    IsMoving = true;
    mMove.Kill();
    // The cell and the flag are settled before MoveOver, which judges the glow at CurX and CurY
    // and may call back into code that starts another move.
    mMove = DORectTFMove({posx, posy}, kMoveSeconds, {this, [this, x, y, callback] {
                                                          CurX = x;
                                                          CurY = y;
                                                          IsMoving = false;
                                                          MoveOver(callback);
                                                      }});
}

void PushBoxViewMapInfo::MoveTo(int fromx, int fromy, int x, int y, float px, float py) {
    MoveTo({fromx, fromy}, x, y, px, py, {});
}

void PushBoxViewMapInfo::StopMove() {
    // CurX and CurY keep the cell the slide started from, as the tween's end is what updates them.
    mMove.Kill();
    IsMoving = false;
}

void PushBoxViewMapInfo::MoveOver(const Handler<>& callback) {
    // The glow is refreshed even for a slide with an empty callback, such as a roll-back.
    if (mMapData) {
        if (mMapData->IsVoSuccess(CurX, CurY))
            Playeffect();
        else
            Stopffect();
    }
    if (callback) callback();
}

void PushBoxViewMapInfo::Playeffect() {
    if (!SpriteAni) return;
    SpriteAni->Object().SetActive(true);
    SpriteAni->Replay();
}

void PushBoxViewMapInfo::Stopffect() {
    if (!SpriteAni) return;
    SpriteAni->Object().SetActive(false);
    SpriteAni->Stop(false);
}

// The cell that the piece's top-left corner has crossed into, told once a cell: it picks up the gold there.
void PushBoxViewMapInfo::OnUpdate() {
    // A size of zero would divide by zero below.
    if (!IsMoving || !mMapData || mMapData->IconSize <= 0) return;
    const Vec2 at = GetAncPos();
    QZBase::Vec2I cell{-1, -1};
    if (MovePosDir.X >= 0) {
        // Rows run downwards as negative y. With cells of 100, y = -250 divides to -2 and gives
        // row 2.
        cell = {MovePosDir.X, std::abs(static_cast<int>(std::trunc(at.y)) / mMapData->IconSize)};
    } else if (MovePosDir.Y >= 0) {
        cell = {std::abs(static_cast<int>(std::trunc(at.x)) / mMapData->IconSize), MovePosDir.Y};
    }
    // The last cell is kept between slides, so a new slide does not repeat the cell already
    // reported. A (-1, -1) may go out once, and the gold count matches nothing to it.
    if (cell == mLastMovePos) return;
    mLastMovePos = cell;
    API().NotifyMgr->Notify(NotifyKeys::OnMapActorMoveInPos, AppendActorNotifyParam{cell.X, cell.Y, ActorKey});
}

// ---- The drag surface

void MapRootDragUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(MapRoot);
}

void MapRootDragUI::OnBeginDrag(const PointerEvent& pointer) {
    // A piece still sliding does not block the start of a swipe; the stricter test comes when the
    // drag ends.
    if (!MapRoot || MapRoot->IsAutoPlayingmap || !MapRoot->Operation()) return;
    int x = 0;
    int y = 0;
    MapRoot->GetPosByScreenPos(pointer.PressPosition, x, y);
    MapRoot->Operation()->InputBeginPos(x, y);
}

void MapRootDragUI::OnEndDrag(const PointerEvent& pointer) {
    // The end is what can trigger a move, so it is dropped while a piece slides or while LockMove
    // stands after a verdict.
    if (!MapRoot || MapRoot->IsAutoPlayingmap || MapRoot->IsMoving() || MapRoot->LockMove || !MapRoot->Operation())
        return;
    int x = 0;
    int y = 0;
    MapRoot->GetPosByScreenPos(pointer.Position, x, y);
    MapRoot->Operation()->InputEndPos(x, y);
}

// ---- The factory

Ref<SceneObject> MapStyleMaker::Place(int x, int y, int size, const Ref<SceneObject>& prefab,
                                      const Ref<SceneObject>& parent) {
    if (!prefab || !parent) return nullptr;
    const Ref<SceneObject> object = prefab->Clone(parent);
    object->SetActive(true);
    // Anchor and pivot both sit at the top-left corner, so the position is the cell times the size
    // with y negated: cell (3, 2) at size 100 lands at (300, -200). PushBoxViewMapRoot::GetTFPos
    // uses the same formula for the end of a slide, and the two must stay equal.
    object->SetAnchors({0, 1}, {0, 1});
    object->SetPivot({0, 1});
    object->SetSize({static_cast<float>(size), static_cast<float>(size)});
    object->SetAnchoredPosition({static_cast<float>(x * size), static_cast<float>(-y * size)});
    return object;
}

Ref<SceneObject> MapStyleMaker::CreateBK(int x, int y, int size, const MapVO& /*cell*/, const Ref<SceneObject>& prefab,
                                         const Ref<SceneObject>& parent) {
    const Ref<SceneObject> object = Place(x, y, size, prefab, parent);
    if (object) object->SetName("BK_" + std::to_string(x) + "_" + std::to_string(y));
    return object;
}

Ref<PushBoxViewMapInfo> MapStyleMaker::CreateActor(int x, int y, int size, const MapVO& cell,
                                                   const Ref<SceneObject>& prefab, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> object = Place(x, y, size, prefab, parent);
    if (!object) return nullptr;
    object->SetName("Actor_" + std::to_string(cell.GetStyleID()));
    // The template may already carry the component, in which case that one is reused.
    const Ref<PushBoxViewMapInfo> piece = object->GetOrAdd<PushBoxViewMapInfo>();
    piece->CurX = x;
    piece->CurY = y;
    // The style id travels with the piece as its key: it goes out with each cell notice and its
    // last digit picks the slide sound.
    piece->ActorKey = cell.GetStyleID();
    piece->InitEffect();
    return piece;
}

Ref<PushBoxViewAppendActor> MapStyleMaker::CreateAppend(int x, int y, int size, const MapVO& cell,
                                                        const Ref<SceneObject>& prefab,
                                                        const Ref<SceneObject>& parent) {
    const Ref<SceneObject> object = Place(x, y, size, prefab, parent);
    if (!object) return nullptr;
    const Ref<PushBoxViewAppendActor> view = object->GetOrAdd<PushBoxViewAppendActor>();
    view->OnInitAppend(cell);
    return view;
}

Ref<SceneObject> MapStyleMaker::CreateEff(int x, int y, int size, const std::string& name,
                                          const Ref<SceneObject>& prefab, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> object = Place(x, y, size, prefab, parent);
    if (object) object->SetName("Eff_" + name);
    return object;
}

}  // namespace QZ::Game
