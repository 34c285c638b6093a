// A GL texture, which can also be drawn into. Like all in this folder, it needs a current context.
#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/Math.h"

namespace platform {

using PixelSize = glm::ivec2;

class Surface {
public:
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface();

    // A change of size loses the content.
    void Resize(PixelSize size);
    PixelSize Size() const { return mSize; }
    unsigned TextureId() const { return mTexture; }
    unsigned FramebufferId();

    // RGBA, from row `corner.y` on. The rows of `pixels` lie `rowLength` pixels apart, or `size.x` for 0, so that a
    // part of a larger picture is written from where it lies.
    void Write(PixelSize corner, PixelSize size, const std::uint8_t* pixels, int rowLength = 0);
    void Write(PixelSize corner, PixelSize size, ByteView pixels) { Write(corner, size, pixels.data()); }
    Bytes Read();

private:
    PixelSize mSize{0};
    unsigned mTexture = 0;
    unsigned mFramebuffer = 0;
};

}  // namespace platform
