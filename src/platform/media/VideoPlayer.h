// Shows a clip over the whole screen, in front of everything. The pointer passes through it.
#pragma once

#include <memory>

#include "platform/media/VideoClip.h"
#include "platform/scene/Component.h"

namespace platform {

class Image;

// The side of the picture that is made to match the screen's; the other is cut off or leaves black bars.
enum class VideoFit { Width, Height };
constexpr std::string_view EnumNames(VideoFit) { return "width height"; }

class VideoPlayer : public Component {
public:
    const std::shared_ptr<VideoClip>& Clip() const { return mClip; }
    // Stops the clip that is playing.
    void SetClip(std::shared_ptr<VideoClip> clip);
    void SetFit(VideoFit fit) { mFit = fit; }
    // Of the clip's sound, from the next start.
    void SetVolume(float volume) { mVolume = volume; }

    // From the beginning, on unscaled time; the picture goes when the clip ends. Does nothing without a clip, or
    // unless the player is enabled and active.
    void Play();
    void Stop();
    bool IsPlaying() const { return bool(mScreen); }

    void Declare(Fields& fields) override;

protected:
    void OnUpdate() override;
    void OnDisable() override { Stop(); }

private:
    void ShowMoment(float time);
    void ShowFrame(Image& image, const VideoClip::Frame& frame, float time);

    std::shared_ptr<VideoClip> mClip;
    VideoFit mFit = VideoFit::Width;
    float mVolume = 1;

    float mStartedAt = 0;
    Ref<SceneObject> mScreen;
    Ref<Image> mEarlier;
    Ref<Image> mCurrent;
};

}  // namespace platform
