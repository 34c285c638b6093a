// The player's settings on this device. None of them reaches a server.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "app/settings/SettingComListString.h"
#include "foundation/managers/BaseManager.h"
#include "foundation/records/ValueBag.h"
#include "platform/base/Math.h"

namespace QZ::Game {

class SettingManager : public BaseManager {
public:
    // Preference keys.
    static constexpr char MusicTotalVolume[] = "MusicTotalVolume";
    static constexpr char MusicEffVolume[] = "MusicEffVolume";
    static constexpr char AutoFightEventFlag[] = "AutoFightEventFlag";
    static constexpr char Key_IsAutoFight[] = "IsAutoFight";
    static constexpr char EventMultiple[] = "EventMultiple";
    static constexpr char AutoSellNormalSuit[] = "AutoSellNormalSuit";
    static constexpr char AutoSellNormalEquip[] = "AutoSellNormalEquip";
    static constexpr char IsAutoReleaseSkill[] = "IsAutoReleaseSkill";
    static constexpr char CloseOpenEventMainUIBar[] = "CloseOpenEventMainUIBar";

    void OnInit();
    void OnClear() override { ClearCompleteEventID(); }
    void OnClearWhenNetBreak() override { SetIsAutoFight(false, ""); }

    // ---- Sound. Volumes run from 0 to 1; they are saved, and heard at once.

    float MusicVolume() const { return mMusicVolume; }
    float EffVolume() const { return mEffVolume; }
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    bool IsMusic() const { return mMusicVolume > 0; }
    bool IsEffMusic() const { return mEffVolume > 0; }
    void SetMusic(bool on) { SetMusicVolume(on ? 0.5f : 0); }
    void SetEffMusic(bool on) { SetSoundVolume(on ? 1 : 0); }
    // Silences the sound without changing, or saving, the volumes.
    void SetMuted(bool muted);
    bool IsMuted() const { return mMuted; }
    // What is heard: nothing while muted.
    float HeardMusicVolume() const { return mMuted ? 0 : mMusicVolume; }
    float HeardEffVolume() const { return mMuted ? 0 : mEffVolume; }

    // On at every start.
    bool IsBroadcastOpen() const { return mIsBroadcastOpen; }
    void SetIsBroadcastOpen(bool isOpen);

    // ---- The automatic fight

    // How long a screen that ends one of its steps (a battle's result, a chest's award) stands before it goes on.
    static constexpr float kAutoCloseSeconds = 1.5f;

    bool IsAutoFight() const { return mIsAutoFight; }
    // Stopping a running fight shows `tips`, unless it is empty or "no".
    void SetIsAutoFight(bool isautofight, std::string_view tips);
    // Keeps the screen awake during the automatic fight and during a battle.
    void RefreshSetScreenSleepTimeout() const;

    // What an automatic entry costs: 1, 2, 4 or 8 times. Saved.
    int EShowMultiple() const { return mEShowMultiple; }
    void SetEShowMultiple(int multiple);

    // The advanced fight keeps to one chapter group and difficulty.
    bool IsStartAdvancedAI() const { return mIsStartAdvancedAI; }
    int ChapterGroup() const { return mChapterGroup; }
    int ChapterIndex() const { return mChapterIndex; }
    void SetIsStartAdvancedAI(bool started) { mIsStartAdvancedAI = started; }
    void SetCurSelChapterGroup(int group) { mChapterGroup = group; }
    void SetCurSelChapterIndex(int index) { mChapterIndex = index; }

    // These two do not save: the screen that offers them does, with `SetBool`.
    void SetAutoSellNormalSuit(bool on) { isOpenAutoSellNormalSuit = on; }
    void SetAutoSellNormalEquip(bool on) { isOpenAutoSellNormalEquip = on; }
    bool isOpenAutoSellNormalSuit = false;
    bool isOpenAutoSellNormalEquip = false;

    // The flags of the events that it may enter.
    SettingComListString AutoFightFlag;

    // The events completed since the last log-out, which it passes over.
    const std::vector<int>& HaveCompleteEvents() const { return mHaveCompleteEvents; }
    void AddHaveCompleteEventID(int eventid);
    void RemoveCompleteEventID(int eventid) { std::erase(mHaveCompleteEvents, eventid); }
    void ClearCompleteEventID() { mHaveCompleteEvents.clear(); }

    // ---- Any preference. An absent one reads as zero or empty, and a rotation (x, y, z, w) as the identity.

    static bool GetBool(std::string_view key) { return GetInt(key) == 1; }
    static int GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static std::string GetString(std::string_view key);
    static Vec2 GetVector2(std::string_view key);
    static Vec3 GetVector3(std::string_view key);
    static Vec4 GetQuaternion(std::string_view key);
    static void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetVector2(std::string_view key, Vec2 value);
    static void SetVector3(std::string_view key, Vec3 value);
    static void SetQuaternion(std::string_view key, Vec4 value);
    static void DelKey(std::string_view key);

    // Values that last only for the run.
    void SetComObject(std::string_view key, Value val) { mCacheDic.Set(key, std::move(val)); }
    template <class T>
    GetResult<T> GetComObject(std::string_view key) const {
        return mCacheDic.Get<T>(key);
    }

private:
    float mMusicVolume = 1;
    bool mMuted = false;
    float mEffVolume = 1;
    bool mIsAutoFight = false;
    bool mIsBroadcastOpen = true;
    MemoryStreamDic mCacheDic;
    int mChapterIndex = 1;
    int mChapterGroup = 1;
    int mEShowMultiple = 1;
    bool mIsStartAdvancedAI = false;
    std::vector<int> mHaveCompleteEvents;
};

}  // namespace QZ::Game
