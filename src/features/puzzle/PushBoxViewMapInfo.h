// The puzzle board's pieces and its input: the view of one piece with its slide and its glow, the surface that hears
// the swipes, and the factory of the board's cells.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "foundation/util/Vec2I.h"
#include "platform/animation/Tween.h"
#include "platform/routines/Routine.h"
#include "platform/ui/PointerEvents.h"
#include "puzzle/GameMap.h"

namespace QZ::Game {

class PushBoxViewAppendActor;
class PushBoxViewMapRoot;
class UISpriteAnimation;

// The cell that a sliding piece has just entered, with the piece's style id.
struct AppendActorNotifyParam {
    int X = 0;
    int Y = 0;
    int ActorKey = 0;
};

class PushBoxViewMapInfo : public QZVelk, public IMapPieceView {
public:
    // A slide takes this long, whatever its length.
    static constexpr float kMoveSeconds = 0.3f;

    void BindMapData(const GameMap* map) { mMapData = map; }
    // The glow stopped on its first frame.
    void InitEffect();
    void OnInitActorByKind(int kind);
    // Slides to cell (x, y), whose top-left corner is (posx, posy) on the board, then calls `callback`.
    void MoveTo(QZBase::Vec2I from, int x, int y, float posx, float posy, Handler<> callback);
    // The roll-back's slide, which nothing judges.
    void MoveTo(int fromx, int fromy, int x, int y, float px, float py) override;
    void MoveOver(const Handler<>& callback);
    void Playeffect();
    void Stopffect();
    // Ends a slide under way without its callback.
    void StopMove();

    void Declare(Fields& fields) override;

    int CurX = 0;
    int CurY = 0;
    // The column (X) or row (Y) of the slide under way, −1 for the other; (−1, −1) reports no cell.
    QZBase::Vec2I MovePosDir{-1, -1};
    int ActorKey = 0;
    Ref<UISpriteAnimation> SpriteAni;
    bool IsMoving = false;

private:
    void OnUpdate() override;
    static Routine InitSpriteAnimation(Ref<PushBoxViewMapInfo> self, int kind);

    QZBase::Vec2I mLastMovePos{0, 0};
    GMapMoveDir mMoveDir = GMapMoveDir::Up;
    const GameMap* mMapData = nullptr;
    Tween mMove;
};

// The board's drag surface: a swipe's start and end go to the swipe pick.
class MapRootDragUI : public QZVelk, public DragListener {
public:
    void OnBeginDrag(const PointerEvent& pointer) override;
    void OnDrag(const PointerEvent& /*pointer*/) override {}
    void OnEndDrag(const PointerEvent& pointer) override;

    void Declare(Fields& fields) override;

    Ref<PushBoxViewMapRoot> MapRoot;
};

// Makes the board's objects from their templates, each anchored by its top-left corner at its cell.
class MapStyleMaker {
public:
    static Ref<SceneObject> CreateBK(int x, int y, int size, const MapVO& cell, const Ref<SceneObject>& prefab,
                                     const Ref<SceneObject>& parent);
    static Ref<PushBoxViewMapInfo> CreateActor(int x, int y, int size, const MapVO& cell,
                                               const Ref<SceneObject>& prefab, const Ref<SceneObject>& parent);
    static Ref<PushBoxViewAppendActor> CreateAppend(int x, int y, int size, const MapVO& cell,
                                                    const Ref<SceneObject>& prefab, const Ref<SceneObject>& parent);
    static Ref<SceneObject> CreateEff(int x, int y, int size, const std::string& name, const Ref<SceneObject>& prefab,
                                      const Ref<SceneObject>& parent);

private:
    static Ref<SceneObject> Place(int x, int y, int size, const Ref<SceneObject>& prefab,
                                  const Ref<SceneObject>& parent);
};

}  // namespace QZ::Game
