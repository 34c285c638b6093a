/*
 * Reads the saved settings into members at start, and writes each change through to the
 * preferences. A setter also tells whoever depends on the value: the audio manager for volumes,
 * the host's hooks for broadcasts and the automatic fight, the device for its screen sleep. The
 * plain getters and setters at the end hold no state and go straight to the preferences.
 */
#include "app/settings/SettingManager.h"

#include <algorithm>

#include "app/AppHost.h"
#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/device/Device.h"
#include "platform/device/Preferences.h"

namespace QZ::Game {
namespace {

constexpr float kDefaultMusicVolume = 0.42f;
constexpr float kDefaultEffVolume = 0.75f;

void RefreshVolume() {
    // Volumes may be set before the audio manager exists; its own OnInit refreshes them later.
    if (API().AudioMgr) API().AudioMgr->RefreshVolume();
}

bool IsBattleRunning() {
    const auto& running = AppHost::Get().IsBattleRunning;
    // An unset hook counts as no battle.
    return running && running();
}

// The argument serves as both default and buffer. For three axes, "1|2.5|x" gives (1, 2.5, 0),
// while "1|2" is too short and returns the default whole. Parts beyond the last axis are ignored.
template <class Vector>
Vector ReadVector(std::string_view key, Vector vector) {
    const auto parts = Split(Preferences::GetString(key), "|");
    if (std::ssize(parts) < Vector::length()) return vector;
    for (int axis = 0; axis < Vector::length(); ++axis) vector[axis] = ParseFloat(parts[axis]).value_or(0);
    return vector;
}

template <class Vector>
void WriteVector(std::string_view key, Vector vector) {
    std::string text = FormatFloat(vector[0]);
    for (int axis = 1; axis < Vector::length(); ++axis) text += "|" + FormatFloat(vector[axis]);
    Preferences::SetString(key, text);
}

}  // namespace

void SettingManager::OnInit() {
    mMusicVolume = Preferences::GetFloat(MusicTotalVolume, kDefaultMusicVolume);
    mEffVolume = Preferences::GetFloat(MusicEffVolume, kDefaultEffVolume);
    AutoFightFlag = SettingComListString(AutoFightEventFlag);
    // A saved automatic fight does not resume: this stores the flag as off. It also runs the stop
    // hook with an empty text and notifies, so NotifyMgr must exist before this call.
    SetIsAutoFight(false, "");
    mEShowMultiple = Preferences::GetInt(EventMultiple, mEShowMultiple);
    isOpenAutoSellNormalSuit = GetBool(AutoSellNormalSuit);
    isOpenAutoSellNormalEquip = GetBool(AutoSellNormalEquip);
}

void SettingManager::SetMusicVolume(float volume) {
    // Set ahead of the refresh, so that a reader of HeardMusicVolume during it gets the new value.
    mMusicVolume = volume;
    SetFloat(MusicTotalVolume, volume);
    RefreshVolume();
}

void SettingManager::SetMuted(bool muted) {
    mMuted = muted;
    RefreshVolume();
}

void SettingManager::SetSoundVolume(float volume) {
    mEffVolume = volume;
    SetFloat(MusicEffVolume, volume);
    RefreshVolume();
}

void SettingManager::SetIsBroadcastOpen(bool isOpen) {
    // The hook runs on each call that closes broadcasts, even if they were closed already, and
    // before the flag changes.
    if (const auto& off = AppHost::Get().BroadcastsOff; off && !isOpen) off();
    mIsBroadcastOpen = isOpen;
}

void SettingManager::SetIsAutoFight(bool isautofight, std::string_view tips) {
    // Keeps the old state, since both the tip and the screen update depend on whether this call
    // changes anything.
    const bool wasAutoFight = std::exchange(mIsAutoFight, isautofight);
    if (!isautofight) {
        const bool hasTips = !tips.empty() && tips != "no";
        // Stopping a running fight with "bag full" passes that text on once everything is
        // initialised. With "no", or when no fight was running, the hook still runs but gets an
        // empty text.
        const bool told = wasAutoFight && hasTips && API().AllInitOver();
        if (const auto& stopped = AppHost::Get().AutoFightStopped) stopped(told ? tips : "");
    }
    if (wasAutoFight != isautofight) RefreshSetScreenSleepTimeout();
    SetBool(Key_IsAutoFight, isautofight);
    // Comes last, so listeners find the member and the saved flag already switched off.
    if (!isautofight) API().NotifyMgr->Notify(NotifyKeys::OnMainViewStopAIFight);
}

void SettingManager::RefreshSetScreenSleepTimeout() const {
    using Device::ScreenSleep;
    // Either reason is enough, so stopping the automatic fight in the middle of a battle leaves
    // the screen awake.
    const ScreenSleep wanted = mIsAutoFight || IsBattleRunning() ? ScreenSleep::Never : ScreenSleep::SystemSetting;
    if (Device::GetScreenSleep() != wanted) Device::SetScreenSleep(wanted);
}

void SettingManager::SetEShowMultiple(int multiple) {
    mEShowMultiple = multiple;
    SetInt(EventMultiple, multiple);
}

void SettingManager::AddHaveCompleteEventID(int eventid) {
    if (std::ranges::count(mHaveCompleteEvents, eventid) == 0) mHaveCompleteEvents.push_back(eventid);
}

int SettingManager::GetInt(std::string_view key) { return Preferences::GetInt(key); }

float SettingManager::GetFloat(std::string_view key) { return Preferences::GetFloat(key); }

std::string SettingManager::GetString(std::string_view key) { return Preferences::GetString(key); }

Vec2 SettingManager::GetVector2(std::string_view key) { return ReadVector(key, Vec2(0)); }

Vec3 SettingManager::GetVector3(std::string_view key) { return ReadVector(key, Vec3(0)); }

Vec4 SettingManager::GetQuaternion(std::string_view key) { return ReadVector(key, Vec4(0, 0, 0, 1)); }

void SettingManager::SetInt(std::string_view key, int value) { Preferences::SetInt(key, value); }

void SettingManager::SetFloat(std::string_view key, float value) { Preferences::SetFloat(key, value); }

void SettingManager::SetString(std::string_view key, std::string_view value) { Preferences::SetString(key, value); }

void SettingManager::SetVector2(std::string_view key, Vec2 value) { WriteVector(key, value); }

void SettingManager::SetVector3(std::string_view key, Vec3 value) { WriteVector(key, value); }

void SettingManager::SetQuaternion(std::string_view key, Vec4 value) { WriteVector(key, value); }

void SettingManager::DelKey(std::string_view key) { Preferences::DeleteKey(key); }

}  // namespace QZ::Game
