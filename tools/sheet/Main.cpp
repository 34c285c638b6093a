// Lays pictures out in a grid, each with its caption below it: `contactsheet OUT.png COLUMNS WIDTH`, with one
// `FILE.png<TAB>CAPTION` a line on standard input. Each picture is shrunk to WIDTH pixels by averaging.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "platform/base/Strings.h"
#include "platform/text/Font.h"

namespace {

using namespace platform;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr float kCaptionSize = 16;
// Each cell keeps room for this many lines, however short its caption is.
constexpr int kCaptionLines = 3;
constexpr int kGap = 12;
constexpr Uint32 kBackground = 0xff202020;
// A sheet beyond this is more than a viewer opens, and more memory than a sheet is worth.
constexpr std::int64_t kMostPixels = std::int64_t{1} << 28;

struct Entry {
    std::string File;
    std::string Caption;
};

// Everything is converted to four bytes a pixel, in the order red, green, blue, alpha, because At
// and the loops that use it rely on that layout.
Surface Load(const std::string& file) {
    Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) throw std::runtime_error("cannot read " + file + ": " + SDL_GetError());
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) throw std::runtime_error("cannot convert " + file);
    return rgba;
}

// Does not check its range, so callers must keep x and y inside the surface. Rows are `pitch`
// bytes apart, which may be more than the pixels of a row take up.
Uint8* At(SDL_Surface& surface, int x, int y) {
    return static_cast<Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch + x * 4;
}

// Each pixel of the copy is the average of the block of the picture that it stands for.
void DrawShrunk(SDL_Surface& picture, SDL_Surface& sheet, int left, int top, int width, int height) {
    for (int y = 0; y < height; ++y) {
        // Shrinking 100 rows to 30, row 1 averages rows 3 to 5 and row 2 starts at 6, so blocks
        // meet without gap or overlap. A picture smaller than its cell would give empty blocks;
        // the maximum makes them one pixel, which repeats pixels and keeps `count` above zero.
        const int y0 = y * picture.h / height, y1 = std::max(y0 + 1, (y + 1) * picture.h / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * picture.w / width, x1 = std::max(x0 + 1, (x + 1) * picture.w / width);
            unsigned sum[4] = {};
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u)
                    for (int c = 0; c < 4; ++c) sum[c] += At(picture, u, v)[c];
            const unsigned count = (x1 - x0) * (y1 - y0);
            Uint8* out = At(sheet, left + x, top + y);
            for (int c = 0; c < 3; ++c) out[c] = static_cast<Uint8>(sum[c] / count);
            // The sheet is opaque throughout: a picture's transparency is dropped and its colours
            // are taken as they are stored.
            out[3] = 255;
        }
    }
}

// White text, broken into lines at spaces where it is wider than `width`; what does not fit is left out.
void DrawCaption(const std::string& caption, SDL_Surface& sheet, int left, int top, int width) {
    const Font& font = Font::Get(FontFamily::Sans);
    float pen = 0;
    int line = 0;
    const auto words = Split(caption, " ");
    for (const auto& word : words) {
        const std::u32string characters = ToUtf32(word);
        float wordWidth = 0;
        for (char32_t code : characters) wordWidth += font.Advance(code, kCaptionSize);
        // A word that starts a line is drawn there even if it is wider than the cell, since a new
        // line would not help; the pixel test below cuts it off.
        if (pen > 0 && pen + wordWidth > width) {
            pen = 0;
            if (++line == kCaptionLines) return;
        }
        // The line's bottom less the descent, which for the first line comes to `top` plus the
        // ascent.
        const float baseline =
            top + (line + 1) * kCaptionSize * (Font::kAscent + Font::kDescent) - kCaptionSize * Font::kDescent;
        for (char32_t code : characters) {
            const Glyph& glyph = font.Render({.Code = code, .Size = kCaptionSize});
            // A glyph without a picture draws nothing, but still moves the pen.
            if (glyph.Picture.Source) {
                const Texture& shape = *glyph.Picture.Source;
                const int gx = left + static_cast<int>(pen + glyph.Place.Min.x);
                // The glyph's y runs upwards and the sheet's downwards, so its highest point is
                // subtracted to get the top row.
                const int gy = static_cast<int>(baseline - glyph.Place.Max.y);
                for (int v = 0; v < shape.Height; ++v) {
                    for (int u = 0; u < shape.Width; ++u) {
                        const int x = gx + u, y = gy + v;
                        // Keeps the caption out of the neighbouring cells and the writes inside
                        // the sheet.
                        if (x < left || x >= left + width || y < 0 || y >= sheet.h) continue;
                        const unsigned alpha = shape.Pixels[(v * shape.Width + u) * 4 + 3];
                        Uint8* out = At(sheet, x, y);
                        // Moves the colour towards white by the glyph's alpha: over the
                        // background's 32, an alpha of 128 gives 32 + 223 * 128 / 255 = 143.
                        for (int c = 0; c < 3; ++c) out[c] = static_cast<Uint8>(out[c] + (255 - out[c]) * alpha / 255);
                    }
                }
            }
            pen += font.Advance(code, kCaptionSize);
        }
        pen += font.Advance(U' ', kCaptionSize);
    }
}

// Gives 2 for a wrong number of arguments and 0 for success. Other failures are thrown, for main
// to report.
int Run(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: contactsheet OUT.png COLUMNS WIDTH < list of FILE.png<TAB>CAPTION\n";
        return 2;
    }
    const std::string out = argv[1];
    const int columns = std::stoi(argv[2]), width = std::stoi(argv[3]);
    if (columns < 1 || width < 16) throw std::runtime_error("COLUMNS must be at least 1, WIDTH at least 16");

    std::vector<Entry> entries;
    for (std::string line; std::getline(std::cin, line);) {
        if (line.empty()) continue;
        const auto tab = line.find('\t');
        // Only the first tab divides the line. Without one, the whole line is the file name and
        // the caption is empty.
        entries.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
    }
    if (entries.empty()) throw std::runtime_error("no pictures");

    // The first picture sets the shape of every cell.
    std::vector<Surface> pictures;
    // All pictures are loaded before the sheet is made, so one that cannot be read ends the run
    // with nothing written. They stay in memory until the end.
    for (const Entry& entry : entries) pictures.push_back(Load(entry.File));
    // At a WIDTH of 200, a first picture of 400 by 300 makes every cell's picture 150 high. Later
    // pictures are scaled to that same size, whatever their own shape.
    const int height = width * pictures[0]->h / pictures[0]->w;
    // The extra 4 pixels take in the 2 that are left between a picture and its caption.
    const int captionHeight = static_cast<int>(kCaptionLines * kCaptionSize * (Font::kAscent + Font::kDescent)) + 4;
    const int cellWidth = width + kGap, cellHeight = height + captionHeight + kGap;
    // Rounded up, so that a last row that is not full still counts: 7 pictures in 3 columns take
    // (7 + 2) / 3 = 3 rows.
    const int rows = static_cast<int>((entries.size() + columns - 1) / columns);
    // With fewer pictures than columns, the sheet is only as wide as the pictures need.
    const int used = std::min<int>(columns, static_cast<int>(entries.size()));
    // Worked out in 64 bits and checked against the limit before it is narrowed to int for SDL.
    // The added gap is the margin after the last cell: 3 columns of 200 pixels take 3 * 212 + 12 =
    // 648.
    const std::int64_t sheetWidth = std::int64_t{used} * cellWidth + kGap,
                       sheetHeight = std::int64_t{rows} * cellHeight + kGap;
    if (sheetWidth * sheetHeight > kMostPixels)
        throw std::runtime_error("a sheet of " + std::to_string(sheetWidth) + " x " + std::to_string(sheetHeight) +
                                 " pixels is too large: ask for fewer COLUMNS, a smaller WIDTH or fewer pictures");
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(sheetWidth), static_cast<int>(sheetHeight), 32,
                                                 SDL_PIXELFORMAT_RGBA32),
                  SDL_FreeSurface);
    if (!sheet) throw std::runtime_error(std::string("cannot make the sheet: ") + SDL_GetError());
    SDL_FillRect(sheet.get(), nullptr, kBackground);

    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Fills the grid row by row: with 3 columns of 200 pixels, the fifth picture (i = 4) is in
        // column 1 of row 1, at left = 12 + 212 = 224.
        const int left = kGap + static_cast<int>(i % columns) * cellWidth;
        const int top = kGap + static_cast<int>(i / columns) * cellHeight;
        DrawShrunk(*pictures[i], *sheet, left, top, width, height);
        DrawCaption(entries[i].Caption, *sheet, left, top + height + 2, width);
    }
    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) throw std::runtime_error("cannot write " + out);
    return 0;
}

}  // namespace

// Errors go to standard error with exit code 1, which a caller can tell from the 2 for wrong
// usage.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "contactsheet: " << error.what() << '\n';
        return 1;
    }
}
