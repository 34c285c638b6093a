#include "tools/packer/art/AtlasMaker.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <librsvg/rsvg.h>

namespace packer {

using namespace platform;

namespace {

constexpr int kPadding = 2;
constexpr int kSharedPageSide = 2048;
constexpr int kLargeArea = 640 * 640;
constexpr std::size_t kPixelSize = 4;

struct Page {
    int Width = 0;
    int Height = 0;
    int Padding = 0;
    std::vector<const Drawing*> Drawings;
};

bool IsLarge(const PackedSprite& sprite) {
    return sprite.Width * sprite.Height > kLargeArea ||
           std::max(sprite.Width, sprite.Height) + 2 * kPadding > kSharedPageSide;
}

// In rows, tallest first.
void LayOutShared(std::vector<Drawing*> drawings, std::vector<Page>& pages) {
    std::ranges::stable_sort(drawings, std::greater(), [](const Drawing* drawing) { return drawing->Sprite.Height; });
    int left = 0;
    int top = 0;
    for (Drawing* drawing : drawings) {
        PackedSprite& sprite = drawing->Sprite;
        const int width = sprite.Width + 2 * kPadding;
        const int height = sprite.Height + 2 * kPadding;
        if (left + width > kSharedPageSide) {
            left = 0;
            top = pages.back().Height;
        }
        if (drawing == drawings.front() || top + height > kSharedPageSide) {
            pages.push_back({.Padding = kPadding});
            left = top = 0;
        }
        sprite.Page = static_cast<int>(pages.size()) - 1;
        sprite.Left = left + kPadding;
        sprite.Top = top + kPadding;
        left += width;

        Page& page = pages.back();
        page.Width = std::max(page.Width, left);
        page.Height = std::max(page.Height, top + height);
        page.Drawings.push_back(drawing);
    }
}

std::vector<Page> LayOut(std::vector<Drawing>& drawings) {
    std::vector<Page> pages;
    std::vector<Drawing*> shared;
    for (Drawing& drawing : drawings) {
        if (drawings.size() > 1 && !IsLarge(drawing.Sprite)) {
            shared.push_back(&drawing);
            continue;
        }
        drawing.Sprite.Page = static_cast<int>(pages.size());
        pages.push_back({drawing.Sprite.Width, drawing.Sprite.Height, 0, {&drawing}});
    }
    LayOutShared(std::move(shared), pages);
    return pages;
}

// `corner` is the sprite's first pixel on a page whose rows are `stride` bytes apart.
void Paint(const Drawing& drawing, std::uint8_t* corner, int stride) {
    const PackedSprite& sprite = drawing.Sprite;
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(corner, CAIRO_FORMAT_ARGB32, sprite.Width, sprite.Height, stride),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);

    GError* error = nullptr;
    const ByteView text = AsBytes(drawing.Svg);
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> svg(
        rsvg_handle_new_from_data(text.data(), text.size(), &error), g_object_unref);
    const RsvgRectangle viewport{0, 0, static_cast<double>(sprite.Width), static_cast<double>(sprite.Height)};
    if (svg && rsvg_handle_render_document(svg.get(), context.get(), &viewport, &error)) return;

    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    throw SourceError(drawing.Where, error->message);
}

void RepeatEdges(const PackedSprite& sprite, int padding, std::uint8_t* corner, int stride) {
    const std::size_t rowSize = sprite.Width * kPixelSize;
    for (int y = 0; y < sprite.Height; ++y) {
        std::uint8_t* first = corner + y * stride;
        std::uint8_t* last = first + rowSize - kPixelSize;
        for (int step = 1; step <= padding; ++step) {
            std::memcpy(first - step * kPixelSize, first, kPixelSize);
            std::memcpy(last + step * kPixelSize, last, kPixelSize);
        }
    }
    std::uint8_t* top = corner - padding * kPixelSize;
    std::uint8_t* bottom = top + (sprite.Height - 1) * stride;
    for (int step = 1; step <= padding; ++step) {
        std::memcpy(top - step * stride, top, rowSize + 2 * padding * kPixelSize);
        std::memcpy(bottom + step * stride, bottom, rowSize + 2 * padding * kPixelSize);
    }
}

// Cairo keeps blue first. Sanitized, this one loop would take most of the packer's time.
[[clang::no_sanitize("address", "undefined")]] void SwapRedAndBlue(std::uint8_t* pixel, const std::uint8_t* end) {
    for (; pixel != end; pixel += kPixelSize) {
        const std::uint8_t blue = pixel[0];
        pixel[0] = pixel[2];
        pixel[2] = blue;
    }
}

PackedPage PaintPage(const Page& page) {
    const int stride = static_cast<int>(page.Width * kPixelSize);
    Bytes pixels(static_cast<std::size_t>(stride) * page.Height);
    for (const Drawing* drawing : page.Drawings) {
        const PackedSprite& sprite = drawing->Sprite;
        std::uint8_t* corner = pixels.data() + sprite.Top * stride + sprite.Left * kPixelSize;
        Paint(*drawing, corner, stride);
        RepeatEdges(sprite, page.Padding, corner, stride);
    }
    SwapRedAndBlue(pixels.data(), pixels.data() + pixels.size());
    return PackedPage::FromPixels(page.Width, page.Height, pixels);
}

}  // namespace

PackedAtlas MakeAtlas(std::vector<Drawing> drawings) {
    PackedAtlas atlas;
    for (const Page& page : LayOut(drawings)) atlas.Pages.push_back(PaintPage(page));
    for (const Drawing& drawing : drawings) atlas.Sprites.push_back(drawing.Sprite);
    return atlas;
}

}  // namespace packer
