// The cover over the main screen while the automatic fight runs: a quick double tap on it, or a drag across it, stops
// the fight.
#pragma once

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/PointerEvents.h"
#include "ui/widgets/DoubleClickCounter.h"

namespace QZ::Game {

class MainViewAutoFightLockUI : public QZVelk, public ClickListener, public DragListener {
public:
    void OnPointerClick(const PointerEvent& event) override;
    // The cover lies over the carousel, whose drag would stop the fight; a drag on the cover does the same.
    void OnBeginDrag(const PointerEvent& event) override;
    int TapCount() const { return mTaps.ClickCount(); }

private:
    void OnEnable() override { mTaps.Reset(); }

    DoubleClickCounter mTaps;
};

}  // namespace QZ::Game
