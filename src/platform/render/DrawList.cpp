#include "platform/render/DrawList.h"

#include <algorithm>
#include <optional>

#include "platform/render/Camera.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"

namespace platform {
namespace {

std::optional<unsigned> gGatheredVersion;

void OpenScope(DrawList& list, DrawList::Entry& place, DrawList::Scope scope) {
    scope.Outer = std::exchange(place.Within, static_cast<int>(list.Scopes.size()));
    list.Scopes.push_back(scope);
}

void EnterCanvas(DrawList& list, DrawList::Entry& place, const Canvas& canvas) {
    if (!place.Owner) place.Viewer = canvas.GetCamera().Get();
    if (!place.Owner || canvas.OverridesSorting()) {
        place.Order = canvas.SortingOrder();
        OpenScope(list, place, {.Unmasked = true});
    }
    place.Owner = &canvas;
}

void AddGraphic(DrawList& list, DrawList::Entry place, Graphic& graphic) {
    place.Drawn = &graphic;
    if (graphic.SortingOrder() != 0) place.Order = graphic.SortingOrder();
    (place.Owner ? list.Interface : list.World).push_back(place);
}

// `place` is what the ancestors have settled.
void Gather(DrawList& list, const SceneObject& object, DrawList::Entry place) {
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
    if (const auto* mask = object.Peek<RectMask>(); mask && mask->IsRunning()) OpenScope(list, place, {.Mask = mask});
    for (const auto& child : object.OwnedChildren()) {
        if (child->IsActive()) Gather(list, *child, place);
    }
}

void Sort(DrawList& list) {
    std::ranges::stable_sort(list.Cameras, {}, &Camera::Depth);
    const auto turnOf = [&](const DrawList::Entry& entry) {
        return std::ranges::find(list.Cameras, entry.Viewer) - list.Cameras.begin();
    };
    std::erase_if(list.Interface, [](const auto& entry) { return entry.Viewer && !entry.Viewer->IsRunning(); });
    std::ranges::stable_sort(list.Interface, {},
                             [&](const auto& entry) { return std::pair(turnOf(entry), entry.Order); });
}

}  // namespace

const DrawList& DrawList::Current() {
    static DrawList list;
    if (std::exchange(gGatheredVersion, Stage::TreeVersion()) == Stage::TreeVersion()) return list;
    list.Interface.clear();
    list.World.clear();
    list.Scopes.clear();
    list.Cameras.clear();
    Gather(list, Stage::Root(), {});
    Sort(list);
    return list;
}

void DrawList::Invalidate() { gGatheredVersion.reset(); }

}  // namespace platform
