// The audio root: one source for the music, one for the weather, and as many for effects as ever played at once.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/audio/AudioSource.h"

namespace QZ::Game {

// A source holds its clip until it is given the next.
class AudioStyleGroup : public QZVelk {
public:
    using Clip = std::shared_ptr<AudioClip>;

    void PlayBackGroundByClip(const Clip& clip) const { PlayLoop(*BackGround, clip); }
    void PauseBackGround() const { BackGround->Pause(); }
    void StopBackGround() const { BackGround->Stop(); }
    void ContinuePlayBackGround() const;
    bool IsBackgroundPlay() const { return BackGround->IsPlaying(); }

    void PlayWeatherByClip(const Clip& clip) const { PlayLoop(*Weather, clip); }
    void StopWeather() const { Weather->Stop(); }
    bool JudgeWeatherIsPlaying() const { return Weather->IsPlaying(); }
    bool JudgeSameWeatherIsPlayingByClip(const Clip& clip) const;

    void PlayEffect(const Clip& clip);
    Ref<AudioSource> GetEffectAudio();
    void RefreshVolume() const;

    void Declare(Fields& fields) override;

    Ref<AudioSource> BackGround;
    // Silent itself: the effect sources are its copies.
    Ref<AudioSource> Effect;
    Ref<AudioSource> Weather;
    Handler<const Clip&> ActionReleaseClip;

private:
    void OnWake() override;
    void OnUpdate() override;

    void Hand(AudioSource& source, const Clip& clip) const;
    void PlayLoop(AudioSource& source, const Clip& clip) const;

    std::deque<Ref<AudioSource>> mPool;
    std::vector<Ref<AudioSource>> mAllEff;
    std::vector<Ref<AudioSource>> mPlaying;
};

}  // namespace QZ::Game
