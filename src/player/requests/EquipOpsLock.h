// The lock that wearing, taking off and switching equipment sets share: while one of them waits for its reply, and a
// moment after it, the others are refused, so that two requests never cross over the same slot.
#pragma once

namespace QZ::Game {

struct EquipOpsLock {
    static constexpr float kHoldSeconds = 1.5f;

    bool Wear = false;
    bool TakeOff = false;
    bool Switch = false;

    bool IsOn() const { return Wear || TakeOff || Switch; }

    // The one of the game.
    static EquipOpsLock& Current() {
        static EquipOpsLock lock;
        return lock;
    }
};

}  // namespace QZ::Game
