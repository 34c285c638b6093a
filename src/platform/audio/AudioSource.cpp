/*
 * Runs a clip through a Voice and keeps a clock beside it, which stands in when Voice::Start gives
 * none. Play, Pause and Stop move the state, and IsPlaying asks the voice or else the clock.
 */
#include "platform/audio/AudioSource.h"

#include <limits>

#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"

namespace platform {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip != mClip) Stop();
    mClip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    mVolume = Clamp01(volume);
    if (mVoice) mVoice->SetVolume(mVolume);
}

void AudioSource::Play() {
    if (!mClip || !IsRunning()) return;
    if (mState == State::Paused) {
        // The end moves by the length of the pause: due at 110 and paused from 104 to 107, it
        // becomes 113.
        mEndsAt += Time::Real() - mPausedAt;
        if (mVoice) mVoice->SetPaused(false);
    } else {
        // The old voice must go before the new one starts, since it may hold the mixer's only
        // music stream.
        Stop();
        mEndsAt = mLoop ? std::numeric_limits<double>::infinity() : Time::Real() + mClip->Length();
        mVoice = Voice::Start(mClip, mLoop, mVolume);
    }
    mState = State::Playing;
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    mState = State::Paused;
    mPausedAt = Time::Real();
    if (mVoice) mVoice->SetPaused(true);
}

void AudioSource::Stop() {
    mState = State::Stopped;
    mVoice.reset();
}

bool AudioSource::IsPlaying() const {
    // A clip that ran out leaves the state at Playing, so the state alone does not tell.
    return mState == State::Playing && (mVoice ? !mVoice->HasEnded() : Time::Real() < mEndsAt);
}

void AudioSource::OnEnable() {
    if (mAutoPlay) Play();
}

void AudioSource::Declare(Fields& fields) {
    fields.Add("clip", mClip);
    fields.Add("loop", mLoop);
    fields.Add("volume", mVolume);
    fields.Add("autoPlay", mAutoPlay);
}

REGISTER_COMPONENT(AudioSource);

}  // namespace platform
