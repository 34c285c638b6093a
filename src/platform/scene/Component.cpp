/*
 * Carries a component through its life: woken once, then enabled and disabled as its own switch
 * and the tree decide, at last destroyed. `UpdateRunning` compares the new state with `mRunning`,
 * stops routines where needed and calls the hook. Flags are set before the hooks run, so a hook
 * that calls back in finds the new state.
 */
#include "platform/scene/Component.h"

#include "platform/base/TypeName.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Stage.h"

namespace platform {

Component::Component() : mInstanceId(Stage::NextInstanceId()) {}

Component::~Component() = default;

SceneObject& Component::Object() const {
    if (!mObject) ThrowDeadRef(typeid(*this), true);
    return *mObject;
}

void Component::SetEnabled(bool enabled) {
    mEnabled = enabled;
    UpdateRunning();
}

void Component::Remove() {
    if (mDying) return;
    mDying = true;
    UpdateRunning();
    // References expire only after `OnDestroy`, which may still use them, and the stage takes its
    // share before the object's list gives one up.
    NotifyDestroyed();
    Expire();
    Stage::KeepUntilFrameEnd(shared_from_this());
    std::erase(Object().mComponents, shared_from_this());
    mObject = nullptr;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Such a routine would never run: whatever the caller waits for from it would never come.
    if (mDying || !Object().IsActiveInTree()) {
        ReportScriptError(fmt::format("a routine cannot start on the inactive {}", TypeName(typeid(*this))));
        return {};
    }
    mHostsRoutines = true;
    return Scheduler::Start(std::move(routine), this);
}

void Component::StopAllRoutines() {
    if (std::exchange(mHostsRoutines, false)) Scheduler::StopAllOf(this);
}

void Component::Declare(Fields& fields) { fields.Add("enabled", mEnabled); }

void Component::WakeIfActive() {
    if (mAwake || mDying || !mObject->IsActiveInTree()) return;
    mAwake = true;
    Guarded([this] { OnWake(); });
}

void Component::UpdateRunning() {
    // `mDying` is tested first, as `mObject` is null after `Remove`.
    const bool active = !mDying && mObject->IsActiveInTree();
    const bool running = active && mAwake && mEnabled;
    // A disabled component can host routines while its object is active, so they end on the change
    // to disabled, not at each call that finds it so.
    if (!active || (mRunning && !running)) StopAllRoutines();
    if (std::exchange(mRunning, running) == running) return;
    Stage::NoteTreeChanged();
    if (running) Stage::Schedule(*this);
    Guarded([this, running] { running ? OnEnable() : OnDisable(); });
}

void Component::NotifyDestroyed() {
    Guarded([this] { OnDestroy(); });
}

}  // namespace platform
