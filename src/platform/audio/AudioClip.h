// A sound, kept as Ogg Vorbis until it is played.
#pragma once

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/base/Bytes.h"

struct Mix_Chunk;

namespace platform {

class AudioClip : public Asset {
public:
    // Throws unless the bytes are Ogg Vorbis.
    explicit AudioClip(Bytes ogg);

    // In seconds.
    float Length() const { return mLength; }

private:
    friend class Voice;

    Bytes mOgg;
    float mLength;
    std::shared_ptr<Mix_Chunk> mDecoded;
};

}  // namespace platform
