/*
 * Draws small scenes through one or more cameras and compares pixels, positions and draw counts.
 * It covers the order of drawing, the perspective view, cameras that draw into textures, and a
 * filter on a camera's picture. Pixel coordinates start at the bottom left of a screen 100 by 100
 * in size.
 */
#include "platform/render/Camera.h"

#include "platform/ui/RawImage.h"
#include "tests/support/PictureTest.h"

namespace platform {
namespace {

using CameraTest = PictureTest;

TEST_F(CameraTest, SortsTheWorldByOrderThenFromFarToNearBelowTheOverlay) {
    const auto world = Build(R"(
        <Object>
          <Camera z="-10" orthographicSize="50" background="#333"/>
          <Image name="Near" size="60" z="1" color="red"/>
          <Image name="Far" size="60" z="2" color="blue"/>
        </Object>)");
    Show(R"(<Image size="10"/>)");
    EXPECT_THAT(Pixel(5, 5), IsColor("#333"));
    EXPECT_THAT(Pixel(30, 30), IsColor("#F00"));
    // The sorting order outweighs the distance, so the farther image now covers the nearer one.
    world->Find("Far")->Get<Graphic>()->SetSortingOrder(1);
    EXPECT_THAT(Pixel(30, 30), IsColor("#00F"));
    EXPECT_THAT(Pixel(50, 50), IsColor("#FFF"));
}

TEST_F(CameraTest, APerspectiveViewAgreesWithItsConversions) {
    const auto camera = Build(R"(<Camera z="-10" orthographic="false" fieldOfView="90"/>)")->Get<Camera>();
    const auto sprite = Build(R"(<WorldSprite sprite="@test/quarters" pos="10 0 10" scale="40"/>)");
    // Lies behind the camera, so it must not be drawn although its order would put it on top.
    Build(R"(<Image name="Behind" size="500" z="-20" sortingOrder="1"/>)");
    EXPECT_NEAR(sprite->Get<Graphic>()->WorldBounds().Width(), 8, 0.001);

    const Vec3 onScreen = camera->WorldToScreen(sprite->Position());
    // At 20 units from the camera, a field of 90 degrees shows 20 units to either side, or 2.5
    // pixels a unit: x = 50 + 10 * 2.5 = 75. The third value is the distance.
    EXPECT_LT(glm::distance(onScreen, Vec3(75, 50, 20)), 0.001);
    EXPECT_LT(glm::distance(camera->ScreenToWorld(onScreen), sprite->Position()), 0.001);
    EXPECT_THAT(Pixel(67, 58), IsColor("#F00"));
    EXPECT_THAT(Pixel(83, 42), IsColor("#FFF"));
    // The sprite is 8 units or 20 pixels wide and spans 65 to 85, so 62 is just outside.
    EXPECT_THAT(Pixel(62, 58), IsColor("#000"));
}

TEST_F(CameraTest, SeveralCamerasDrawWhatEachSeesIntoTheirTextures) {
    const auto canvas = Show(R"(<RawImage size="50 100" x="-25"/><RawImage size="50 100" x="25"/>)");
    std::vector<Ref<SceneObject>> sets;
    for (const int i : {0, 1}) {
        sets.push_back(Build(R"(<Camera><WorldSprite sprite="@test/quarters" scale="50"/></Camera>)"));
        // Far from the screen's own content and 200 apart, so neither camera sees the other's
        // sprite.
        sets[i]->SetPosition({-3000 - 200 * i, -1000, 0});
        const auto texture = std::make_shared<RenderTexture>(1080, 1920);
        sets[i]->Get<Camera>()->SetTarget(texture);
        canvas->Child(i)->Get<RawImage>()->SetTexture(texture);
    }
    // Half a turn brings the white quarter from the lower right to the upper left, where the
    // second pixel is read.
    sets[1]->Child(0)->SetLocalRotation({0, 0, 180});
    EXPECT_THAT(Pixel(5, 90), IsColor("#F00"));
    EXPECT_THAT(Pixel(55, 90), IsColor("#FFF"));

    canvas->Child(1)->SetActive(false);
    EXPECT_EQ(Engine::Draw(), 2) << "the hidden texture is not drawn";
    sets[0]->DestroyNow();
    EXPECT_THAT(Pixel(5, 90), IsColor("#000"));
}

TEST_F(CameraTest, BlursItsOwnCanvasButNotWhatComesLater) {
    const auto root = Build(R"(
        <Object>
          <Camera drawsWorld="false"/>
          <Canvas camera="../Camera" scalesDesign="false"><Image size="50 100" x="-25"/></Canvas>
        </Object>)");
    Show(R"(<Image size="10" color="red"/>)");
    const auto blur = Material::Find("QZ/QZBlurBox")->Copy();
    root->GetInChildren<Camera>()->SetFilter(blur);
    // The white image ends at 50, so any grey at 54 comes from the blur.
    EXPECT_THAT(Pixel(54, 20).R, testing::AllOf(testing::Gt(0.1f), testing::Lt(0.5f)));
    EXPECT_THAT(Pixel(2, 20), IsColor("#FFF"));
    // The overlay is drawn after the filter and keeps its pure red near its edge.
    EXPECT_THAT(Pixel(54, 50), IsColor("#F00"));
    // The camera uses this very material, so a change made after SetFilter still shows.
    blur->SetFloat("_BlurSize", 0);
    EXPECT_THAT(Pixel(50, 20), IsColor("#000"));
}

}  // namespace
}  // namespace platform
