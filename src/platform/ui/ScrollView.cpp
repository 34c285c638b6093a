/*
 * Keeps the anchored position of a content object within the range that Travel works out from the
 * sizes, pivot and anchors. Drag and wheel set the position directly; between drags OnLateUpdate
 * lets the content coast, spring back or follow a shrink, and then signals a move or a change of
 * size. Both axes are computed throughout, and Axes masks out those that do not scroll. The
 * content needs a parent, which serves as the viewport.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"

namespace platform {
namespace {

constexpr float kSpeedLeftAfterSecond = 0.135f;
constexpr float kSpringSeconds = 0.1f;
constexpr float kRestSpeed = 4;
constexpr float kRestDistance = 0.1f;
// How quickly the speed that a release keeps follows the finger's, per second.
constexpr float kSpeedTracking = 20;
constexpr float kWheelOverscroll = 48;

// The further the pull, the less the content follows; never by more than the view's length.
float Resisted(float pull, float viewLength) {
    // The pull's sign is kept. In a view 400 long, a pull of 100 moves the content 100 * 0.55 *
    // 400 / (55 + 400), about 48. The test for 0 avoids 0 / 0 in a view without length.
    constexpr float kGive = 0.55f;
    return pull == 0 ? 0 : pull * kGive * viewLength / (std::abs(pull) * kGive + viewLength);
}

}  // namespace

Vec2 ScrollView::NormalizedPosition() const {
    // Layouts that still wait would leave the content with its old size, and the travel would be
    // wrong.
    Layout::RebuildPending();
    const Rect travel = Travel();
    Vec2 position = travel.Max - Content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float length = travel.Size()[axis];
        // Content that fits has no travel to divide by. The view's size takes its place, at least
        // 1, so that a pull still gives a share.
        position[axis] /= length > 0 ? length : std::max(1.0f, Viewport().Size()[axis]);
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    Layout::RebuildPending();
    const Rect travel = Travel();
    // Axes holds 0 or 1, so mix keeps the old coordinate on an axis that does not scroll. A share
    // of 1 gives the travel's minimum, where the content's top or right end shows.
    Content->SetAnchoredPosition(glm::mix(Content->AnchoredPosition(), travel.Max - position * travel.Size(), Axes()));
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    mGrip = Content->AnchoredPosition() - ScreenToLocal(Viewport(), event.Position);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    // OnDisable drops the grip in mid-drag; the drag events that still follow are then ignored.
    if (!mGrip) return;
    const Rect travel = Travel();
    const Vec2 wanted = *mGrip + ScreenToLocal(Viewport(), event.Position);
    Vec2 position = glm::clamp(wanted, travel.Min, travel.Max);
    for (int axis = 0; Elastic && axis < 2; ++axis) {
        position[axis] += Resisted(wanted[axis] - position[axis], Viewport().Size()[axis]);
    }
    Content->SetAnchoredPosition(glm::mix(Content->AnchoredPosition(), position, Axes()));
}

bool ScrollView::WantsDrag(const PointerEvent& event) const {
    const Vec2 moved = glm::abs(event.Position - event.PressPosition);
    // The longer way of the pointer decides, and a tie counts as vertical. A list that scrolls one
    // way thus declines a drag along the other.
    return moved.x > moved.y ? Horizontal : Vertical;
}

// The wheel goes a little past the ends too, since that is what makes a list load its next page.
void ScrollView::OnWheel(const PointerEvent& event) {
    // Where only the horizontal axis scrolls, an ordinary vertical wheel moves it too.
    const Vec2 notches = Vertical ? Vec2(-event.Wheel.x, -event.Wheel.y) : Vec2(event.Wheel.y - event.Wheel.x, 0);
    const Rect travel = Travel();
    const float slack = Elastic ? kWheelOverscroll : 0;
    const Vec2 from = Content->AnchoredPosition();
    const Vec2 to = glm::clamp(from + notches * WheelStep, travel.Min - slack, travel.Max + slack);
    Content->SetAnchoredPosition(glm::mix(from, to, Axes()));
    StopMovement();
}

void ScrollView::Declare(Fields& fields) {
    Component::Declare(fields);
    fields.Add("content", Content);
    fields.Add("horizontal", Horizontal);
    fields.Add("vertical", Vertical);
    fields.Add("elastic", Elastic);
    fields.Add("inertia", Inertia);
    fields.Add("wheelStep", WheelStep);
    fields.Add("onScroll", OnScroll);
}

void ScrollView::OnLateUpdate() {
    if (!Content) return;
    Layout::RebuildPending();
    const float seconds = Time::UnscaledDelta();
    // This comes before Coast, which would otherwise find the content outside its new travel and
    // spring it back.
    if (!IsDragging()) FollowShrink();
    if (seconds > 0 && !IsDragging()) {
        Coast(seconds);
    } else if (seconds > 0 && Inertia) {
        const Vec2 speed = (Content->AnchoredPosition() - mLastPosition) / seconds;
        // A running average, so that one uneven frame does not decide the throw: at 60 frames a
        // second it takes a third of the difference, and from 0.05 seconds on all of it.
        mVelocity = Lerp(mVelocity, speed, Clamp01(seconds * kSpeedTracking));
    }

    const bool moved = std::exchange(mLastPosition, Content->AnchoredPosition()) != Content->AnchoredPosition();
    const Rect travel = Travel();
    const bool resized = !mLastTravel || glm::distance(mLastTravel->Size(), travel.Size()) > kRestDistance;
    mLastTravel = travel;
    if (moved || resized) OnScroll(NormalizedPosition());
}

void ScrollView::OnDisable() {
    mGrip.reset();
    StopMovement();
}

Rect ScrollView::Travel() const {
    const Rect view = Viewport().LocalRect();
    // Content that is smaller than the view rests at the side of its pivot.
    const Vec2 size = glm::max(Content->Size() * glm::abs(Vec2(Content->LocalScale())), view.Size());
    // Where the pivot stands in the view at position 0. With a view of 400, content of 1000 and
    // pivot and anchors at the top (1), it is 400; the travel then runs from 0, which shows the
    // top, to 600, which shows the bottom.
    const Vec2 anchor = Viewport().Size() * glm::mix(Content->AnchorMin(), Content->AnchorMax(), Content->Pivot());
    const Vec2 max = size * Content->Pivot() - anchor;
    return {max - (size - view.Size()), max};
}

// Content that was within its ends and then shrank, as a list that loses rows, stays within them: it is no pull to
// spring back from.
void ScrollView::FollowShrink() {
    if (!mLastTravel) return;
    const Rect travel = Travel();
    Vec2 position = Content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (Axes()[axis] == 0) continue;
        float& at = position[axis];
        const float wasPast = at - std::clamp(at, mLastTravel->Min[axis], mLastTravel->Max[axis]);
        const float rest = std::clamp(at, travel.Min[axis], travel.Max[axis]);
        // Content that was already pulled past its old end is left for Coast to bring back.
        // Content at 600 in a travel of 0 to 600 that shrinks to 0 to 200 is put at 200 at once.
        if (std::abs(wasPast) > kRestDistance || at == rest) continue;
        at = rest;
        mVelocity[axis] = 0;
    }
    if (position != Content->AnchoredPosition()) Content->SetAnchoredPosition(position);
}

void ScrollView::Coast(float seconds) {
    const Rect travel = Travel();
    Vec2 position = Content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (Axes()[axis] == 0) continue;
        float& at = position[axis];
        float& speed = mVelocity[axis];
        const float rest = std::clamp(at, travel.Min[axis], travel.Max[axis]);
        if (at == rest) {
            // The power makes the loss independent of the frame rate: 1000 units per second become
            // 135 after one second, however many frames that took.
            speed = Inertia && std::abs(speed) > kRestSpeed ? speed * std::pow(kSpeedLeftAfterSecond, seconds) : 0;
            at += speed * seconds;
            if (!Elastic) at = std::clamp(at, travel.Min[axis], travel.Max[axis]);
        } else if (Elastic && std::abs(at - rest) > kRestDistance) {
            // The spring starts from the speed that the content ran out with, so the passage over
            // the end has no jolt.
            at = SmoothDamp(at, rest, speed, kSpringSeconds, seconds);
        } else {
            at = rest;
            speed = 0;
        }
    }
    if (position != Content->AnchoredPosition()) Content->SetAnchoredPosition(position);
}

REGISTER_COMPONENT(ScrollView);

}  // namespace platform
