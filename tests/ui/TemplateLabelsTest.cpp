#include <algorithm>

#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Template.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"
#include "ui/views/ViewList.h"

namespace QZ::Game {
namespace {

class TemplateLabelsTest : public GameTest, public testing::WithParamInterface<Language> {
protected:
    TemplateLabelsTest() { StartGame(GetParam()); }
};

// The width that a text's row leaves it at its height: from the nearest thing on its left to the nearest on its right
// among what lies beside it in its parent, or the parent's edges.
float RoomBeside(SceneObject& label) {
    const auto parent = label.Parent();
    const Rect own = ScreenRectOf(label);
    const Rect box = ScreenRectOf(*parent);
    float left = box.Min.x;
    float right = box.Max.x;
    for (const auto& other : parent->Children()) {
        if (other.Get() == &label || !other->IsActive()) continue;
        const Rect beside = ScreenRectOf(*other);
        if (beside.Max.y <= own.Min.y || beside.Min.y >= own.Max.y) continue;
        if (beside.Max.x <= own.Center().x) {
            left = std::max(left, beside.Max.x);
        } else if (beside.Min.x >= own.Center().x) {
            right = std::min(right, beside.Min.x);
        } else {
            return own.Width();
        }
    }
    return right - left;
}

// Every text that a screen's template writes, in the language shown, lies inside its box, and one that takes more
// than a line would not stand on one in the room that its row leaves it: a box sized for the Chinese words, as the
// names of the automatic fight's options were, wraps a longer translation though there is room beside it.
TEST_P(TemplateLabelsTest, ALabelFitsItsBoxAndWrapsOnlyWhereItsRowHasNoRoomForOneLine) {
    int looked = 0;
    ViewList::ForAllView([&](std::string_view key, std::string_view path) {
        const auto screen = LoadManager::LoadSceneobj(path, API().MainPage);
        if (!screen) return;
        Layout::RebuildNow(*screen);
        RunFrames();
        for (const auto& text : screen->GetAllInChildren<Text>()) {
            const std::string& shown = text->GetText();
            if (shown.empty() || shown.find('\n') != std::string::npos) continue;
            const platform::TextLayout& layout = text->Layout();
            EXPECT_TRUE(layout.Fits) << key << ": " << shown;
            if (layout.Lines.size() > 1)
                EXPECT_GT(text->PreferredWidth(), RoomBeside(text->Object())) << key << ": " << shown;
            ++looked;
        }
        screen->DestroyNow();
    });
    EXPECT_GT(looked, 300);
}

// The title's name is drawn in the logo of the start and login screens, in the characters of the language in use, and
// follows a change of it: the traditional edition showed the simplified name over its own texts.
TEST_P(TemplateLabelsTest, TheTitlesNameIsDrawnInTheCharactersOfTheLanguageInUse) {
    const auto drawing = [](Language language) {
        return language == Language::ChineseTraditional ? "logo_tw" : "logo";
    };
    const Language other =
        GetParam() == Language::ChineseTraditional ? Language::Chinese : Language::ChineseTraditional;
    for (const char* path : {"prefibs/LoginView", "prefibs/SvrAreaView", "prefibs/GameInitLoading"}) {
        // The start screen's template is built in, outside the bundles.
        auto screen = LoadManager::LoadSceneobj(path, API().MainPage);
        if (const auto builtIn = screen ? nullptr : FindAsset<platform::Template>(path))
            screen = builtIn->Instantiate(API().MainPage);
        ASSERT_TRUE(screen) << path;
        RunFrames();
        const auto found = screen->Find("Logo");
        ASSERT_TRUE(found) << path;
        const auto logo = found->Get<Image>();
        ASSERT_TRUE(logo && logo->GetSprite()) << path;
        EXPECT_EQ(logo->GetSprite()->Name, drawing(GetParam())) << path;

        UseLanguage(other);
        API().NotifyMgr->Notify(NotifyKeys::OnSwitchLanguage);
        EXPECT_EQ(logo->GetSprite()->Name, drawing(other)) << path;
        UseLanguage(GetParam());
        API().NotifyMgr->Notify(NotifyKeys::OnSwitchLanguage);
        screen->DestroyNow();
    }
}

INSTANTIATE_TEST_SUITE_P(, TemplateLabelsTest,
                         testing::Values(Language::Chinese, Language::ChineseTraditional, Language::English));

}  // namespace
}  // namespace QZ::Game
