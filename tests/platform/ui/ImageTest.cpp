/*
 * Draws images on a picture of 100 by 100 pixels and compares single pixels with expected colours.
 * One table goes through sprites, tints, slicing, tiling and partial fills, and a second test
 * changes a live image to show that each change reaches the next picture.
 */
#include "platform/ui/Image.h"

#include "tests/support/PictureTest.h"

namespace platform {
namespace {

using ImageTest = PictureTest;

TEST_F(ImageTest, DrawsEachKindOfImage) {
    struct Probe {
        int X;
        int Y;
        const char* Color;
    };
    // Points count from the bottom left, and black means nothing was drawn. A tint multiplies:
    // white under half yellow gives #808000, blue gives black. The clockwise fill of 0.625 covers
    // 225 degrees from the top, so it ends halfway through the bottom left quarter: (30, 10) is
    // inside and (10, 30) is not. An amount of -3 counts as 0.
    const std::pair<std::string_view, std::vector<Probe>> cases[] = {
        {R"(sprite="@test/quarters")", {{0, 99, "#F00"}, {99, 99, "#0F0"}, {0, 0, "#00F"}, {99, 0, "#FFF"}}},
        {R"(sprite="@test/quarters" scale="-1 1 0")", {{10, 90, "#0F0"}}},
        {R"(sprite="@test/quarters" rotation="180 0 0")", {{10, 90, "#00F"}}},
        {R"(sprite="@test/quarters" color="#FF0 0.5")", {{90, 10, "#808000"}, {10, 10, "#000"}}},
        {R"(sprite="@test/quarters" margin="25 0" preserveAspect="true")", {{20, 70, "#000"}, {30, 70, "#F00"}}},
        {R"(sprite="@test/quarters" type="tiled" margin="0 10 0 0")",
         {{25, 25, "#00F"}, {35, 35, "#0F0"}, {92, 5, "#000"}}},
        {R"(sprite="@test/frame")", {{2, 50, "#F00"}, {5, 50, "#0F0"}, {50, 97, "#F00"}}},
        {R"(sprite="@test/frame" fillCenter="false")", {{2, 50, "#F00"}, {50, 50, "#000"}}},
        {R"(sprite="@test/frame" fillAmount="0.5")", {{2, 50, "#F00"}, {49, 50, "#0F0"}, {50, 50, "#000"}}},
        {R"(sprite="@test/quarters" fill="top" fillAmount="0.3")", {{10, 71, "#F00"}, {10, 69, "#000"}}},
        {R"(sprite="@test/quarters" fill="clockwise" fillAmount="0.625")",
         {{90, 90, "#0F0"}, {90, 10, "#FFF"}, {30, 10, "#00F"}, {10, 30, "#000"}, {10, 90, "#000"}}},
        {R"(fill="counter-clockwise" fillAmount="0.25")", {{10, 90, "#FFF"}, {10, 10, "#000"}, {90, 90, "#000"}}},
        {R"(fillAmount="-3")", {{1, 50, "#000"}}},
    };
    for (const auto& [attributes, probes] : cases) {
        const auto canvas = Show(fmt::format(R"(<Image anchor="stretch" {}/>)", attributes));
        for (const auto& [x, y, color] : probes)
            EXPECT_THAT(Pixel(x, y), IsColor(color)) << attributes << x << " " << y;
        canvas->DestroyNow();
    }
}

TEST_F(ImageTest, RedrawsAfterAChangeOfSpriteSizeOrPixels) {
    const auto image = Show(R"(<Image size="100"/>)")->GetInChildren<Image>();
    EXPECT_THAT(Pixel(5, 95), IsColor("#FFF"));
    image->SetSprite(FindAsset<Sprite>("test/quarters"));
    EXPECT_THAT(Pixel(5, 95), IsColor("#F00"));
    image->SetNativeSize();
    // The sprite is smaller than 100 pixels, so the corner is bare now while its red quarter still
    // covers (45, 55).
    EXPECT_THAT(Pixel(5, 95), IsColor("#000"));
    EXPECT_THAT(Pixel(45, 55), IsColor("#F00"));

    Texture& texture = *image->GetSprite()->Source;
    std::ranges::fill(texture.Pixels, 255);
    // Writing to the pixels alone is not noticed. Dropping the uploaded copy makes the next draw
    // take them anew.
    texture.Uploaded.reset();
    EXPECT_THAT(Pixel(45, 55), IsColor("#FFF"));
}

}  // namespace
}  // namespace platform
