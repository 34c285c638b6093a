/*
 * Drives the scene frame by frame from one global State. Schedule lists a component to be started
 * and, if its type has per-frame hooks, to be updated; RunHook passes over it until RunStarts has
 * started it. Destruction is put off: DestroyLater records a deadline, and FinishFrame carries out
 * what is due, prunes the lists and lets go of memory kept for the frame. The lists hold Refs that
 * turn null when their target is gone, so the walks test an entry before using it.
 */
#include "platform/scene/Stage.h"

#include <algorithm>
#include <stdexcept>

#include "platform/routines/Time.h"
#include "platform/scene/Template.h"

namespace platform {
namespace {

struct Doomed {
    Ref<SceneObject> Object;
    float When;
};

struct State {
    std::shared_ptr<SceneObject> Root;
    std::string SceneName;
    // One signal for each Stage::Phase, indexed by its value, so the size must grow with the enum.
    Signal<> Phases[3];
    std::vector<Ref<Component>> Starting;
    // Those with per-frame hooks, in the order in which they began to run.
    std::vector<Ref<Component>> Updating;
    std::vector<Doomed> Destructions;
    std::vector<std::shared_ptr<const void>> Remains;
    unsigned TreeVersion = 0;
    int LastInstanceId = 0;
};

State& TheState() {
    // Never deleted, so it can still be reached from destructors that run at program exit.
    static auto& state = *new State;
    return state;
}

// The name is taken by value because the coroutine goes on after its caller has returned.
Routine LoadSceneNextFrame(std::string name) {
    co_await NextFrame{};
    Stage::LoadScene(std::move(name));
}

}  // namespace

void Stage::Step(float realSeconds) {
    Time::Advance(realSeconds);
    // Hooks skip what has not started, so starts run again after the points where components may
    // have been added. One scheduled during OnUpdate starts before the late updates, gets
    // OnLateUpdate in this frame and its first OnUpdate in the next.
    RunStarts();
    while (Time::BeginFixedStep()) {
        RunHook(&ComponentType::FixedUpdates, &Component::OnFixedUpdate);
        Scheduler::Resume(Routine::Moment::FixedStep);
    }
    At(Phase::Input)();
    RunStarts();
    RunHook(&ComponentType::Updates, &Component::OnUpdate);
    Scheduler::Resume(Routine::Moment::Frame);
    At(Phase::Motion)();
    RunStarts();
    RunHook(&ComponentType::LateUpdates, &Component::OnLateUpdate);
    RunStarts();
    At(Phase::Layout)();
    Scheduler::Resume(Routine::Moment::EndOfFrame);
    FinishFrame();
    At(Phase::Layout)();
}

Signal<>& Stage::At(Phase phase) { return TheState().Phases[static_cast<int>(phase)]; }

SceneObject& Stage::Root() {
    auto& root = TheState().Root;
    if (!root) {
        root = SceneObject::MakeDetached("");
        // Set by hand, as there is no parent from which it could become active.
        root->mActiveInTree = true;
    }
    return *root;
}

unsigned Stage::TreeVersion() { return TheState().TreeVersion; }

void Stage::LoadScene(std::string name) {
    const auto scene = FindAsset<Template>("scenes/" + name);
    // Thrown before anything is destroyed, so an unknown name leaves the current scene standing.
    if (!scene) throw std::runtime_error("there is no scene " + name);
    for (const auto& root : Root().Children()) {
        // Destroying one root may have destroyed another from the copied list.
        if (root && !root->mKeptAcrossScenes) root->DestroyNow();
    }
    // Set between the two steps: what is being destroyed still sees the old name, and what wakes
    // sees the new one.
    TheState().SceneName = std::move(name);
    scene->InstantiateAsScene();
}

RoutineHandle Stage::LoadSceneInBackground(std::string name) {
    // An unknown name is not reported by this call, but when the routine resumes.
    return StartRoutine(LoadSceneNextFrame(std::move(name)));
}

const std::string& Stage::SceneName() { return TheState().SceneName; }

template <class Tell>
void Stage::TellAwake(Tell tell) {
    for (const auto& component : Root().GetAllInChildren<Component>(Hidden::Skip)) {
        if (component && component->mAwake) Guarded([&] { tell(*component); });
    }
}

void Stage::NotifyPause(bool paused) {
    TellAwake([paused](Component& component) { component.OnAppPause(paused); });
}

void Stage::NotifyFocus(bool focused) {
    TellAwake([focused](Component& component) { component.OnAppFocus(focused); });
}

void Stage::NotifyQuit() {
    TellAwake([](Component& component) { component.OnAppQuit(); });
}

void Stage::Reset() {
    // Newest first, so that what was there from the start outlives what was built on it.
    while (const auto last = Root().Child(Root().ChildCount() - 1)) last->DestroyNow();
    Scheduler::Reset();
    FinishFrame();
    // FinishFrame does not touch this list. TreeVersion and LastInstanceId run on, so ids given
    // before the reset are not handed out again.
    TheState().Starting.clear();
    TheState().SceneName.clear();
    Time::Reset();
}

int Stage::NextInstanceId() { return ++TheState().LastInstanceId; }

void Stage::NoteTreeChanged() { ++TheState().TreeVersion; }

void Stage::Schedule(Component& component) {
    if (!component.mStarted) TheState().Starting.emplace_back(component);
    const ComponentType& type = *component.mType;
    // A component that stops and resumes within a frame still has mScheduled set, so it keeps its
    // place and is not listed twice.
    if ((type.Updates || type.LateUpdates || type.FixedUpdates) && !std::exchange(component.mScheduled, true)) {
        TheState().Updating.emplace_back(component);
    }
}

void Stage::DestroyLater(SceneObject& object, float afterSeconds) {
    TheState().Destructions.push_back({object, Time::Now() + afterSeconds});
}

bool Stage::GoesAtFrameEnd(const SceneObject& object) {
    return std::ranges::any_of(TheState().Destructions, [&object](const Doomed& doomed) {
        // Looks at the object's own entries; a doomed ancestor does not count here.
        return doomed.Object.Get() == &object && doomed.When <= Time::Now();
    });
}

void Stage::KeepUntilFrameEnd(std::shared_ptr<const void> memory) { TheState().Remains.push_back(std::move(memory)); }

// The lists below may grow while they are walked.

void Stage::RunStarts() {
    auto& starting = TheState().Starting;
    for (std::size_t i = 0; i < starting.size(); ++i) {
        Component* component = starting[i].Get();
        // The exchange comes last, so a component that is not running stays unstarted and Schedule
        // can list it again. Setting the flag before OnStart also makes a duplicate entry do
        // nothing.
        if (!component || !component->mRunning || std::exchange(component->mStarted, true)) continue;
        Guarded([component] { component->OnStart(); });
    }
    starting.clear();
}

void Stage::RunHook(bool ComponentType::* hasHook, void (Component::*hook)()) {
    auto& updating = TheState().Updating;
    for (std::size_t i = 0; i < updating.size(); ++i) {
        Component* component = updating[i].Get();
        if (!component || !component->mRunning || !component->mStarted || !(component->mType->*hasHook)) continue;
        Guarded([component, hook] { (component->*hook)(); });
    }
}

void Stage::FinishFrame() {
    State& state = TheState();
    for (std::size_t i = 0; i < state.Destructions.size(); ++i) {
        // A copy, because DestroyNow may add to the list and move its entries. What is added with
        // no delay is still destroyed in this loop.
        const Doomed doomed = state.Destructions[i];
        if (doomed.Object && doomed.When <= Time::Now()) doomed.Object->DestroyNow();
    }
    std::erase_if(state.Destructions, [](const Doomed& doomed) { return !doomed.Object; });
    std::erase_if(state.Updating, [](const Ref<Component>& component) {
        // Clearing the flag of a stopped component lets Schedule list it again.
        if (component) component->mScheduled = component->mRunning;
        return !component || !component->mScheduled;
    });
    // A destructor may destroy something more.
    while (!state.Remains.empty()) std::exchange(state.Remains, {});
}

}  // namespace platform
