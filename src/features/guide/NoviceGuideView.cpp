/*
 * Shows one guide step over the open screens and ends it. The view takes either a step id or a
 * step with a position, and hands it to the three-line text page or to the main panel, which finds
 * the target, lays out mask, arrow, circle, bubble or hand, and then watches input in its update.
 * An ending is recorded through the manager, which may offer a follow-up step, and the view
 * closes; a step whose target cannot be used closes unrecorded. Two flags order all this: one says
 * that a step is laid out, the other that it has already ended, so that it ends once. Hiding the
 * view stops whatever still runs and sets the time scale back to 1.
 */
#include "features/guide/NoviceGuideView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/settings/SettingManager.h"
#include "features/guide/NoviceGuideManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Particles.h"
#include "platform/animation/Tween.h"
#include "platform/base/Strings.h"
#include "platform/render/Material.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Text.h"
#include "staticdata/guide/NoviceGuideStaticInfo.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"
#include "ui/text/QZText.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/AutoSizeRoot.h"

namespace QZ::Game {
namespace {

using platform::Canvas;
using platform::Image;
using platform::Text;
using platform::Tween;
namespace Time = platform::Time;

constexpr std::string_view kPointingEffect = "UI-22guide";
// Ten hours in milliseconds, far longer than a step stays up, so the effect goes when
// DestroyPointingEffect removes it.
constexpr int kEffectLifeMs = 36000000;
constexpr float kEffectScale = 100;
constexpr float kTipMaxWidth = 354;
constexpr float kTipGap = 15;
constexpr float kTipLeftFrom = 100;
constexpr float kElementRaise = 200;
constexpr float kArrowRaise = 10;
constexpr float kMaskAlpha = 175.0f / 255;
constexpr float kFadeSeconds = 1;
// A swipe counts from these many screen units.
constexpr float kSwipeAcross = 80;
// Compared with the up-down distance of a drag, where kSwipeAcross is for left and right; both
// must be exceeded, not just reached.
constexpr float kSwipeAlong = 60;
// An arrow whose hole holds nothing to press for this long, or whose press has led nowhere for this long, gives way:
// a target that is missing or off the screen never keeps the player.
constexpr double kMissingTargetSeconds = 2;
constexpr double kFruitlessPressSeconds = 3;
// An arrow's bubble keeps this far from a control that it has moved off, and looks for controls under it at points
// this far apart, closer than the smallest button.
constexpr float kBubbleClearance = 12;
constexpr float kBubbleProbeStep = 24;
// Bounds the search in PlaceBubbleClear; once it is used up the bubble goes back to the height it
// was wanted at.
constexpr int kMostBubbleMoves = 12;

// The x positions between which the hand moves; its height comes from the step's centre or, for
// the real-time vertical hand, from the constants below.
struct HandPath {
    float StartX;
    float EndX;
};

// An ending without a path is no swipe, and StartHand then hides the hand.
std::optional<HandPath> HandPathOf(NoviceGuideOverKind ending) {
    switch (ending) {
        case NoviceGuideOverKind::左滑:
            return HandPath{780, 410};
        case NoviceGuideOverKind::右滑:
            return HandPath{410, 780};
        case NoviceGuideOverKind::上下滑动:
            return HandPath{218, 410};
        default:
            return std::nullopt;
    }
}
// The path of the real-time hand for up-down swipes: 390 units upward at a fixed x, in place of
// the pair from HandPathOf.
constexpr float kVerticalHandX = 218;
constexpr float kVerticalHandFrom = -380;
constexpr float kVerticalHandTo = 10;

NoviceGuideManager& Guide() { return *API().GuideMgr; }

bool IsGuideOpen() { return API().ViewMgr->IsViewOpen(ViewList::NoviceGuideView); }

void CloseGuideView() {
    if (IsGuideOpen()) API().ViewMgr->Close(ViewList::NoviceGuideView);
}

}  // namespace

REGISTER_COMPONENT(NoviceGuideView);
REGISTER_COMPONENT(GuideViewMainPanelUI);
REGISTER_COMPONENT(GuideViewTipsPanelUI);

// ---- Rules of the steps

GuideStepLook GuideStepLook::Of(int id) {
    // A mask width above 0 makes SetGuideMask draw the shade with its hole. SetupDelay is the wait
    // of DelayedSetup, which then freezes game time; the hand of such a swipe step therefore runs
    // on real time.
    switch (id) {
        case 132390205:
            return {.SetupDelay = 1.6f, .MaskCenter = {0, -760}, .MaskSize = {178, 256}};
        case 203426461:
            return {.SetupDelay = 2.3f, .MaskCenter = {430, 130}, .MaskSize = {340, 600}, .RealTimeHand = true};
        case 216481213:
            return {.SetupDelay = 0.5f, .MaskCenter = {-430, 130}, .MaskSize = {340, 600}, .RealTimeHand = true};
        default:
            return {};
    }
}

// SetGuidePanel asks this before showing a step and turns an ending that cannot be reached into a
// press anywhere, so that the player is not held by it.
bool CanPlayerReachEnding(NoviceGuideKind kind, NoviceGuideOverKind ending) {
    const bool swipe = ending == NoviceGuideOverKind::左滑 || ending == NoviceGuideOverKind::右滑 ||
                       ending == NoviceGuideOverKind::上下滑动;
    // Only an arrow lets a press through to open a screen, and only an operation step hears swipes.
    if (ending == NoviceGuideOverKind::打开界面) return kind == NoviceGuideKind::新手引导;
    if (swipe) return kind == NoviceGuideKind::操作引导;
    return true;
}

// Finds where a control laid out for the default canvas stands on a canvas of another shape. Half
// of the extra size is added away from the centre: on a canvas 200 units taller, a point at y -500
// is also tried at -600, while a coordinate of exactly 0 is taken as centred and stays. When no
// candidate takes a press, the design point comes back with found set to false.
Vec2 LocateGuideTarget(Vec2 design, Vec2 canvasSize, const std::function<bool(Vec2)>& takesPress, bool* found) {
    const Vec2 extra = (canvasSize - Vec2(AutoSizeRoot::DefaultWidth, AutoSizeRoot::DefaultHeight)) * 0.5f;
    const auto toEdge = [](float at, float by) { return at + (at < 0 ? -by : at > 0 ? by : 0); };
    // The order decides when several points take a press: the design point wins, then a move in
    // height, then one in width, then both.
    const std::array candidates = {design, Vec2(design.x, toEdge(design.y, extra.y)),
                                   Vec2(toEdge(design.x, extra.x), design.y),
                                   Vec2(toEdge(design.x, extra.x), toEdge(design.y, extra.y))};
    for (const Vec2& candidate : candidates) {
        if (takesPress && takesPress(candidate)) {
            if (found) *found = true;
            return candidate;
        }
    }
    if (found) *found = false;
    return design;
}

// The first condition that names a screen wins over the screen that offered the step. The result
// may be empty, and the caller then has no target screen to check covers against.
std::string TargetScreenOf(const NoviceGuideStaticInfo& step, const std::string& offeredBy) {
    std::string needed;
    step.ForAllCondition([&](NoviceGuideCondition kind, const std::string& data) {
        if (kind == NoviceGuideCondition::需要显示的界面 && needed.empty()) needed = data;
    });
    return needed.empty() ? offeredBy : needed;
}

Rect PlaceBubbleClear(Rect bubble, Rect screen, const std::function<std::optional<Rect>(Rect)>& controlUnder) {
    // The inner max keeps the upper bound from falling below the lower one when the bubble is
    // wider than the screen, since clamp is undefined for crossed bounds; such a bubble is aligned
    // to the left edge.
    const float across = std::clamp(bubble.Min.x, screen.Min.x, std::max(screen.Min.x, screen.Max.x - bubble.Width()));
    const Rect wanted = {{across, bubble.Min.y}, {across + bubble.Width(), bubble.Max.y}};
    Rect at = wanted;
    // The bubble moves upward and is tested again after each move. If it would pass the top of the
    // screen, or the moves run out, the loop ends and the wanted place is used although something
    // lies under it.
    for (int move = 0; move < kMostBubbleMoves && at.Max.y <= screen.Max.y; ++move) {
        const std::optional<Rect> control = controlUnder(at);
        if (!control) return at;
        // Lifts the lower edge to just over the control: with the bubble's bottom at 0 and the
        // control's top at 40, the rise is 40 + 12 - 0 = 52.
        const float rise = control->Max.y + kBubbleClearance - at.Min.y;
        at.Min.y += rise;
        at.Max.y += rise;
    }
    return wanted;
}

Routine TryOverGuide(int ikey) {
    // The follow-up moment comes after the server's answer has been waited for, and just for steps
    // that others in the table depend on. Callers start this on API() and not on the panel,
    // because the guide view closes while the wait is still running.
    co_await Guide().OverGuide(ikey);
    if (Guide().NeedOverGuideDic().contains(ikey))
        Guide().OnTriggerNoviceGuide(NoviceGuideTrigger::完成引导, std::to_string(ikey), Vec3(0));
}

// ---- The screen

void NoviceGuideView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(GuideViewMainPanel, GuideViewTipsPanel, MainPanel, TipsPanel);
}

// The type of the parameter selects the path: a plain int is a step whose target must be located,
// while NoviceGuideViewParams brings the position of a battle element.
void NoviceGuideView::OnParams(const ViewParams& vp) {
    API().SetMgr->SetIsAutoFight(false, "");
    mCanvas = Object().Parent() ? Object().Parent()->GetInParents<Canvas>() : nullptr;
    if (!mCanvas) GameLogWarning("Canvas为空，请检查");
    mIsOpenOver = true;
    curParams.reset();
    if (const int* id = vp.GetData<int>()) {
        mIkey = *id;
        const NoviceGuideStaticInfo& step = NoviceGuideStaticInfo::Get(*id);
        // Tips such as "a|b|c" split into three parts and go to the text page; one or two parts
        // stay with the main panel.
        if (platform::Split(step.Tips, "|").size() > 2) {
            TipsPanel->SetShow(true);
            GuideViewTipsPanel->SetTipsPanel(step);
            return;
        }
        MainPanel->SetShow(true);
        const GuideStepLook look = GuideStepLook::Of(*id);
        if (look.IsPaused()) {
            // The panel may still hold the look of an earlier step, so it is cleared for the
            // length of the delay. The routine is kept in mSetup so that hiding the view can stop
            // it.
            GuideViewMainPanel->ClearUntilSetUp();
            mSetup = StartRoutine(DelayedSetup(*id, look.SetupDelay));
        } else {
            GuideViewMainPanel->SetGuidePanel(mCanvas, *id, Vec3(0), false);
        }
    } else if (const auto* params = vp.GetData<NoviceGuideViewParams>()) {
        curParams = *params;
        mIkey = params->GuideIkey;
        MainPanel->SetShow(true);
        GuideViewMainPanel->SetGuidePanel(mCanvas, params->GuideIkey, params->Position, true);
    }
}

Routine NoviceGuideView::DelayedSetup(int id, float delay) {
    API().RemoveShowingBroadcast();
    co_await platform::Seconds{delay};
    GuideViewMainPanel->SetGuidePanel(mCanvas, id, Vec3(0), false);
    // Time is frozen last, once the step is laid out. OnEndDrag and OnHideParams set the scale
    // back to 1.
    Time::SetScale(0);
}

void NoviceGuideView::OnHideParams(const ViewParams&) {
    if (mIsOpenOver) {
        // Without this, a view hidden during the delay would still lay its step out afterwards and
        // freeze the game with no guide on show.
        mSetup.Stop();
        if (GuideViewMainPanel) {
            // Must come before StopAll, which clears mIsOverLoad; with that flag down the press
            // would be ignored and the step left unfinished.
            GuideViewMainPanel->TakeThisFramesPress();
            GuideViewMainPanel->StopAll();
        }
    }
    mIsOpenOver = false;
    curParams.reset();
    Time::SetScale(1);
}

// ---- The main panel: set-up

int GuideViewMainPanelUI::ViewDrawOrder() const {
    const auto view = Object().GetInParents<BaseView>();
    return view ? view->ViewDrawOrder() : 0;
}

void GuideViewMainPanelUI::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(ImgMask, RectArrow, RectTip, TextTip, ImgTipBg, RectCircle, ImgCircle, AnimTipCircle, RTFHandTip);
    HANDLERS(OverNoviceGuide);
}

void GuideViewMainPanelUI::OnStart() {
    // PlaceTipBeside keeps the bubble half of this width away from the target's centre, for arrows
    // as well as circles.
    if (RectCircle) mRectCicleSizeX = RectCircle->SizeDelta().x;
    Guide().SetImgMask(ImgMask ? Ref<SceneObject>(&ImgMask->Object()) : Ref<SceneObject>());
}

Vec2 GuideViewMainPanelUI::CanvasSize() const { return Object().LocalRect().Size(); }

Ref<SceneObject> GuideViewMainPanelUI::HitUnder(Vec2 canvasPoint) {
    const Vec2 screen = platform::LocalToScreen(Object(), canvasPoint);
    // While this is set AcceptsHit refuses every point, so the test passes through the guide's own
    // panel and reaches what lies beneath. It has to be cleared again right after the test, or the
    // guide would stop blocking presses.
    mProbing = true;
    const auto graphic = platform::HitTest(screen);
    mProbing = false;
    return graphic ? Ref<SceneObject>(&graphic->Object()) : nullptr;
}

bool GuideViewMainPanelUI::IsAboveGuide(const SceneObject& hit) const {
    const auto owner = hit.GetInParents<BaseView>();
    return owner && owner->ViewDrawOrder() > ViewDrawOrder();
}

Ref<SceneObject> GuideViewMainPanelUI::ControlOf(const Ref<SceneObject>& hit) {
    // A click listener is preferred; a press listener counts when there is no click listener.
    const auto clicked = platform::FindListener<platform::ClickListener>(hit);
    return clicked ? clicked : platform::FindListener<platform::PressListener>(hit);
}

GuideViewMainPanelUI::Under GuideViewMainPanelUI::WhatIsUnder(Vec2 canvasPoint) {
    // Without a known target screen no hit is reported as OtherScreen, and a control of whichever
    // screen counts as the target. A hit above the guide skips the cover test too, and is judged
    // just by whether it has a control.
    const Ref<SceneObject> hit = HitUnder(canvasPoint);
    if (!hit) return Under::Nothing;
    // What lies above the guide, such as a message box, passes by and is no cover.
    if (mTargetScreen && !IsAboveGuide(*hit) && !hit->IsUnder(*mTargetScreen)) return Under::OtherScreen;
    return ControlOf(hit) ? Under::Target : Under::Nothing;
}

// A screen that is still growing into its place, as a dialog does when it opens, leaves its shade under the points
// that its controls will cover: a point moved toward an edge of a taller screen must meet a control of its own there,
// not the shade that lies under every point, or the arrow would stay below a button that has not yet come down to it.
void GuideViewMainPanelUI::LocateTarget() {
    // The unmoved design point may meet a control that fills the screen, as the target may be such
    // a control; the backdrop test applies to the moved points. The exact comparison works because
    // that candidate is a plain copy of mLocalPos.
    const auto ownControlAt = [this](Vec2 at) { return TakesPressAt(at) && (at == mLocalPos || !IsBackdropAt(at)); };
    const Vec2 located = LocateGuideTarget(mLocalPos, CanvasSize(), ownControlAt, &mTargetFound);
    // The shift is kept apart from the position because the target rectangle and the mask's hole
    // must move by the same amount as the arrow.
    mShift = located - mLocalPos;
    mCenterPos = located;
}

bool GuideViewMainPanelUI::IsBackdropAt(Vec2 canvasPoint) {
    const Ref<SceneObject> hit = HitUnder(canvasPoint);
    const Ref<SceneObject> control = hit ? ControlOf(hit) : nullptr;
    if (!control) return false;
    const Vec2 covered = CanvasRectOf(*control).Size();
    const Vec2 screen = CanvasSize();
    // One unit of slack absorbs rounding: on a canvas 1000 units wide, a control 999 wide still
    // counts as filling it.
    return covered.x >= screen.x - 1 && covered.y >= screen.y - 1;
}

// Lays out a step from the table. mIsOverLoad stays false until the last line, so OnUpdate and
// OnEndDrag ignore a half-built step, and also one for which there is no canvas.
void GuideViewMainPanelUI::SetGuidePanel(const Ref<Canvas>& canvas, int ikey, Vec3 position, bool isHavePos) {
    mIsOverLoad = false;
    mIsOverFired = false;
    mCanvas = canvas;
    if (!canvas) return;
    const NoviceGuideStaticInfo& step = NoviceGuideStaticInfo::Get(ikey);
    mIkey = ikey;
    mTimer = 0;
    step.OverKind([this](NoviceGuideOverKind kind, const std::string& data) {
        mGuideOverKind = kind;
        mOverViewName = data;
    });
    if (mGuideOverKind == NoviceGuideOverKind::打开界面 && mOverViewName.empty())
        GameLogWarning("结束条件为打开界面，但是需要打开界面的数据为空");
    mGuideKind = step.GuideKind;
    if (!CanPlayerReachEnding(mGuideKind, mGuideOverKind)) {
        GameLogWarning("引导 {} 的结束条件无法达成，改为点击任意位置结束", step.SKey);
        // An arrow step that waits for a swipe, for example, ends with a press anywhere instead.
        mGuideOverKind = NoviceGuideOverKind::点击屏幕任意位置;
    }
    mAutoOverTime = static_cast<float>(step.AutoOverSec);
    mLocalPos = step.Position;
    mIsClickFixedPos = false;
    // Negative means that no press on the target has been noted yet; OnUpdate stores the time of
    // the first one here.
    mLastPressInside = -1;
    // The clock starts now, so a target that does not turn up within kMissingTargetSeconds of the
    // set-up makes the step give way.
    mTargetMissingSince = Time::Real();
    const std::string screen = TargetScreenOf(step, Guide().OfferScreen());
    const auto onScreen = screen.empty() ? nullptr : API().ViewMgr->GetOpenViewByKey(screen);
    mTargetScreen = onScreen ? Ref<SceneObject>(&onScreen->Object()) : Ref<SceneObject>();

    // A step raised by a battle element is drawn above it; its target is the element itself.
    mOnElement = isHavePos;
    if (isHavePos) {
        // Chosen so that mLocalPos + mShift is the element's position: a design point of (100, 50)
        // and an element at (300, -20) give a shift of (200, -70). The target rectangle then lies
        // on the element, while arrow and bubble are placed from a centre 200 higher, at (300,
        // 180).
        mShift = Vec2(position) - mLocalPos;
        mTargetFound = true;
        mCenterPos = {position.x, position.y + kElementRaise};
    } else {
        LocateTarget();
    }

    switch (mGuideKind) {
        case NoviceGuideKind::新手引导:
            RTFHandTip->SetActive(false);
            RectCircle->SetActive(false);
            LayGuide(step);
            API().NotifyMgr->Notify(NotifyKeys::OnNoviceGuideViewRevertScroll);
            break;
        case NoviceGuideKind::新手提示:
            RTFHandTip->SetActive(false);
            RectCircle->SetActive(true);
            // Played just when no state is set, so a circle that is already breathing is not
            // started over.
            if (AnimTipCircle && AnimTipCircle->State().empty()) AnimTipCircle->Play("Breathe");
            ImgMask->Object().SetActive(false);
            RectArrow->SetActive(false);
            LayHint(step, true);
            break;
        case NoviceGuideKind::操作引导:
            RectCircle->SetActive(false);
            RectArrow->SetActive(false);
            ImgMask->Object().SetActive(true);
            LayOperation(step);
            break;
        case NoviceGuideKind::文本提示:
            RTFHandTip->SetActive(false);
            ImgMask->Object().SetActive(false);
            RectArrow->SetActive(false);
            LayHint(step, false);
            break;
    }
    mIsOverLoad = true;
}

// A centre of (100, 50) and a size of (80, 40) give x from 60 to 140 and y from 30 to 70;
// IsInsideTarget counts the edges as inside.
void GuideViewMainPanelUI::SetTargetRect(Vec2 center, Vec2 size) {
    mMinX = center.x - size.x / 2;
    mMinY = center.y - size.y / 2;
    mMaxX = center.x + size.x / 2;
    mMaxY = center.y + size.y / 2;
}

// Runs at set-up and again whenever OnUpdate finds a target that was missing. It reads mShift and
// mCenterPos, so the target must have been located before.
void GuideViewMainPanelUI::LayGuide(const NoviceGuideStaticInfo& step) {
    SetTargetRect(mLocalPos + mShift, step.Size);
    SetGuideMask(mIkey, AutoSizeRoot::CalcAutoScale());
    RectArrow->SetAnchoredPosition({mCenterPos.x, mCenterPos.y + kArrowRaise});
    LoadPointingEffect(RectArrow);
    PlaceTipBeside(step);
    // Has to be last: PlaceTipBeside has just switched the bubble on, and this hides it again
    // while there is no target.
    ShowGuideWhileTargetFound();
}

// A screen that has only begun to open may not take presses yet, and its controls may not yet stand where its shape
// puts them; a target may also go, as a bar that the page puts away. While there is no target, nothing of the step is
// seen and its mask is away, so that it takes no press (see AcceptsHit) and stops no scrolling: the screens under it
// are used as if it were not there, until the target comes and the step shows whole, or the step gives way.
void GuideViewMainPanelUI::ShowGuideWhileTargetFound() {
    ImgMask->Object().SetActive(mTargetFound);
    RectArrow->SetActive(mTargetFound);
    RectTip->SetActive(mTargetFound);
}

void GuideViewMainPanelUI::LayHint(const NoviceGuideStaticInfo& step, bool withCircle) {
    RectTip->SetActive(true);
    DestroyPointingEffect();
    SetTargetRect(mLocalPos + mShift, step.Size);
    if (withCircle) RectCircle->SetAnchoredPosition(mCenterPos);
    // Without text the bubble shrinks to nothing and no pointing effect is loaded, but a circle
    // stays visible at its place.
    if (step.Tips.empty()) {
        RectTip->SetSizeDelta(Vec2(0));
        return;
    }
    if (withCircle) {
        PlaceTipBeside(step);
        LoadPointingEffect(RectCircle);
    } else {
        RectCircle->SetActive(false);
        // A pivot of one half each way centres the bubble on the target point, as there is no
        // circle to keep clear of.
        SetTip(step, {0.5f, 0.5f}, mCenterPos);
    }
}

void GuideViewMainPanelUI::LayOperation(const NoviceGuideStaticInfo& step) {
    SetTargetRect(mLocalPos + mShift, step.Size);
    SetGuideMask(mIkey, AutoSizeRoot::CalcAutoScale());
    if (step.Tips.empty()) {
        RectTip->SetActive(false);
    } else {
        RectTip->SetActive(true);
        // The bubble stands with the middle of its lower edge on the offset point, so longer text
        // grows to both sides.
        SetTip(step, {0.5f, 0}, mCenterPos + step.TipsOffset);
    }
    StartHand(step);
}

void GuideViewMainPanelUI::SetTip(const NoviceGuideStaticInfo& step, Vec2 pivot, Vec2 at) {
    Lan::Show(TextTip, step.Tips);
    const float measured = QZText::GetFontLen(&TextTip->GetFont(), TextTip->FontSize(), TextTip->GetText());
    // A negative measurement falls back to the widest text. A text of 200 units gives a bubble of
    // 200 + 30 + 24 = 254, and one of 500 is held to 354, which gives 408; heights stay as they
    // are.
    const float widest = std::min(measured < 0 ? kTipMaxWidth : measured, kTipMaxWidth);
    TextTip->Object().SetSizeDelta({widest, TextTip->Object().SizeDelta().y});
    RectTip->SetSizeDelta({widest + 2 * kTipGap + 24, RectTip->SizeDelta().y});
    RectTip->SetPivot(pivot);
    RectTip->SetAnchoredPosition(at);
}

void GuideViewMainPanelUI::PlaceTipBeside(const NoviceGuideStaticInfo& step) {
    RectTip->SetActive(true);
    if (step.Tips.empty()) {
        RectTip->SetSizeDelta(Vec2(0));
        return;
    }
    const Vec2 offset = step.TipsOffset;
    const float y = mCenterPos.y + offset.y;
    // Targets right of x 100 get the bubble on their left, the others on their right, and the x
    // offset points away from the target in both cases. With an offset of 10 and a circle 100
    // wide, a target at x 300 puts the bubble's right edge at 300 - 10 - 50 - 15 = 225, and one at
    // x 0 puts its left edge at 75.
    if (mCenterPos.x > kTipLeftFrom) {
        SetTip(step, {1, 0.5f}, {mCenterPos.x - offset.x - mRectCicleSizeX / 2 - kTipGap, y});
    } else {
        SetTip(step, {0, 0.5f}, {mCenterPos.x + offset.x + mRectCicleSizeX / 2 + kTipGap, y});
    }
    if (mGuideKind == NoviceGuideKind::新手引导) KeepTipClear();
}

// Beside a button of a row, as the bars' are, the bubble would cover the buttons next to it, and the controls and
// hints of the page just over the bar: it rises over them, into the first room that the page leaves free.
void GuideViewMainPanelUI::KeepTipClear() {
    const Vec2 half = CanvasSize() / 2.f;
    const Rect bubble = {RectTip->OffsetMin(), RectTip->OffsetMax()};
    const Rect clear = PlaceBubbleClear(bubble, {-half, half}, [this](Rect at) { return ControlUnder(at); });
    // Moves by the difference of the two lower left corners, which holds for either pivot that
    // PlaceTipBeside may have set.
    RectTip->SetAnchoredPosition(RectTip->AnchoredPosition() + clear.Min - bubble.Min);
}

Rect GuideViewMainPanelUI::CanvasRectOf(const SceneObject& object) const {
    const Rect onScreen = platform::VisibleRectOf(object);
    const Vec2 a = platform::ScreenToLocal(Object(), onScreen.Min);
    const Vec2 b = platform::ScreenToLocal(Object(), onScreen.Max);
    // The corners are sorted again after the conversion, so the result is a proper rectangle
    // whichever way the axes run.
    return {glm::min(a, b), glm::max(a, b)};
}

// Returns, of everything that touches the rectangle, the part whose top is highest. One move of
// PlaceBubbleClear then clears all that was found at once, and since that part overlaps the bubble
// its top lies above the bubble's bottom, so the move goes upward.
std::optional<Rect> GuideViewMainPanelUI::ControlUnder(Rect canvasRect) {
    std::optional<Rect> highest;
    const auto consider = [&](Rect found) {
        if (found.IsEmpty() || canvasRect.Intersection(found).IsEmpty()) return;
        if (!highest || found.Max.y > highest->Max.y) highest = found;
    };
    // What a press would reach there, of the screens under the guide.
    const Vec2 size = canvasRect.Size();
    // Rounding up keeps the points no further apart than the probe step: a width of 254 gives 11
    // columns, hence 12 points about 23 units apart, with both edges included.
    const int columns = static_cast<int>(std::ceil(size.x / kBubbleProbeStep));
    const int rows = static_cast<int>(std::ceil(size.y / kBubbleProbeStep));
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const Vec2 at = canvasRect.Min + size * Vec2(static_cast<float>(column) / static_cast<float>(columns),
                                                         static_cast<float>(row) / static_cast<float>(rows));
            const Ref<SceneObject> hit = HitUnder(at);
            const Ref<SceneObject> control = hit && !IsAboveGuide(*hit) ? ControlOf(hit) : nullptr;
            if (control) consider(CanvasRectOf(*control));
        }
    }
    // What the player reads on the screens of the step: its target's and the one that offered it.
    const auto offered = API().ViewMgr->GetOpenViewByKey(Guide().OfferScreen());
    for (const Ref<SceneObject>& screen : {mTargetScreen, offered ? Ref<SceneObject>(&offered->Object()) : nullptr}) {
        if (!screen) continue;
        for (const auto& text : screen->GetAllInChildren<Text>(platform::Hidden::Skip)) {
            // Empty or fully transparent text shows nothing to read, so the bubble may cover it.
            if (text->GetText().empty() || text->GetColor().A <= 0) continue;
            consider(CanvasRectOf(text->Object()));
        }
    }
    // And on the screens that stand over the guide's shade, as a finisher's cut-in that the guide holds still, with the
    // plate that the words stand on; but for the message overlay, whose lines come and go, and the frame counter.
    for (const Ref<BaseView>& view : API().ViewMgr->GetOpenViewList()) {
        if (view->ViewDrawOrder() <= ViewDrawOrder() || view->ViewKey == ViewList::SysMessageView ||
            view->ViewKey == ViewList::DebugView)
            continue;
        for (const auto& text : view->Object().GetAllInChildren<Text>(platform::Hidden::Skip)) {
            if (text->GetText().empty() || text->GetColor().A <= 0) continue;
            const SceneObject* plate = text->Object().ParentPointer();
            consider(CanvasRectOf(plate && plate->Peek<Image>() ? *plate : text->Object()));
        }
    }
    return highest;
}

void GuideViewMainPanelUI::SetGuideMask(int id, float scale) {
    const GuideStepLook look = GuideStepLook::Of(id);
    isShowMask = look.MaskSize.x > 0;
    // A step without a hole gets a transparent mask. The image is not switched off here, because
    // whether it is active is decided by SetGuidePanel and ShowGuideWhileTargetFound.
    if (!isShowMask) {
        ImgMask->SetMaterial(nullptr);
        ImgMask->SetColor(kBlack.WithAlpha(0));
        return;
    }
    if (!mMaskMaterial) {
        // The copy is made once and reused; writing the hole into the shared material would change
        // it for its other users as well.
        if (const auto shared = LoadManager::LoadMaterial("RectMask")) mMaskMaterial = shared->Copy();
    }
    ImgMask->SetColor(kBlack.WithAlpha(kMaskAlpha));
    ImgMask->SetMaterial(mMaskMaterial);
    if (!mMaskMaterial) return;
    // The hole follows the target where the screen's shape has moved it.
    const Vec2 center = (look.MaskCenter + (mGuideKind == NoviceGuideKind::新手引导 ? mShift : Vec2(0))) * scale;
    // Size and centre are scaled alike: at a scale of 0.5 a hole of 178 by 256 becomes 89 by 128.
    // The shift goes into the centre for arrow steps but not for operation steps.
    mMaskSize = look.MaskSize * scale;
    mMaskMaterial->SetVector("_Center", Vec4(center, 0, 0));
    mMaskMaterial->SetFloat("_SliderX", mMaskSize.x);
    mMaskMaterial->SetFloat("_SliderY", mMaskSize.y);
}

void GuideViewMainPanelUI::LoadPointingEffect(const Ref<SceneObject>& parent) {
    // LayGuide can run several times for one step, so the earlier effect is removed first or they
    // would pile up.
    DestroyPointingEffect();
    guideEffect = API().UIEffMgr->LoadEffect(std::string(kPointingEffect), parent, true, -1, false);
    if (!guideEffect) return;
    guideEffect->ResetEffectTime(kEffectLifeMs);
    guideEffect->Object().SetLocalPosition({0, 30, 0});
    guideEffect->Object().SetLocalScale(Vec3(kEffectScale));
    // Collected so that OnUpdate can advance the particles by hand while game time stands still.
    particleSystem = guideEffect->Object().GetAllInChildren<platform::Particles>();
}

void GuideViewMainPanelUI::DestroyPointingEffect() {
    if (guideEffect) guideEffect->DestroyNow();
    guideEffect = nullptr;
    particleSystem.clear();
}

// ---- The hand

void GuideViewMainPanelUI::StartHand(const NoviceGuideStaticInfo& step) {
    const auto path = HandPathOf(mGuideOverKind);
    if (!path) {
        RTFHandTip->SetActive(false);
        return;
    }
    const float y = mCenterPos.y;
    RTFHandTip->SetAnchoredPosition({path->StartX, y});
    if (GuideStepLook::Of(step.IKey).RealTimeHand) {
        // The two hands move the same object, so the looping one is stopped before the real-time
        // one takes over.
        mHandAnim.Stop();
        RTFHandTip->SetActive(true);
        isShowMoveHand = true;
        isHorizontalMove = mGuideOverKind != NoviceGuideOverKind::上下滑动;
        moveStartPosition = isHorizontalMove ? Vec2(path->StartX, y) : Vec2(kVerticalHandX, kVerticalHandFrom);
        moveEndPosition = isHorizontalMove ? Vec2(path->EndX, y) : Vec2(kVerticalHandX, kVerticalHandTo);
        // Speed follows from the path's length, so a path of 370 units and one of 390 both take
        // handMoveTime.
        handSpeed = glm::length(moveEndPosition - moveStartPosition) / handMoveTime;
        handStartMoveTime = Time::Real();
        RTFHandTip->SetAnchoredPosition(moveStartPosition);
        return;
    }
    // A loop that still runs is left alone; a second one would pull the same hand about.
    if (mHandAnim.IsDone()) mHandAnim = API().StartRoutine(LoopHand(path->StartX, path->EndX));
}

void GuideViewMainPanelUI::MoveRealTimeHand() {
    if (!isShowMoveHand) return;
    // Measured in real time, so the hand goes on while the time scale is 0. Each round has a move
    // of handMoveTime, then a hidden pause of handDisableTime, and then a fresh start from the
    // first point.
    const double since = Time::Real() - handStartMoveTime;
    if (since >= handMoveTime + handDisableTime) {
        handStartMoveTime = Time::Real();
        RTFHandTip->SetAnchoredPosition(moveStartPosition);
        RTFHandTip->SetActive(true);
        return;
    }
    if (since >= handMoveTime) return RTFHandTip->SetActive(false);
    const Vec2 way = glm::normalize(moveEndPosition - moveStartPosition);
    RTFHandTip->SetAnchoredPosition(moveStartPosition + way * handSpeed * static_cast<float>(since));
}

Routine GuideViewMainPanelUI::LoopHand(float startX, float endX) {
    // Runs until StopAll stops it or the hand is gone. The object may be destroyed during either
    // wait, which is why the reference is tested again after each of them.
    const Ref<SceneObject> hand = RTFHandTip;
    for (;;) {
        if (!hand) co_return;
        hand->SetActive(true);
        const float y = hand->AnchoredPosition().y;
        Tween::MoveAnchored(*hand, {endX, y}, 1);
        co_await platform::Seconds{1};
        if (!hand) co_return;
        hand->SetActive(false);
        co_await platform::Seconds{0.5f};
        if (!hand) co_return;
        hand->SetAnchoredPosition({startX, y});
    }
}

void GuideViewMainPanelUI::StopAll() {
    // A step closed during its fade leaves nothing faded for the next one.
    RestoreFaded();
    DestroyPointingEffect();
    // A closing routine may still be waiting out its fade; left running, it would close the next
    // step shown in this view.
    mClosing.Stop();
    mHandAnim.Stop();
    isShowMoveHand = false;
    if (RTFHandTip) RTFHandTip->SetActive(false);
    mIsOverLoad = false;
}

void GuideViewMainPanelUI::ClearUntilSetUp() {
    StopAll();
    // Hides what an earlier step left visible, and makes the mask transparent, until SetGuidePanel
    // decides anew which parts are shown.
    for (const Ref<SceneObject>& part : {RectTip, RectArrow, RectCircle}) {
        if (part) part->SetActive(false);
    }
    if (ImgMask) {
        ImgMask->SetMaterial(nullptr);
        ImgMask->SetColor(kBlack.WithAlpha(0));
    }
}

// ---- Input

bool GuideViewMainPanelUI::IsInsideTarget(Vec2 screenPoint) const {
    const Vec2 local = platform::ScreenToLocal(Object(), screenPoint);
    return local.x >= mMinX && local.x <= mMaxX && local.y >= mMinY && local.y <= mMaxY;
}

bool GuideViewMainPanelUI::AcceptsHit(Vec2 screenPoint) {
    // The guide must be invisible to its own hit tests. Otherwise steps other than arrows take
    // every press, while an arrow refuses the points inside its target, so that they reach the
    // button below, and takes the rest. An arrow without a target takes nothing.
    if (mProbing) return false;
    if (mGuideKind != NoviceGuideKind::新手引导) return true;
    return mTargetFound && !IsInsideTarget(screenPoint);
}

void GuideViewMainPanelUI::OnBeginDrag(const platform::PointerEvent& event) { mPosBeginDrag = event.Position; }

void GuideViewMainPanelUI::OnEndDrag(const platform::PointerEvent& event) {
    if (!mIsOverLoad || mGuideKind != NoviceGuideKind::操作引导 || mIsOverFired) return;
    // Dividing by the scale makes the thresholds independent of the screen: at a scale of 0.5 a
    // drag of 50 to the left counts as 100 and passes the limit of 80, while at a scale of 1 it
    // does not.
    const Vec2 d = (event.Position - mPosBeginDrag) / AutoSizeRoot::CalcAutoScale();
    GameLog("引导滑动 {} {}", d.x, d.y);
    const bool done = (mGuideOverKind == NoviceGuideOverKind::左滑 && d.x < 0 && std::abs(d.x) > kSwipeAcross) ||
                      (mGuideOverKind == NoviceGuideOverKind::右滑 && d.x > 0 && std::abs(d.x) > kSwipeAcross) ||
                      (mGuideOverKind == NoviceGuideOverKind::上下滑动 && std::abs(d.y) > kSwipeAlong);
    if (!done) return;
    // Set first, so that neither OnUpdate nor TakeThisFramesPress can end the same step again.
    mIsOverFired = true;
    // The screens under the guide carry the swipe out; time runs again first.
    Time::SetScale(1);
    API().NotifyMgr->Notify(NotifyKeys::OnOperationGuide, "GuideOverKind", mGuideOverKind, "PointerEventData",
                            event.Position, "BeginDrag", mPosBeginDrag);
    API().StartRoutine(TryOverGuide(mIkey));
    CloseCurViewMethod();
}

// ---- Each frame

void GuideViewMainPanelUI::OnUpdate() {
    if (!mIsOverLoad) return;
    // At a time scale near 0 the particles would stand still, so they are advanced by the unscaled
    // frame time.
    if (Time::Scale() < 0.01f) {
        for (const auto& particles : particleSystem) {
            if (particles) particles->Advance(Time::UnscaledDelta());
        }
    }
    // Comes before the test for an ended step, so the hand keeps moving until the view is hidden.
    MoveRealTimeHand();
    if (mIsOverFired) return;

    if (mGuideKind == NoviceGuideKind::新手提示 || mGuideKind == NoviceGuideKind::文本提示) {
        mTimer += Time::Delta();
        // A limit of 0 means that the hint does not end by time. The timer adds up game time, so
        // it rests while the game is frozen.
        if (mAutoOverTime > 0 && mTimer >= mAutoOverTime) {
            mTimer = 0;
            mIsOverFired = true;
            API().StartRoutine(TryOverGuide(mIkey));
            return CloseCurViewMethod();
        }
    }

    if (mGuideKind == NoviceGuideKind::新手引导) {
        // A press of this frame met the step as it was shown when it came: one that it let through unseen ends
        // nothing, and one on the target ends it though the target has gone with the press.
        const bool wasSeen = mTargetFound;
        // Look for the target again until it appears; give way while nothing under the hole can be pressed.
        if (!mTargetFound) {
            const NoviceGuideStaticInfo& step = NoviceGuideStaticInfo::Get(mIkey);
            if (mOnElement) {
                // An element's position was given, so there is nothing to search for; it is just
                // asked whether a press would be taken there now.
                mTargetFound = TakesPressAt(TargetRect().Center());
            } else {
                LocateTarget();
            }
            if (mTargetFound) LayGuide(step);
        }
        // Another screen over the target gives way at once: the player must be able to use it.
        const Under under = WhatIsUnder(TargetRect().Center());
        if (under == Under::OtherScreen) return GiveWay();
        if (mTargetFound && under == Under::Target) {
            // Restarted in each frame in which the target can be pressed, so the limit measures
            // one unbroken absence and not the sum of several.
            mTargetMissingSince = Time::Real();
        } else if (mTargetFound) {
            // The step is hidden at once but not ended; it shows again if the target returns
            // before the time limit.
            mTargetFound = false;
            ShowGuideWhileTargetFound();
        }
        // With a first press at second 10, the step gives way once second 13 has passed without
        // its ending.
        const bool fruitless = mLastPressInside >= 0 && Time::Real() - mLastPressInside > kFruitlessPressSeconds;
        if (Time::Real() - mTargetMissingSince > kMissingTargetSeconds || fruitless) return GiveWay();
        // The opening of a screen is no press, so that ending is still tested in a frame in which
        // the step was not seen.
        if (!wasSeen && mGuideOverKind != NoviceGuideOverKind::打开界面) return;
    }

    bool fires = false;
    const bool pressed = platform::Pointer::WentDown();
    if (pressed) mIsClickFixedPos = IsInsideTarget(platform::Pointer::Position());
    switch (mGuideOverKind) {
        case NoviceGuideOverKind::打开界面:
            fires = !mOverViewName.empty() && API().ViewMgr->IsViewOpen(mOverViewName);
            // Keeps the time of the first press; repeated presses would otherwise push the limit
            // back again and again.
            if (pressed && mIsClickFixedPos && mLastPressInside < 0) mLastPressInside = Time::Real();
            break;
        case NoviceGuideOverKind::点击屏幕任意位置:
            fires = pressed;
            break;
        case NoviceGuideOverKind::点击指定位置:
            fires = pressed && mIsClickFixedPos;
            break;
        // Swipe endings are decided in OnEndDrag.
        default:
            break;
    }
    if (fires) Fire();
}

void GuideViewMainPanelUI::Fire() {
    // OnUpdate keeps running during the fade of CloseCurView, and this flag stops a further press
    // from recording the step twice.
    mIsOverFired = true;
    API().StartRoutine(TryOverGuide(mIkey));
    mClosing = API().StartRoutine(CloseCurView());
}

// A click quicker than a frame comes whole in one frame's input: its release on the target opens what the target opens,
// which may close the guide before the frame's update has read the press.
void GuideViewMainPanelUI::TakeThisFramesPress() {
    // OnHideParams calls this as the view goes away, hence it records the finish and leaves the
    // closing alone. Steps that have ended, and arrows whose target was not shown, are passed
    // over.
    if (!mIsOverLoad || mIsOverFired || !mTargetFound || mGuideKind != NoviceGuideKind::新手引导) return;
    if (mGuideOverKind != NoviceGuideOverKind::点击指定位置 || !platform::Pointer::WentDown()) return;
    if (!IsInsideTarget(platform::Pointer::Position())) return;
    mIsOverFired = true;
    API().StartRoutine(TryOverGuide(mIkey));
}

void GuideViewMainPanelUI::GiveWay() {
    GameLogWarning("引导 {} 的目标不在屏幕上，暂不引导", mIkey);
    // The step is not recorded as finished, so the manager can offer it again at a later moment.
    mIsOverFired = true;
    CloseCurViewMethod();
}

// Records the finish without closing the view.
void GuideViewMainPanelUI::OverNoviceGuide() {
    if (mIsOverFired) return;
    mIsOverFired = true;
    API().StartRoutine(TryOverGuide(mIkey));
}

Routine GuideViewMainPanelUI::CloseCurView() {
    // The panel may be destroyed during the fade, and this reference is how the routine notices it
    // after the wait. Hints fade for a second before the view closes; the other kinds close at
    // once.
    const Ref<GuideViewMainPanelUI> self = this;
    const auto fadeOut = [](const auto& graphic) {
        if (graphic) Tween::Fade(*graphic, 0, kFadeSeconds);
    };
    if (mGuideKind == NoviceGuideKind::文本提示 || mGuideKind == NoviceGuideKind::新手提示) {
        if (mGuideKind == NoviceGuideKind::新手提示) fadeOut(ImgCircle);
        if (RectTip->IsActive()) {
            fadeOut(TextTip);
            fadeOut(ImgTipBg);
        }
        co_await platform::Seconds{kFadeSeconds};
        if (!self) co_return;
        mTimer = 0;
    }
    CloseCurViewMethod();
}

void GuideViewMainPanelUI::CloseCurViewMethod() {
    // The view may already have been closed by another path, and there is then nothing left to do.
    if (!IsGuideOpen()) return;
    DestroyPointingEffect();
    CloseGuideView();
}

void GuideViewMainPanelUI::RestoreFaded() {
    for (const Ref<platform::Graphic>& graphic :
         {Ref<platform::Graphic>(ImgCircle), Ref<platform::Graphic>(TextTip), Ref<platform::Graphic>(ImgTipBg)}) {
        if (!graphic) continue;
        // The tweens are ended first, since a fade that still runs would lower the alpha again
        // after it has been reset.
        Tween::KillAllOf(graphic->Object());
        graphic->SetColor(graphic->GetColor().WithAlpha(1));
    }
}

// ---- The text-tip page

void GuideViewTipsPanelUI::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(TextUp, TextCenter, TextDown);
    HANDLERS(OverNoviceGuide);
}

void GuideViewTipsPanelUI::SetTipsPanel(const NoviceGuideStaticInfo& info) {
    mIkey = info.IKey;
    mAllTime = static_cast<float>(info.AutoOverSec);
    mTimer = 0;
    const std::vector<std::string> parts = platform::Split(info.Tips, "|");
    const std::array lines = {TextUp, TextCenter, TextDown};
    // Missing parts are shown as empty text, so nothing stays from an earlier step, and parts
    // after the third are left out.
    for (std::size_t k = 0; k < lines.size(); ++k) Lan::Show(lines[k], k < parts.size() ? parts[k] : "");
    mIsOverLoad = true;
}

void GuideViewTipsPanelUI::OnUpdate() {
    if (!mIsOverLoad) return;
    mTimer += Time::Delta();
    // Unlike in the main panel, a time of 0 is no exception here: the page then ends in its first
    // update.
    if (mTimer >= mAllTime || platform::Pointer::WentDown()) Finish();
}

void GuideViewTipsPanelUI::Finish() {
    mTimer = 0;
    // Cleared before the finish is recorded, so that a later update or OverNoviceGuide cannot
    // record it again.
    mIsOverLoad = false;
    API().StartRoutine(TryOverGuide(mIkey));
    CloseGuideView();
}

void GuideViewTipsPanelUI::OverNoviceGuide() {
    // Shares its flag with Finish, so whichever comes first records the step; this one leaves the
    // view open.
    if (!mIsOverLoad) return;
    mIsOverLoad = false;
    API().StartRoutine(TryOverGuide(mIkey));
}

}  // namespace QZ::Game
