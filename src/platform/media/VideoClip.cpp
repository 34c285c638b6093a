/*
 * Builds a clip from its markup: one Frame per child element, laid end to end in the order they
 * are written, with an optional sound.
 */
#include "platform/media/VideoClip.h"

#include "platform/assets/DocumentKinds.h"

namespace platform {
namespace {

[[maybe_unused]] const bool kRegistered = RegisterDocumentKind<VideoClip>("Video");

VideoClip::Frame ReadFrame(const Markup& element, float start) {
    if (element.Element != "Frame") element.Place.Fail("a video holds only frames");
    element.Allow("picture seconds fadeIn zoom");
    const VideoClip::Frame frame{
        .Picture = element.Get<std::shared_ptr<Sprite>>("picture"),
        .Start = start,
        .Seconds = element.Get<float>("seconds"),
        .FadeIn = element.Get<float>("fadeIn", 0),
        .Zoom = element.Get<float>("zoom", 1),
    };
    // A time above 0 makes each Start larger than the last, which the search in VideoPlayer relies
    // on, and VideoPlayer also divides by it.
    if (!frame.Picture || frame.Seconds <= 0) element.Place.Fail("a frame needs a picture and a time above 0");
    return frame;
}

}  // namespace

VideoClip::VideoClip(const Markup& root) : Sound(root.Get<std::shared_ptr<AudioClip>>("sound", nullptr)) {
    root.Allow("sound");
    if (root.Children.empty()) root.Place.Fail("a video needs a frame");
    // Length is taken before the new frame is added, so it is that frame's start: frames of 3 and
    // 2 seconds start at 0 and 3.
    for (const Markup& element : root.Children) Frames.push_back(ReadFrame(element, Frames.empty() ? 0 : Length()));
}

}  // namespace platform
