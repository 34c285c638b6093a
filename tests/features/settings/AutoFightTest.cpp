/*
 * Drives the auto-fight panel and its controls through their own prefabs. A test loads a control,
 * hands it chapter data or a flag, and then taps by object path as a player would. The outcome is
 * read from the texts on screen and from the settings manager, where the panel leaves the chosen
 * group and chapter. The fixture starts the game and sets the flags first, as a start without
 * flags does not begin a fight.
 */
#include <numeric>

#include "app/resources/LoadManager.h"
#include "app/settings/SettingManager.h"
#include "features/settings/AutoFightAdvancePanel.h"
#include "features/settings/AutoFightControls.h"
#include "tests/support/GameTest.h"
#include "ui/widgets/AutoFightSetButton.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

class AutoFightTest : public GameTest {
protected:
    AutoFightTest() {
        StartGame();
        API().SetMgr->AutoFightFlag.InitAllByString("fights");
    }

    // The prefab's file name is taken from the type's name, so the two have to match. A frame runs
    // before the component is handed out.
    template <class T>
    Ref<T> Load() {
        const auto object = LoadManager::LoadSceneobj("prefibs/autofight/" + TypeName(typeid(T)), API().MainPage);
        RunFrames();
        return object->template Get<T>();
    }

    // Group n has n + 4 chapters, numbered from 11.
    static AutoFightChapters StoryAt(int group, int index) {
        // Group 3 has seven chapters, 11 to 17, and group 1 has five, 11 to 15.
        return {group, index, [](int asked) {
                    std::vector<int> indexes(asked + 4);
                    std::iota(indexes.begin(), indexes.end(), 11);
                    return indexes;
                }};
    }

    std::vector<int> Begin() {
        Tap("Begin");
        return {API().SetMgr->ChapterGroup(), API().SetMgr->ChapterIndex()};
    }
};

TEST_F(AutoFightTest, ThePanelStartsTheChosenChapterAndKeepsTheChoiceWithinAGroup) {
    const auto panel = Load<AutoFightAdvancePanel>();
    panel->SetAdvanceSetPanel(StoryAt(4, 12));  // offers the groups 0 and 3
    Tap("Group/More");
    // Six steps lead from chapter 11 to 17, so the seventh tap finds the end of the list and must
    // leave the choice there.
    for (int tap = 0; tap < 7; ++tap) Tap("Index/More");
    panel->SetAdvanceSetPanel(StoryAt(4, 13));
    EXPECT_TRUE(Sees("章节：3") && Sees("难度：7") && Sees("已达可选难度上限"));
    EXPECT_THAT(Begin(), ElementsAre(3, 17));
    EXPECT_TRUE(API().SetMgr->IsAutoFight() && API().SetMgr->IsStartAdvancedAI());

    // The seventh place does not exist in group 1, so the choice falls back to its last chapter,
    // 15.
    panel->SetAdvanceSetPanel(StoryAt(1, 99));  // offers only itself, and has fewer chapters
    EXPECT_THAT(Begin(), ElementsAre(1, 15));
    panel->SetAdvanceSetPanel(StoryAt(6, 12));
    EXPECT_TRUE(Sees("章节：6") && Sees("难度：简单"));
}

TEST_F(AutoFightTest, NothingStartsWithoutChaptersOrWithoutFlags) {
    const auto panel = Load<AutoFightAdvancePanel>();
    // The panel has been given no chapters yet, and next it gets a group without a function to
    // list them. Both taps must leave it open.
    Begin();
    panel->SetAdvanceSetPanel({.TaskChapterGroup = 1, .IndexesOf = nullptr});
    Begin();
    EXPECT_TRUE(panel->Object().IsActive());

    panel->SetAdvanceSetPanel(StoryAt(2, 11));
    // With chapters but without flags the panel does close, yet no fight is started.
    API().SetMgr->AutoFightFlag.Del("fights");
    Begin();
    EXPECT_FALSE(panel->Object().IsActive() || API().SetMgr->IsAutoFight());
}

TEST_F(AutoFightTest, TheMultipleCyclesAndAFlagReportsItsState) {
    const auto multiple = Load<AutoFightSetEventMultiple>();
    std::vector<int> seen;
    for (int tap = 0; tap < 5; ++tap) {
        // The display is set from the stored value before every tap, and this must not restart the
        // cycle. The value doubles from 1 to 8 and then returns to 1, so the fifth tap gives 2
        // again.
        multiple->SetDefalutShow();
        Tap("AutoFightSetEventMultiple");
        seen.push_back(SettingManager::GetInt(SettingManager::EventMultiple));
    }
    EXPECT_THAT(seen, ElementsAre(2, 4, 8, 1, 2));
    EXPECT_TRUE(Sees("2倍概率"));

    const auto button = Load<AutoFightSetButton>();
    std::string reported;
    // The flag is set before the callback is attached. The two taps then report off and on, each
    // with the name of the flag.
    button->SetFlag("boss", true);
    button->SetCallback([&](const std::string& flag, bool on) { reported += flag + (on ? "+" : "-"); });
    Tap("BtnToggle");
    Tap("BtnToggle");
    EXPECT_EQ(reported, "boss-boss+");
}

}  // namespace
}  // namespace QZ::Game
