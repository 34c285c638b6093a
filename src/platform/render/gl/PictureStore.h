// Brings pictures to GL. Sprites and glyphs are copied, as they are first drawn, onto one shared sheet, so that a
// single draw call with a single lookup for each pixel serves them all, whichever atlases they come from.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/gl/Surface.h"

namespace platform {

// Where a picture is: its point (u, v) lies at Origin + Span * (u, v) of that texture.
struct PicturePlace {
    unsigned TextureId = 0;
    Vec2 Origin{0};
    Vec2 Span{1};
};

// What cameras draw into, with the small surfaces that a blur passes through.
struct Destination {
    Surface Picture;
    std::array<Surface, 3> Blur;
};

struct GpuTexture {
    struct Copy {
        PicturePlace Place;
        // Of the sheet when the copy was made; a copy with a surface of its own lasts until it goes undrawn a while.
        unsigned Generation = 0;
        Surface Own;
        // The frame that last drew it.
        unsigned long DrawnIn = 0;
    };

    // By area and reduction.
    std::map<std::array<int, 5>, Copy> Copies;
    // Only for a RenderTexture.
    Destination Rendered;
};

class PictureStore {
public:
    PictureStore();

    // A picture that is shown much smaller than it is gets a reduced copy, so that it does not sparkle.
    PicturePlace Find(const Mesh::Picture& picture, float pixelsPerUnit);

    // Gives back the copies of their own that the last twenty seconds of frames did not draw, and lets go of the pixels
    // of pictures that the last frame copied nothing more from onto the sheet.
    void BeginFrame();
    // A picture found no room on the sheet, and was given no place.
    bool HasOverflowed() const { return mOverflowed; }
    // Makes all earlier places void. What still finds no room in this frame gets a texture of its own.
    void Clear();
    unsigned UploadCount() const { return mUploadCount; }

private:
    struct Shelf {
        int Top;
        int Height;
        int Used;
    };

    void Upload(GpuTexture::Copy& copy, const Texture& source, const PixelRect& area, int reduction);
    void NoteCopiedFrom(const std::shared_ptr<const Texture>& source);
    std::optional<PixelSize> Allocate(PixelSize size);

    Surface mSheet;
    std::vector<Shelf> mShelves;
    // The pictures that have copies of their own, for giving them back.
    std::vector<std::weak_ptr<GpuTexture>> mOwners;
    // The pictures that can be unpacked again whose pixels went onto the sheet, with the frame that last copied them.
    std::vector<std::pair<std::weak_ptr<const Texture>, unsigned long>> mCopiedFrom;
    unsigned long mFrame = 0;
    Texture mWhite;
    unsigned mGeneration = 1;
    unsigned mUploadCount = 0;
    bool mOverflowed = false;
    bool mCleared = false;
};

}  // namespace platform
