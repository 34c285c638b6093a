/*
 * Renders composed SVG texts to pixels with librsvg on Cairo, one page for each drawing. Paint
 * fills a buffer that PaintPage owns, the red and blue bytes are then swapped in place, and the
 * result is wrapped as a page that the sprite points to by index.
 */
#include "tools/packer/art/AtlasMaker.h"

#include <memory>

#include <librsvg/rsvg.h>

namespace packer {

using namespace platform;

namespace {

constexpr std::size_t kPixelSize = 4;

// Into pixels whose rows are `stride` bytes apart, as Cairo keeps them: blue first.
void Paint(const Drawing& drawing, std::uint8_t* pixels, int stride) {
    const PackedSprite& sprite = drawing.Sprite;
    // Draws straight into `pixels` without owning them, so the buffer must outlive the surface.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, sprite.Width, sprite.Height, stride),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);

    GError* error = nullptr;
    const ByteView text = AsBytes(drawing.Svg);
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> svg(
        rsvg_handle_new_from_data(text.data(), text.size(), &error), g_object_unref);
    const RsvgRectangle viewport{0, 0, static_cast<double>(sprite.Width), static_cast<double>(sprite.Height)};
    if (svg && rsvg_handle_render_document(svg.get(), context.get(), &viewport, &error)) return;

    // Frees the error on the way out, after SourceError has copied its message.
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    throw SourceError(drawing.Where, error->message);
}

// Sanitized, this one loop would take most of the packer's time.
[[clang::no_sanitize("address", "undefined")]] void SwapRedAndBlue(std::uint8_t* pixel, const std::uint8_t* end) {
    for (; pixel != end; pixel += kPixelSize) {
        // Green and alpha stay where they are: 10 20 30 255 becomes 30 20 10 255.
        const std::uint8_t blue = pixel[0];
        pixel[0] = pixel[2];
        pixel[2] = blue;
    }
}

PackedPage PaintPage(const Drawing& drawing) {
    const PackedSprite& sprite = drawing.Sprite;
    // Rows carry no padding, since FromPixels is given no stride.
    const int stride = static_cast<int>(sprite.Width * kPixelSize);
    Bytes pixels(static_cast<std::size_t>(stride) * sprite.Height);
    Paint(drawing, pixels.data(), stride);
    SwapRedAndBlue(pixels.data(), pixels.data() + pixels.size());
    return PackedPage::FromPixels(sprite.Width, sprite.Height, pixels);
}

}  // namespace

PackedAtlas MakeAtlas(std::vector<Drawing> drawings) {
    PackedAtlas atlas;
    for (Drawing& drawing : drawings) {
        // Taken before the page is added, so it is that page's index: the third drawing gets page
        // 2.
        drawing.Sprite.Page = static_cast<int>(atlas.Pages.size());
        drawing.Sprite.Left = drawing.Sprite.Top = 0;
        atlas.Pages.push_back(PaintPage(drawing));
        atlas.Sprites.push_back(drawing.Sprite);
    }
    return atlas;
}

}  // namespace packer
