/*
 * Plays looping music and weather on a fixed source each, and one-shot effects on copies of a
 * template source that are used again. An effect source goes from the pool to the playing list
 * when handed out, and the per-frame update returns it once it is silent. Clips given through the
 * play methods replace the old one in one shared step, which releases it.
 */
#include "app/sound/AudioStyleGroup.h"

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(AudioStyleGroup);

void AudioStyleGroup::ContinuePlayBackGround() const {
    if (!BackGround->IsPlaying()) BackGround->Play();
}

bool AudioStyleGroup::JudgeSameWeatherIsPlayingByClip(const Clip& clip) const {
    return Weather->IsPlaying() && Weather->Clip() == clip;
}

void AudioStyleGroup::PlayEffect(const Clip& clip) {
    const auto source = GetEffectAudio();
    Hand(*source, clip);
    source->Play();
}

Ref<AudioSource> AudioStyleGroup::GetEffectAudio() {
    if (mPool.empty()) mPool.push_back(mAllEff.emplace_back(Clone(*Effect, Object())));
    // Taken from the front while ended sources join at the back, so the longest idle goes first.
    // The caller must start it before the next OnUpdate, which otherwise pools it again as silent.
    mPlaying.push_back(mPool.front());
    mPool.pop_front();
    return mPlaying.back();
}

void AudioStyleGroup::RefreshVolume() const {
    const SettingManager& settings = *API().SetMgr;
    BackGround->SetVolume(settings.HeardMusicVolume());
    Weather->SetVolume(settings.HeardEffVolume());
    for (const auto& source : mAllEff) source->SetVolume(settings.HeardEffVolume());
}

void AudioStyleGroup::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(BackGround, Effect, Weather);
}

void AudioStyleGroup::OnWake() {
    Object().KeepAcrossScenes();
    mAllEff.push_back(Effect);
}

void AudioStyleGroup::OnUpdate() {
    // With A, B and C playing and B ended, the list becomes A, C, B, and B moves to the pool.
    const auto ended = std::ranges::stable_partition(mPlaying, [](const auto& source) { return source->IsPlaying(); });
    mPool.insert(mPool.end(), ended.begin(), ended.end());
    mPlaying.erase(ended.begin(), ended.end());
}

// The clip before is released even when it is the same one, since each came with a reference of its own.
void AudioStyleGroup::Hand(AudioSource& source, const Clip& clip) const {
    const Clip before = source.Clip();
    source.SetClip(clip);
    ActionReleaseClip(before);
}

void AudioStyleGroup::PlayLoop(AudioSource& source, const Clip& clip) const {
    Hand(source, clip);
    source.SetLoop(true);
    if (!source.IsPlaying()) source.Play();
}

}  // namespace QZ::Game
