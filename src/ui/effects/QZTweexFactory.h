// A tween of one number that is described by an object, and so can be run again from where it stands.
#pragma once

#include <memory>

#include "app/Game.h"
#include "platform/animation/Tween.h"

namespace QZ::Game {

class QZTweexFloat {
public:
    QZTweexFloat() = default;
    QZTweexFloat(float from, float to, float time, Handler<float> action, bool autostart)
        : Action(std::move(action)), Time(time), From(from), To(to), AutoStart(autostart) {}
    // From wherever it is.
    QZTweexFloat(float to, float time, Handler<float> action, bool autostart)
        : QZTweexFloat(0, to, time, std::move(action), autostart) {
        ResetFrom = false;
    }

    float Process() const { return mProcess; }
    void SetProcess(float value) { Action(mProcess = value); }
    void OnCompleteCallBack() { Complete(*this); }

    Handler<float> Action;
    Handler<QZTweexFloat&> Complete;
    float Time = 1;
    float From = 0;
    float To = 0;
    bool AutoStart = true;
    bool ResetFrom = true;

private:
    float mProcess = 0;
};

namespace QZTweexFactory {

// It dies with `owner`.
Tween MakeTweener(SceneObject& owner, const std::shared_ptr<QZTweexFloat>& obj);

}  // namespace QZTweexFactory
}  // namespace QZ::Game
