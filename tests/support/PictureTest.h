// A fixture for what is drawn: a small screen, a canvas whose units are pixels, a few sprites, and the pixels.
#pragma once

#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
#include "platform/render/Sprite.h"
#include "tests/support/StageTest.h"

namespace platform {

inline void PrintTo(const Color& color, std::ostream* out) {
    *out << fmt::format("({:.2f} {:.2f} {:.2f} {:.2f})", color.R, color.G, color.B, color.A);
}

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << fmt::format("({} {})..({} {})", rect.Min.x, rect.Min.y, rect.Max.x, rect.Max.y);
}

MATCHER_P(IsColor, text, "") {
    const Color wanted = *ParseColor(text);
    return std::max({std::abs(arg.R - wanted.R), std::abs(arg.G - wanted.G), std::abs(arg.B - wanted.B)}) < 0.04f;
}

class PictureTest : public StageTest {
protected:
    PictureTest() {
        Screen::SetSize(100, 100);
        mUsualResolver = SetAssetResolver([this](std::string_view address) { return mSprites[std::string(address)]; });
        // Red and green above blue and white.
        AddSprite("test/quarters", 20, [](int x, int y) {
            return Color{1.0f * ((x < 10) == (y < 10)), 1.0f * (x >= 10), 1.0f * (y >= 10)};
        });
        // A red border around green.
        AddSprite("test/frame", 12, [](int x, int y) {
            return std::min(x, y) < 4 || std::max(x, y) >= 8 ? Color{1, 0, 0} : Color{0, 1, 0};
        })->Border = {4, 4, 4, 4};
    }

    ~PictureTest() override {
        Stage::Reset();
        SetAssetResolver(mUsualResolver);
        Screen::SetSize(Screen::kDesignWidth, Screen::kDesignHeight);
    }

    // `paint` gives the colour of each pixel, counted from the top left.
    std::shared_ptr<Sprite> AddSprite(const std::string& address, int size,
                                      const std::function<Color(int, int)>& paint) {
        const auto sprite = std::make_shared<Sprite>();
        sprite->Source = std::make_shared<Texture>();
        sprite->Source->Width = sprite->Source->Height = sprite->Area.Width = sprite->Area.Height = size;
        for (int i = 0; i < size * size; ++i) {
            const Color color = paint(i % size, i / size);
            for (const float share : {color.R, color.G, color.B, 1.0f}) {
                sprite->Source->Pixels.push_back(RoundToInt(share * color.A * 255));
            }
        }
        return mSprites[address] = sprite;
    }

    static Ref<SceneObject> Show(std::string_view children) {
        return Build(fmt::format(R"(<Canvas scalesDesign="false">{}</Canvas>)", children));
    }

    // At a screen point, as the scene is now.
    static Color Pixel(int x, int y) { return PixelOf(Engine::Capture(), x, y); }
    static Color PixelOf(const Texture& picture, int x, int y) {
        const std::uint8_t* pixel = &picture.Pixels.at(((picture.Height - 1 - y) * picture.Width + x) * 4);
        return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
    }

private:
    AssetResolver mUsualResolver;
    StringMap<std::shared_ptr<Sprite>> mSprites;
};

}  // namespace platform
