// Hands out the interface's effects, the templates under "prefibs/sceneeff/", and keeps the finished ones for reuse.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "foundation/behaviours/ScenePools.h"
#include "foundation/managers/BaseManager.h"

namespace QZ::Game {

// On every effect that is handed out. One that is shown with no life left goes back to the pool at once.
class QZUIEffect : public QZVelk {
public:
    // Also shows it.
    void ResetEffectTime(int msec);
    void DestroyNow();
    // Moves its origin to its parent's, and leaves the picture where it is.
    void ResetPosToZero() const;
    // Shifts the sorting order of all its graphics to that far from the template's.
    void CheckChgAllChildRenderOrder(int chgrenderqueue);

private:
    void OnUpdate() override;

    float mLifeTime = 0;
    int mAddChgRenderQueue = 0;
};

class UIEffectManager : public BaseManager {
public:
    ~UIEffectManager() override;
    void OnInit();

    // With `autoplay` it is shown, for `milsec` if that is above 0. `defaultscale` keeps the template's scale.
    Ref<QZUIEffect> LoadEffect(const std::string& name, const Ref<SceneObject>& tfparent, bool autoplay = true,
                               int milsec = -1, bool defaultscale = false) const;
    Routine AsyncLoadEffect(std::string name, Handler<Ref<QZUIEffect>> action, Ref<SceneObject> tfparent,
                            bool autoplay = true, int milsec = -1) const;
    void OnEffectDestroy(const Ref<QZUIEffect>& eff) const;

    // Only the idle ones. Each gives its bundle's reference back as it goes, so the two are the same.
    void DestroyEffect(const std::vector<std::string>& names) const { EffPool->DestroyObjByName(names); }
    void DestroyEffectAndPrefab(const std::vector<std::string>& names) const { DestroyEffect(names); }

private:
    Ref<ObjectPoolByName> EffPool;
};

}  // namespace QZ::Game
