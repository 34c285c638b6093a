// Timed changes of a value, alone or in sequences. A tween plays from the moment it is made and dies with its object.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/animation/Ease.h"
#include "platform/base/Math.h"
#include "platform/base/Signal.h"
#include "platform/scene/SceneObject.h"

namespace platform {

struct TweenState;

// A handle. It may be copied, kept and awaited; once the tween is over, every operation does nothing.
class Tween {
public:
    enum class Loop { Restart, Yoyo };
    static constexpr int kForever = -1;

    Tween() = default;

    // Calls `apply` each frame with the eased progress, last of all with exactly 1.
    static Tween Run(SceneObject& owner, float seconds, std::function<void(float)> apply);
    // From what `get` gives when the tween begins, which is after its delay.
    template <class T, class Get, class Set>
    static Tween To(SceneObject& owner, Get get, Set set, T target, float seconds) {
        return Run(owner, seconds, [=, from = std::optional<T>()](float t) mutable {
            if (!from) from = get();
            set(t == 1 ? target : Lerp(*from, target, t));
        });
    }
    static Tween Move(SceneObject& object, Vec3 worldPosition, float seconds);
    static Tween MoveLocal(SceneObject& object, Vec3 localPosition, float seconds);
    static Tween MoveAnchored(SceneObject& object, Vec2 anchoredPosition, float seconds);
    static Tween Scale(SceneObject& object, Vec3 scale, float seconds);
    static Tween Rotate(SceneObject& object, Vec3 localDegrees, float seconds);
    static Tween Resize(SceneObject& object, Vec2 sizeDelta, float seconds);
    // For any component with GetColor and SetColor.
    template <class Colored>
    static Tween Tint(Colored& component, Color color, float seconds) {
        const Ref<Colored> ref = component;
        return To(
            component.Object(), [ref] { return ref->GetColor(); }, [ref](Color value) { ref->SetColor(value); }, color,
            seconds);
    }
    template <class Colored>
    static Tween Fade(Colored& component, float alpha, float seconds) {
        const Ref<Colored> ref = component;
        const auto set = [ref](float value) { ref->SetColor(ref->GetColor().WithAlpha(value)); };
        return To(component.Object(), [ref] { return ref->GetColor().A; }, set, alpha, seconds);
    }
    static Tween After(SceneObject& owner, float seconds, Handler<> action);

    // An empty sequence. The tweens added to it play only as part of it.
    static Tween Sequence(SceneObject& owner);
    const Tween& Append(const Tween& step) const;
    // Starts together with the step added last.
    const Tween& Join(const Tween& step) const;
    const Tween& Insert(float atSeconds, const Tween& step) const;
    const Tween& AppendInterval(float seconds) const;
    const Tween& AppendCallback(Handler<> action) const;

    // OutQuad unless set; a sequence is Linear.
    const Tween& SetEase(Ease ease) const;
    const Tween& SetDelay(float seconds) const;
    const Tween& SetLoops(int count, Loop loop = Loop::Restart) const;
    const Tween& IgnoreTimeScale() const;
    const Tween& OnUpdate(Handler<> action) const;
    const Tween& OnComplete(Handler<> action) const;

    void Pause() const;
    void Play() const;
    // Stops where it is, without completing.
    void Kill() const;
    // Jumps to the end and completes.
    void Complete() const;
    static void KillAllOf(const SceneObject& owner);

    bool IsPlaying() const;
    bool IsDone() const;

private:
    template <class Change>
    const Tween& With(Change change) const;

    std::weak_ptr<TweenState> mState;
};

}  // namespace platform
