// A text that takes the largest size at which all of it is visible.
#pragma once

#include "app/Game.h"
#include "platform/ui/Text.h"

namespace QZ::Game {

class BestFitText : public Text {
public:
    BestFitText() { SetBestFit(true); }

    int VisibleLines() { return static_cast<int>(Layout().Lines.size()); }
};

}  // namespace QZ::Game
