// A picture in memory. The renderer uploads it when it is first drawn.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/assets/Asset.h"
#include "platform/base/Bytes.h"

namespace platform {

struct GpuTexture;

class Texture : public Asset {
public:
    // Whether the pixels are there, unpacked again if they had been let go.
    bool RestorePixels() const;
    // Only a picture that can be unpacked again lets go of its pixels.
    void LetGoOfPixels() const;
    bool CanLetGoOfPixels() const { return bool(Unpack); }

    int Width = 0;
    int Height = 0;
    // Premultiplied RGBA, top row first. They may be let go and unpacked again while the picture is shown, which is why
    // they change under a const picture.
    mutable Bytes Pixels;
    // Unpacks the pixels again, for a large picture: once the renderer holds a copy of its own, it lets go of them
    // rather than keep the picture in memory twice.
    std::function<std::optional<Bytes>()> Unpack;
    // The renderer's copy; reset it after changing the pixels.
    mutable std::shared_ptr<GpuTexture> Uploaded;
};

}  // namespace platform
