/*
 * Works out the upright rectangle that a mask leaves visible: its object's own, less an inset on
 * each side. Insets that meet or cross give an empty one.
 */
#include "platform/ui/RectMask.h"

#include "platform/render/Graphic.h"
#include "platform/scene/Fields.h"

namespace platform {

REGISTER_COMPONENT(RectMask);

Rect RectMask::ScreenRect() const {
    const Rect whole = Object().LocalRect();
    const Rect inner{whole.Min + Vec2(mInset.Left, mInset.Bottom), whole.Max - Vec2(mInset.Right, mInset.Top)};
    return inner.IsEmpty() ? Rect{} : WorldRectOf(Object(), inner);
}

void RectMask::Declare(Fields& fields) {
    Component::Declare(fields);
    fields.Add("inset", mInset);
}

}  // namespace platform
