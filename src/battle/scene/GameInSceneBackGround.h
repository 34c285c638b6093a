// Scene behaviours of the battle's scenery: the backdrop with the models and floors of the place, and the card that a
// monster shows in place of its sprite while a normal attack plays.
#pragma once

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "platform/render/WorldSprite.h"

namespace QZ::Game {

class GameInSceneBackGround : public QZ3DVelk {
public:
    // The place of the running battle.
    Routine CheckSetBackGround();
    // The world's backdrop, whichever world it is.
    Routine CheckSetMMOBackGround(int worldKind);

    void Declare(Fields& fields) override;

    Ref<WorldSprite> SceneBK;

private:
    Routine LoadBackGroundImage(std::string path);
};

class GameInMonsterCard : public QZ3DVelk {
public:
    void Init(const Ref<WorldSprite>& spriteRenderer) { sp = spriteRenderer; }
    void StartNormalAttack();
    void NormalAttackEnd();

    void Declare(Fields& fields) override;

    Ref<WorldSprite> sp;
    Ref<SceneObject> Card;
};

}  // namespace QZ::Game
