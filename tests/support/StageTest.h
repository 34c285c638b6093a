// A fixture that runs the stage on virtual time and leaves it empty.
#pragma once

#include <gmock/gmock.h>

#include "platform/base/Numbers.h"
#include "platform/scene/Stage.h"
#include "platform/scene/Template.h"

// Moves the stage on by hand in equal steps, so that a test's time depends on the frames it runs
// and not on the real clock. Each test's end resets the stage.
class StageTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    ~StageTest() override { platform::Stage::Reset(); }

    static void RunFrames(int count = 1) {
        for (int frame = 0; frame < count; ++frame) platform::Stage::Step(kFrame);
    }
    // Rounds to whole frames: 0.2 seconds run 12 frames, and 0.005 seconds run none.
    static void RunSeconds(float seconds) { RunFrames(platform::RoundToInt(seconds / kFrame)); }

    static platform::Ref<platform::SceneObject> Build(std::string_view xml,
                                                      const platform::Ref<platform::SceneObject>& parent = {}) {
        return platform::Template(xml, "test.xml").Instantiate(parent);
    }
};
