/*
 * Checks how text is measured, fitted, coloured and placed, partly by its layout numbers and
 * partly by pixels of the drawn picture. ShowText builds a single text from attributes, and the
 * tests then change it and read the results, in places without running a frame, because sizes have
 * to be right as soon as they are asked for.
 */
#include "platform/ui/Text.h"

#include "tests/support/PictureTest.h"

namespace platform {
namespace {

class TextTest : public PictureTest {
protected:
    static Ref<Text> ShowText(std::string_view attributes) {
        return Show(fmt::format("<Text {}/>", attributes))->GetInChildren<Text>();
    }
};

TEST_F(TextTest, PreferredSizeHoldsAtOnceOnAHiddenObject) {
    const auto text = ShowText(R"(active="false" fontSize="20" width="40")");
    text->SetText("一二<b>三</b>");
    // Three characters of 20 make 60 on one line, and the tags add nothing. At the width of 40 two
    // fit on a line, which gives two lines of 25.
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 60);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 50);

    text->SetText("Just wide enough");
    // A text given exactly its preferred width must not wrap, so rounding must not make the line
    // wider than the room.
    text->Object().SetWidth(text->PreferredWidth());
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 25);
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatShowsAllWithWholeWords) {
    const auto text = ShowText(R"(size="100 60" fontSize="40" minFontSize="10" bestFit="true")");
    // Lines are 1.25 times the font size. Three characters at 33 take 99 of 100. Six fit as two
    // lines at 24, exactly 60 high, while 25 would need 62.5. The digits are one word and must
    // stay on one line, which leads to 18. Six lines need 75 even at 10, but the size stops at the
    // minimum.
    const std::pair<const char*, int> cases[] = {
        {"一", 40}, {"一二三", 33}, {"一二三四五六", 24}, {"1234567890", 18}, {"1\n2\n3\n4\n5\n6", 10}};
    for (const auto& [words, size] : cases) {
        text->SetText(words);
        EXPECT_EQ(text->Layout().FontSize, size) << words;
    }
}

TEST_F(TextTest, LabelsOfOneGroupThatShrinkToFitShowAtTheSizeThatFitsTheLongestShown) {
    const auto group = Show(R"(<Object behaviour="SameFontSize" inside="Label" size="400 400">
                                 <Object name="Label"><Text name="A" size="100 60" fontSize="40" minFontSize="10"/></Object>
                                 <Object name="Label"><Text name="B" size="100 60" fontSize="40" minFontSize="10"/></Object>
                                 <Text name="Title" size="100 60" fontSize="40" minFontSize="10"/>
                               </Object>)");
    const auto text = [&](std::string_view name) { return group->FindDescendant(name)->Get<Text>(); };
    for (const auto name : {"A", "B", "Title"}) text(name)->SetBestFit(true);
    const auto sizes = [&](std::string_view a, std::string_view b) {
        text("A")->SetText(std::string(a));
        text("B")->SetText(std::string(b));
        // The common size is settled in a frame, so it is read only after one has run.
        RunFrames();
        return std::pair(text("A")->Layout().FontSize, text("B")->Layout().FontSize);
    };
    text("Title")->SetText("一二三四五六");
    EXPECT_EQ(sizes("一", "一二三"), std::pair(33, 33));
    EXPECT_EQ(text("Title")->Layout().FontSize, 24) << "a text outside the labels keeps its own fit";
    EXPECT_EQ(sizes("一", "二"), std::pair(40, 40)) << "a shorter text lets them grow back";
    // Hides the label around the text, not the text itself. B then goes by its own fit of 24, and
    // A is free to return to 40.
    text("B")->Object().Parent()->SetActive(false);
    EXPECT_EQ(sizes("一", "一二三四五六"), std::pair(40, 24)) << "a hidden label counts for nothing";
}

TEST_F(TextTest, EachVisibleCharacterOwnsOneQuadInOrder) {
    const auto text = ShowText(R"(outline="2" shadow="1 -1" spriteFolder="test")");
    text->SetText("a <b>b</b><sprite name=\"frame\">\n字");
    const auto& quads = text->GetMesh().Quads;
    // The two letters, the sprite and 字 have a quad each. The blank, the tags and the line break
    // have none, and outline and shadow add none.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_LT(quads[0].Bounds().Max.x, quads[1].Bounds().Center().x);
    EXPECT_NEAR(quads[2].Bounds().Width(), 32, 0.01);
    EXPECT_LT(quads[3].Bounds().Center().y, quads[0].Bounds().Min.y);
}

TEST_F(TextTest, TagsOutlineShadowAndSpritesKeepTheirColoursAndShareTheFade) {
    const auto text = ShowText(R"(fontSize="20" color="#F00" outline="3" outlineColor="#FF0" shadow="0 -30"
                                  shadowColor="#0FF" spriteFolder="test")");
    text->SetText("█<color=#00F>█</color><sprite name=\"frame\">");
    // The blocks are 20 wide and start at x = 20, so x = 18 falls in the outline left of the
    // first, and y = 20 in the shadow 30 below it. The sprite stays green under the red text
    // colour.
    EXPECT_THAT(Pixel(30, 50), IsColor("#F00"));
    EXPECT_THAT(Pixel(50, 50), IsColor("#00F"));
    EXPECT_THAT(Pixel(70, 50), IsColor("#0F0"));
    EXPECT_THAT(Pixel(18, 50), IsColor("#FF0"));
    EXPECT_THAT(Pixel(30, 20), IsColor("#0FF"));
    text->SetAlpha(0.5f);
    // Half alpha over black halves each channel, for the sprite and the outline alike.
    EXPECT_THAT(Pixel(70, 50), IsColor("#008000"));
    EXPECT_THAT(Pixel(18, 50), IsColor("#808000"));
}

TEST_F(TextTest, GlyphsComeToRestPixelForPixelAtAnyScaleAndPlace) {
    const auto plain = ShowText(R"(text="路g" fontSize="30")");
    const Texture expected = Engine::Capture();
    plain->Object().DestroyNow();

    const auto scaled = ShowText(R"(text="路g" fontSize="50" pos="0.3 -0.2")");
    // Size 50 at a scale of 0.6 equals the plain text of 30. The last scale comes twice, so that a
    // frame runs with the scale unchanged before the capture.
    for (const float scale : {1.0f, 0.9f, 0.7f, 0.6f, 0.6f}) {
        scaled->Object().SetLocalScale(scale);
        RunFrames();
        Engine::Draw();
    }
    // Allows a difference of 2 in each byte. A picture of another length fails as well.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    EXPECT_TRUE(std::ranges::equal(Engine::Capture().Pixels, expected.Pixels, near));
}

}  // namespace
}  // namespace platform
