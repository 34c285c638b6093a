/*
 * Changes settings through the manager and reads them back, in the same run or after a shutdown
 * and a new start. Some values are stored and return, while others start afresh with each run. The
 * automatic fight is also followed through its side effects: the screen's sleep mode, the notice
 * of a stop and the tip on the screen.
 */
#include "app/settings/SettingManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/device/Device.h"
#include "tests/support/GameTest.h"

namespace QZ::Game {
namespace {

using SettingsTest = GameTest;

TEST_F(SettingsTest, SomeOutlastTheRunAndTheAutomaticFightDoesNot) {
    // Saved before the start, with an empty tag and a double one, so that the first load has to
    // cope with both.
    SettingManager::SetString(SettingManager::AutoFightEventFlag, "a||b|a");
    StartGame();
    SettingManager& first = *API().SetMgr;
    EXPECT_EQ(Vec2(first.MusicVolume(), first.EffVolume()), Vec2(0.42f, 0.75f));
    // Every load of the events selects every tag of the table again, whatever was saved.
    EXPECT_TRUE(first.AutoFightFlag.Has("普通战斗") && !first.AutoFightFlag.Has("a"));
    first.SetMusic(true);
    first.SetEffMusic(false);
    first.SetEShowMultiple(4);
    first.SetIsBroadcastOpen(false);
    first.SetIsAutoFight(true, "");
    // An empty tag is not taken, and deleting "a", which is not in the list, does no harm.
    first.AutoFightFlag.Add("");
    first.AutoFightFlag.Add("c");
    first.AutoFightFlag.Del("a");
    EXPECT_FALSE(first.AutoFightFlag.Has(""));
    SettingManager::SetBool(SettingManager::AutoSellNormalSuit, true);

    // Destroys the first run's manager, so `first` must not be used from here on.
    GlobalAPI::Shutdown();
    StartGame();
    const SettingManager& second = *API().SetMgr;
    EXPECT_TRUE(second.IsMusic() && !second.IsEffMusic());
    EXPECT_EQ(second.EShowMultiple(), 4);
    EXPECT_TRUE(second.AutoFightFlag.Has("奇遇") && !second.AutoFightFlag.Has("c"));
    EXPECT_TRUE(second.isOpenAutoSellNormalSuit && !second.isOpenAutoSellNormalEquip);
    EXPECT_TRUE(second.IsBroadcastOpen() && !second.IsAutoFight());
}

TEST_F(SettingsTest, TheAutomaticFightKeepsTheScreenAwakeAndAnnouncesEveryStop) {
    StartGame();
    SettingManager& settings = *API().SetMgr;
    int stops = 0;
    API().NotifyMgr->Reg(NotifyKeys::OnMainViewStopAIFight, [&](const NotifyParams&) { ++stops; });

    for (const char* tips : {"no", "bag full"}) {
        settings.SetIsAutoFight(true, "");
        EXPECT_EQ(Device::GetScreenSleep(), Device::ScreenSleep::Never);
        settings.SetIsAutoFight(false, tips);
        EXPECT_EQ(Device::GetScreenSleep(), Device::ScreenSleep::SystemSetting);
    }
    // No fight is running now: the stop is still announced, which makes three, but its text is not
    // shown.
    settings.SetIsAutoFight(false, "again");
    RunSeconds(0.3f);
    EXPECT_EQ(stops, 3);
    EXPECT_TRUE(Sees("bag full") && !Sees("no") && !Sees("again"));

    settings.SetIsAutoFight(true, "");
    GlobalAPI::ClearByNetBreak();
    EXPECT_FALSE(settings.IsAutoFight());
}

TEST_F(SettingsTest, VectorsSurviveAndDamagedOnesReadAsZero) {
    SettingManager::SetVector2("v", {0.1f, -2});
    EXPECT_EQ(SettingManager::GetVector2("v"), Vec2(0.1f, -2));
    // Two saved parts do not make a vector of three, so all of it reads as zero; below, the
    // unreadable "x" costs just its own part.
    EXPECT_EQ(SettingManager::GetVector3("v"), Vec3(0));
    SettingManager::SetString("v", "1|x|3");
    EXPECT_EQ(SettingManager::GetVector3("v"), Vec3(1, 0, 3));
    // A damaged quaternion reads as no rotation, not as zeros.
    EXPECT_EQ(SettingManager::GetQuaternion("v"), Vec4(0, 0, 0, 1));
}

}  // namespace
}  // namespace QZ::Game
