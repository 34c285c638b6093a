/*
 * Checks the messages that the game shows over its screens: tips that rise, boxes that ask for an
 * answer and the big box with paragraphs. Messages are asked for through API(), and the tests then
 * read the objects under MainPage. Red and green tips rise in the layer Root, gains in Mask, and
 * spent ones wait in Pool for their next use. The tests of movement look at each frame, as an
 * overlap may last for only one. The parameterised tests at the end repeat their checks in three
 * languages.
 */
#include <algorithm>

#include "platform/text/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"
#include "ui/messages/SysMessageView.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class MessagesTest : public GameTest {
protected:
    MessagesTest() { StartGame(); }

    // Dereferences what Find returns, so the screen has to exist already; the game is started in
    // the constructor for that.
    static Ref<SceneObject> Part(std::string_view screen, std::string_view name) {
        return API().MainPage->Find(screen)->FindDescendant(name);
    }
    static void Press(std::string_view screen, std::string_view button) {
        // Calls the handlers directly, without a pointer, so it does not show that the button
        // could really be hit.
        Part(screen, button)->Get<Button>()->OnClick();
    }
};

TEST_F(MessagesTest, ABurstOfTipsLeavesOneByOneAndItsObjectsAreReused) {
    for (const char* text : {"a", "", "b", "c"}) API().SysMessage_Red(text);
    const auto root = Part("SysMessageView", "Root");
    // Four calls but three tips: the empty text makes none.
    ASSERT_EQ(root->ChildCount(), 3);
    RunSeconds(0.5f);
    EXPECT_GT(root->Child(0)->AnchoredPosition().y, root->Child(1)->AnchoredPosition().y);
    EXPECT_GT(root->Child(1)->AnchoredPosition().y, 0);
    EXPECT_EQ(root->Child(2)->AnchoredPosition().y, 0);
    // The one that waits would cover the others where they start.
    EXPECT_EQ(root->Child(1)->LocalScale().x, 1);
    EXPECT_EQ(root->Child(2)->LocalScale().x, 0);
    RunSeconds(1.4f);

    // Static, so it outlives the test; left at false it would silence the tips of the tests that
    // follow.
    SysMessageView::CanShowTips = false;
    API().SysMessage_Red("dropped");
    SysMessageView::CanShowTips = true;
    API().SysMessage_Green("d");
    API().SysMessage(ComTips::Gold(0));
    // The dropped text has made nothing and "d" has taken an object out of the pool: one here and
    // two there are the three of the first burst.
    EXPECT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(Part("SysMessageView", "Pool")->ChildCount(), 2);
    EXPECT_EQ(Part("SysMessageView", "Mask")->GetInChildren<Text>()->GetText(), "-0");
}

TEST_F(MessagesTest, TheGainsOfALevelRiseInALineThatNeverRunsTogether) {
    API().SysMessage_Green("等级提升到 15");
    for (int i = 0; i < 10; ++i) API().SysMessage_Attr("生命+" + std::to_string(1000 + i));
    const auto mask = Part("SysMessageView", "Mask");
    const auto root = Part("SysMessageView", "Root");
    ASSERT_EQ(mask->ChildCount(), 10);
    int checked = 0;
    // By now the level's line is in Root and its ten gains are in Mask. They rise in the same
    // column, so both layers are gathered into one list.
    for (int frame = 0; frame < 180; ++frame) {
        RunFrames();
        // The level's line and its gains, those that have set out, from the top down.
        std::vector<const SceneObject*> rising;
        for (const auto& layer : {root, mask}) {
            for (int i = 0; i < layer->ChildCount(); ++i) {
                const SceneObject& tip = *layer->Child(i);
                // A tip that waits for its turn has scale 0 and is left out; it would otherwise
                // count as lying on the others at the start.
                if (tip.IsActive() && tip.LocalScale().x == 1) rising.push_back(&tip);
            }
        }
        std::ranges::sort(rising, std::greater{}, [](const SceneObject* tip) { return tip->AnchoredPosition().y; });
        for (std::size_t i = 1; i < rising.size(); ++i) {
            const float gap = rising[i - 1]->AnchoredPosition().y - rising[i]->AnchoredPosition().y;
            ASSERT_GE(gap, (rising[i - 1]->Size().y + rising[i]->Size().y) / 2) << "frame " << frame;
            ++checked;
        }
    }
    // Without this the test would pass if no two tips were ever on their way together.
    EXPECT_GT(checked, 100);
}

TEST_F(MessagesTest, BesideADialogsSpeakerALongLevelLineAndItsGainsRiseWhollyInsideTheScreen) {
    API().ViewMgr->Open(ViewList::TaskDialogView, ViewParams::NotCloseOher());
    // Gives the dialog frames in which to open before the first tip is made, since its presence
    // decides where the tips go.
    RunFrames(2);
    ASSERT_TRUE(API().ViewMgr->IsViewOpen(ViewList::TaskDialogView));
    API().SysMessage_Green("You have reached level 120");
    for (int i = 0; i < 6; ++i) API().SysMessage_Attr("Physical Defence+" + std::to_string(1234567 + i));
    const Rect screen = ScreenRectOf(*API().MainPage->Find("SysMessageView"));
    int checked = 0;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames();
        for (const char* layer : {"Root", "Mask"}) {
            for (const auto& tip : Part("SysMessageView", layer)->Children()) {
                if (!tip->IsActive() || tip->LocalScale().x != 1) continue;
                const Rect shown = ScreenRectOf(*tip);
                ASSERT_GE(shown.Min.x, screen.Min.x) << "frame " << frame;
                ASSERT_LE(shown.Max.x, screen.Max.x) << "frame " << frame;
                // Still beside her: to the right of her head, the gains on one line each.
                ASSERT_GE(shown.Min.x, screen.Center().x + SysMessageView::kClearOfMiddle - 0.5f) << "frame " << frame;
                if (layer == std::string_view("Mask")) ASSERT_LT(tip->Size().y, 60) << "frame " << frame;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// A long line that waits behind short ones is already counted: it sets out inside the screen too. A line too long for
// the room beside her head is set smaller and on two lines there, and one long line among short ones runs into none.
// Once the dialog has gone, the same line shows as it always does.
TEST_F(MessagesTest, BesideADialogsSpeakerALongLineThatWaitsItsTurnSetsOutWhollyInsideTheScreenAndClearOfHerHead) {
    API().ViewMgr->Open(ViewList::TaskDialogView, ViewParams::NotCloseOher());
    RunFrames(2);
    const char* const longest = "尚未解锁该区域的全部关卡与挑战";
    // The long line comes third, so it is still waiting when the first ones set out and has to be
    // reckoned with from then on.
    for (const char* text : {"背包已满", "连接中断，已重新登录", longest, "体力不足"}) API().SysMessage_Red(text);
    const Rect screen = ScreenRectOf(*API().MainPage->Find("SysMessageView"));
    const auto root = Part("SysMessageView", "Root");
    // The height of a short tip on one line, the measure for both checks of the long line below.
    const float line = root->Child(0)->Size().y;
    // Stays 0 if the long line never rises, so the check after the loop fails in that case too.
    float longestHeight = 0;
    int checked = 0;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames();
        std::vector<const SceneObject*> rising;
        for (const auto& tip : root->Children()) {
            if (!tip->IsActive() || tip->LocalScale().x != 1) continue;
            const Rect shown = ScreenRectOf(*tip);
            ASSERT_GE(shown.Min.x, screen.Center().x + SysMessageView::kClearOfMiddle - 0.5f) << "frame " << frame;
            ASSERT_LE(shown.Max.x, screen.Max.x) << "frame " << frame;
            const auto label = tip->GetInChildren<Text>();
            // The text may shrink to fit beside her, but only down to this size.
            ASSERT_GE(label->FontSize(), SysMessageView::kLeastFontSize);
            if (label->GetText() == longest) longestHeight = tip->Size().y;
            rising.push_back(tip.Get());
            ++checked;
        }
        std::ranges::sort(rising, std::greater{}, [](const SceneObject* tip) { return tip->AnchoredPosition().y; });
        for (std::size_t i = 1; i < rising.size(); ++i) {
            const float gap = rising[i - 1]->AnchoredPosition().y - rising[i]->AnchoredPosition().y;
            ASSERT_GE(gap, (rising[i - 1]->Size().y + rising[i]->Size().y) / 2) << "frame " << frame;
        }
    }
    EXPECT_GT(checked, 100);
    // The font is not larger than usual here, so 1.3 times the height of one line can only come
    // from a second line.
    EXPECT_GT(longestHeight, line * 1.3f) << "on two lines";

    API().ViewMgr->Close(ViewList::TaskDialogView);
    // Lets the four tips finish and go back to the pool before the same objects are asked for
    // again.
    RunSeconds(2);
    // Four long lines for the four objects, so that the one that was set smaller is surely among
    // them and must have its font size and width back.
    for (const char* text : {longest, longest, longest, longest}) API().SysMessage_Red(text);
    RunFrames(2);
    // The prefab's own size is the measure, as the shown objects may have been changed.
    const int size = Part("SysMessageView", "Prefabs")->Find("LabelTips")->GetInChildren<Text>()->FontSize();
    ASSERT_EQ(root->ChildCount(), 4) << "the same objects";
    for (const auto& tip : root->Children()) {
        EXPECT_EQ(tip->GetInChildren<Text>()->FontSize(), size);
        EXPECT_NEAR(tip->Size().y, line, 0.5f) << "on one line";
    }
}

TEST_F(MessagesTest, ANewRequestReplacesTheShownOneAndSurvivesBeingMadeInACallback) {
    std::vector<std::string> answers;
    // The name is copied into the callback, which outlives this call; the list of answers is held
    // by reference and must outlive the boxes.
    const auto note = [&](std::string name) {
        return [&answers, name](int result) { answers.push_back(name + std::to_string(result)); };
    };
    // Replaced before anyone answers, so its callback must never run; "first" is missing from the
    // answers below.
    API().SysMessageBox("first", "", note("first"), "yes", "no");
    API().SysMessageBox(
        "second", "",
        [&](int result) {
            note("second")(result);
            // Asks for a new box while the second one's answer is still being handled. If the box
            // closed itself after the callback, it would take the third down with it.
            API().SysMessageBox("third", "", note("third"), "", "no");
        },
        "yes", "no");

    Press("SysMessageBox", "OkBtnObj");
    ASSERT_TRUE(API().ViewMgr->IsViewOpen("SysMessageBox"));
    // The third box gave no text for this button, so the button has to be hidden, though the
    // second box showed it.
    EXPECT_FALSE(Part("SysMessageBox", "OkBtnObj")->IsActive());
    Press("SysMessageBox", "Close");
    EXPECT_FALSE(API().ViewMgr->IsViewOpen("SysMessageBox"));
    // The confirming button answers 1 and Close answers -1, which gives "second1" and "third-1".
    EXPECT_THAT(answers, ElementsAre("second1", "third-1"));
}

TEST_F(MessagesTest, OnlyABoxThatAllowsItIsClosedByAnotherScreen) {
    // The last argument forbids other screens to close the box; the middle box below leaves it at
    // its default.
    API().SysMessageBox("stays", "", {}, "yes", "", false);
    // Being closed by another screen is not an answer, so the callback must not run.
    API().SysMessageMiddleBox("goes", "", [] { FAIL() << "answered"; }, "yes", "");
    API().ViewMgr->Open("SysMessageTips");
    EXPECT_TRUE(API().ViewMgr->IsViewOpen("SysMessageBox"));
    EXPECT_FALSE(API().ViewMgr->IsViewOpen("SysMessageMiddleBox"));
}

TEST_F(MessagesTest, TheBigBoxSplitsAndAlignsParagraphs) {
    bool cancelled = false;
    // Filled once before, so that paragraphs left over from the earlier text would show in the
    // count of 2.
    API().SysMessageBigBox("", "old", "", "", {}, {});
    // In a raw string \n is a backslash and an n, which the box itself has to turn into a line
    // break. The doubled <p> encloses an empty paragraph, which is dropped, and the alignment
    // holds for its own paragraph only: the second is back at Left.
    API().SysMessageBigBox("", R"(<text-align: center>Rules<p><p>one\ntwo)", "no", "yes", [&] { cancelled = true; },
                           {});
    const auto paragraphs = Part("SysMessageBigBox", "Content")->GetAllInChildren<Text>();
    ASSERT_EQ(paragraphs.size(), 2);
    EXPECT_EQ(std::pair(paragraphs[0]->GetText(), paragraphs[0]->Alignment()),
              std::pair(std::string("Rules"), TextAlign::Center));
    EXPECT_EQ(std::pair(paragraphs[1]->GetText(), paragraphs[1]->Alignment()),
              std::pair(std::string("one\ntwo"), TextAlign::Left));
    Press("SysMessageBigBox", "CancelBtnObj");
    EXPECT_TRUE(cancelled);
}

// Starts the game in the language of the parameter, so each test body runs once for each language
// listed at the end.
class MessagesInEachLanguageTest : public GameTest, public testing::WithParamInterface<Language> {
protected:
    MessagesInEachLanguageTest() { StartGame(GetParam()); }
};

// The page that a battle lost with the link leaves for tells why in one line that is read at a glance, whether the
// battle was called off or had ended.
TEST_P(MessagesInEachLanguageTest, ABattleCalledOffWithTheLinkIsToldOnOneLine) {
    for (const std::string_view line : {"连接中断，战斗已中止", "连接中断，已重新登录"}) {
        API().SysMessage_Red(Lan::Str(line));
        const std::string told = Lan::Translated(line);
        // The key is the Chinese text itself, so only the other languages can show that a
        // translation was found.
        if (GetParam() != Language::Chinese) EXPECT_NE(told, line);
        const auto root = API().MainPage->Find("SysMessageView")->FindDescendant("Root");
        ASSERT_EQ(root->ChildCount(), 1);
        const auto label = root->Child(0)->GetInChildren<Text>();
        ASSERT_EQ(label->GetText(), told);
        const platform::TextLayout& layout = label->Layout();
        EXPECT_EQ(layout.Lines.size(), 1u) << told;
        EXPECT_TRUE(layout.Fits) << told;
        // The tip must be gone before the next line is sent, or the count of 1 above would no
        // longer hold. The layout is not used past this point, as the tip goes back to the pool.
        ASSERT_TRUE(RunUntil([&] { return root->ChildCount() == 0; }, 10));
    }
}

// What a battle answers a swipe or a move that it refuses (a focus under way or cooling down, a fallen heroine, a move
// cut short by a stun) is a line of the player's language, not the code's own Chinese.
TEST_P(MessagesInEachLanguageTest, TheBattlesRefusalsOfASwipeOrAMoveAreInThePlayersLanguage) {
    const Lan::Table& rows = Lan::GetLanDataDic(GetParam());
    for (const std::string_view line : {"正在集火", "集火冷却中", "玩家已战败，无法移动", "移动中断!"}) {
        const auto row = rows.find(line);
        // The row itself is looked up, as a translated text alone would not tell a missing row
        // from one that reads the same.
        ASSERT_TRUE(row != rows.end() && row->second.IsValid()) << line;
        const std::string told = Lan::Translated(line);
        if (GetParam() == Language::English) {
            // In UTF-8 each byte of a character outside ASCII is 0x80 or more. The cast is needed
            // because a signed char would hold such bytes as negative numbers and the comparison
            // would never be true.
            EXPECT_TRUE(std::ranges::none_of(told, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
                << told;
        }
        // 却 is the simplified form, which 集火冷却中 contains; traditional script writes 卻, so finding
        // it would mean an unconverted text.
        if (GetParam() == Language::ChineseTraditional) EXPECT_THAT(told, Not(HasSubstr("却"))) << told;
        API().SysMessage_Red(told);
        const auto root = API().MainPage->Find("SysMessageView")->FindDescendant("Root");
        ASSERT_EQ(root->ChildCount(), 1);
        const platform::TextLayout& layout = root->Child(0)->GetInChildren<Text>()->Layout();
        EXPECT_EQ(layout.Lines.size(), 1u) << told;
        EXPECT_TRUE(layout.Fits) << told;
        ASSERT_TRUE(RunUntil([&] { return root->ChildCount() == 0; }, 10));
    }
}

INSTANTIATE_TEST_SUITE_P(, MessagesInEachLanguageTest,
                         testing::Values(Language::Chinese, Language::ChineseTraditional, Language::English));

}  // namespace
}  // namespace QZ::Game
