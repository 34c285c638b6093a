// Lays drawings out on pages and paints them there.
#pragma once

#include <vector>

#include "platform/packing/PackedAtlas.h"
#include "tools/packer/art/Drawing.h"

namespace packer {

// Sprites that share a page have their edge pixels repeated around them, so filtering never reaches a neighbour.
// A large sprite, or the only one, fills a page of its own exactly. Throws SourceError.
platform::PackedAtlas MakeAtlas(std::vector<Drawing> drawings);

}  // namespace packer
