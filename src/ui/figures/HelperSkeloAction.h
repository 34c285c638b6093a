// Makes a companion's skeleton on a screen answer a tap.
#pragma once

#include "app/Game.h"
#include "platform/animation/Skeleton.h"

namespace QZ::Game {

class HelperSkeloAction : public Component {
public:
    void Declare(Fields& fields) override;

    Ref<Skeleton> sg;

private:
    void OnStart() override;
    void OnClick();
};

}  // namespace QZ::Game
