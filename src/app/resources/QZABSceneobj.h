// Sits on an object made from a bundle's template, and gives the bundle's reference back when that is destroyed.
#pragma once

#include <string>

#include "foundation/behaviours/QZ3DVelk.h"

namespace QZ::Game {

class QZABSceneobj : public QZ3DVelk {
public:
    // Not a declared field: a clone took no reference, and so must return none.
    std::string ABResFilename;

private:
    void OnDestroy() override;
};

}  // namespace QZ::Game
