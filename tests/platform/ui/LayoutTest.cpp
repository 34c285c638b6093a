/*
 * Lays out groups from markup and compares the places of their children, written out as text by
 * Places. Further tests check when a layout runs: a changed text has to reach the outermost group
 * within a frame, while a child moved by hand stays put until a rebuild is asked for.
 */
#include "platform/ui/LayoutGroup.h"
#include "tests/support/UiTest.h"

namespace platform {
namespace {

using LayoutTest = UiTest;

// Each child as "left,top widthxheight", from its parent's top left corner.
std::string Places(const SceneObject& parent) {
    // Inactive children are left out, so the text also shows that they take no room.
    std::string places;
    for (const auto& child : parent.Children()) {
        if (!child->IsActive()) continue;
        // Positions are measured between pivots. Adding the child's minimum and taking off the
        // parent's gives the distance between their lower left corners, whatever the pivots are.
        const Vec2 corner = Vec2(child->LocalPosition()) + child->LocalRect().Min - parent.LocalRect().Min;
        const Vec2 size = child->Size();
        // Turns the upward y into a distance from the top: a child 10 high whose corner is 20 up
        // in a parent 50 high gives 50 - 20 - 10 = 20.
        places += fmt::format("{},{} {}x{}; ", corner.x, parent.Size().y - corner.y - size.y, size.x, size.y);
    }
    return places;
}

TEST_F(LayoutTest, GroupsPlaceTheirChildren) {
    // In the first row 40 + 10 + 50 takes 100 of 200, so it starts at 50. In the column, 180
    // remain inside the padding and 120 after the fixed child, shared 1 to 2 as 40 and 80; the
    // ignored item keeps its own centre. Two cells and a gap fill the 110 wide grid exactly, so
    // the third wraps. With fixed rows the cells run down first.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"(<HorizontalLayout size="200 50" spacing="10" align="center">
              <Object size="40 10" pivot="0"/><Object size="99" active="false"/><Object size="50 30"/>
            </HorizontalLayout>)",
         "50,20 40x10; 100,10 50x30; "},
        {R"(<VerticalLayout size="100 200" padding="10" fill="true">
              <Object height="60"/><LayoutItem grow="1"/><LayoutItem grow="2"/><LayoutItem ignore="true" size="20"/>
            </VerticalLayout>)",
         "10,10 80x60; 10,70 80x40; 10,110 80x80; 40,90 20x20; "},
        {R"(<GridLayout size="110 200" cellSize="50" spacing="10"><Object/><Object/><Object/></GridLayout>)",
         "0,0 50x50; 60,0 50x50; 0,60 50x50; "},
        {R"(<GridLayout size="500 200" cellSize="50" rows="2"><Object/><Object/><Object/></GridLayout>)",
         "0,0 50x50; 0,50 50x50; 50,0 50x50; "},
        // Fixed columns: a single short line is centred as a line of its own cells, a second line starts under
        // the first.
        {R"(<GridLayout size="200 200" cellSize="50" spacing="10" columns="3" align="top"><Object/><Object/>
            </GridLayout>)",
         "45,0 50x50; 105,0 50x50; "},
        {R"(<GridLayout size="200 200" cellSize="50" spacing="10" columns="3" align="top">
              <Object/><Object/><Object/><Object/>
            </GridLayout>)",
         "15,0 50x50; 75,0 50x50; 135,0 50x50; 15,60 50x50; "},
        // Or, when asked, under their middle: one short of three lies half a cell and a half spacing in.
        {R"(<GridLayout size="200 200" cellSize="50" spacing="10" columns="3" align="top" centreLastLine="true">
              <Object/><Object/><Object/><Object/><Object/>
            </GridLayout>)",
         "15,0 50x50; 75,0 50x50; 135,0 50x50; 45,60 50x50; 105,60 50x50; "},
    };
    for (const auto& [xml, places] : cases) EXPECT_EQ(Places(*Show(xml)), places) << xml;
}

TEST_F(LayoutTest, AChangeOfTextCarriesThroughNestedGroupsWithinTheFrame) {
    const auto outer = Show(R"(<Column fit="height" fill="true" width="400" spacing="0">
                                 <Column fit="height" fill="true"><Paragraph text="短"/></Column><Object height="50"/>
                               </Column>)");
    // Taken while the text is still one short character, to prove that the outer column really
    // grew.
    const float before = outer->Size().y;
    const auto text = Named<Text>("Paragraph");
    text->SetText("A text that is far too long for one line of this column");
    RunFrames();
    EXPECT_EQ(text->Object().Size().x, 400);
    EXPECT_GT(outer->Size().y, before + 36);
    // The outer height is the wrapped text plus the 50 of the plain object, so both columns must
    // have been fitted, the inner one first.
    EXPECT_NEAR(outer->Size().y, text->PreferredHeight() + 50, 0.05f);
}

TEST_F(LayoutTest, NothingIsRebuiltUnlessItChangedOrIsAskedFor) {
    const auto row = Show(R"(<Row fit="width" spacing="0"><Object size="40"/></Row>)");
    // Moving a child does not mark its group as changed, so the frame leaves it at 500.
    row->Child(0)->SetAnchoredPosition({500, 0});
    RunFrames();
    EXPECT_EQ(row->Child(0)->AnchoredPosition().x, 500);

    row->SetActive(false);
    row->Child(0)->Clone(row);
    // Works on a hidden row as well. The moved child returns to 0 and its copy follows at 40, as
    // there is no spacing.
    Layout::RebuildNow(*row);
    EXPECT_EQ(Places(*row), "0,34 40x40; 40,34 40x40; ");
}

}  // namespace
}  // namespace platform
