/*
 * Advances timed changes once per frame. Run puts a TweenState into gTweens, which owns it, while
 * Tween handles hold weak pointers and change it through With. In the stage's Motion phase
 * AdvanceAll adds the frame's time to a running tween's Elapsed and calls Seek, which works out
 * the lap and has Show apply the eased progress and seek the steps of a sequence. Insert hands a
 * step over to its sequence, which drives it from then on. Killing only sets a flag; AdvanceAll
 * removes the dead after its loop.
 */
#include "platform/animation/Tween.h"

#include <cmath>
#include <vector>

#include "platform/routines/Time.h"
#include "platform/scene/Stage.h"

namespace platform {

struct TweenState {
    struct Step {
        float Start;
        std::shared_ptr<TweenState> Tween;
    };

    // Run fills Owner, Duration and Apply by position, so these three must stay first and in this
    // order.
    Ref<SceneObject> Owner;
    float Duration = 0;
    std::function<void(float)> Apply;
    std::vector<Step> Steps;
    Ease Curve = Ease::OutQuad;
    float Delay = 0;
    int Loops = 1;
    Tween::Loop LoopKind = Tween::Loop::Restart;
    Handler<> Updated;
    Handler<> Completed;

    float Elapsed = 0;
    int Lap = 0;
    bool Begun = false;
    // Keeps a finished step from completing again on every later frame of its sequence, until
    // Rewind clears it.
    bool AtEnd = false;
    // AdvanceAll reads this and Paused only for tweens outside a sequence, so a step follows the
    // clock and the pauses of its sequence.
    bool Unscaled = false;
    bool Paused = false;
    bool InSequence = false;
    bool Killed = false;

    bool IsAlive() const { return !Killed && Owner; }
    // An endless tween counts one lap.
    float Length() const { return Delay + Duration * static_cast<float>(std::max(Loops, 1)); }

    // Shows the state at `time` since the start. Only sequences that loop go backwards.
    void Seek(float time) {
        const bool atEnd = Loops != Tween::kForever && time >= Length();
        // The delay holds back only a tween that has not begun. One that has begun may be sent
        // back before it, and then shows progress 0.
        if (!IsAlive() || (time < Delay && !Begun) || (atEnd && AtEnd)) return;
        Begun = true;
        AtEnd = atEnd;

        const float laps = Duration > 0 ? std::max(time - Delay, 0.0f) / Duration : 0;
        // With a delay of 1, a duration of 2 and 3 loops, time 4.5 gives 1.75 laps: lap 1 at
        // progress 0.75. At time 7 the division would give lap 3, so the end is pinned to lap 2 at
        // progress 1.
        const int lap = atEnd ? Loops - 1 : static_cast<int>(laps);
        if (std::exchange(Lap, lap) < lap && !Steps.empty()) TurnSequence(lap);
        Show(lap, atEnd ? 1 : laps - static_cast<float>(lap));
        if (IsAlive()) Updated();
        if (!atEnd || !IsAlive()) return;
        // Set before the callback, which thus sees the tween as done. A step stays alive, since
        // its sequence may loop and play it again.
        Killed = !InSequence;
        Completed();
    }

    void Show(int lap, float progress) {
        const bool backwards = LoopKind == Tween::Loop::Yoyo && lap % 2 == 1;
        const float eased = Eased(Curve, backwards ? 1 - progress : progress);
        if (Apply) Apply(eased);
        for (std::size_t i = 0; i < Steps.size() && IsAlive(); ++i) {
            // A copy, since a callback run by Seek may add steps and move the vector's contents.
            const Step step = Steps[i];
            // At the end each step goes to its own full length, so that rounding cannot leave the
            // last one just short of completing.
            step.Tween->Seek(eased == 1 ? step.Tween->Length() : eased * Duration - step.Start);
        }
    }

    // Finishes the lap before `lap`, so that no step is skipped.
    void TurnSequence(int lap) {
        Show(lap - 1, 1);
        // A yoyo's next lap runs the steps back from where they are, so they keep their state.
        if (LoopKind == Tween::Loop::Yoyo) return;
        for (const Step& step : Steps) step.Tween->Rewind();
    }

    void Rewind() {
        Begun = AtEnd = false;
        Lap = 0;
        for (const Step& step : Steps) step.Tween->Rewind();
    }
};

namespace {

// Owns the tweens outside sequences. It is not destroyed at exit, so the callbacks in it release
// nothing while other statics are going down.
[[clang::no_destroy]] std::vector<std::shared_ptr<TweenState>> gTweens;

void AdvanceAll() {
    // Those that a callback makes wait for the next frame.
    for (std::size_t i = 0, count = gTweens.size(); i < count; ++i) {
        // Refers to the state, not to the vector's element, so it stays valid when a callback adds
        // a tween and the vector grows.
        TweenState& tween = *gTweens[i];
        if (tween.Paused || tween.InSequence) continue;
        try {
            tween.Seek(tween.Elapsed += tween.Unscaled ? Time::UnscaledDelta() : Time::Delta());
        } catch (...) {
            ReportScriptError();
            // One that throws is dropped, and the others still advance this frame.
            tween.Killed = true;
        }
    }
    // Steps leave the list here too; the shared pointer in their sequence keeps them.
    std::erase_if(gTweens, [](const auto& tween) { return !tween->IsAlive() || tween->InSequence; });
}

// Initializing this constant is what hooks AdvanceAll into the frame.
[[maybe_unused]] const bool kDriven = (Stage::At(Stage::Phase::Motion).Add(AdvanceAll), true);

template <class T>
Tween TweenProperty(SceneObject& object, T (SceneObject::*get)() const, void (SceneObject::*set)(T), T target,
                    float seconds) {
    // The bound pointers are bare. The object is also the tween's owner, and Seek does nothing
    // once the owner is gone.
    return Tween::To(object, std::bind_front(get, &object), std::bind_front(set, &object), target, seconds);
}

}  // namespace

template <class Change>
const Tween& Tween::With(Change change) const {
    // The lock holds the state while the change runs, which for Complete includes the callbacks.
    if (const auto state = mState.lock(); state && state->IsAlive()) change(*state);
    return *this;
}

Tween Tween::Run(SceneObject& owner, float seconds, std::function<void(float)> apply) {
    Tween tween;
    // A negative time counts as 0, which ends the tween the first time it is advanced.
    tween.mState = gTweens.emplace_back(std::make_shared<TweenState>(owner, std::max(seconds, 0.0f), std::move(apply)));
    return tween;
}

Tween Tween::Move(SceneObject& object, Vec3 worldPosition, float seconds) {
    return TweenProperty(object, &SceneObject::Position, &SceneObject::SetPosition, worldPosition, seconds);
}

Tween Tween::MoveLocal(SceneObject& object, Vec3 localPosition, float seconds) {
    return TweenProperty(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, localPosition, seconds);
}

Tween Tween::MoveAnchored(SceneObject& object, Vec2 anchoredPosition, float seconds) {
    return TweenProperty(object, &SceneObject::AnchoredPosition, &SceneObject::SetAnchoredPosition, anchoredPosition,
                         seconds);
}

Tween Tween::Scale(SceneObject& object, Vec3 scale, float seconds) {
    return TweenProperty<Vec3>(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, scale, seconds);
}

Tween Tween::Rotate(SceneObject& object, Vec3 localDegrees, float seconds) {
    // Angles are interpolated as plain numbers: halfway from 350 to 10 is 180, not 0.
    return TweenProperty(object, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation, localDegrees, seconds);
}

Tween Tween::Resize(SceneObject& object, Vec2 sizeDelta, float seconds) {
    return TweenProperty(object, &SceneObject::SizeDelta, &SceneObject::SetSizeDelta, sizeDelta, seconds);
}

Tween Tween::After(SceneObject& owner, float seconds, Handler<> action) {
    return Run(owner, seconds, nullptr).OnComplete(std::move(action));
}

// Its length is 0 until steps are added, so add them before the next AdvanceAll, which would
// otherwise complete it. Linear keeps the sequence's time even; each step has its own ease.
Tween Tween::Sequence(SceneObject& owner) { return Run(owner, 0, nullptr).SetEase(Ease::Linear); }

const Tween& Tween::Append(const Tween& step) const {
    return With([&](TweenState& sequence) { Insert(sequence.Duration, step); });
}

const Tween& Tween::Join(const Tween& step) const {
    return With([&](TweenState& sequence) { Insert(sequence.Steps.empty() ? 0 : sequence.Steps.back().Start, step); });
}

const Tween& Tween::Insert(float atSeconds, const Tween& step) const {
    return With([&](TweenState& sequence) {
        const auto added = step.mState.lock();
        if (!added) return;
        added->InSequence = true;
        sequence.Steps.push_back({atSeconds, added});
        // The length is read now, so set a step's delay and loops before adding it. With a
        // duration of 2, appending a step of 0.5 gives 2.5; joining one of 1 starts it at 2 as
        // well and gives 3, where the next append starts.
        sequence.Duration = std::max(sequence.Duration, atSeconds + added->Length());
    });
}

const Tween& Tween::AppendInterval(float seconds) const {
    return With([&](TweenState& sequence) { Append(Run(*sequence.Owner, seconds, nullptr)); });
}

const Tween& Tween::AppendCallback(Handler<> action) const {
    return With([&](TweenState& sequence) { Append(After(*sequence.Owner, 0, std::move(action))); });
}

const Tween& Tween::SetEase(Ease ease) const {
    return With([=](TweenState& tween) { tween.Curve = ease; });
}

const Tween& Tween::SetDelay(float seconds) const {
    return With([=](TweenState& tween) { tween.Delay = seconds; });
}

const Tween& Tween::SetLoops(int count, Loop loop) const {
    return With([=](TweenState& tween) {
        // Any negative count means endless, and 0 plays once.
        tween.Loops = count < 0 ? kForever : std::max(count, 1);
        tween.LoopKind = loop;
    });
}

const Tween& Tween::IgnoreTimeScale() const {
    return With([](TweenState& tween) { tween.Unscaled = true; });
}

const Tween& Tween::OnUpdate(Handler<> action) const {
    return With([&](TweenState& tween) { tween.Updated = std::move(action); });
}

const Tween& Tween::OnComplete(Handler<> action) const {
    return With([&](TweenState& tween) { tween.Completed = std::move(action); });
}

void Tween::Pause() const {
    With([](TweenState& tween) { tween.Paused = true; });
}

void Tween::Play() const {
    With([](TweenState& tween) { tween.Paused = false; });
}

void Tween::Kill() const {
    With([](TweenState& tween) { tween.Killed = true; });
}

void Tween::Complete() const {
    With([](TweenState& tween) {
        // An endless tween has no end for Seek to reach, so it is first cut to a single lap.
        tween.Loops = std::max(tween.Loops, 1);
        tween.Seek(tween.Length());
    });
}

void Tween::KillAllOf(const SceneObject& owner) {
    // Only marks them, so a callback may call this while AdvanceAll is going through the list.
    for (const auto& tween : gTweens) tween->Killed |= tween->Owner.Get() == &owner;
}

bool Tween::IsPlaying() const { return !IsDone() && !mState.lock()->Paused; }

bool Tween::IsDone() const {
    const auto state = mState.lock();
    return !state || !state->IsAlive();
}

}  // namespace platform
