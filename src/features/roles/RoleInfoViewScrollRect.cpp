/*
 * Moves Content vertically between two rest heights instead of scrolling freely. A drag notes
 * where pointer and content began, follows the pointer from there, and lets KindAfterDrag choose
 * the rest on release; OnLateUpdate then eases the content to it. mIsAutoPosition marks that
 * easing, and a new drag ends it.
 */
#include "features/roles/RoleInfoViewScrollRect.h"

#include <cmath>

#include "app/GlobalAPI.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"

namespace QZ::Game {

REGISTER_COMPONENT(RoleInfoViewScrollRect);

int RoleInfoViewScrollRect::KindAfterDrag(float contentY, bool pointerWentDown) {
    // A short pull down is enough to lower it; raised again only after a long push up.
    const float threshold = pointerWentDown ? -50.0f : -450.0f;
    // Released at -100, a downward drag gives 1, as -100 is below -50; an upward one gives 2, as
    // -100 is not below -450.
    return contentY < threshold ? 1 : 2;
}

bool RoleInfoViewScrollRect::WantsDrag(const PointerEvent& event) const {
    const Vec2 moved = glm::abs(event.Position - event.PressPosition);
    // A tie counts as vertical.
    return moved.y >= moved.x;
}

void RoleInfoViewScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (API().IsCancelScroll()) return;
    mIsAutoPosition = false;
    mBeginDragPos = ScreenToLocal(*Content->Parent(), event.Position);
    mBeginContentY = Content->AnchoredPosition().y;
    mDragging = true;
    StopMovement();
}

void RoleInfoViewScrollRect::OnDrag(const PointerEvent& event) {
    if (API().IsCancelScroll() || mIsAutoPosition || !mDragging) return;
    const float y = ScreenToLocal(*Content->Parent(), event.Position).y;
    // Measured from the start of the drag, not from the last event: content at 0 with the pointer
    // going from 100 to 40 lands at -60.
    Content->SetAnchoredPosition({Content->AnchoredPosition().x, mBeginContentY + y - mBeginDragPos.y});
}

void RoleInfoViewScrollRect::OnEndDrag(const PointerEvent& event) {
    if (API().IsCancelScroll() || mIsAutoPosition || !std::exchange(mDragging, false)) return;
    const bool wentDown = ScreenToLocal(*Content->Parent(), event.Position).y < mBeginDragPos.y;
    SetShowKind(KindAfterDrag(Content->AnchoredPosition().y, wentDown), false);
}

void RoleInfoViewScrollRect::SetShowKind(int kind, bool now) {
    if (kind != 1 && kind != 2) return;
    mScrollKind = kind;
    mAutoPosition = {Content->AnchoredPosition().x, kind == 1 ? kLowered : kRaised};
    if (now) {
        Content->SetAnchoredPosition(mAutoPosition);
        mIsAutoPosition = false;
    } else {
        mIsAutoPosition = true;
    }
}

// The content rests where this view puts it, not at the ends of a list.
void RoleInfoViewScrollRect::OnLateUpdate() {
    if (!mIsAutoPosition || !Content) return;
    // Capped at 1 so that a long frame cannot overshoot: 0.25 seconds give 2.5, used as 1.
    const float step = std::min(platform::Time::UnscaledDelta() * kSettleSpeed, 1.0f);
    const Vec2 at = glm::mix(Content->AnchoredPosition(), mAutoPosition, step);
    // Each step covers a share of the remaining way, so the last bit is closed with a jump.
    if (std::abs(at.y - mAutoPosition.y) <= kSettleDistance) {
        Content->SetAnchoredPosition(mAutoPosition);
        mIsAutoPosition = false;
    } else {
        Content->SetAnchoredPosition(at);
    }
}

}  // namespace QZ::Game
