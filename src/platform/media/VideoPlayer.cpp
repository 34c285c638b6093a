/*
 * Plays a VideoClip as two stacked images on a canvas that exists only while the clip runs. Play
 * builds the canvas and starts the sound, OnUpdate shows the moment reached on the unscaled clock,
 * and Stop destroys the canvas. No separate flag is kept: IsPlaying asks whether mScreen still
 * refers to an object, so that Ref has to turn false once the object is destroyed.
 */
#include "platform/media/VideoPlayer.h"

#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace platform {
namespace {

Ref<Image> AddImage(SceneObject& object) {
    const auto image = object.Add<Image>();
    image->SetHitTarget(false);
    return image;
}

}  // namespace

REGISTER_COMPONENT(VideoPlayer);

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    // Comes first, since OnUpdate reads mClip without a check while something plays.
    Stop();
    mClip = std::move(clip);
}

void VideoPlayer::Play() {
    Stop();
    if (!mClip || !IsRunning()) return;

    // A root of its own, since the player's object may be anywhere, a camera for one.
    mScreen = SceneObject::Create("Video");
    mScreen->KeepAcrossScenes();
    mScreen->Add<Canvas>()->SetSortingOrder(std::numeric_limits<int>::max());
    AddImage(*mScreen)->SetColor(kBlack);
    mEarlier = AddImage(*SceneObject::Create("Earlier", mScreen));
    // Has to lie over "Earlier", as its alpha fades it in above the older picture.
    mCurrent = AddImage(*SceneObject::Create("Current", mScreen));

    const auto sound = mScreen->Add<AudioSource>();
    sound->SetClip(mClip->Sound);
    sound->SetVolume(mVolume);
    sound->Play();

    mStartedAt = Time::Unscaled();
    ShowMoment(0);
}

void VideoPlayer::Stop() {
    if (mScreen) mScreen->DestroyNow();
}

void VideoPlayer::OnUpdate() {
    if (!IsPlaying()) return;
    const float time = Time::Unscaled() - mStartedAt;
    if (time >= mClip->Length()) return Stop();
    ShowMoment(time);
}

void VideoPlayer::ShowMoment(float time) {
    // Finds the last frame that has started. With starts 0 and 3, time 3 gives the second.
    // Stepping back by one is valid because the first start is 0 and time is not negative.
    const auto frame = std::ranges::upper_bound(mClip->Frames, time, {}, &VideoClip::Frame::Start) - 1;
    const float alpha = frame->FadeIn > 0 ? Clamp01((time - frame->Start) / frame->FadeIn) : 1;
    ShowFrame(*mCurrent, *frame, time);
    mCurrent->SetAlpha(alpha);

    const bool showsEarlier = alpha < 1 && frame != mClip->Frames.begin();
    mEarlier->Object().SetActive(showsEarlier);
    // The older picture is held at the moment it ended, so it keeps its full zoom during the fade.
    if (showsEarlier) ShowFrame(*mEarlier, *(frame - 1), frame->Start);
}

void VideoPlayer::ShowFrame(Image& image, const VideoClip::Frame& frame, float time) {
    const Vec2 scales = mScreen->Size() / frame.Picture->Size();
    const float zoom = Lerp(1.0f, frame.Zoom, (time - frame.Start) / frame.Seconds);
    image.SetSprite(frame.Picture);
    // On a 1920x1080 screen a 960x720 picture has scales 2 and 1.5: fitting the width gives
    // 1920x1440, fitting the height 1440x1080.
    image.Object().SetSize(frame.Picture->Size() * (mFit == VideoFit::Width ? scales.x : scales.y) * zoom);
}

void VideoPlayer::Declare(Fields& fields) {
    Component::Declare(fields);
    fields.Add("clip", mClip);
    fields.Add("fit", mFit);
    fields.Add("volume", mVolume);
}

}  // namespace platform
