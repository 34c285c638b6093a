// A full-screen overlay of the adventure page that swallows touches for a while, then lets them through again.
#pragma once

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"

namespace platform {
class Image;
}

namespace QZ::Game {

class MainViewLockScreenUI : public QZVelk {
public:
    // Above 0 locks for that many seconds; 0 or less ends a running lock in the next frame.
    void Lock(float seconds);
    bool Catches() const;

    Ref<Image> OverlayImage;
    bool IsLock = false;
    float DelayUnLock = 0;

private:
    void OnWake() override;
    void OnUpdate() override;
};

}  // namespace QZ::Game
