// The padlock over an entrance of the adventure page whose feature opens at a level: shown while the player is below
// it, gone from the level on. The entrance's press still says the level itself.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"

namespace QZ::Game {

class FeatureLockSign : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void Refresh();

    // The feature-level parameter, "各功能开放等级_寻宝" say.
    std::string Parameter;
    Ref<SceneObject> ObjLock;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace QZ::Game
