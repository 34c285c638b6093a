// The level bar's run on the level-up pages of companions, battle pets and star souls, after a push that showed
// levels gained: it speeds up and fills to its end, and then, once a level, runs from empty to 0.2, at most kMostSteps
// times.
#pragma once

#include <algorithm>

#include "platform/ui/Image.h"

namespace QZ::Game {

struct LevelBarFill {
    static constexpr int kMostSteps = 15;
    static constexpr float kRest = 0.2f;

    float Speed = 0.02f;
    float Start = 0;
    bool Playing = false;
    bool NextLevel = false;
    // The levels to show: set by a press to what it asks, by a push to what it gained.
    int Steps = 0;
    int Index = 0;

    void Begin(int gained) {
        Playing = gained > 0;
        Steps = std::max(gained, 0);
        Index = 0;
    }
    void Reset() {
        Playing = NextLevel = false;
        Steps = Index = 0;
        Speed = 0.02f;
    }
    // One frame of the bar; true on the frame that ends the run.
    bool Step(platform::Image& fill) {
        if (Index > kMostSteps || Index == Steps) return false;
        if (Playing && !NextLevel) {
            if (Speed <= 0.08f) Speed *= fill.FillAmount() < 0.6f ? 1.4f : 0.4f;
            fill.SetFillAmount(fill.FillAmount() + Speed);
            Start += Speed;
            if (Start > 1.1f) {
                fill.SetFillAmount(0);
                Start = 1;
                NextLevel = true;
            }
            return false;
        }
        if (!NextLevel) return false;
        fill.SetFillAmount(fill.FillAmount() + Speed);
        Start = fill.FillAmount();
        if (fill.FillAmount() < kRest) return false;
        ++Index;
        fill.SetFillAmount(kRest);
        Start = kRest;
        NextLevel = false;
        return Index > kMostSteps - 1 || Index == Steps;
    }
};

}  // namespace QZ::Game
