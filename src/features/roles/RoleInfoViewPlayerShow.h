// A figure to try looks on: it loads the try-on model once, and switches all its parts between their two looks.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

class UISpriteResolver;

class RoleInfoViewPlayerShow : public QZVelk {
public:
    static constexpr char kModelPath[] = "prefibs/sceneobj/player/guge/playershowUI";

    void LoadModel();
    void RandomEquip();
    void ReCalcResolverArr();
    void Declare(Fields& fields) override;

    Ref<SceneObject> ModelObj;
    std::vector<Ref<UISpriteResolver>> ResolverList;
    std::string PartShowName = "x1";

private:
    static Routine LoadModelOn(Ref<RoleInfoViewPlayerShow> show);
};

}  // namespace QZ::Game
