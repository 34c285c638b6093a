/*
 * Lets a picture's pixels go and brings them back through Unpack.
 */
#include "platform/render/Texture.h"

namespace platform {

// Four bytes a pixel: 100 by 50 needs 20000, and fewer count as missing.
bool Texture::RestorePixels() const {
    const std::size_t size = std::size_t{4} * Width * Height;
    if (Pixels.size() >= size || !Unpack) return Pixels.size() >= size;
    if (auto unpacked = Unpack()) Pixels = std::move(*unpacked);
    return Pixels.size() >= size;
}

void Texture::LetGoOfPixels() const {
    if (Unpack) Bytes().swap(Pixels);
}

}  // namespace platform
