// Something attached to a scene object that gives it a look or a behaviour.
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"

namespace platform {

class Component;
class Fields;
class SceneObject;

// How to make a component of one class, and which per-frame hooks that class has.
struct ComponentType {
    std::shared_ptr<Component> (*Make)();
    std::size_t Size;
    bool Updates;
    bool LateUpdates;
    bool FixedUpdates;
};

class Component : public Tracked, public std::enable_shared_from_this<Component> {
public:
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Usable until the end of the frame in which the object is destroyed; throws after that.
    SceneObject& Object() const;
    int InstanceId() const { return mInstanceId; }

    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the tree.
    bool IsRunning() const { return mRunning; }
    // Takes this component off its object at once.
    void Remove();

    // Runs the routine up to its first wait. It ends when this component is disabled, deactivated or destroyed,
    // and does not start on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Names the fields that templates set, clones copy and clips drive, and the handlers. See Fields.h.
    virtual void Declare(Fields& fields);
    // After a template, a clone or a clip wrote to declared fields. It may come before the wake.
    virtual void OnFieldsChanged() {}

    template <class T>
    static const ComponentType& TypeOf();

protected:
    // Once, when the object is first active in the tree: inside the call that made it so.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    // Once, before the first update.
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    // Also if it never woke. References to everything that is destroyed with it still hold.
    virtual void OnDestroy() {}

    // The application's state, told to every component that is awake and active.
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}

    // Null until the component is on an object.
    SceneObject* ObjectIfAny() const { return mObject; }

    // For layout and drawing; these come whether or not the object is active, and must not change the tree.
    virtual void OnResized() {}
    virtual void OnChildResized() {}
    virtual void OnParentChanged() {}
    // A direct child came, went, moved among its siblings, or was shown or hidden.
    virtual void OnChildrenChanged() {}

private:
    friend class Cloner;
    friend class Fields;
    friend class SceneObject;
    friend class Stage;

    // An event of this component that a template wired to a handler, kept so that a clone can do the same.
    struct Wire {
        std::string Event;
        Ref<Component> Target;
        std::string Handler;
        std::optional<std::string> Argument;
    };

    void WakeIfActive();
    void UpdateRunning();
    void NotifyDestroyed();

    const ComponentType* mType = nullptr;
    SceneObject* mObject = nullptr;
    std::vector<Wire> mWires;
    int mInstanceId;
    bool mEnabled = true;
    bool mAwake = false;
    bool mRunning = false;
    bool mStarted = false;
    bool mScheduled = false;
    bool mHostsRoutines = false;
    bool mDying = false;
};

template <class T>
const ComponentType& Component::TypeOf() {
    // A hook that T inherits untouched still has the type of a member of Component.
    using Inherited = void (Component::*)();
    static constexpr ComponentType kType{.Make = []() -> std::shared_ptr<Component> {
                                             return std::shared_ptr<Component>(static_cast<Component*>(new T));
                                         },
                                         .Size = sizeof(T),
                                         .Updates = !requires {requires std::same_as<decltype(&T::OnUpdate), Inherited>;
}
, .LateUpdates = !requires { requires std::same_as<decltype(&T::OnLateUpdate), Inherited>; },
    .FixedUpdates = !requires { requires std::same_as<decltype(&T::OnFixedUpdate), Inherited>; },
};  // namespace platform
return kType;
}

}  // namespace platform
