// What a component derives from to hear the pointer. An event goes to the object under the pointer or to its nearest
// ancestor with a running listener of that kind, and there to every such listener.
#pragma once

#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace platform {

struct KeyInput;
struct TextInput;

// Positions are screen pixels, y up.
struct PointerEvent {
    Vec2 Position{0};
    // Since the event before.
    Vec2 Delta{0};
    Vec2 PressPosition{0};
    // In notches; y is positive away from the user.
    Vec2 Wheel{0};
    // What the press or the wheel landed on.
    Ref<SceneObject> Hit;
    bool Dragging = false;
};

class PressListener {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    // Wherever the pointer is by then, and also when a drag of another object takes the press away.
    virtual void OnPointerUp(const PointerEvent&) {}
};

class ClickListener {
public:
    // A press and a release on the same listener, with no drag of another object in between.
    virtual void OnPointerClick(const PointerEvent&) = 0;
};

class DragListener {
public:
    // At the press, which may or may not become a drag.
    virtual void OnMayDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Asked when a drag begins. One that is declined goes to a listener further up that wants it, if there is one.
    virtual bool WantsDrag(const PointerEvent&) const { return true; }
};

class WheelListener {
public:
    virtual void OnWheel(const PointerEvent&) = 0;
};

// At most one object is selected: the last one pressed. See Pointer::Select.
class SelectListener {
public:
    virtual void OnSelect() {}
    // Each frame.
    virtual void OnUpdateSelected() {}
    virtual void OnDeselect() {}
    // The keyboard belongs to the selected object.
    virtual void OnKey(const KeyInput&) {}
    virtual void OnText(const TextInput&) {}
};

// `from` or its nearest ancestor with a running Listener.
template <class Listener>
Ref<SceneObject> FindListener(const Ref<SceneObject>& from) {
    for (SceneObject* object = from.Get(); object; object = object->ParentPointer()) {
        for (const auto& component : object->OwnedComponents()) {
            if (component->IsRunning() && dynamic_cast<Listener*>(component.get())) return object;
        }
    }
    return {};
}

// Calls the running listeners of that very object, if it still exists.
template <class Listener, class... Event>
void Deliver(const Ref<SceneObject>& object, void (Listener::*hook)(const Event&...), const Event&... event) {
    if (!object) return;
    const auto owned = object->OwnedComponents();
    for (const auto& component : std::vector(owned.begin(), owned.end())) {
        auto* listener = dynamic_cast<Listener*>(component.get());
        if (listener && component->IsRunning()) Guarded([&] { (listener->*hook)(event...); });
    }
}

// Hands an event on: `Forward(Object().Parent(), &DragListener::OnDrag, event)`.
template <class Listener>
void Forward(const Ref<SceneObject>& from, void (Listener::*hook)(const PointerEvent&), const PointerEvent& event) {
    Deliver(FindListener<Listener>(from), hook, event);
}

}  // namespace platform
