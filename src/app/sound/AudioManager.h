// Music, weather loops and effect sounds, by their keys in the sound table.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "foundation/managers/BaseManager.h"
#include "platform/base/Strings.h"
#include "platform/routines/Routine.h"

namespace platform {
class AudioClip;
}

namespace QZ::Game {

class AudioStyleGroup;

// The main screen's music, which is read while the player logs in.
inline constexpr std::string_view kAdventureMusic = "背景音乐_主体界面_06冒险";

// Does nothing before the audio manager exists.
void PlayEffect(std::string_view key);

// Without the audio root nothing is played, and every query answers false.
class AudioManager : public BaseManager {
public:
    void OnInit();
    void LoadAudioSceneobj();

    // A key without a sound leaves the music as it is, and the music that is playing does not start over.
    void PlayBackGround(std::string_view key);
    void StopBackGround() const;
    void PauseBackGround() const;
    void ContinuePlayBackGround() const;

    // A key without a sound stops the weather.
    void PlayWeather(std::string_view key);
    void StopWeather() const;
    bool JudgeWeatherIsPlaying() const;
    bool JudgeSameWeatherIsPlaying(std::string_view key);

    void PlayEffect(std::string_view key);
    void RefreshVolume() const;

    // Null when there is none. Give each clip back once.
    std::shared_ptr<AudioClip> GetAudioClipByKey(std::string_view key);
    void DecReferencedAudioClip(const std::shared_ptr<AudioClip>& clip) const;

    Ref<AudioStyleGroup> AudioGroup;

private:
    // Reads the key's bundle on a worker and holds it until the key is first asked for.
    Routine ReadAhead(std::string key);
    void OnReadAhead(const std::shared_ptr<AudioClip>& clip);

    // The clips that stay loaded for the whole run.
    StringMap<std::shared_ptr<AudioClip>> mStaticAudioClipDic;
    std::vector<std::shared_ptr<AudioClip>> mReadAhead;
};

}  // namespace QZ::Game
