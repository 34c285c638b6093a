/*
 * Collects raw input events as they come and handles them in the stage's input phase. A press
 * creates a Gesture, which remembers who takes the press, the click and later the drag, and feeds
 * them events until the release ends it. Wheel events go to what lies under them, keys and text to
 * the selected object. All of it works on one State, so the order of events within a frame is
 * kept.
 */
#include "platform/ui/Pointer.h"

#include "platform/device/InputEvent.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"

namespace platform::Pointer {
namespace {

// In design units.
constexpr float kDragThreshold = 20;

Ref<SceneObject> ObjectAt(Vec2 screenPoint) {
    const auto graphic = HitTest(screenPoint);
    return graphic ? &graphic->Object() : nullptr;
}

// Every running drag listener on the object has to agree; one refusal passes the drag on.
bool WantsDrag(const SceneObject& object, const PointerEvent& event) {
    return std::ranges::all_of(object.OwnedComponents(), [&](const auto& component) {
        const auto* listener = dynamic_cast<const DragListener*>(component.get());
        return !listener || !component->IsRunning() || listener->WantsDrag(event);
    });
}

Ref<SceneObject> FindDragTaker(const PointerEvent& event) {
    const auto nearest = FindListener<DragListener>(event.Hit);
    for (auto object = nearest; object; object = FindListener<DragListener>(object->Parent())) {
        if (WantsDrag(*object, event)) return object;
    }
    // When every candidate declines, the nearest one gets the drag all the same.
    return nearest;
}

// From a press to its release. Any listener may destroy anything, so every target is a Ref.
class Gesture {
public:
    explicit Gesture(const PointerInput& press) : mPointerId(press.Id) {
        mEvent = {.Position = press.Position, .PressPosition = press.Position, .Hit = ObjectAt(press.Position)};
        mPressed = FindListener<PressListener>(mEvent.Hit);
        mClicked = FindListener<ClickListener>(mEvent.Hit);
    }

    int PointerId() const { return mPointerId; }

    void Begin() {
        // Selecting comes first, so the object selected before has heard OnDeselect by the time
        // the new one hears of the press.
        Select(FindListener<SelectListener>(mEvent.Hit));
        Deliver(mPressed, &PressListener::OnPointerDown, mEvent);
        Forward(mEvent.Hit, &DragListener::OnMayDrag, mEvent);
    }

    void MoveTo(Vec2 position) {
        if (position == mEvent.Position) return;
        mEvent.Delta = position - mEvent.Position;
        mEvent.Position = position;
        // The threshold is scaled to pixels: at a design scale of 1.5, a drag begins 30 pixels
        // from the press.
        const bool far = glm::distance(position, mEvent.PressPosition) >= kDragThreshold * Screen::DesignScale();
        // If no listener takes the drag, Dragging stays false and the search is repeated on the
        // next move beyond the threshold.
        if (far && !mEvent.Dragging) BeginDrag();
        Deliver(mDragged, &DragListener::OnDrag, mEvent);
    }

    void End() {
        Deliver(mPressed, &PressListener::OnPointerUp, mEvent);
        // The hit test is done afresh after OnPointerUp, so a listener that this call hid or
        // destroyed gets no click.
        if (mClicked && mClicked == FindListener<ClickListener>(ObjectAt(mEvent.Position))) {
            Deliver(mClicked, &ClickListener::OnPointerClick, mEvent);
        }
        Deliver(mDragged, &DragListener::OnEndDrag, mEvent);
    }

    void Cancel() {
        // Without a click target, End still delivers the release and the end of a drag, so
        // listeners are not left in a pressed state.
        mClicked = nullptr;
        End();
    }

private:
    void BeginDrag() {
        mDragged = FindDragTaker(mEvent);
        if (!mDragged) return;
        mEvent.Dragging = true;
        // An object that is dragged itself keeps its click, if the release lands on it again.
        if (mClicked != mDragged) mClicked = nullptr;
        // Emptying mPressed keeps End from sending a second release.
        if (mPressed != mDragged) Deliver(std::exchange(mPressed, nullptr), &PressListener::OnPointerUp, mEvent);
        Deliver(mDragged, &DragListener::OnBeginDrag, mEvent);
    }

    int mPointerId;
    PointerEvent mEvent;
    Ref<SceneObject> mPressed;
    Ref<SceneObject> mClicked;
    Ref<SceneObject> mDragged;
};

struct State {
    std::vector<InputEvent> Waiting;
    std::optional<Gesture> Current;
    Ref<SceneObject> Selected;
    Vec2 Position{0};
    bool WentDown = false;
    bool WentUp = false;
};

State& TheState() {
    static auto& state = *new State;
    return state;
}

void Handle(const PointerInput& input) {
    State& state = TheState();
    auto& gesture = state.Current;
    // While a gesture is under way, input from any other pointer is dropped, its press included.
    if (gesture && gesture->PointerId() != input.Id) return;
    state.Position = input.Position;

    if (input.What == PointerInput::Action::Down) {
        // The window may have missed the release.
        if (gesture) gesture->Cancel();
        state.WentDown = true;
        gesture.emplace(input).Begin();
    } else if (gesture) {
        // A release can carry a new position, so it moves the gesture first; this may even begin a
        // drag.
        gesture->MoveTo(input.Position);
        if (input.What != PointerInput::Action::Up) return;
        state.WentUp = true;
        // Current is emptied before End runs, so IsDown is already false for the listeners that
        // hear the release.
        std::exchange(gesture, std::nullopt)->End();
    }
}

void Handle(const WheelInput& input) {
    const PointerEvent event{.Position = input.Position, .Wheel = input.Delta, .Hit = ObjectAt(input.Position)};
    Forward(event.Hit, &WheelListener::OnWheel, event);
}

void Handle(const KeyInput& input) { Deliver(Selected(), &SelectListener::OnKey, input); }
void Handle(const TextInput& input) { Deliver(Selected(), &SelectListener::OnText, input); }

void Dispatch() {
    State& state = TheState();
    // Both flags last until the next dispatch, and both can be true when a quick tap falls into
    // one frame.
    state.WentDown = state.WentUp = false;
    // Events that arrive during handling go into the emptied vector and wait for the next
    // dispatch.
    for (const InputEvent& event : std::exchange(state.Waiting, {})) {
        Guarded([&] { std::visit([](const auto& input) { Handle(input); }, event); });
    }
    if (state.Selected && !state.Selected->IsActiveInTree()) Select(nullptr);
    Deliver(state.Selected, &SelectListener::OnUpdateSelected);
}

[[maybe_unused]] const bool kHooked = [] {
    RawInput::OnEvent().Add([](const InputEvent& event) { TheState().Waiting.push_back(event); });
    Stage::At(Stage::Phase::Input).Add(&Dispatch);
    return true;
}();

}  // namespace

Vec2 Position() { return TheState().Position; }
bool IsDown() { return TheState().Current.has_value(); }
bool WentDown() { return TheState().WentDown; }
bool WentUp() { return TheState().WentUp; }
Ref<SceneObject> Selected() { return TheState().Selected; }

void Select(const Ref<SceneObject>& object) {
    if (object == Selected()) return;
    // The new selection is in place before OnDeselect is called, and that listener may select
    // something else. The check that follows then skips OnSelect for an object that is no longer
    // selected.
    Deliver(std::exchange(TheState().Selected, object), &SelectListener::OnDeselect);
    if (object == Selected()) Deliver(object, &SelectListener::OnSelect);
}

}  // namespace platform::Pointer
