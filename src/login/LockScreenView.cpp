/*
 * Covers the game with a lock that is opened by dragging a handle from a left mark to a right one.
 * OnParams mutes the sound, keeps the display on and starts the dot animation. OnDrag moves the
 * handle between the marks, and OnDragEnd either unlocks or puts it back. Hiding and destroying
 * the screen both lift the mute and stop the animation.
 */
#include "login/LockScreenView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/scene/Fields.h"
#include "ui/figures/UIEventListener.h"

namespace QZ::Game {

REGISTER_COMPONENT(LockScreenView);

void LockScreenView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(leftPosition, rightPosition, dragImageObj, RTFSpotOne, RTFSpotTwo, RTFSpotThree);
}

void LockScreenView::OnWake() {
    BaseView::OnWake();
    const auto relay = UIEventListener::Get(*dragImageObj);
    relay->onDrag.Add(this, &LockScreenView::OnDrag);
    relay->onDragEnd.Add(this, &LockScreenView::OnDragEnd);
    for (const auto& dot : {RTFSpotOne, RTFSpotTwo, RTFSpotThree}) dot->SetActive(false);
}

// The lock mutes what is heard and leaves the volumes, and what is saved of them, as they are: a game that is killed
// while locked keeps the player's sound.
void LockScreenView::OnParams(const ViewParams&) {
    DestroyOnHide = true;
    SettingManager& settings = *API().SetMgr;
    musicVolume = settings.MusicVolume();
    soundVolume = settings.EffVolume();
    settings.SetMuted(true);
    Device::SetScreenSleep(Device::ScreenSleep::Never);
    // Stopped first, so that opening the screen again does not leave two animations switching the
    // same dots.
    mAnimation.Stop();
    mAnimation = API().StartRoutine(AutoFightTextAnim());
}

void LockScreenView::OnHideParams(const ViewParams&) {
    ResetAudioVolume();
    ClearAutoAnimation();
}

// Unlocking, hiding and destroying can each call this in turn; repeating it is harmless, as it
// only clears the mute.
void LockScreenView::ResetAudioVolume() {
    if (API().SetMgr) API().SetMgr->SetMuted(false);
}

void LockScreenView::ClearAutoAnimation() { mAnimation.Stop(); }

void LockScreenView::OnDestroy() {
    ResetAudioVolume();
    ClearAutoAnimation();
    BaseView::OnDestroy();
}

void LockScreenView::OnDrag(SceneObject&, const PointerEvent& eventData) {
    const float scale = Screen::DesignScale(Screen::Size());
    const Vec3 handle = dragImageObj->LocalPosition();
    const float left = leftPosition->LocalPosition().x;
    const float right = rightPosition->LocalPosition().x;
    // The pointer moves in screen units and the handle in layout units: at scale 2, a drag of 30
    // moves it by 15. A scale of 0 is replaced by 1 to avoid the division. The left mark must not
    // lie right of the other, as clamp requires.
    tempX = std::clamp(handle.x + eventData.Delta.x / (scale > 0 ? scale : 1), left, right);
    dragImageObj->SetLocalPosition({tempX, leftPosition->LocalPosition().y, 0});
}

void LockScreenView::OnDragEnd(SceneObject&) {
    // Equality can be reached because OnDrag clamps to exactly this mark; stopping short of it
    // returns the handle to the start.
    if (dragImageObj->LocalPosition().x >= rightPosition->LocalPosition().x) {
        ResetAudioVolume();
        Device::SetScreenSleep(Device::ScreenSleep::SystemSetting);
        Uix_OnCloseThisView();
        return;
    }
    dragImageObj->SetLocalPosition(leftPosition->LocalPosition());
}

Routine LockScreenView::AutoFightTextAnim() {
    const Ref<LockScreenView> self = this;
    const Ref<SceneObject> dots[] = {RTFSpotOne, RTFSpotTwo, RTFSpotThree};
    // One round takes four waits of 0.5 s: all dots off, then one, two and three lit.
    while (self) {
        for (const auto& dot : dots) dot->SetActive(false);
        co_await Seconds{kDotSeconds};
        for (const auto& dot : dots) {
            // The screen can go during any wait, so it is tested again before a dot is touched.
            if (!self) co_return;
            dot->SetActive(true);
            co_await Seconds{kDotSeconds};
        }
    }
}

}  // namespace QZ::Game
