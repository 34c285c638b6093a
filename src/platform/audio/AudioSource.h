// Plays one clip at a time. Without a sound device it is silent, but starts, pauses and ends just the same.
//
//     <AudioSource clip="@sound/rain" loop="true" volume="0.5" autoPlay="true"/>
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Voice.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return mClip; }
    // Another clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loops() const { return mLoop; }
    // Holds from the next start.
    void SetLoop(bool loop) { mLoop = loop; }
    float Volume() const { return mVolume; }
    // From 0 to 1; heard at once.
    void SetVolume(float volume);

    // Goes on after a pause, and otherwise starts from the beginning. Does nothing without a clip, or unless the
    // source is enabled and active.
    void Play();
    void Pause();
    void Stop();
    // False while paused.
    bool IsPlaying() const;

    void Declare(Fields& fields) override;
    void OnFieldsChanged() override { SetVolume(mVolume); }

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    enum class State { Stopped, Playing, Paused };

    std::shared_ptr<AudioClip> mClip;
    bool mLoop = false;
    float mVolume = 1;
    bool mAutoPlay = false;

    State mState = State::Stopped;
    std::unique_ptr<Voice> mVoice;
    // These tell when the clip ends if there is no voice.
    double mEndsAt = 0;
    double mPausedAt = 0;
};

}  // namespace platform
