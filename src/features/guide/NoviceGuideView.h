// The screen that shows one step of the novice guide over the interface: an arrow at a target that alone takes
// presses, a hint circle, a swipe to perform with its hand, or a page of text. It closes when the step's ending
// comes, and the guide then offers what this step's finish leads to.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "tables/declarations/Enums.h"
#include "tables/values/CellEnums.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZUIPanel.h"

namespace platform {
class Animator;
class Canvas;
class Image;
class Material;
class Particles;
class Text;
}  // namespace platform

namespace QZ::Game {

class QZUIEffect;
struct NoviceGuideStaticInfo;

// For a step offered at a battle element: where that element stands on the guide canvas.
struct NoviceGuideViewParams {
    int GuideIkey = 0;
    platform::Vec3 Position{0};
};

// A step's look that depends on its id alone: how long it waits before it shows, with the game paused, and the hole
// of its dark mask, in design units from the middle of the screen.
struct GuideStepLook {
    float SetupDelay = 0;
    Vec2 MaskCenter{0};
    Vec2 MaskSize{0};
    bool RealTimeHand = false;

    bool IsPaused() const { return SetupDelay > 0; }
    static GuideStepLook Of(int id);
};

// Whether the player can bring the ending about on a step of that kind; a step that could never end is ended by
// any press instead.
bool CanPlayerReachEnding(NoviceGuideKind kind, NoviceGuideOverKind ending);

// Where a step's design point lies on a screen of another shape: the point itself, or kept at its distance to the
// nearer edge across, along or both, as the controls anchored there keep theirs. `takesPress` says whether a
// control that takes a press lies at a point of the canvas; the first such candidate wins, else the point itself.
Vec2 LocateGuideTarget(Vec2 design, Vec2 canvasSize, const std::function<bool(Vec2)>& takesPress, bool* found);

// The screen on which a step's target lies: the one that must be showing for the step to be offered, as a bar over
// the page that offers it; else the screen whose opening offered it; empty when neither names one.
std::string TargetScreenOf(const NoviceGuideStaticInfo& step, const std::string& offeredBy);

// Where an arrow's bubble stands: at `bubble`, as its step places it beside the target, unless it would cover a
// control there. Then it goes up, each time just over the control that it would cover (`controlUnder` gives the
// rectangle of a control that it finds under a rectangle, if any), to the first place that covers none. It
// stays inside `screen` across, and keeps its place where no place above is free. All in canvas units.
Rect PlaceBubbleClear(Rect bubble, Rect screen, const std::function<std::optional<Rect>(Rect)>& controlUnder);

class GuideViewMainPanelUI : public QZUIPanel, public platform::HitFilter, public platform::DragListener {
public:
    void SetGuidePanel(const Ref<platform::Canvas>& canvas, int ikey, Vec3 position, bool isHavePos);
    // Finishes the step without closing the screen.
    void OverNoviceGuide();
    // Stops the hand and the closing, and takes the pointing effect away.
    void StopAll();
    // Ends the step on a press of this frame on its target, which a release in the same frame may be hiding it for.
    void TakeThisFramesPress();
    // Until a delayed step is set up, nothing of the step shown before it stays in sight.
    void ClearUntilSetUp();
    void CloseCurViewMethod();
    void RestoreFaded();

    bool AcceptsHit(Vec2 screenPoint) override;
    void OnBeginDrag(const platform::PointerEvent& event) override;
    void OnEndDrag(const platform::PointerEvent& event) override;

    void Declare(Fields& fields) override;

    NoviceGuideKind CurGuideKind() const { return mGuideKind; }
    bool IsOverLoad() const { return mIsOverLoad; }
    // The target rectangle in canvas units from the middle.
    Rect TargetRect() const { return {{mMinX, mMinY}, {mMaxX, mMaxY}}; }
    Vec2 CenterPos() const { return mCenterPos; }
    bool IsShowingMask() const { return isShowMask; }

    Ref<platform::Image> ImgMask;
    Ref<SceneObject> RectArrow;
    Ref<SceneObject> RectTip;
    Ref<platform::Text> TextTip;
    Ref<platform::Image> ImgTipBg;
    Ref<SceneObject> RectCircle;
    Ref<platform::Image> ImgCircle;
    Ref<platform::Animator> AnimTipCircle;
    Ref<SceneObject> RTFHandTip;

private:
    void OnStart() override;
    void OnUpdate() override;

    void LayGuide(const NoviceGuideStaticInfo& step);
    void ShowGuideWhileTargetFound();
    void LayHint(const NoviceGuideStaticInfo& step, bool withCircle);
    void LayOperation(const NoviceGuideStaticInfo& step);
    void SetTargetRect(Vec2 center, Vec2 size);
    void SetGuideMask(int id, float scale);
    void SetTip(const NoviceGuideStaticInfo& step, Vec2 pivot, Vec2 at);
    void PlaceTipBeside(const NoviceGuideStaticInfo& step);
    // Moves an arrow's bubble off the controls of the screens under the guide.
    void KeepTipClear();
    // Of the controls that a press would reach under that rectangle of the canvas, and the texts of the step's
    // screens there, the rectangle of the one that reaches highest.
    std::optional<Rect> ControlUnder(Rect canvasRect);
    // The part of the object that is seen, in canvas units from the middle.
    Rect CanvasRectOf(const SceneObject& object) const;
    void LoadPointingEffect(const Ref<SceneObject>& parent);
    void DestroyPointingEffect();
    void StartHand(const NoviceGuideStaticInfo& step);
    void MoveRealTimeHand();
    Routine LoopHand(float startX, float endX);
    void Fire();
    void GiveWay();
    bool IsInsideTarget(Vec2 screenPoint) const;
    // What a press at that point of the canvas would reach if the guide were not there.
    Ref<SceneObject> HitUnder(Vec2 canvasPoint);
    // Whether the object belongs to a screen drawn over the guide.
    bool IsAboveGuide(const SceneObject& hit) const;
    // The control that a press on that object works.
    static Ref<SceneObject> ControlOf(const Ref<SceneObject>& hit);
    enum class Under { Nothing, Target, OtherScreen };
    // What a press at that point of the canvas would reach beneath the guide.
    Under WhatIsUnder(Vec2 canvasPoint);
    bool TakesPressAt(Vec2 canvasPoint) { return WhatIsUnder(canvasPoint) == Under::Target; }
    // Whether a press there reaches a control that lies under the whole screen, as a dialog's shade.
    bool IsBackdropAt(Vec2 canvasPoint);
    // Where the target of an arrow stands on this screen's shape (see LocateGuideTarget).
    void LocateTarget();
    Vec2 CanvasSize() const;
    int ViewDrawOrder() const;
    Routine CloseCurView();

    int mIkey = 0;
    NoviceGuideKind mGuideKind = NoviceGuideKind::新手引导;
    NoviceGuideOverKind mGuideOverKind = NoviceGuideOverKind::点击屏幕任意位置;
    std::string mOverViewName;
    float mAutoOverTime = 0;
    Vec2 mLocalPos{0};
    Vec2 mCenterPos{0};
    Ref<platform::Canvas> mCanvas;
    float mMinX = 0, mMinY = 0, mMaxX = 0, mMaxY = 0;
    bool mIsOverLoad = false;
    float mTimer = 0;
    bool mIsClickFixedPos = false;
    Vec2 mPosBeginDrag{0};
    float mRectCicleSizeX = 68;
    // An ending fires once for each showing, though the closing may still take a second.
    bool mIsOverFired = false;
    // The target of an arrow step: whether a control lies under the hole, and since when it has not.
    bool mTargetFound = false;
    bool mOnElement = false;
    Ref<SceneObject> mTargetScreen;
    double mTargetMissingSince = 0;
    double mLastPressInside = -1;
    bool mProbing = false;
    Vec2 mShift{0};

    Ref<QZUIEffect> guideEffect;
    // Advanced by hand while the game is paused.
    std::vector<Ref<platform::Particles>> particleSystem;
    bool isShowMask = false;
    std::shared_ptr<platform::Material> mMaskMaterial;
    Vec2 mMaskSize{0};

    RoutineHandle mHandAnim;
    bool isShowMoveHand = false;
    bool isHorizontalMove = true;
    Vec2 moveStartPosition{0};
    Vec2 moveEndPosition{0};
    double handStartMoveTime = 0;
    float handSpeed = 0;
    static constexpr float handMoveTime = 0.8f;
    static constexpr float handDisableTime = 0.3f;
    RoutineHandle mClosing;
};

class GuideViewTipsPanelUI : public QZUIPanel {
public:
    void SetTipsPanel(const NoviceGuideStaticInfo& info);
    void OverNoviceGuide();
    void Declare(Fields& fields) override;

    Ref<platform::Text> TextUp;
    Ref<platform::Text> TextCenter;
    Ref<platform::Text> TextDown;

private:
    void OnUpdate() override;
    void Finish();

    int mIkey = 0;
    float mAllTime = 0;
    float mTimer = 0;
    bool mIsOverLoad = false;
};

class NoviceGuideView : public BaseView {
public:
    void Declare(Fields& fields) override;
    int ShownStep() const { return mIkey; }

    Ref<GuideViewMainPanelUI> GuideViewMainPanel;
    Ref<GuideViewTipsPanelUI> GuideViewTipsPanel;
    Ref<QZUIPanel> MainPanel;
    Ref<QZUIPanel> TipsPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    Routine DelayedSetup(int id, float delay);

    Ref<platform::Canvas> mCanvas;
    bool mIsOpenOver = false;
    int mIkey = 0;
    std::optional<NoviceGuideViewParams> curParams;
    RoutineHandle mSetup;
};

// Records the step as finished and waits for the server; then offers the steps that its finish leads to. Runs on
// the application object, so that it outlives the screen.
Routine TryOverGuide(int ikey);

}  // namespace QZ::Game
