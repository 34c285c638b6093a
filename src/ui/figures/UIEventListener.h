// Turns the pointer, selection and drag events of one interface object into plain callbacks.
#pragma once

#include "app/Game.h"
#include "platform/base/Signal.h"
#include "platform/ui/PointerEvents.h"

namespace QZ::Game {

// Sits on the object whose events it hears and passes each callback on to the matching signal,
// with that object as first argument, so one handler can serve many objects. The overrides are
// private because they are meant to be called through the listener interfaces; users connect to
// the signals instead.
class UIEventListener : public Component,
                        public ClickListener,
                        public PressListener,
                        public SelectListener,
                        public DragListener {
public:
    // Adds one to an object that has none.
    static Ref<UIEventListener> Get(SceneObject& go) { return go.GetOrAdd<UIEventListener>(); }

    Signal<SceneObject&> onClick;
    Signal<SceneObject&> onDown;
    Signal<SceneObject&> onUp;
    Signal<SceneObject&> onSelect;
    Signal<SceneObject&> onUpdateSelect;
    Signal<SceneObject&> onDeSelect;
    // The one signal that also hands on the pointer event; the others drop it.
    Signal<SceneObject&, const PointerEvent&> onDrag;
    // A handler that needs the last pointer position must keep it from onDrag.
    Signal<SceneObject&> onDragEnd;

private:
    void OnPointerClick(const PointerEvent&) override { onClick(Object()); }
    void OnPointerDown(const PointerEvent&) override { onDown(Object()); }
    void OnPointerUp(const PointerEvent&) override { onUp(Object()); }
    void OnSelect() override { onSelect(Object()); }
    void OnUpdateSelected() override { onUpdateSelect(Object()); }
    void OnDeselect() override { onDeSelect(Object()); }
    void OnDrag(const PointerEvent& event) override { onDrag(Object(), event); }
    void OnEndDrag(const PointerEvent&) override { onDragEnd(Object()); }
};

}  // namespace QZ::Game
