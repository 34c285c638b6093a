// Paints drawings into an atlas.
#pragma once

#include <vector>

#include "platform/packing/PackedAtlas.h"
#include "tools/packer/art/Drawing.h"

namespace packer {

// Each sprite fills a page of its own exactly, so that the game unpacks only the sprites that it shows: the renderer
// gathers what it draws onto one sheet anyway. Throws SourceError.
platform::PackedAtlas MakeAtlas(std::vector<Drawing> drawings);

}  // namespace packer
