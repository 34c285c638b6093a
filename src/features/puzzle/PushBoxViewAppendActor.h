// The views of a puzzle map's overlays (guards, walls left behind, gold, agents), the gold that fades as a piece picks
// it up, and the count of gold picked up in the attempt.
#pragma once

#include <functional>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "foundation/util/Vec2I.h"
#include "platform/animation/Tween.h"
#include "platform/routines/Routine.h"

namespace platform {
class Image;
}  // namespace platform

namespace QZ::Game {

class MapVO;
class NotifyParams;
class PushBoxViewAppendActor;

// A part of an overlay view that must finish before the view goes.
class SpecialAppendActor : public QZVelk {
public:
    virtual bool IsPrepareDestroy() const = 0;
    virtual void SetPrepareDestroy() = 0;
    virtual Routine OnDestroyAppend() = 0;
    virtual bool OnInit(PushBoxViewAppendActor* owner) = 0;
};

class AppendGold : public SpecialAppendActor {
public:
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr float kRise = 30;

    bool IsPrepareDestroy() const override { return mTweenValue <= 0; }
    // Picked up: counted once, then it fades.
    void SetPrepareDestroy() override;
    Routine OnDestroyAppend() override;
    bool OnInit(PushBoxViewAppendActor* owner) override;
    bool CheckXY(int x, int y);
    float TweenValue() const { return mTweenValue; }
    void TweenValue(float value);

    bool IsAlive = false;
    int GetGold = 0;
    QZBase::Vec2I POS{-1, -1};
    bool IsComplete = false;

private:
    void OnDestroy() override;
    // The child "GoldEff"'s image and its rectangle, looked up on first use; the rectangle's place when first read.
    Ref<Image> Img();
    Ref<SceneObject> ImgRTF();
    static Routine Fade(Ref<AppendGold> self);

    Ref<Image> mImg;
    bool mImgRead = false;
    Vec3 mImgStartPos{0};
    Ref<SceneObject> mImgRTF;
    bool mImgRTFRead = false;
    // The running fade.
    Tween Seq;
    float mTweenValue = 1;
};

class PushBoxViewAppendActor : public QZVelk {
public:
    // The board's refresh, shared by every overlay view.
    static inline int CurVersion = 0;

    void OnInitAppend(const MapVO& cell);
    void Show();
    void Hide() { IsInUse = false; }
    void RefVersion() { Version = CurVersion; }
    bool IsVersion() const { return Version == CurVersion; }
    bool IsPrepareDestroy() const;
    // Goes at once, or once its parts have finished.
    void DestroyAppend();

    bool IsInUse = false;
    QZBase::Vec2I POS{-1, -1};
    int Type = 0;
    int Version = 0;

private:
    static Routine OnDestroyAppend(Ref<PushBoxViewAppendActor> self);

    std::vector<Ref<SpecialAppendActor>> mAppendList;
};

// The gold picked up in the current attempt, for the whole run.
class AppendGoldNotify {
public:
    static AppendGoldNotify& Ins();

    void OnAdd(AppendGold* gold);
    void OnDel(AppendGold* gold);
    void AddGold(int count);
    void ResetGetGold();
    int CurGetGold() const { return mCurGetGold; }
    void OnActorMoveIn(const NotifyParams& args);

    std::function<void(int)> OnUpdateGold;

private:
    AppendGoldNotify();

    std::vector<Ref<AppendGold>> mAllList;
    int mCurGetGold = 0;
};

}  // namespace QZ::Game
