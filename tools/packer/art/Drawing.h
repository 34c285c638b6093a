// One sprite of a sheet as a plain SVG document of its own, with palettes applied and icons put in.
#pragma once

#include <string>

#include "platform/packing/PackedAtlas.h"
#include "tools/packer/art/IconSet.h"
#include "tools/packer/art/Sheet.h"

namespace packer {

struct Drawing {
    platform::PackedSprite Sprite;  // all but its place on a page
    std::string Svg;
    Place Where;
};

// Throws SourceError.
Drawing ComposeDrawing(const Sheet& sheet, const Sheet::Sprite& sprite, const IconSet& icons);

}  // namespace packer
