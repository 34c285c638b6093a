/*
 * Opens Noto CJK fonts through FreeType and turns characters into widths and white pictures.
 * Font::Get makes a font on first use and keeps it. Advance works from the font's own units
 * without drawing, while Render looks in a cache and has Rasterize draw what is missing. A face
 * reads through its FontFile for as long as it is open, so the face must be closed first.
 */
#include "platform/text/Font.h"

#include <map>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include <fmt/format.h>
#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>

#include "platform/base/Numbers.h"
#include "platform/text/FontFile.h"

namespace platform {
namespace {

constexpr std::string_view kFolder = "/usr/share/fonts/opentype/noto";
constexpr std::string_view kFiles[2][2] = {{"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"},
                                           {"NotoSerifCJK-Regular.ttc", "NotoSerifCJK-Bold.ttc"}};
// Each file holds a face for every region.
constexpr int kSimplifiedChineseFace = 2;
// Beyond this a font forgets its pictures; meshes keep those that they use.
constexpr std::size_t kMostCachedBytes = 16 << 20;

// Never shut down, so it outlives the static fonts in Font::Get, whose destructors still need it.
FT_Library Library() {
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("FreeType did not start");
        return made;
    }();
    return library;
}

FT_Pos ToFixed(float pixels) { return RoundToInt(pixels * 64); }

// Replaces the shape with its outer border, moved out by the radius. If no stroker can be made,
// the shape stays as it was.
void Grow(FT_Glyph& shape, float pixels) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(Library(), &stroker) != 0) return;
    FT_Stroker_Set(stroker, ToFixed(pixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&shape, stroker, false, true);
    FT_Stroker_Done(stroker);
}

// The clear pixel on each side keeps the edges smooth when the glyph is scaled or turned.
Glyph ToGlyph(const FT_BitmapGlyphRec& rendered) {
    const FT_Bitmap& bitmap = rendered.bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0) return {};
    const auto texture = std::make_shared<Texture>();
    texture->Width = static_cast<int>(bitmap.width) + 2;
    texture->Height = static_cast<int>(bitmap.rows) + 2;
    texture->Pixels.resize(texture->Width * texture->Height * 4);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        for (unsigned x = 0; x < bitmap.width; ++x) {
            // One coverage byte goes to all four channels, which gives white already multiplied by
            // its alpha.
            std::fill_n(&texture->Pixels[((y + 1) * texture->Width + x + 1) * 4], 4,
                        bitmap.buffer[y * bitmap.pitch + x]);
        }
    }
    Glyph glyph;
    glyph.Picture.Source = texture;
    glyph.Picture.Area = {.Width = texture->Width, .Height = texture->Height};
    // FreeType places the bitmap's upper left corner from the pen, y upward. With left 2, top 10
    // and 12 rows, Height is 14 and the lower corner (1, -3).
    const Vec2 corner(rendered.left - 1, rendered.top + 1 - texture->Height);
    glyph.Place = {corner, corner + glyph.Picture.Size()};
    return glyph;
}

Glyph Rasterize(FT_Face face, const GlyphRequest& request) {
    constexpr FT_Fixed kOne = 0x10000;
    FT_Glyph shape = nullptr;
    // At 72 dots per inch a point is a pixel. Embedded bitmaps are refused because the stroker
    // needs an outline. FT_Get_Glyph copies the shape out of the face's slot.
    if (FT_Set_Char_Size(face, 0, ToFixed(request.Size), 72, 72) != 0 ||
        FT_Load_Char(face, request.Code, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face->glyph, &shape) != 0) {
        return {};
    }
    // A point moves right by a fifth of its height: 20 pixels up goes 4 right. This comes before
    // Grow, so that the outline is not slanted with the shape.
    const FT_Matrix slant{kOne, request.Italic ? kOne / 5 : 0, 0, kOne};
    const FT_Vector shift{ToFixed(request.Shift), 0};
    FT_Glyph_Transform(shape, &slant, &shift);
    if (request.Outline > 0) Grow(shape, request.Outline);
    // On success the bitmap replaces the outline in shape, on failure the outline stays;
    // FT_Done_Glyph frees whichever it is.
    const bool rendered = FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
    Glyph glyph = rendered ? ToGlyph(*reinterpret_cast<FT_BitmapGlyph>(shape)) : Glyph{};
    FT_Done_Glyph(shape);
    return glyph;
}

}  // namespace

struct Font::Face {
    explicit Face(const std::string& path) : File(path) {}

    FontFile File;
    FT_Face Handle = nullptr;
    // As shares of the font size.
    std::unordered_map<char32_t, float> Advances;
    // Lengths are keyed in the 64ths of a pixel that FreeType is given, so sizes 20 and 20.005
    // share one picture.
    std::map<std::tuple<char32_t, FT_Pos, FT_Pos, FT_Pos, bool>, Glyph> Glyphs;
    std::size_t CachedBytes = 0;
};

const Font& Font::Get(FontFamily family, bool bold) {
    static std::unique_ptr<Font> fonts[2][2];
    const int index = static_cast<int>(family);
    if (!fonts[index][bold]) fonts[index][bold].reset(new Font(fmt::format("{}/{}", kFolder, kFiles[index][bold])));
    return *fonts[index][bold];
}

Font::Font(const std::string& path) : mFace(std::make_unique<Face>(path)) {
    FT_Open_Args source{};
    source.flags = FT_OPEN_STREAM;
    source.stream = mFace->File.Stream();
    if (!mFace->File.IsOpen() || FT_Open_Face(Library(), &source, kSimplifiedChineseFace, &mFace->Handle) != 0) {
        throw std::runtime_error(fmt::format("cannot read the font {}: install fonts-noto-cjk", path));
    }
}

// Runs before mFace is destroyed, while the stream behind the face still exists.
Font::~Font() { FT_Done_Face(mFace->Handle); }

bool Font::Has(char32_t code) const { return FT_Get_Char_Index(mFace->Handle, code) != 0; }

// Unscaled widths do not depend on size, so one share per character is enough: 500 units of 1000
// at size 40 give 20.
float Font::Advance(char32_t code, float size) const {
    const auto [entry, isNew] = mFace->Advances.try_emplace(code);
    if (isNew) {
        FT_Fixed units = 0;
        FT_Get_Advance(mFace->Handle, FT_Get_Char_Index(mFace->Handle, code), FT_LOAD_NO_SCALE, &units);
        entry->second = static_cast<float>(units) / mFace->Handle->units_per_EM;
    }
    return entry->second * size;
}

const Glyph& Font::Render(const GlyphRequest& request) const {
    // Emptied before the lookup, not after the insertion, so that the glyph returned outlives this
    // call. The total can therefore pass the limit by the last glyph added.
    if (mFace->CachedBytes > kMostCachedBytes) {
        mFace->Glyphs.clear();
        mFace->CachedBytes = 0;
    }
    const auto [entry, isNew] = mFace->Glyphs.try_emplace(
        {request.Code, ToFixed(request.Size), ToFixed(request.Outline), ToFixed(request.Shift), request.Italic});
    Glyph& glyph = entry->second;
    if (isNew) {
        glyph = Rasterize(mFace->Handle, request);
        mFace->CachedBytes += sizeof glyph + (glyph.Picture.Source ? glyph.Picture.Source->Pixels.size() : 0);
    }
    return glyph;
}

}  // namespace platform
