// One clip sounding on the sound device, from its creation until it ends or is destroyed.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace platform {

class Voice {
public:
    // Null without a sound device. Without a desktop there is none, unless SDL_AUDIODRIVER names one.
    static std::unique_ptr<Voice> Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
    virtual ~Voice() = default;

    virtual void SetVolume(float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool HasEnded() const = 0;
};

}  // namespace platform
