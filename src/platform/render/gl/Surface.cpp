/*
 * Keeps one RGBA texture and, on demand, a framebuffer that draws into it. `Resize` has to come
 * first, since it makes the texture that the other methods write, read or attach. Both names stay
 * the same until the destructor, so a later `Resize` replaces only the storage and the framebuffer
 * needs no new attachment. Bindings changed here are not restored.
 */
#include "platform/render/gl/Surface.h"

#include <utility>

#include <GLES3/gl3.h>

namespace platform {

Surface::~Surface() {
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mTexture) glDeleteTextures(1, &mTexture);
}

void Surface::Resize(PixelSize size) {
    // A side of zero or less becomes 1. As `mSize` begins at 0, the first call thus differs and
    // makes the texture: (0, 0) turns into (1, 1).
    size = glm::max(size, 1);
    if (std::exchange(mSize, size) == size) return;
    if (!mTexture) glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

unsigned Surface::FramebufferId() {
    if (!mFramebuffer) {
        glGenFramebuffers(1, &mFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
    }
    return mFramebuffer;
}

void Surface::Write(PixelSize corner, PixelSize size, const std::uint8_t* pixels, int rowLength) {
    glBindTexture(GL_TEXTURE_2D, mTexture);
    if (rowLength) glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Row length is state of the context: left set, it would skew later uploads of other pictures.
    if (rowLength) glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

Bytes Surface::Read() {
    Bytes pixels(std::size_t{4} * mSize.x * mSize.y);
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferId());
    glReadPixels(0, 0, mSize.x, mSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace platform
