/*
 * Writes an atlas of compressed pages and the sprites on them as sealed bytes, and reads it back.
 * FromPixels deflates a page with zlib and Pixels inflates it on demand, so Decode carries the
 * pixel data still compressed. Decode checks sizes and positions but does not inflate the pages; a
 * page that cannot be inflated shows when Pixels returns none. Pages come before sprites in the
 * bytes, because each sprite is checked against the pages already read.
 */
#include "platform/packing/PackedAtlas.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include <libdeflate.h>
#include <zlib.h>

#include "platform/base/Allocator.h"
#include "platform/packing/SealedFile.h"

namespace platform {
namespace {

constexpr std::string_view kTag = "EmberAtlas1";
constexpr int kDeflateLevel = 4;

// Compares with room - start, as start + length could overflow for numbers from a damaged file.
// With a room of 100, a start of 90 admits a length of 10 but not 11.
bool SpanFits(int start, int length, int room) { return start >= 0 && length > 0 && length <= room - start; }

bool HasValidSize(const PackedPage& page) {
    return SpanFits(0, page.Width, kMaxPageSide) && SpanFits(0, page.Height, kMaxPageSide);
}

bool LiesOnAPage(const PackedSprite& sprite, const std::vector<PackedPage>& pages) {
    if (sprite.Page < 0 || std::cmp_greater_equal(sprite.Page, pages.size())) return false;
    const PackedPage& page = pages[sprite.Page];
    return SpanFits(sprite.Left, sprite.Width, page.Width) && SpanFits(sprite.Top, sprite.Height, page.Height);
}

// Braced initializers run from left to right, so these reads must keep the order of WriteSprite.
PackedSprite ReadSprite(SealedReader& reader) {
    return {
        .Name = reader.ReadText(),
        .Page = reader.ReadInt(),
        .Left = reader.ReadInt(),
        .Top = reader.ReadInt(),
        .Width = reader.ReadInt(),
        .Height = reader.ReadInt(),
        .Pivot = {reader.ReadFloat(), reader.ReadFloat()},
        .Border = {reader.ReadFloat(), reader.ReadFloat(), reader.ReadFloat(), reader.ReadFloat()},
        .PixelsPerUnit = reader.ReadFloat(),
    };
}

void WriteSprite(SealedWriter& writer, const PackedSprite& sprite) {
    writer.WriteText(sprite.Name);
    for (const int value : {sprite.Page, sprite.Left, sprite.Top, sprite.Width, sprite.Height}) writer.WriteInt(value);
    const auto [left, top, right, bottom] = sprite.Border;
    for (const float value : {sprite.Pivot.x, sprite.Pivot.y, left, top, right, bottom, sprite.PixelsPerUnit}) {
        writer.WriteFloat(value);
    }
}

}  // namespace

PackedPage PackedPage::FromPixels(int width, int height, ByteView pixels) {
    // The worst case; compress2 then lowers size to what it wrote, and the copy below keeps just
    // that.
    uLongf size = compressBound(pixels.size());
    Bytes deflated(size);
    if (compress2(deflated.data(), &size, pixels.data(), pixels.size(), kDeflateLevel) != Z_OK) throw std::bad_alloc();
    return {width, height, Bytes(deflated.data(), deflated.data() + size)};
}

// Pages are unpacked while screens open, so this takes libdeflate, which inflates about twice as fast as zlib.
std::optional<Bytes> PackedPage::Pixels() const {
    using Decompressor = std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)>;
    // One per thread, since a decompressor may not be used by two threads at once.
    thread_local const Decompressor decompressor(libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!decompressor) throw std::bad_alloc();
    const std::size_t size = std::size_t{4} * Width * Height;
    Bytes pixels;
    pixels.reserve(size);
    TakePagesAtOnce(pixels);
    pixels.resize(size);
    // With no place given for the real size, libdeflate also fails when the data fills less than
    // the whole buffer, so success means exactly 4 * Width * Height bytes.
    const libdeflate_result result = libdeflate_zlib_decompress(decompressor.get(), Deflated.data(), Deflated.size(),
                                                                pixels.data(), pixels.size(), nullptr);
    return result == LIBDEFLATE_SUCCESS ? std::optional(std::move(pixels)) : std::nullopt;
}

Bytes PackedAtlas::Encode() const {
    SealedWriter writer(kTag);
    writer.WriteInt(static_cast<int>(Pages.size()));
    for (const PackedPage& page : Pages) {
        writer.WriteInt(page.Width);
        writer.WriteInt(page.Height);
        writer.WriteBytes(page.Deflated);
    }
    writer.WriteInt(static_cast<int>(Sprites.size()));
    for (const PackedSprite& sprite : Sprites) WriteSprite(writer, sprite);
    return std::move(writer).Seal();
}

std::optional<PackedAtlas> PackedAtlas::Decode(ByteView bytes) {
    SealedReader reader(bytes, kTag);
    PackedAtlas atlas;
    for (int left = reader.ReadCount(); left > 0; --left) {
        atlas.Pages.push_back({reader.ReadInt(), reader.ReadInt(), reader.ReadBytes()});
        // After a fault the reader gives zeros, so a width of 0 ends the loop here.
        if (!HasValidSize(atlas.Pages.back())) return std::nullopt;
    }
    for (int left = reader.ReadCount(); left > 0; --left) {
        atlas.Sprites.push_back(ReadSprite(reader));
        const PackedSprite& sprite = atlas.Sprites.back();
        // Written as a negation so that NaN fails too.
        if (!LiesOnAPage(sprite, atlas.Pages) || !(sprite.PixelsPerUnit > 0)) return std::nullopt;
    }
    if (!reader.WasWhole()) return std::nullopt;
    return atlas;
}

}  // namespace platform
