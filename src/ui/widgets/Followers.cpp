/*
 * Places or sizes an element from another one, or pins it to a fixed local position.
 * QZUISetPosFollow and QZUIAutoPosFollow share Touch and differ in the edges they pass and in when
 * they run. The per-frame followers compare before they write, so an unchanged layout isn't set
 * again.
 */
#include "ui/widgets/Followers.h"

#include "platform/scene/Fields.h"

namespace QZ::Game {
namespace {

// Marks an axis that the follower leaves alone; real pivots in the table are 0 or 1.
constexpr float kFree = -1;
// The follower's pivot for each Alent.
constexpr float kPivots[][2] = {{0, kFree}, {1, kFree}, {kFree, 1}, {kFree, 0}, {0, 1}, {0, 0}, {1, 1}, {1, 0}};

}  // namespace

REGISTER_COMPONENT(QZUISetPosFollow);
REGISTER_COMPONENT(QZUIAutoPosFollow);
REGISTER_COMPONENT(QZUIFollowSize);
REGISTER_COMPONENT(QZPositionLock);

void QZUISetPosFollow::SetPosFollow() const {
    if (RTFFollow) Touch({RTFFollow->Size() * -0.5f, RTFFollow->Size() * 0.5f});
}

void QZUISetPosFollow::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(FollowAlent, ExtureSize);
    OPTIONAL_FIELDS(RTFFollow);
}

void QZUISetPosFollow::Touch(const Rect& edges) const {
    Vec2 pivot = Object().Pivot();
    Vec2 position = GetAncPos();
    for (int axis = 0; axis < 2; ++axis) {
        // The enumerator's value is the row index, so Alent and kPivots must keep the same order.
        const float side = kPivots[static_cast<int>(FollowAlent)][axis];
        // The offset is not added along a free axis, where it would pile up from one call to the next.
        if (side == kFree) continue;
        // For Left the follower's pivot goes to x = 0 and sits on the followed right edge: a
        // position of 100, an edge at 40 and an offset of 10 give 150.
        pivot[axis] = side;
        position[axis] =
            RTFFollow->AnchoredPosition()[axis] + (side == 0 ? edges.Max : edges.Min)[axis] + ExtureSize[axis];
    }
    if (pivot != Object().Pivot()) Object().SetPivot(pivot);
    if (position != GetAncPos()) SetAncPos(position);
}

void QZUIAutoPosFollow::OnUpdate() {
    if (RTFFollow) Touch(RTFFollow->LocalRect());
}

void QZUIFollowSize::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(XOrY, ExtureX, ExtureY, MinSize, MaxSize);
    OPTIONAL_FIELDS(TFBind);
}

void QZUIFollowSize::OnUpdate() {
    // With nothing bound, the two extras alone are the size, before the limits.
    Vec2 size = Vec2(ExtureX, ExtureY) + (TFBind ? TFBind->Size() : Vec2(0));
    for (int axis = 0; axis < 2; ++axis) {
        if (MinSize[axis] >= 0) size[axis] = std::max(size[axis], MinSize[axis]);
        if (MaxSize[axis] >= 0) size[axis] = std::min(size[axis], MaxSize[axis]);
    }
    // The axis that isn't controlled takes back its current size, which also drops the limits
    // applied to it above.
    if (XOrY == CtrlKind::X) size.y = Object().SizeDelta().y;
    if (XOrY == CtrlKind::Y) size.x = Object().SizeDelta().x;
    if (size != Object().SizeDelta()) Object().SetSizeDelta(size);
}

void QZPositionLock::Declare(Fields& fields) {
    Component::Declare(fields);
    FIELDS(LockPosition, LockChild, LockChildPosition);
}

void QZPositionLock::OnUpdate() {
    if (LockChild) {
        for (const auto& child : Object().OwnedChildren()) child->SetLocalPosition(LockChildPosition);
    }
    Object().SetLocalPosition(LockPosition);
}

}  // namespace QZ::Game
