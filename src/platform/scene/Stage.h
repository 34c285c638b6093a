// The one scene tree, and the frame that drives it. Everything here belongs to the main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Signal.h"
#include "platform/scene/SceneObject.h"

namespace platform {

class Stage {
public:
    // The moments of a frame at which the engine's other layers work.
    enum class Phase { Input, Motion, Layout };

    // One frame: starts, fixed steps, Input, updates, routines, Motion, late updates, Layout, end-of-frame routines,
    // pending destruction, and Layout again for what those changed. Drawing follows.
    static void Step(float realSeconds);
    static Signal<>& At(Phase phase);

    // The nameless object whose children are the roots. `Root().Find("MainPage/Camera")` searches the whole scene.
    static SceneObject& Root();
    // Changes whenever an object moves in the tree or a component starts or stops running.
    static unsigned TreeVersion();

    // Destroys the roots that are not kept across scenes; the children of the template "scenes/<name>" replace them.
    static void LoadScene(std::string name);
    // The same, in a later frame.
    static RoutineHandle LoadSceneInBackground(std::string name);
    static const std::string& SceneName();

    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
    // Destroys every object, ends every routine and rewinds the clocks.
    static void Reset();

private:
    friend class Component;
    friend class SceneObject;

    static int NextInstanceId();
    static void NoteTreeChanged();
    static void Schedule(Component& component);
    static void DestroyLater(SceneObject& object, float afterSeconds);
    static bool GoesAtFrameEnd(const SceneObject& object);
    static void KeepUntilFrameEnd(std::shared_ptr<const void> memory);

    static void RunStarts();
    static void RunHook(bool ComponentType::* hasHook, void (Component::*hook)());
    static void FinishFrame();
    template <class Tell>
    static void TellAwake(Tell tell);
};

}  // namespace platform
