/*
 * Finds the clip for a sound key, hands it to the audio group to play, and keeps the bundle
 * references balanced. Loading a bundled clip takes one reference; the group returns it through
 * ActionReleaseClip, which leads to DecReferencedAudioClip and on to the resources manager. The
 * clip's name carries what that return needs, so it is set at loading.
 */
#include "app/sound/AudioManager.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/resources/ResourcesManager.h"
#include "app/sound/AudioStaticInfo.h"
#include "app/sound/AudioStyleGroup.h"
#include "foundation/log/LogManager.h"
#include "platform/assets/MissingContent.h"
#include "platform/audio/AudioClip.h"

namespace QZ::Game {
namespace {

// A clip's name tells where it came from, and so whether it has a bundle to give back.
constexpr std::string_view kBundledPrefix = "AB_";

// A bundled file "click" with the extension "mp3" becomes "AB_click_mp3". With manual release it
// becomes "STATIC_click_mp3" whatever its source, and so is never given back.
std::string ClipName(const AudioResVO& res) {
    std::string_view prefix = res.SrcType == AudioSrcType::ABRes ? kBundledPrefix : "IN_";
    if (res.ReleaseType == AudioReleaseType::手动释放) prefix = "STATIC_";
    return fmt::format("{}{}_{}", prefix, res.FileName, res.FileEx());
}

std::shared_ptr<AudioClip> LoadClip(const AudioResVO& res) {
    if (res.SrcType == AudioSrcType::Inner) return LoadManager::LoadAudioClip(res.GetResourcesPath());
    if (res.SrcType == AudioSrcType::ABRes) return LoadManager::LoadABAudioClip(res.FileName, res.FileEx());
    return nullptr;
}

}  // namespace

void PlayEffect(std::string_view key) {
    if (GlobalAPI::Exists() && API().AudioMgr) API().AudioMgr->PlayEffect(key);
}

void AudioManager::OnInit() {
    // Must precede the refresh, which does nothing while there is no audio group.
    LoadAudioSceneobj();
    RefreshVolume();
    API().StartRoutine(ReadAhead(std::string(kAdventureMusic)));
}

Routine AudioManager::ReadAhead(std::string key) {
    const AudioStaticInfo& info = AudioStaticInfo::Get(key);
    // Only a bundle can be read ahead here; a key of another source is loaded when it is first
    // asked for.
    if (!info.IsValid || info.ResVO.SrcType != AudioSrcType::ABRes) co_return;
    const AudioResVO& res = info.ResVO;
    co_await API().ResMgr->AsyncLoadAsset<AudioClip>("sound", res.FileName + "_" + res.FileEx(), res.FileName,
                                                     {this, &AudioManager::OnReadAhead});
}

// Each entry stands for one bundle reference, which GetAudioClipByKey returns when it hands out
// that clip.
void AudioManager::OnReadAhead(const std::shared_ptr<AudioClip>& clip) { mReadAhead.push_back(clip); }

void AudioManager::LoadAudioSceneobj() {
    // Makes a repeated call harmless. If the prefab fails to load, the group stays null and a
    // later call can try again.
    if (AudioGroup) return;
    const auto prefab = LoadManager::ResourcesLoad<Template>("prefibs/AudioRoot");
    if (!prefab) return;
    // Left by a start that failed.
    if (API().MainAudio) API().MainAudio->DestroyNow();

    const auto root = prefab->Instantiate();
    root->SetName("AAAAAAAudio");
    root->KeepAcrossScenes();
    AudioGroup = root->Get<AudioStyleGroup>();
    // Connected before the root is published, so that a clip the group lets go of finds its way
    // back to the bundle count.
    AudioGroup->ActionReleaseClip = {this, &AudioManager::DecReferencedAudioClip};
    API().MainAudio = root;
}

void AudioManager::PlayBackGround(std::string_view key) {
    if (!AudioGroup) return;
    if (const auto clip = GetAudioClipByKey(key)) AudioGroup->PlayBackGroundByClip(clip);
}

void AudioManager::StopBackGround() const {
    if (AudioGroup) AudioGroup->StopBackGround();
}

void AudioManager::PauseBackGround() const {
    if (AudioGroup) AudioGroup->PauseBackGround();
}

void AudioManager::ContinuePlayBackGround() const {
    if (AudioGroup) AudioGroup->ContinuePlayBackGround();
}

void AudioManager::PlayWeather(std::string_view key) {
    if (!AudioGroup) return;
    if (const auto clip = GetAudioClipByKey(key)) {
        AudioGroup->PlayWeatherByClip(clip);
    } else {
        AudioGroup->StopWeather();
    }
}

void AudioManager::StopWeather() const {
    if (AudioGroup) AudioGroup->StopWeather();
}

bool AudioManager::JudgeWeatherIsPlaying() const { return AudioGroup && AudioGroup->JudgeWeatherIsPlaying(); }

bool AudioManager::JudgeSameWeatherIsPlaying(std::string_view key) {
    if (!AudioGroup) return false;
    const auto clip = GetAudioClipByKey(key);
    // The clip was fetched only to compare it, so its reference goes back at once. The local
    // pointer keeps the object alive for the comparison, and null is accepted here.
    DecReferencedAudioClip(clip);
    return clip && AudioGroup->JudgeSameWeatherIsPlayingByClip(clip);
}

void AudioManager::PlayEffect(std::string_view key) {
    if (!AudioGroup) return;
    if (const auto clip = GetAudioClipByKey(key)) AudioGroup->PlayEffect(clip);
}

void AudioManager::RefreshVolume() const {
    if (AudioGroup) AudioGroup->RefreshVolume();
}

std::shared_ptr<AudioClip> AudioManager::GetAudioClipByKey(std::string_view key) {
    if (key.empty()) return nullptr;
    // A kept clip is handed out without a new load, and so without a new reference.
    if (const auto kept = mStaticAudioClipDic.find(key); kept != mStaticAudioClipDic.end()) return kept->second;

    const AudioStaticInfo& info = AudioStaticInfo::Get(key);
    if (!info.IsValid) {
        GameLog("无效音效：{}", key);
        NoteMissingContent(fmt::format("the sound {}", key));
        return nullptr;
    }
    const auto clip = LoadClip(info.ResVO);
    if (!clip) return nullptr;
    // Has to come before the release below, which reads the bundle's name out of it.
    clip->Name = ClipName(info.ResVO);
    // The caller holds the bundle now.
    if (const auto ahead = std::ranges::find(mReadAhead, clip); ahead != mReadAhead.end()) {
        // The load above counted a second reference beside the one held since the read-ahead.
        // Giving one back takes the count from two to one, which is the caller's, if nobody else
        // holds the bundle.
        mReadAhead.erase(ahead);
        DecReferencedAudioClip(clip);
    }
    if (info.ResVO.ReleaseType == AudioReleaseType::手动释放) mStaticAudioClipDic.emplace(key, clip);
    return clip;
}

void AudioManager::DecReferencedAudioClip(const std::shared_ptr<AudioClip>& clip) const {
    // Clips from inside the program and those released by hand lack the prefix and have no
    // reference to return.
    if (!clip || !clip->Name.starts_with(kBundledPrefix)) return;
    // Two keys may share a clip, and only one of them keep it.
    if (std::ranges::any_of(mStaticAudioClipDic, [&](const auto& kept) { return kept.second == clip; })) return;
    // Rebuilds the name the bundle was loaded under, its group and then its file: "AB_click_mp3"
    // gives "sound_click_mp3".
    API().ResMgr->DecReferenced("sound_" + clip->Name.substr(kBundledPrefix.size()));
}

}  // namespace QZ::Game
