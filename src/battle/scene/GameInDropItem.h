// A thing dropped in a scene: it rises from where it fell, then flies to a point of the interface and is gone.
#pragma once

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "tables/values/DropResult.h"

namespace QZ::Game {

class GameInDropItem : public QZ3DVelk {
public:
    // From a world position to the end point; `isHeadScale` grows it as it rises.
    void Make(const DropResult& drop, Vec3 from, Vec3 to, bool isHeadScale);

    const DropResult& Drop() const { return mDrop; }

private:
    Routine Fly(Vec3 from, Vec3 to, bool isHeadScale);

    DropResult mDrop;
};

}  // namespace QZ::Game
