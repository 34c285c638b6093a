/*
 * Turns a description into a running or paused tween; the callbacks share ownership of the
 * description, so it lives as long as they do.
 */
#include "ui/effects/QZTweexFactory.h"

namespace QZ::Game {

Tween QZTweexFactory::MakeTweener(SceneObject& owner, const std::shared_ptr<QZTweexFloat>& obj) {
    if (!obj) return {};
    // Without this the tween starts from the value last set.
    if (obj->ResetFrom) obj->SetProcess(obj->From);
    const Tween tween = Tween::To(
        owner, [obj] { return obj->Process(); }, [obj](float value) { obj->SetProcess(value); }, obj->To, obj->Time);
    tween.OnComplete([obj] { obj->OnCompleteCallBack(); });
    if (!obj->AutoStart) tween.Pause();
    return tween;
}

}  // namespace QZ::Game
