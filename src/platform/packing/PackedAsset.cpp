/*
 * Turns an asset into sealed bytes and back, with Encode and Decode sharing one tag and one field
 * order.
 */
#include "platform/packing/PackedAsset.h"

#include "platform/packing/SealedFile.h"

namespace platform {
namespace {

constexpr std::string_view kTag = "EmberAsset1";

}  // namespace

Bytes PackedAsset::Encode() const {
    SealedWriter writer(kTag);
    writer.WriteInt(static_cast<int>(Kind));
    writer.WriteText(Address);
    writer.WriteText(SourceFile);
    writer.WriteTexts(References);
    writer.WriteBytes(Content);
    return std::move(writer).Seal();
}

std::optional<PackedAsset> PackedAsset::Decode(ByteView bytes) {
    SealedReader reader(bytes, kTag);
    PackedAsset asset{static_cast<PackedKind>(reader.ReadInt()), reader.ReadText(), reader.ReadText(),
                      reader.ReadTexts(), reader.ReadBytes()};
    // The cast accepts numbers that name no kind; this range check rejects them, and needs Text to
    // stay first and Sound last.
    if (!reader.WasWhole() || asset.Kind < PackedKind::Text || asset.Kind > PackedKind::Sound) return std::nullopt;
    return asset;
}

}  // namespace platform
