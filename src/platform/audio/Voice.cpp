/*
 * Plays clips through SDL_mixer in one of two ways. Voice::Start opens the device, then streams a
 * long clip if the music stream is free, and otherwise decodes the clip whole and plays it on a
 * channel. Each voice claims its stream or channel when made and gives it back when destroyed.
 */
#include "platform/audio/Voice.h"

#include <cstdlib>
#include <set>

#include <SDL_mixer.h>

#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/device/Device.h"

namespace platform {
namespace {

constexpr int kSampleRate = 44100;
// About 23 ms of sound at 44100 samples a second.
constexpr int kBufferSamples = 1024;
constexpr int kForever = -1;
// Decoding a longer clip at once would stall a frame.
constexpr float kStreamedFromSeconds = 10;

bool OpenDevice() {
    if (!Device::HasDesktop() && !std::getenv("SDL_AUDIODRIVER")) return false;
    // Tried once per process: a failure stands, and is logged a single time.
    static const bool opened = [] {
        if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferSamples) == 0) return true;
        LogWarning("No sound: {}", Mix_GetError());
        return false;
    }();
    return opened;
}

// Copies nothing, so the clip's bytes must outlive whatever reads from this.
SDL_RWops* OpenMemory(ByteView bytes) { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); }

// MIX_MAX_VOLUME is 128, so 0.5 gives 64.
int MixerVolume(float volume) { return RoundToInt(volume * MIX_MAX_VOLUME); }

// Decoded while it plays. The mixer can do that for one clip at a time.
class StreamedVoice : public Voice {
public:
    StreamedVoice(std::shared_ptr<AudioClip> clip, Mix_Music* music, bool loop, float volume)
        : mClip(std::move(clip)), mMusic(music) {
        sTaken = true;
        Mix_VolumeMusic(MixerVolume(volume));
        // Music counts how often it plays, so once is 1; a channel counts the repeats after the
        // first, so once is 0 there.
        Mix_PlayMusic(mMusic, loop ? kForever : 1);
        Mix_ResumeMusic();  // a pause outlasts the music that it was meant for
    }
    ~StreamedVoice() override {
        // This also halts the music, so it must come before the clip's bytes are released with
        // mClip.
        Mix_FreeMusic(mMusic);
        sTaken = false;
    }

    static bool IsTaken() { return sTaken; }

    void SetVolume(float volume) override { Mix_VolumeMusic(MixerVolume(volume)); }
    void SetPaused(bool paused) override { paused ? Mix_PauseMusic() : Mix_ResumeMusic(); }
    // Paused music still counts as playing, so a pause is not taken for the end.
    bool HasEnded() const override { return !Mix_PlayingMusic(); }

private:
    static inline bool sTaken = false;

    std::shared_ptr<AudioClip> mClip;  // the stream reads its bytes
    Mix_Music* mMusic;
};

// Keeps its channel after the sound has ended, so that it never stops another's.
class ChannelVoice : public Voice {
public:
    ChannelVoice(std::shared_ptr<Mix_Chunk> samples, bool loop, float volume) : mSamples(std::move(samples)) {
        while (!Taken().insert(mChannel).second) ++mChannel;
        // Asking for -1 only returns the number of channels. If there are 8 and the lowest free
        // number is 8, they grow to 9.
        if (mChannel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(mChannel + 1);
        Mix_Volume(mChannel, MixerVolume(volume));
        Mix_PlayChannel(mChannel, mSamples.get(), loop ? kForever : 0);
    }
    ~ChannelVoice() override {
        // Halted first, since the mixer reads the samples until then and the number may be taken
        // again once erased.
        Mix_HaltChannel(mChannel);
        Taken().erase(mChannel);
    }

    void SetVolume(float volume) override { Mix_Volume(mChannel, MixerVolume(volume)); }
    void SetPaused(bool paused) override { paused ? Mix_Pause(mChannel) : Mix_Resume(mChannel); }
    bool HasEnded() const override { return !Mix_Playing(mChannel); }

private:
    static std::set<int>& Taken() {
        static std::set<int> channels;
        return channels;
    }

    std::shared_ptr<Mix_Chunk> mSamples;
    int mChannel = 0;
};

}  // namespace

std::unique_ptr<Voice> Voice::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!OpenDevice()) return nullptr;
    if (clip->Length() >= kStreamedFromSeconds && !StreamedVoice::IsTaken()) {
        Mix_Music* music = Mix_LoadMUS_RW(OpenMemory(clip->mOgg), SDL_TRUE);
        // If the clip cannot be opened as music, it goes on to be decoded whole.
        if (music) return std::make_unique<StreamedVoice>(clip, music, loop, volume);
    }
    // The samples stay with the clip, so later voices share them without decoding again.
    if (!clip->mDecoded) clip->mDecoded.reset(Mix_LoadWAV_RW(OpenMemory(clip->mOgg), SDL_TRUE), Mix_FreeChunk);
    if (clip->mDecoded) return std::make_unique<ChannelVoice>(clip->mDecoded, loop, volume);
    LogError("Cannot play {}: {}", clip->Name, Mix_GetError());
    return nullptr;
}

}  // namespace platform
