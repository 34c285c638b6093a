/*
 * Keeps a countdown that Lock sets and OnUpdate runs down, switching the image's hit target on
 * while it lasts and off at its end.
 */
#include "features/adventure/MainViewLockScreenUI.h"

#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainViewLockScreenUI);

void MainViewLockScreenUI::OnWake() { OverlayImage = Object().Get<Image>(); }

void MainViewLockScreenUI::Lock(float seconds) {
    if (seconds > 0) {
        DelayUnLock = seconds;
        IsLock = true;
    } else {
        // IsLock stays set on purpose of the countdown: the next update finds 0 or less and
        // releases the overlay.
        DelayUnLock = 0;
    }
}

bool MainViewLockScreenUI::Catches() const { return OverlayImage && OverlayImage->IsHitTarget(); }

void MainViewLockScreenUI::OnUpdate() {
    if (!OverlayImage) return;
    if (IsLock) {
        OverlayImage->SetHitTarget(true);
        DelayUnLock -= Time::Delta();
        if (DelayUnLock <= 0) {
            OverlayImage->SetHitTarget(false);
            IsLock = false;
        }
    } else if (OverlayImage->IsHitTarget()) {
        // Outside a lock the overlay must let touches through, even if its image starts out as a
        // hit target.
        OverlayImage->SetHitTarget(false);
    }
}

}  // namespace QZ::Game
