// A picture in memory. The renderer uploads it when it is first drawn.
#pragma once

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/base/Bytes.h"

namespace platform {

struct GpuTexture;

class Texture : public Asset {
public:
    int Width = 0;
    int Height = 0;
    // Premultiplied RGBA, top row first.
    Bytes Pixels;
    // The renderer's copy; reset it after changing the pixels.
    mutable std::shared_ptr<GpuTexture> Uploaded;
};

}  // namespace platform
