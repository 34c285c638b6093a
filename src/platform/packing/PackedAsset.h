// What a bundle file or a built-in resource holds: one asset, in the form that the packer gave it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Bytes.h"

namespace platform {

enum class PackedKind {
    Text,      // UTF-8
    Document,  // XML
    Picture,   // a PackedAtlas of one sprite
    Atlas,     // a PackedAtlas
    Sound,     // Ogg Vorbis
};

struct PackedAsset {
    PackedKind Kind = PackedKind::Text;
    std::string Address;
    std::string SourceFile;               // for error messages
    std::vector<std::string> References;  // the addresses of the assets that it names
    Bytes Content;

    Bytes Encode() const;
    // None for damaged bytes.
    static std::optional<PackedAsset> Decode(ByteView bytes);
};

}  // namespace platform
