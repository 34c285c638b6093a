// Tells a double click from single ones, for a control that listens for clicks itself.
#pragma once

#include "app/Game.h"
#include "foundation/util/DateTime.h"

namespace QZ::Game {

// Two clicks closer than this make a double click.
inline constexpr double kDoubleClickSeconds = 0.5;

// Counts clicks that follow each other closely; the second of a series is the double click.
class DoubleClickCounter {
public:
    void Reset() {
        mClickCount = 0;
        mLastClickTime = DateTime::Now();
    }
    // Whether this click completes a double click.
    bool Click() {
        const DateTime now = DateTime::Now();
        mClickCount = TotalSeconds(now - mLastClickTime) < kDoubleClickSeconds ? mClickCount + 1 : 1;
        mLastClickTime = now;
        return mClickCount >= 2;
    }
    int ClickCount() const { return mClickCount; }

private:
    DateTime mLastClickTime = DateTime::Now();
    int mClickCount = 0;
};

}  // namespace QZ::Game
