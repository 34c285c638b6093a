// A fixture with a canvas of the design size, and a player who taps, types and drags by path or by "text".
// The test program links playtest_player and NEEDS content.
#pragma once

#include <gmock/gmock.h>

#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "platform/scene/Template.h"
#include "tools/playtest/player/Player.h"

class UiTest : public testing::Test, protected playtest::Player {
protected:
    UiTest() { platform::Screen::SetSize(platform::Screen::kDesignWidth, platform::Screen::kDesignHeight); }
    ~UiTest() override { platform::Stage::Reset(); }

    // Builds it on the canvas and lets it start.
    platform::Ref<platform::SceneObject> Show(std::string_view xml) {
        if (!mCanvas) mCanvas = platform::Template("<Canvas/>", "test.xml").Instantiate();
        const auto object = platform::Template(xml, "test.xml").Instantiate(mCanvas);
        RunFrames();
        return object;
    }

    // The component on the first object of that name.
    template <class T>
    static platform::Ref<T> Named(std::string_view name) {
        return platform::Stage::Root().FindDescendant(name)->Get<T>();
    }

    static bool Sees(std::string_view text) { return !playtest::VisibleTexts(text).empty(); }

private:
    platform::Ref<platform::SceneObject> mCanvas;
};
