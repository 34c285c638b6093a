/*
 * Plays clips through AudioSource with the SDL_AUDIODRIVER variable unset, and then on SDL's dummy
 * driver, where SDL_mixer's own counters show what sounds. The fixture's constructor loads the
 * clips and unsets the variable, so a test that wants the driver must set it before its first
 * Play.
 */
#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>

#include "platform/assets/PackagedBundles.h"
#include "tests/support/Eventually.h"
#include "tests/support/StageTest.h"
#include "tests/support/TestContent.h"

using namespace platform;

namespace {

class Audio : public StageTest {
protected:
    Audio() {
        AddTestContent();
        PackagedBundles bundles;
        mBeep = bundles.Load<AudioClip>("sound/sample_beep");
        mHum = bundles.Load<AudioClip>("sound/sample_hum");
        unsetenv("SDL_AUDIODRIVER");
    }

    static Ref<AudioSource> Playing(const std::shared_ptr<AudioClip>& clip, bool loop = false) {
        const auto source = SceneObject::Create("Source")->Add<AudioSource>();
        source->SetClip(clip);
        source->SetLoop(loop);
        source->Play();
        return source;
    }

    std::shared_ptr<AudioClip> mBeep;
    std::shared_ptr<AudioClip> mHum;
};

TEST_F(Audio, WithoutADeviceAClipStillTakesItsTime) {
    const auto once = Playing(mBeep);
    const auto looped = Playing(mBeep, true);
    RunSeconds(0.3f);
    // Time played adds up across the pause: 0.3 + 0.1 s is still within the clip, 0.3 + 0.1 + 0.2
    // s is past its end, and the paused second does not count.
    once->Pause();
    EXPECT_FALSE(once->IsPlaying());
    RunSeconds(1);
    once->Play();
    RunSeconds(0.1f);
    EXPECT_TRUE(once->IsPlaying());
    RunSeconds(0.2f);
    EXPECT_FALSE(once->IsPlaying());

    EXPECT_TRUE(looped->IsPlaying());
    looped->Object().SetActive(false);
    looped->Play();
    EXPECT_FALSE(looped->IsPlaying());
    EXPECT_FALSE(Playing(nullptr)->IsPlaying());
}

TEST_F(Audio, OnADeviceAnyNumberOfSourcesSoundIndependently) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto music = Playing(mHum, true);
    const auto weather = Playing(mHum, true);
    std::vector<Ref<AudioSource>> effects;
    while (effects.size() < 20) effects.push_back(Playing(mBeep, true));
    // The first hum takes the mixer's single music stream. The second needs a channel, as the
    // beeps do, hence 20 + 1 = 21.
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_Playing(-1), 21);

    music->SetVolume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    music->Pause();
    EXPECT_TRUE(Mix_PausedMusic());
    // Stopping a paused source must not leave the music stream paused for the next Play.
    music->Stop();
    music->Play();
    EXPECT_FALSE(Mix_PausedMusic());

    const auto ended = Playing(mBeep);
    EXPECT_TRUE(Eventually([&] { return !ended->IsPlaying(); }));
    const auto later = Playing(mBeep, true);
    // The later beep may sound on the channel that the ended one gave back, so a late Stop must
    // not silence it.
    ended->Stop();
    EXPECT_TRUE(later->IsPlaying());

    Stage::Reset();
    EXPECT_EQ(Mix_Playing(-1) + Mix_PlayingMusic(), 0);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
