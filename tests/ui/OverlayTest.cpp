/*
 * Checks what a fight draws over its actors: the rising damage figures, and the panel with a
 * fighter's bars, name and buff row. The fixture starts a game and Make loads a template under the
 * main page; a test then sets values, steps time and reads back scale, colour, fill or screen
 * rectangles. Values ease from frame to frame, so the time stepped between setting and reading is
 * part of what is tested.
 */
#include <algorithm>

#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "platform/device/Screen.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tests/support/GameTest.h"
#include "ui/overlay/DamageText.h"
#include "ui/overlay/DunActorUIInfo.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

class OverlayTest : public GameTest {
protected:
    OverlayTest() { StartGame(); }

    template <class T>
    static Ref<T> Make() {
        return LoadManager::LoadSceneobj("prefibs/" + TypeName(typeid(T)), API().MainPage)->template Get<T>();
    }
};

// By the last checks 1.2 seconds have passed since Play, well past the 0.7 it was given. The
// figure must then keep its red with only the alpha at 0. The callback is counted rather than
// flagged, so a second report would show as 2.
TEST_F(OverlayTest, AFreshDamageFigureSwellsRisesVanishesAndReportsOnce) {
    const auto figure = Make<DamageText>();
    int ends = 0;
    figure->SetStopCallBack([&] { ++ends; });
    figure->SetColor({1, 0, 0});
    figure->Play("1284", {200, 0, 0}, 0.7f);
    const Vec2 start = figure->GetAncPos();
    EXPECT_LE(std::abs(start.x - 200), 60);

    RunSeconds(0.2f);
    EXPECT_EQ(figure->Object().LocalScale().x, 1.5f);
    EXPECT_NEAR(figure->GetAncPos().y - start.y, 24, 0.01f);
    RunSeconds(1);
    EXPECT_EQ(figure->Object().Get<Text>()->GetColor(), Color(1, 0, 0, 0));
    EXPECT_EQ(ends, 1);
}

TEST_F(OverlayTest, ALongFigureBornAtACornerStaysWhollyOnTheScreenAtEveryShape) {
    for (const auto [width, height] : {std::pair(1080, 1920), std::pair(540, 960)}) {
        Screen::SetSize(width, height);
        RunFrames();
        const auto figure = Make<DamageText>();
        const Ref<SceneObject> page = figure->Object().Parent();
        const Rect frame = ScreenRectOf(*page);
        ASSERT_NEAR(frame.Width(), width, 0.5f);
        const Rect inside = page->LocalRect();
        // These points are in the page's own units, while the frame is in screen pixels. Two lie
        // 10 units inside opposite corners and the third exactly on a corner, where text centred
        // on the point would reach half outside.
        for (const Vec2& corner : {inside.Max - 10.0f, inside.Min + 10.0f, Vec2(inside.Max.x, inside.Min.y)}) {
            figure->Play("Critical -11084", {corner, 0}, 0.7f);
            for (int frameCount = 0; frameCount < 40; ++frameCount) {
                RunFrames();
                const Rect shown = figure->Object().Get<Text>()->WorldBounds();
                if (shown.Min.x < frame.Min.x - 0.5f || shown.Max.x > frame.Max.x + 0.5f ||
                    shown.Min.y < frame.Min.y - 0.5f || shown.Max.y > frame.Max.y + 0.5f) {
                    ADD_FAILURE() << "past the edge at " << width << "x" << height << " from " << corner.x << " "
                                  << corner.y << ", frame " << frameCount;
                    break;
                }
            }
        }
    }
}

TEST_F(OverlayTest, BarsEaseAndRunOutAndAMirroredPanelStaysReadable) {
    const auto panel = Make<DunActorUIInfo>();
    const auto life = panel->GetChildTF<Image>("CurHPBar/Front");
    const auto cooldown = panel->GetChildTF<Image>("TFCD/CurCDBar/Front");
    panel->SetHP(500, 1000);
    panel->SetCDBar(600, 1200);
    // After 17 frames the bar is still above its goal, and at the 18th it must equal 500 / 1000
    // exactly, not merely come near it. The cooldown is set to 600 / 1200, one half, and about
    // 0.26 is left at that same frame.
    RunFrames(17);
    EXPECT_GT(life->FillAmount(), 0.5f);
    RunFrames();
    EXPECT_EQ(life->FillAmount(), 0.5f);
    EXPECT_NEAR(cooldown->FillAmount(), 0.26f, 0.01f);
    // A maximum of 0 must give an empty bar: 0 / 0 would be NaN, which equals nothing, and the sum
    // below would fail. The second that follows also lets the cooldown run out.
    panel->SetHP(0, 0);
    RunSeconds(1);
    EXPECT_EQ(life->FillAmount() + cooldown->FillAmount(), 0);

    panel->SetAsMirror(true);
    EXPECT_LT(life->Object().WorldScale().x, 0);
    // Mirroring turns the bars by a negative x scale, which each text under the panel has to undo
    // or it would read backwards.
    for (const auto& text : panel->Object().GetAllInChildren<Text>()) EXPECT_GT(text->Object().WorldScale().x, 0);
}

TEST_F(OverlayTest, AMonstersNameStandsCentredOverTheMiddleOfItsBarsOnEitherSideAndAPlayersFromTheirStart) {
    for (const bool mirror : {false, true}) {
        for (const bool middle : {true, false}) {
            const auto panel = Make<DunActorUIInfo>();
            panel->SetNickInMiddle(middle);
            panel->SetNick("朽木之王");
            panel->SetAsMirror(mirror);
            RunFrames();
            const auto texts = panel->Object().GetAllInChildren<Text>();
            const auto label = std::ranges::find(texts, std::string("朽木之王"), &Text::GetText);
            ASSERT_NE(label, texts.end());
            // The label's box is compared, not its glyphs, so the alignment is checked as well:
            // only centred words in a centred box put the name over the middle.
            const Rect name = ScreenRectOf((*label)->Object());
            const Rect bars = ScreenRectOf(*panel->Object().Find("CurHPBar"));
            if (middle) {
                EXPECT_EQ((*label)->Alignment(), TextAlign::Center);
                EXPECT_NEAR(name.Center().x, bars.Center().x, 0.5f) << mirror;
            } else {
                // From the bars' own start, the left on the left-hand side and the right on the right-hand one.
                EXPECT_EQ((*label)->Alignment(), mirror ? TextAlign::Right : TextAlign::Left);
                EXPECT_NEAR(mirror ? name.Max.x : name.Min.x, mirror ? bars.Max.x : bars.Min.x, 0.5f) << mirror;
            }
        }
    }
}

TEST_F(OverlayTest, EveryFightersNameStandsOnOneLineOverItsBarsInEachLanguage) {
    const auto panel = Make<DunActorUIInfo>();
    for (const Language language : {Language::Chinese, Language::ChineseTraditional, Language::English}) {
        UseLanguage(language);
        int translated = 0;
        Tables().ForAllTable(TableDef::NPC, [&](int, const TabRow& row) {
            const std::string key = CellToString(CellAt(row, TABNPC::ShowName));
            const std::string name = Lan::Translated(key);
            translated += name != key;
            panel->SetNick(name);
            const auto texts = panel->Object().GetAllInChildren<Text>();
            const auto label = std::ranges::find(texts, name, &Text::GetText);
            // Inside the lambda an ASSERT leaves just this row, so the other names are still
            // checked and the language is still set back at the end.
            ASSERT_NE(label, texts.end()) << name;
            const platform::TextLayout& layout = (*label)->Layout();
            EXPECT_EQ(layout.Lines.size(), 1u) << name;
            EXPECT_TRUE(layout.Fits) << name;
        });
        if (language == Language::English) EXPECT_GT(translated, 20);
    }
    UseLanguage(Language::Chinese);
}

TEST_F(OverlayTest, TheBuffRowKeepsItsOrderClosesGapsAndReusesCells) {
    const auto row = Make<DunActorUIInfo>()->BuffList;
    const auto shown = [&] {
        std::vector<std::string> counts;
        for (const auto& cell : row->Object().GetAllInChildren<BuffIcon>(Hidden::Skip))
            counts.push_back(cell->Count->GetText());
        return counts;
    };
    const std::string icon = "itemicon:" + API().IconMgr->GetAtlas("itemicon")->SpriteNames().at(0);
    for (int id = 1; id <= 3; ++id) row->AddBuff({id, icon, id});
    row->AddBuff({4, "", 1});
    row->AddBuff({5, "itemicon:nothing", 1});
    row->AddBuff({3, icon, 9});
    // Ids 4 and 5 get no cell, and adding 3 again changes its count from 3 to 9 in its old place.
    EXPECT_THAT(shown(), ElementsAre("", "2", "9"));

    // DelBuff with a count left updates the cell, here from 9 to 8, while the entry with 0 and the
    // flag set takes buff 2 out and closes the gap.
    row->DelBuff({3, icon, 8});
    row->DelBuff({2, icon, 0, true});
    EXPECT_THAT(shown(), ElementsAre("", "8"));
    const int cells = row->Object().ChildCount();
    row->Clear();
    row->AddBuff({6, icon, 6});
    EXPECT_THAT(shown(), ElementsAre("6"));
    // Hidden cells count as children too, so an equal number means that buff 6 took a cell left by
    // Clear.
    EXPECT_EQ(row->Object().ChildCount(), cells);
}

}  // namespace
}  // namespace QZ::Game
