/*
 * Checks the pop-up that explains a screen's rules: its texts by language, texts handed in by a
 * caller, closing when it has none, and its height. Each test starts a game with its translations
 * loaded, opens the view, lets frames run and reads the texts or the panel from the view's own
 * objects.
 */
#include "ui/messages/RuleTipsView.h"

#include "app/language/TranslateManager.h"
#include "features/invitations/OpenAITipView.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

class RuleTipsViewTest : public GameTest {
protected:
    void Start(Language language) {
        StartGame(language);
        // The translated texts must be in place before a view opens, since the pop-up takes its
        // title and rules from them.
        Finish(API().TranslateMgr->CopyAndLoadTableTranslateText());
    }
    static std::string Shown(std::string_view name) {
        const auto view = API().ViewMgr->TryGetView<RuleTipsView>(ViewList::RuleTipsView);
        return view->Object().FindDescendant(name)->Get<Text>()->GetText();
    }
};

// The auto-fight options stand for every screen with a help button: they open the pop-up and stay under it.
TEST_F(RuleTipsViewTest, AHelpButtonShowsItsTitleAndRulesInEachLanguageOverItsScreen) {
    struct Case {
        Language language;
        const char* title;
        const char* firstLine;
    };
    for (const Case& c : {Case{Language::Chinese, "挂机说明", "开启自动战斗后"},
                          Case{Language::English, "About auto-fight", "With auto-fight on"}}) {
        // Starts the game anew for each language, so no view or text of the previous case is left.
        Start(c.language);
        API().ViewMgr->Open(ViewList::OpenAITipView, ViewParams::NotCloseOher());
        RunFrames();
        API().ViewMgr->TryGetView<OpenAITipView>(ViewList::OpenAITipView)->Uix_OnClickHelperBtn();
        RunFrames();

        ASSERT_TRUE(API().ViewMgr->IsViewOpen(ViewList::RuleTipsView));
        EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::OpenAITipView)) << "the screen under it stays";
        EXPECT_EQ(Shown("Title"), c.title);
        const std::string rule = Shown("Rule");
        // The key is the Chinese name in both languages. Its first line is checked too, as
        // equality alone would also hold if both sides gave the wrong language.
        EXPECT_EQ(rule, API().TranslateMgr->GetTabDesByPartSkey("挂机说明"));
        EXPECT_TRUE(rule.starts_with(c.firstLine)) << rule;
    }
}

TEST_F(RuleTipsViewTest, ShowsTheCallersTextsAsTheyAreAndHidesWithoutThem) {
    Start(Language::Chinese);
    RuleTipsView::Show({.TitleStr = "提示", .RuleStr = "击败 3 只怪物\n再回到营地"});
    RunFrames();
    EXPECT_EQ(Shown("Rule"), "击败 3 只怪物\n再回到营地");

    // The pop-up is still open from the call above. Opened again with a name that has no rules, it
    // must close and not keep the old ones.
    API().ViewMgr->Open(ViewList::RuleTipsView, ViewParams::NotCloseOher(std::string("其他")));
    RunFrames();
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::RuleTipsView));
}

// A few lines stand in a dialog of their height, not in the tallest one that a long rule scrolls in.
TEST_F(RuleTipsViewTest, TheDialogIsAsTallAsItsRuleAndNoTallerThanItsTemplate) {
    Start(Language::Chinese);
    const auto heightFor = [this](std::string rule) {
        RuleTipsView::Show({.TitleStr = "提示", .RuleStr = std::move(rule)});
        // The panel has its new size only after frames have run, so the height is read after them.
        RunFrames();
        const auto view = API().ViewMgr->TryGetView<RuleTipsView>(ViewList::RuleTipsView);
        return view->Object().FindDescendant("Panel")->Size().y;
    };
    std::string longRule;
    for (int line = 0; line < 60; ++line) longRule += "击败 3 只怪物，再回到营地\n";

    const float shortHeight = heightFor("击败 3 只怪物");
    // Sixty lines reach the upper limit of 1100 exactly. The short rule is then shown once more,
    // and the panel has to shrink back from there.
    EXPECT_FLOAT_EQ(heightFor(longRule), 1100);
    EXPECT_LT(shortHeight, 700);
    EXPECT_FLOAT_EQ(heightFor("击败 3 只怪物"), shortHeight) << "each rule is measured afresh";
}

}  // namespace
}  // namespace QZ::Game
