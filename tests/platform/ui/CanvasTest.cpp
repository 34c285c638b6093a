/*
 * Builds small scenes from markup and checks how a canvas maps to the screen and which object a
 * point hits. NameAt turns a hit into a name, and one table sets that name beside the colour of
 * the same pixel, because drawing and hit testing have to agree on the order of graphics while
 * differing on purpose for transparent or hit-free ones.
 */
#include "platform/ui/Canvas.h"

#include "tests/support/PictureTest.h"

namespace platform {
namespace {

using CanvasTest = PictureTest;

// Gives an empty name when nothing is hit, so a miss fails a comparison instead of dereferencing
// an empty result.
std::string NameAt(Vec2 point) {
    const auto hit = HitTest(point);
    return hit ? hit->Object().Name() : "";
}

TEST_F(CanvasTest, FitsTheDesignIntoAnyScreen) {
    const auto canvas = Build(R"(<Canvas><Object name="Corner" anchor="top-right" size="200"/></Canvas>)");
    const SceneObject& corner = *canvas->Find("Corner");
    Screen::SetSize(540, 1200);
    // One pixel is two canvas units on both screens. The 200-unit corner therefore covers 100
    // pixels, and the point (490, 1100) lies 50 pixels left of and 100 below its top right pivot,
    // which is (-100, -200) locally.
    EXPECT_EQ(canvas->Size(), Vec2(1080, 2400));
    EXPECT_EQ(ScreenRectOf(corner), (Rect{{440, 1100}, {540, 1200}}));
    EXPECT_EQ(ScreenToLocal(corner, {490, 1100}), Vec2(-100, -200));
    Screen::SetSize(2000, 960);
    EXPECT_EQ(canvas->Size(), Vec2(4000, 1920));
}

TEST_F(CanvasTest, ThePointerHitsWhatIsDrawnOnTop) {
    // Each lies before a red image "Last" that covers the screen, or after it; the point is at (70, 50).
    struct Case {
        std::string_view Before;
        std::string_view After;
        std::string_view Hit;
        const char* Color;
    };
    // Name and colour differ where a graphic is drawn but takes no hits, or takes hits at alpha 0.
    // The masks are centred: size 50 spans 25 to 75 and keeps x = 70, size 30 spans 35 to 65 and
    // cuts it, even through a wider inner mask. The mirrored and turned images move from x = 30 to
    // 70. The bar at 45 degrees passes about 14 units from the point, with a half thickness of 5.
    const Case cases[] = {
        {R"(<Image size="100"/>)", "", "Last", "#F00"},
        {R"(<Canvas sortingOrder="5"><Image size="100"/></Canvas>)", "", "Last", "#F00"},
        {R"(<Canvas sortingOrder="5" overrideSorting="true"><Image size="100"/></Canvas>)", "", "Image", "#FFF"},
        {R"(<Image size="100" sortingOrder="1"/>)", "", "Image", "#FFF"},
        {"", R"(<Image size="100" hit="false"/>)", "Last", "#FFF"},
        {"", R"(<Image size="100" alpha="0"/>)", "Image", "#F00"},
        {"", R"(<Image size="100" active="false"/>)", "Last", "#F00"},
        {"", R"(<Canvas hitTests="false"><Image size="100"/></Canvas>)", "Last", "#FFF"},
        {"", R"(<Canvas enabled="false"><Image size="100"/></Canvas>)", "Last", "#F00"},
        {"", R"(<CanvasGroup alpha="0.5" blocksHits="false"><Image size="100"/></CanvasGroup>)", "Last", "#FF8080"},
        {"", R"(<RectMask size="50"><Image size="100"/></RectMask>)", "Image", "#FFF"},
        {"", R"(<RectMask size="30"><RectMask size="90"><Image size="100"/></RectMask></RectMask>)", "Last", "#F00"},
        {"", R"(<RectMask size="30"><Canvas overrideSorting="true"><Image size="100"/></Canvas></RectMask>)", "Image",
         "#FFF"},
        {"", R"(<Object scale="-1 1 0"><Image size="20" x="-20"/></Object>)", "Image", "#FFF"},
        {"", R"(<Object rotation="0 180 0"><Image size="20" x="-20" z="50"/></Object>)", "Image", "#FFF"},
        {"", R"(<Image size="100 10" angle="45"/>)", "Last", "#F00"},
        {"", R"(<Image size="100" scale="0 1 1"/>)", "Last", "#F00"},
    };
    for (const auto& [before, after, hit, color] : cases) {
        const auto canvas = Show(fmt::format(R"({}<Image name="Last" size="100" color="red"/>{})", before, after));
        EXPECT_EQ(NameAt({70, 50}), hit) << before << after;
        EXPECT_THAT(Pixel(70, 50), IsColor(color)) << before << after;
        // Without this the canvas of one case would still be there to be drawn and hit in the
        // next.
        canvas->DestroyNow();
    }
}

TEST_F(CanvasTest, FollowsChangesOfOrderAndOfTheTree) {
    const auto canvas = Show(R"(<Image name="A" size="100"/><Image name="B" size="100"/>)");
    EXPECT_EQ(NameAt({50, 50}), "B");
    canvas->Find("A")->SetAsLastSibling();
    EXPECT_EQ(NameAt({50, 50}), "A");
    // A higher sorting order beats the place among siblings, so B wins although A is now the last
    // sibling.
    canvas->Find("B")->Get<Graphic>()->SetSortingOrder(1);
    EXPECT_EQ(NameAt({50, 50}), "B");
    canvas->Find("B")->DestroyNow();
    RunFrames();
    EXPECT_EQ(NameAt({50, 50}), "A");
}

TEST_F(CanvasTest, AFilterAboveAGraphicLetsSomePointsThrough) {
    // The filter sits on the parent of "Cover", not on the graphic itself. A refusal only rules
    // out that graphic, and the search goes on to "Below".
    struct LeftHalfOnly : Component, HitFilter {
        bool AcceptsHit(Vec2 point) override { return point.x < 50; }
    };
    const auto canvas = Show(R"(<Image name="Below" size="100"/><Object><Image name="Cover" size="100"/></Object>)");
    canvas->Find("Object")->Add<LeftHalfOnly>();
    EXPECT_EQ(NameAt({30, 50}), "Cover");
    EXPECT_EQ(NameAt({70, 50}), "Below");
}

}  // namespace
}  // namespace platform
