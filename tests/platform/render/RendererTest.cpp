#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/PictureTest.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

class RendererTest : public PictureTest {
protected:
    // A sprite too wide for the sheet at full size, so that it gets a copy of its own, 20 tall, whose unpacking of its
    // pixels is counted in mUnpacked.
    void AddWideSprite(const std::function<Color(int, int)>& paint) {
        const auto wide = AddSprite("test/wide", 1300, paint);
        wide->Area.Height = 20;
        mWide = wide->Source;
        mPixels = wide->Source->Pixels;
        wide->Source->Unpack = [this] {
            ++mUnpacked;
            return std::optional(mPixels);
        };
    }

    std::shared_ptr<Texture> mWide;
    Bytes mPixels;
    int mUnpacked = 0;
};

TEST_F(RendererTest, SpritesTextsAndLightShareOneDrawCallAndAStillPictureNeedsNone) {
    const auto canvas = Show(R"(
        <Image sprite="@test/frame" size="90"/>
        <Image size="20" color="#F00" additive="true"/>
        <Image sprite="@test/quarters" size="20" y="30"/>
        <Text text="99 个" fontSize="12" outline="1" y="-30"/>
        <Image sprite="@test/frame" size="20" x="500" material="UIGray"/>)");
    EXPECT_EQ(Engine::Draw(), 1);
    EXPECT_THAT(Pixel(50, 50), IsColor("#FF0"));
    RunFrames();
    EXPECT_EQ(Engine::Draw(), 0);
    canvas->GetInChildren<Text>()->SetText("98 个");
    EXPECT_EQ(Engine::Draw(), 1);
}

TEST_F(RendererTest, DrawsEachMaterial) {
    const auto canvas = Show(R"(<Image size="100" color="#444"/><Image sprite="@test/quarters" size="40"/>)");
    const auto use = [&](std::string_view name) {
        const auto material = Material::Find(name)->Copy();
        canvas->Child(1)->Get<Image>()->SetMaterial(material);
        return material;
    };
    use("UIGray");
    EXPECT_THAT(Pixel(65, 65), IsColor("#969696"));
    use("UIPureColor");
    EXPECT_THAT(Pixel(65, 65), IsColor("#000"));
    use("UIOutLight");
    EXPECT_GT(Pixel(73, 50).R, Pixel(82, 50).R);
    EXPECT_GT(Pixel(82, 50).R, Pixel(90, 50).R);

    use("QZ/ImageOutLine")->SetColor("_OutlineColor", {0, 1, 1, 1});
    EXPECT_THAT(Pixel(73, 50), IsColor("#0FF"));
    EXPECT_THAT(Pixel(65, 65), IsColor("#0F0"));

    const auto hole = use("RectMask");
    hole->SetVector("_Center", {10, 10, 0, 0});
    hole->SetFloat("_SliderX", 4);
    hole->SetFloat("_SliderY", 12);
    EXPECT_THAT(Pixel(60, 64), IsColor("#444"));
    EXPECT_THAT(Pixel(63, 65), IsColor("#0F0"));
    // A hole as wide as it is tall is round, as the button that it lights.
    hole->SetFloat("_SliderX", 12);
    EXPECT_THAT(Pixel(60, 64), IsColor("#444"));
    EXPECT_THAT(Pixel(65, 65), IsColor("#0F0"));

    const auto line = use("ScrollingLine");
    line->SetFloat("_RepeatX", 2);
    line->SetFloat("_Speed", 5);
    EXPECT_THAT(Pixel(55, 65), IsColor("#F00"));
    RunSeconds(1);
    EXPECT_THAT(Pixel(55, 65), IsColor("#0F0"));
}

TEST_F(RendererTest, AShrunkenPictureIsAveragedAndNoNeighbourBleedsIn) {
    AddSprite("test/stripes", 128, [](int x, int) { return x % 8 < 2 ? kWhite : kBlack; });
    AddSprite("test/part", 8, [](int x, int) { return x < 4 ? kWhite : Color{0, 0, 1}; })->Area = {4, 0, 4, 8};
    Show(R"(<Image sprite="@test/part" size="100"/><Image sprite="@test/stripes" size="16"/>)");
    EXPECT_THAT(Pixel(50, 50), IsColor("#404040"));
    EXPECT_THAT(Pixel(0, 50), IsColor("#00F"));
}

TEST_F(RendererTest, APartOfAPictureKeepsItsOwnColoursToEachEdgeAndCorner) {
    // The quarters inside a black ring, cut out of the picture and drawn 25 times as large. Screen points count up from
    // the bottom.
    AddSprite("test/inner", 8, [](int x, int y) {
        if (std::min(x, y) < 2 || std::max(x, y) >= 6) return kBlack;
        return Color{1.0f * ((x < 4) == (y < 4)), 1.0f * (x >= 4), 1.0f * (y >= 4)};
    })->Area = {2, 2, 4, 4};
    Show(R"(<Image sprite="@test/inner" size="100"/>)");
    const struct {
        int X, Y;
        const char* Colour;
    } points[] = {{0, 99, "#F00"},  {25, 99, "#F00"}, {75, 99, "#0F0"}, {99, 99, "#0F0"},
                  {99, 75, "#0F0"}, {99, 25, "#FFF"}, {99, 0, "#FFF"},  {75, 0, "#FFF"},
                  {25, 0, "#00F"},  {0, 0, "#00F"},   {0, 25, "#00F"},  {0, 75, "#F00"}};
    for (const auto& point : points) {
        EXPECT_THAT(Pixel(point.X, point.Y), IsColor(point.Colour)) << point.X << " " << point.Y;
    }
}

// A backdrop shorter than the screen carries its top row up to the screen's top and its bottom row down to its foot,
// each column in its own colour and no other row's; asked for one edge, it carries that one alone.
TEST_F(RendererTest, AnImageCarriesItsEdgeRowsOnToTheScreensEdges) {
    // Red and yellow over grey over blue and white, 8 pixels drawn 40 across in the middle of the screen.
    AddSprite("test/rows", 8, [](int x, int y) {
        if (y == 0) return x < 4 ? Color{1, 0, 0} : Color{1, 1, 0};
        if (y == 7) return x < 4 ? Color{0, 0, 1} : kWhite;
        return Color{0.5f, 0.5f, 0.5f};
    });
    const auto canvas = Show(R"(<Image size="100" color="#000"/><Image sprite="@test/rows" size="40" carry="both"/>)");
    const struct {
        int X, Y;
        const char* Colour;
    } points[] = {{35, 0, "#00F"},  {65, 0, "#FFF"},  {35, 29, "#00F"}, {65, 29, "#FFF"}, {50, 50, "#808080"},
                  {35, 71, "#F00"}, {65, 71, "#FF0"}, {35, 99, "#F00"}, {65, 99, "#FF0"}, {20, 50, "#000"}};
    for (const auto& point : points) {
        EXPECT_THAT(Pixel(point.X, point.Y), IsColor(point.Colour)) << point.X << " " << point.Y;
    }
    const auto image = canvas->Child(1)->Get<Image>();
    image->SetCarry(ImageCarry::Bottom);
    EXPECT_THAT(Pixel(35, 0), IsColor("#00F"));
    EXPECT_THAT(Pixel(35, 99), IsColor("#000"));
    image->SetCarry(ImageCarry::None);
    EXPECT_THAT(Pixel(35, 0), IsColor("#000"));
}

TEST_F(RendererTest, SurvivesMorePicturesThanTheSheetHolds) {
    const auto canvas = Show(R"(<Text text="█" fontSize="20" color="#FFF" sortingOrder="1"/>)");
    const auto large = AddSprite("test/large", 512, [](int, int) { return Color{0, 1, 0}; });
    std::vector<Ref<SceneObject>> images;
    for (int i = 0; i < 30; ++i) {
        const auto sprite = std::make_shared<Sprite>(*large);
        sprite->Area.Width -= i;
        images.push_back(Build(R"(<Image size="512"/>)", canvas));
        images[i]->Get<Image>()->SetSprite(sprite);
    }
    const auto expectWhole = [] {
        EXPECT_THAT(Pixel(50, 50), IsColor("#FFF"));
        EXPECT_THAT(Pixel(5, 5), IsColor("#0F0"));
    };

    for (const auto& image : images) image->SetActive(false);
    for (const auto& image : images) {
        image->SetActive(true);
        EXPECT_EQ(Engine::Draw(), 1);
        expectWhole();
        image->SetActive(false);
    }

    for (const auto& image : images) image->SetActive(true);
    expectWhole();
    EXPECT_EQ(Engine::Draw(), 0);
}

TEST_F(RendererTest, APictureWithACopyOfItsOwnLetsGoOfItsPixelsUntilAnotherSizeNeedsThem) {
    // Too wide for the sheet at full size; on it once shrunk to a quarter.
    AddWideSprite([](int, int y) { return y < 650 ? Color{0, 1, 0} : kWhite; });
    const auto canvas = Show(R"(<Image sprite="@test/wide" size="1300 20"/>)");
    EXPECT_THAT(Pixel(50, 50), IsColor("#0F0"));
    EXPECT_TRUE(mWide->Pixels.empty());
    EXPECT_EQ(mUnpacked, 0);

    canvas->Child(0)->SetSize({325, 5});
    EXPECT_THAT(Pixel(50, 50), IsColor("#0F0"));
    EXPECT_EQ(mUnpacked, 1);
    // The sheet may be cleared and filled again.
    EXPECT_EQ(mWide->Pixels, mPixels);
}

TEST_F(RendererTest, APictureLeftUndrawnForTwentySecondsOfFramesGivesBackItsCopy) {
    AddWideSprite([](int, int) { return Color{0, 1, 0}; });
    const auto canvas = Show(R"(<Image sprite="@test/wide" size="1300 20"/>)");
    const auto hideFor = [&](int frames) {
        canvas->Child(0)->SetActive(false);
        for (int frame = 0; frame < frames; ++frame) Engine::Draw();
        canvas->Child(0)->SetActive(true);
        EXPECT_THAT(Pixel(50, 50), IsColor("#0F0"));
    };
    hideFor(1150);
    EXPECT_EQ(mUnpacked, 0);
    hideFor(1250);
    EXPECT_EQ(mUnpacked, 1);
    EXPECT_TRUE(mWide->Pixels.empty());
}

// A scroll view's items out of sight are passed over whole, and a scroll makes the matrices of those in sight alone.
// What is drawn is what each graphic's own test would draw: also what lies beyond an item's rectangle, and what moved
// into sight inside an item that is out of it.
TEST_F(RendererTest, AListDrawsTheItemsInSightAndMakesNoMatrixForTheOthers) {
    std::string items;
    for (int i = 0; i < 300; ++i) {
        items +=
            fmt::format(R"(<Object size="100 10" anchor="top" y="{}"><Image anchor="stretch" color="{}"/></Object>)",
                        -5 - 10 * i, i % 2 ? "#0F0" : "#F00");
    }
    const auto canvas = Show(fmt::format(R"(
        <Object behaviour="ScrollView RectMask" size="100 100" content="Content" elastic="false">
          <Object name="Content" anchor="stretch-top" pivot="0.5 1" height="3000">{}</Object>
        </Object>)",
                                         items));
    const auto content = canvas->Find("Object/Content");
    // Pixels count from the bottom.
    EXPECT_THAT(Pixel(50, 90), IsColor("#F00"));
    EXPECT_THAT(Pixel(50, 80), IsColor("#0F0"));

    // Beyond the rectangle of the item below the view.
    Build(R"(<Image anchor="top" pivot="0.5 0" size="20 15" color="#00F"/>)", content->Child(150));
    const auto far = Build(R"(<Image size="100 10" color="#FFF"/>)", content->Child(250));
    content->SetAnchoredPosition({0, 1400});
    EXPECT_THAT(Pixel(50, 90), IsColor("#F00"));
    EXPECT_THAT(Pixel(50, 5), IsColor("#00F"));
    EXPECT_THAT(Pixel(20, 7), IsColor("#F00"));

    const std::uint64_t before = SceneObject::MatricesMade();
    content->SetAnchoredPosition({0, 1401});
    EXPECT_THAT(Pixel(50, 96), IsColor("#0F0"));
    EXPECT_LT(SceneObject::MatricesMade() - before, 40u);

    far->SetAnchoredPosition({0, 1050});
    EXPECT_THAT(Pixel(50, 41), IsColor("#FFF"));
}

// As an atlas's page: the renderer holds what it copied onto its sheet, and one more picture of the page is unpacked
// again for it.
TEST_F(RendererTest, APageCopiedOntoTheSheetLetsGoOfItsPixelsOnceAFrameCopiedNothingMore) {
    const auto left = AddSprite("test/page", 20, [](int x, int) { return x < 10 ? Color{0, 1, 0} : kWhite; });
    const Bytes pixels = left->Source->Pixels;
    int unpacked = 0;
    left->Source->Unpack = [&] {
        ++unpacked;
        return std::optional(pixels);
    };
    left->Area.Width = 10;
    const auto canvas = Show(R"(<Image sprite="@test/page" size="10"/>)");
    EXPECT_THAT(Pixel(50, 50), IsColor("#0F0"));
    Engine::Draw();
    EXPECT_EQ(left->Source->Pixels, pixels);
    Engine::Draw();
    EXPECT_TRUE(left->Source->Pixels.empty());
    EXPECT_THAT(Pixel(50, 50), IsColor("#0F0"));
    EXPECT_EQ(unpacked, 0);

    const auto right = std::make_shared<Sprite>(*left);
    right->Area.Left = 10;
    Build(R"(<Image size="10" x="20"/>)", canvas)->Get<Image>()->SetSprite(right);
    EXPECT_THAT(Pixel(70, 50), IsColor("#FFF"));
    EXPECT_THAT(Pixel(50, 50), IsColor("#0F0"));
    EXPECT_EQ(unpacked, 1);
}

TEST_F(RendererTest, AModifierBesideAGraphicReworksItsMesh) {
    struct Redden : Component, MeshModifier {
        void ModifyMesh(Mesh& mesh) override { mesh.Quads[0].SetTint({1, 0, 0}); }
    };
    Show(R"(<Image size="100"/>)")->Child(0)->Add<Redden>();
    EXPECT_THAT(Pixel(50, 50), IsColor("#F00"));
}

TEST_F(RendererTest, TheLoopRunsUntilAQuitAndTellsTheComponents) {
    struct Quitter : Component {
        void OnUpdate() override {
            if (++Frames == 3) Engine::RequestQuit();
        }
        void OnAppQuit() override { FramesAtQuit = Frames; }
        int Frames = 0;
        int FramesAtQuit = 0;
    };
    const auto quitter = SceneObject::Create("Quitter")->Add<Quitter>();
    Engine::Run();
    EXPECT_EQ(quitter->FramesAtQuit, 3);
}

TEST_F(RendererTest, SavesAScreenshotOrSaysThatItCannot) {
    const TempFolder folder;
    ASSERT_TRUE(Engine::SaveScreenshot(folder / "new/shot.png"));
    EXPECT_EQ(ReadTextFile(folder / "new/shot.png")->substr(1, 3), "PNG");
    EXPECT_FALSE(Engine::SaveScreenshot(folder / "new/shot.png/below.png"));
}

}  // namespace
}  // namespace platform
