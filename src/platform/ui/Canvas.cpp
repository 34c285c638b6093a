/*
 * Fits the outermost canvas to the screen or to its camera's picture, and answers where objects
 * lie on the screen and which graphic a point hits. A hit test walks the interface entries of the
 * draw list from the last drawn to the first; a candidate has to pass its own flags, its
 * rectangle, the masks above it and the filters up the tree. Setters that change what is drawn
 * when also invalidate that list.
 */
#include "platform/ui/Canvas.h"

#include <ranges>

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Fields.h"
#include "platform/ui/RectMask.h"

namespace platform {
namespace {

// Undoes only the x and y part of the object's matrix, since the world's x and y are pixels here.
// The result is empty where that part has no inverse, as with a scale of 0.
std::optional<Vec2> Unproject(const SceneObject& object, Vec2 screenPoint) {
    const Mat4& matrix = object.LocalToWorld();
    const glm::mat2 plane(matrix);
    if (glm::determinant(plane) == 0) return std::nullopt;
    return glm::inverse(plane) * (screenPoint - Vec2(matrix[3]));
}

bool SortsByItself(const SceneObject& object) {
    const auto* canvas = object.Peek<Canvas>();
    return canvas && canvas->OverridesSorting();
}

bool PassesFilters(const SceneObject& target, Vec2 screenPoint) {
    // Starts at the target itself, so a filter on its own object counts too, and a single refusal
    // is enough.
    for (const SceneObject* object = &target; object; object = object->ParentPointer()) {
        for (const auto& component : object->OwnedComponents()) {
            auto* filter = dynamic_cast<HitFilter*>(component.get());
            if (filter && component->IsRunning() && !filter->AcceptsHit(screenPoint)) return false;
        }
    }
    return true;
}

bool IsHit(const DrawList::Entry& entry, Vec2 screenPoint) {
    if (!entry.Drawn->IsHitTarget() || !entry.Owner->HitTests()) return false;
    if (entry.Viewer && entry.Viewer->Target()) return false;
    const SceneObject& object = entry.Drawn->Object();
    return ContainsScreenPoint(object, screenPoint) && UnmaskedArea(object).Contains(screenPoint) &&
           PassesFilters(object, screenPoint);
}

}  // namespace

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(CanvasGroup);

void Canvas::SetCamera(const Ref<Camera>& camera) {
    mCamera = camera;
    DrawList::Invalidate();
    Fit();
}

void Canvas::SetSortingOrder(int order) {
    mSortingOrder = order;
    DrawList::Invalidate();
}

void Canvas::SetOverrideSorting(bool overrideSorting) {
    mOverrideSorting = overrideSorting;
    DrawList::Invalidate();
}

const Canvas& Canvas::Root() const {
    const SceneObject* parent = Object().ParentPointer();
    const Ref<Canvas> outer = parent ? parent->GetInParents<Canvas>() : nullptr;
    return outer ? outer->Root() : *this;
}

void Canvas::Declare(Fields& fields) {
    Component::Declare(fields);
    fields.AddOptional("camera", mCamera);
    fields.Add("sortingOrder", mSortingOrder);
    fields.Add("overrideSorting", mOverrideSorting);
    fields.Add("hitTests", mHitTests);
    fields.Add("scalesDesign", mScalesDesign);
}

void Canvas::OnFieldsChanged() { DrawList::Invalidate(); }

void Canvas::OnWake() {
    Screen::OnResized().Add(this, &Canvas::Fit);
    // What wakes below it may already ask for its size.
    Fit();
}

void Canvas::Fit() {
    // An inner canvas keeps the size that its own object was given.
    if (&Root() != this) return;
    const Vec2 pixels = mCamera ? mCamera->PixelSize() : Screen::Size();
    const float scale = mScalesDesign ? Screen::DesignScale(pixels) : 1;
    SceneObject& object = Object();
    // With 1080 x 1920 pixels and a scale of 1.5 the object gets 720 x 1280 units, which the scale
    // brings back to the full pixels. A pivot of 0.5 then lies at (540, 960), so the lower left
    // corner falls on the origin.
    object.SetLocalScale(scale);
    object.SetSize(pixels / scale);
    object.SetPosition({pixels * object.Pivot(), 0});
}

void CanvasGroup::Declare(Fields& fields) {
    Component::Declare(fields);
    fields.Add("alpha", mAlpha);
    fields.Add("blocksHits", mBlocksHits);
}

Vec2 LocalToScreen(const SceneObject& object, Vec2 localPoint) { return object.ToWorld({localPoint, 0}); }

Vec2 ScreenToLocal(const SceneObject& object, Vec2 screenPoint) {
    return Unproject(object, screenPoint).value_or(Vec2(0));
}

Rect ScreenRectOf(const SceneObject& object) { return WorldRectOf(object, object.LocalRect()); }

bool ContainsScreenPoint(const SceneObject& object, Vec2 screenPoint) {
    const auto point = Unproject(object, screenPoint);
    return point && object.LocalRect().Contains(*point);
}

Rect UnmaskedArea(const SceneObject& target) {
    Rect area{Vec2(0), Screen::Size()};
    // The step to the parent comes before the look for a mask, so a mask on the target itself does
    // not cut it. The walk ends at a canvas that sorts by itself, though a mask on that canvas's
    // own object still cuts what lies below it.
    for (const SceneObject* object = &target; !SortsByItself(*object) && (object = object->ParentPointer());) {
        const auto* mask = object->Peek<RectMask>();
        if (mask && mask->IsEnabled()) area = area.Intersection(mask->ScreenRect());
    }
    return area;
}

Rect VisibleRectOf(const SceneObject& object) { return ScreenRectOf(object).Intersection(UnmaskedArea(object)); }

Ref<Graphic> HitTest(Vec2 screenPoint) {
    // A copy, since a filter may ask for the list again.
    const auto entries = DrawList::Current().Interface;
    for (const DrawList::Entry& entry : std::views::reverse(entries)) {
        // A filter asked for an earlier entry may have stopped this graphic since the copy was
        // made.
        if (entry.Drawn->IsRunning() && IsHit(entry, screenPoint)) return entry.Drawn;
    }
    return {};
}

}  // namespace platform
