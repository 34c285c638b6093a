/*
 * Plays music, weather and effects through the running game's audio manager and checks what is
 * heard and which bundles stay held. Sounds are asked for by their keys in the sound table, while
 * the reference count of a file's bundle shows whether its clip was kept or given back. The last
 * test drives the sound screen instead and compares its controls with the sources and the saved
 * settings.
 */
#include <set>

#include "app/resources/ResourcesManager.h"
#include "app/settings/SettingManager.h"
#include "app/sound/AudioManager.h"
#include "app/sound/AudioStaticInfo.h"
#include "app/sound/AudioStyleGroup.h"
#include "platform/ui/Slider.h"
#include "tables/declarations/Columns.h"
#include "tables/store/GameTableManager.h"
#include "tests/support/GameTest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr char kTheme[] = "背景音乐_主体界面_01登录";
constexpr char kRain[] = "环境音效_01";

class AudioTest : public GameTest {
protected:
    AudioTest() { StartGame(); }

    static AudioManager& Audio() { return *API().AudioMgr; }
    static AudioStyleGroup& Group() { return *Audio().AudioGroup; }
    // "ui_click" looks up the bundle sound_ui_click_ogg. A bundle that is not loaded counts 0, as
    // does a loaded one without holders, so 0 means released, not unloaded.
    static int Holders(const std::string& file) {
        const AssetBundleInfo* bundle = API().ResMgr->GetLoadedAssetBundle("sound_" + file + "_ogg");
        return bundle ? bundle->ReferencedCount() : 0;
    }
};

TEST_F(AudioTest, EveryRowOfTheSoundTableHasItsClip) {
    Tables().ForAllTable(TableDef::AudioRes, [](int, const TabRow& row) {
        const std::string key = CellToString(CellAt(row, TABAudio::SKey));
        EXPECT_TRUE(Audio().GetAudioClipByKey(key)) << key;
    });
}

// The tune of a region plays for as long as the player stays there; one that repeated after 40 seconds was heard over
// and over. Each lasts two minutes or more, and no two regions share one.
TEST_F(AudioTest, EachRegionHasATuneOfItsOwnThatLastsTwoMinutesBeforeItRepeats) {
    std::set<std::string> tunes;
    for (const char* zone : {"01区", "02区", "03区", "04区", "05区", "秘境"}) {
        const std::string key = std::string("背景音乐_章节场景_") + zone;
        const auto clip = Audio().GetAudioClipByKey(key);
        ASSERT_TRUE(clip) << key;
        EXPECT_GE(clip->Length(), 120) << key;
        // The five numbered regions must put five files in the set; two that shared one would
        // leave four.
        if (std::string_view(zone) != "秘境") tunes.insert(AudioStaticInfo::Get(key).ResVO.FileName);
    }
    EXPECT_EQ(tunes.size(), 5u) << "a tune for each region";
    EXPECT_GE(Audio().GetAudioClipByKey(std::string(kAdventureMusic))->Length(), 120) << "the story's own regions";
}

TEST_F(AudioTest, ALoopHoldsItsBundleOnceHoweverOftenItIsAskedFor) {
    // The second request must add no reference, and the unknown key must leave the theme playing.
    for (const char* key : {kTheme, kTheme, "no such music"}) Audio().PlayBackGround(key);
    EXPECT_TRUE(Group().IsBackgroundPlay());
    EXPECT_EQ(Holders("music_theme"), 1);
    Audio().StopBackGround();
    Audio().PlayBackGround(kTheme);
    EXPECT_TRUE(Group().IsBackgroundPlay());
    Audio().PlayBackGround("背景音乐_冒险战斗_战斗场景");
    EXPECT_EQ(Holders("music_theme"), 0);

    Audio().PlayWeather(kRain);
    RunSeconds(9);
    EXPECT_TRUE(Audio().JudgeSameWeatherIsPlaying(kRain));
    EXPECT_FALSE(Audio().JudgeSameWeatherIsPlaying("环境音效_02"));
    EXPECT_EQ(Holders("weather_rain") + Holders("weather_wind"), 1);
    // Unknown weather stops what plays, unlike the unknown music above.
    Audio().PlayWeather("no such weather");
    EXPECT_FALSE(Audio().JudgeWeatherIsPlaying());
}

TEST_F(AudioTest, EffectsReuseIdleSourcesAndAKeptClipIsNeverReleased) {
    const int sources = Group().Object().ChildCount();
    for (const char* key : {"事件音效_03按钮_点击", "事件音效_01界面按钮_购买", "事件音效_05重置_事件重置音效"}) {
        PlayEffect(key);
        PlayEffect(key);
        RunSeconds(1);
    }
    // Two plays at once need two sources and the later pairs reuse them, so six plays add two
    // children.
    EXPECT_EQ(Group().Object().ChildCount(), sources + 2);
    // The kept click holds one reference after two plays, the purchase has given back both of its
    // own, and the reset still holds one for each play.
    EXPECT_THAT((std::array{Holders("ui_click"), Holders("ui_buy"), Holders("ui_reset")}),
                testing::ElementsAre(1, 0, 2));
}

TEST_F(AudioTest, TheSoundScreenIsHeardAtOnceAndSaved) {
    API().ViewMgr->Open(ViewList::AudioSetTipView);
    RunSeconds(0.5f);
    EXPECT_EQ(Named<Slider>("SoundSlider")->Value(), 0.75f);
    Tap("MusicSlider");
    Named<Slider>("SoundSlider")->SetValue(0.25f);
    Tap("broadcastToggle");

    // The tap lands near the slider's middle, hence the tolerance; the saved value must equal the
    // heard one exactly.
    EXPECT_NEAR(Group().BackGround->Volume(), 0.5f, 0.01f);
    EXPECT_EQ(SettingManager::GetFloat(SettingManager::MusicTotalVolume), Group().BackGround->Volume());
    // An effect source is asked for first, since the loop would check nothing if the group held
    // the background's source alone.
    Group().GetEffectAudio();
    for (const auto& source : Group().Object().GetAllInChildren<AudioSource>()) {
        if (source != Group().BackGround) EXPECT_EQ(source->Volume(), 0.25f);
    }
    EXPECT_FALSE(API().SetMgr->IsBroadcastOpen());
}

}  // namespace
}  // namespace QZ::Game
