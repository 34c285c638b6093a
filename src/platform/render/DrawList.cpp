/*
 * Walks the scene tree and keeps one shared list of what to draw: cameras, world graphics, canvas
 * graphics, and the scopes around them. Gather fills it from parent to child, passing down a copy
 * of the place settled so far. Sort then puts cameras and canvas graphics in drawing order, and
 * PlaceItems must come after it, as it records positions in the sorted list. Current does all this
 * only when the tree's version has changed or Invalidate was called; BoundsOf measures a scroll
 * item on demand and caches the result.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <optional>

#include "platform/render/Camera.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"

namespace platform {
namespace {

std::optional<unsigned> gGatheredVersion;

// The size before the push is the new scope's index. With 3 scopes and a place within 1, the new
// one gets index 3 and Outer 1, so scopes chain from inner to outer.
void OpenScope(DrawList& list, DrawList::Entry& place, DrawList::Scope scope) {
    scope.Outer = std::exchange(place.Within, static_cast<int>(list.Scopes.size()));
    list.Scopes.push_back(scope);
}

void EnterCanvas(DrawList& list, DrawList::Entry& place, const Canvas& canvas) {
    // Only the outermost canvas chooses the camera; nested ones inherit it.
    if (!place.Owner) place.Viewer = canvas.GetCamera().Get();
    if (!place.Owner || canvas.OverridesSorting()) {
        place.Order = canvas.SortingOrder();
        OpenScope(list, place, {.Unmasked = true});
        // A canvas with its own order may be sorted away from the rest of its item.
        if (place.Item != DrawList::kNone) list.Items[place.Item].Together = false;
    }
    place.Owner = &canvas;
}

// A scroll view's items are its content's children. What an item inside another draws is the inner one's, which leaves
// the outer one's entries apart when it draws more after it.
void OpenItem(DrawList& list, DrawList::Entry& place, const SceneObject& object) {
    place.Item = static_cast<int>(list.Items.size());
    list.Items.push_back({.Root = &object,
                          .Parent = object.ParentPointer(),
                          .Within = place.Within,
                          .Together = place.Within != DrawList::kNone});
}

void AddGraphic(DrawList& list, DrawList::Entry place, Graphic& graphic) {
    place.Drawn = &graphic;
    // 0 means that it keeps the order of its canvas.
    if (graphic.SortingOrder() != 0) place.Order = graphic.SortingOrder();
    (place.Owner ? list.Interface : list.World).push_back(place);
}

// `place` is what the ancestors have settled; `content` is the nearest scroll view's.
void Gather(DrawList& list, const SceneObject& object, DrawList::Entry place, const SceneObject* content) {
    // Without the second test, an object with no parent would match a null content. The item opens
    // before its canvas is entered, so that a canvas on the item itself can mark it as not
    // together.
    if (object.ParentPointer() == content && content) OpenItem(list, place, object);
    if (const auto* canvas = object.Peek<Canvas>()) {
        if (!canvas->IsRunning()) return;
        EnterCanvas(list, place, *canvas);
    }
    if (const auto* group = object.Peek<CanvasGroup>(); group && group->IsRunning()) {
        OpenScope(list, place, {.Group = group});
    }
    for (const auto& component : object.OwnedComponents()) {
        if (!component->IsRunning()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            AddGraphic(list, place, *graphic);
        } else if (const auto* camera = dynamic_cast<Camera*>(component.get())) {
            list.Cameras.push_back(camera);
        }
    }
    // Opened after the object's own graphics are added, so the mask applies to the children but
    // not to the object itself; the group's scope was opened before them and covers both.
    if (const auto* mask = object.Peek<RectMask>(); mask && mask->IsRunning()) OpenScope(list, place, {.Mask = mask});
    if (const auto* scroll = object.Peek<ScrollView>(); scroll && scroll->IsRunning() && scroll->Content) {
        content = scroll->Content.Get();
    }
    for (const auto& child : object.OwnedChildren()) {
        if (child->IsActive()) Gather(list, *child, place, content);
    }
}

// The matrix from a descendant's space to the ancestor's.
Mat4 PlaceIn(const SceneObject& ancestor, const SceneObject& descendant) {
    Mat4 place(1);
    // Stops short of the ancestor's own matrix, so the result does not change when the ancestor
    // moves.
    for (const SceneObject* object = &descendant; object != &ancestor; object = object->ParentPointer()) {
        place = object->LocalMatrix() * place;
    }
    return place;
}

std::optional<Rect> Measure(const DrawList& list, const DrawList::Item& item) {
    Rect bounds = Rect::Nothing();
    for (int i = item.First; i < item.End; ++i) {
        Graphic& graphic = *list.Interface[i].Drawn;
        const Mat4 toItem = PlaceIn(*item.Root, graphic.Object());
        // Turned out of the item's plane, a mesh is not bounded by its corners there.
        if (graphic.IsDirty() || toItem[0].z != 0 || toItem[1].z != 0 || toItem[3].z != 0) return std::nullopt;
        for (const Vec2& corner : CornersOf(graphic.GetMesh().Bounds())) {
            bounds.Include(Vec2(TransformPoint(toItem, {corner, 0})));
        }
    }
    // A unit's room, so that rounding cannot leave out what a graphic's own test would draw.
    return Rect{bounds.Min - 1.0f, bounds.Max + 1.0f};
}

void PlaceItems(DrawList& list) {
    for (int i = 0; i < std::ssize(list.Interface); ++i) {
        const int index = list.Interface[i].Item;
        if (index == DrawList::kNone) continue;
        DrawList::Item& item = list.Items[index];
        if (item.First == DrawList::kNone) item.First = i;
        // Entries 4, 5 and 6 give First 4 and End 7; a further one at 9 finds End at 7, so the
        // item is not together.
        if (item.End != DrawList::kNone && item.End != i) item.Together = false;
        item.End = i + 1;
    }
}

void Sort(DrawList& list) {
    std::ranges::stable_sort(list.Cameras, {}, &Camera::Depth);
    // Needs the cameras sorted already. With 2 cameras, a canvas without one gets 2 and so comes
    // after both.
    const auto turnOf = [&](const DrawList::Entry& entry) {
        return std::ranges::find(list.Cameras, entry.Viewer) - list.Cameras.begin();
    };
    std::erase_if(list.Interface, [](const auto& entry) { return entry.Viewer && !entry.Viewer->IsRunning(); });
    // Equal entries stay in tree order, parents before children.
    std::ranges::stable_sort(list.Interface, {},
                             [&](const auto& entry) { return std::pair(turnOf(entry), entry.Order); });
}

}  // namespace

const DrawList& DrawList::Current() {
    static DrawList list;
    // An empty version, at the start or from Invalidate, equals no number and forces a new
    // gathering.
    if (std::exchange(gGatheredVersion, Stage::TreeVersion()) == Stage::TreeVersion()) return list;
    list.Interface.clear();
    list.World.clear();
    list.Scopes.clear();
    list.Cameras.clear();
    list.Items.clear();
    Gather(list, Stage::Root(), {}, nullptr);
    Sort(list);
    PlaceItems(list);
    return list;
}

void DrawList::Invalidate() { gGatheredVersion.reset(); }

// Measured again when next asked while unknown: a mesh that is to be built is built before it is asked again.
std::optional<Rect> DrawList::BoundsOf(const Item& item) const {
    if (item.PlacedAt && !item.Parent->HasChangedBelowSince(item.PlacedAt)) return item.Placed;
    // Bounds lie in the item's own space and Placed in its parent's, hence two marks: a change in
    // a sibling may place the item again without measuring its meshes again.
    if (!item.Measured || item.Root->HasChangedBelowSince(item.Measured)) {
        item.Bounds = Measure(*this, item);
        item.Measured = item.Bounds ? SceneObject::TakeChangeMark() : 0;
    }
    item.Placed.reset();
    if (item.Bounds) {
        item.Placed = Rect::Nothing();
        const Mat4 place = item.Root->LocalMatrix();
        for (const Vec2& corner : CornersOf(*item.Bounds))
            item.Placed->Include(Vec2(TransformPoint(place, {corner, 0})));
    }
    item.PlacedAt = item.Placed ? SceneObject::TakeChangeMark() : 0;
    return item.Placed;
}

}  // namespace platform
