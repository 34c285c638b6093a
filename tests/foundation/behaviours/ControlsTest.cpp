/*
 * Checks a form read and written through child paths, and the positions that a flow of labels
 * computes. Both build their controls from XML; the label test also swaps in an asset resolver for
 * as long as the flow loads its buttons.
 */
#include "foundation/behaviours/InitLabelFlow.h"
#include "foundation/behaviours/QZInputOutput.h"
#include "platform/ui/Text.h"
#include "tests/support/StageTest.h"

namespace QZ::Game {
namespace {

using namespace platform;
using BehaviourControls = StageTest;

TEST_F(BehaviourControls, AFormIsReadAndWrittenByPath) {
    // The toggle has no name attribute and is found below under its tag's name.
    const auto page = Build(R"(<QZVelk><InputField name="Age"><Text bind="label"/>
        <Image bind="caret"/><Image bind="underline"/></InputField><Toggle/></QZVelk>)");
    const QZInputOutput form(*page->Get<QZVelk>());
    form.SetInput("Age", "12");
    EXPECT_EQ(form.GetInputInt("Age"), 12);
    form.SetInput("Age", "12a");
    // The whole text must be a number: "12a" gives 0, not 12.
    EXPECT_EQ(form.GetInputInt("Age"), 0);
    form.SetToggle("Toggle", true);
    // Setting a toggle on an input field does nothing, and reading one there gives false.
    form.SetToggle("Age", true);
    EXPECT_TRUE(form.IsTaggle("Toggle"));
    EXPECT_FALSE(form.IsTaggle("Age"));
    EXPECT_EQ(form.GetInput("Nowhere"), "");
}

TEST_F(BehaviourControls, ALabelFlowWrapsAtThePadding) {
    // Every path resolves to this one button, so the test needs no asset files. It is reset below,
    // as the resolver outlives the test's own objects.
    SetAssetResolver([](std::string_view) { return std::make_shared<Template>("<Object><Text/></Object>", "button"); });
    const auto parent = Build(R"(<Object size="300 300"/>)");
    LabelFlowOrigin flow{
        ._paddingLeft = 10, ._paddingRight = 10, ._spacingHorizontal = 20, ._spacingVertical = 5, ._rows = 1};
    InitLabelFlow::LabelFlowShow(flow, {"余烬", "之路", "再见"}, *parent,
                                 {40, FontStyle::Normal, {20, 50}, "sans", "button"});
    SetAssetResolver(nullptr);

    // Two characters of 40 plus 20 make a label 100 wide, so the second starts at 10 + 100 + 20 =
    // 130. A third would span 250 to 350, past the right padding at 290, and wraps to y = -5 - 50
    // - 5 = -60.
    EXPECT_EQ(parent->Child(1)->LocalPosition(), Vec3(130, -5, 0));
    EXPECT_EQ(parent->Child(2)->LocalPosition(), Vec3(10, -60, 0));
    EXPECT_EQ(parent->Child(2)->GetInChildren<Text>()->GetText(), "再见");
}

}  // namespace
}  // namespace QZ::Game
