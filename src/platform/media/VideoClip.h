// A short film made of pictures: many quick ones, or a few that fade into each other and drift closer.
//
//     <Video sound="@sound/opening">
//       <Frame picture="@opening/dusk" seconds="3" fadeIn="0.5" zoom="1.1"/>
//     </Video>
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"

namespace platform {

struct Markup;

class VideoClip : public Asset {
public:
    struct Frame {
        std::shared_ptr<Sprite> Picture;
        float Start = 0;
        float Seconds = 0;
        float FadeIn = 0;  // over the frame before it, or over black
        float Zoom = 1;    // reached at its end
    };

    explicit VideoClip(const Markup& root);

    // In seconds.
    float Length() const { return Frames.back().Start + Frames.back().Seconds; }

    std::vector<Frame> Frames;  // never empty
    std::shared_ptr<AudioClip> Sound;
};

}  // namespace platform
