#include <cmath>

#include <gtest/gtest.h>

#include "app/GlobalAPI.h"
#include "features/empires/CountryBusiViews.h"
#include "features/empires/CountryView.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

TEST(CountryAcceptBusiInfoUI, AnAwardTextGainsItsPercentAndSkipsEntriesThatNameNothing) {
    struct Case {
        const char* what;
        const char* text;
        int per;
        const char* formatted;
        int sec;
    };
    for (const Case& c : {
             Case{"20 percent more, rounded down", "1:金币:100|1:石:5|600", 20, "1:金币:120|1:石:6", 600},
             Case{"15 percent fewer, rounded up", "1:金币:100|1:石:5|600", -15, "1:金币:85|1:石:5", 600},
             Case{"a five-part entry counts its minimum", "1:石:100000:3:9|60", 0, "1:石:3", 60},
             Case{"entries of fewer than three parts are left out", "1:金币|x|1:石:2|120", 0, "1:石:2", 120},
             Case{"a count that is no number", "1:石:many|30", 0, "", 30},
             Case{"no length", "1:石:2", 0, "", 0},
         }) {
        int sec = -1;
        EXPECT_EQ(CountryAcceptBusiInfoUI::FormatBusiItems(c.text, c.per, sec), c.formatted) << c.what;
        EXPECT_EQ(sec, c.sec) << c.what;
    }
}

TEST(CountryAcceptBusiInfoUI, TheCountDownShowsTwoDigitsAPart) {
    EXPECT_EQ(CountryAcceptBusiInfoUI::TimeText(3909), "01:05:09");
    EXPECT_EQ(CountryAcceptBusiInfoUI::TimeText(-5), "00:00:00");
    EXPECT_EQ(CountryAcceptBusiInfoUI::TimeText(36000), "10:00:00");
}

// Two lines the reverse of each other move to opposite sides of their empires' road; a war's line twice as far.
TEST(CountryBusiLineConUI, ALineMovesAsideByItsStepTurnedByNinetyRadians) {
    const Vec2 from(0, 0);
    const Vec2 there = CountryBusiLineConUI::GetPos(from, Vec2(100, 0), 90, false);
    EXPECT_NEAR(there.x, 20 * std::cos(90.0f), 1e-3);
    EXPECT_NEAR(there.y, 20 * std::sin(90.0f), 1e-3);
    const Vec2 back = CountryBusiLineConUI::GetPos(from, Vec2(-100, 0), 90, false);
    EXPECT_NEAR(back.x, -there.x, 1e-3);
    EXPECT_NEAR(back.y, -there.y, 1e-3);
    const Vec2 war = CountryBusiLineConUI::GetPos(from, Vec2(100, 0), 90, true);
    EXPECT_NEAR(war.y, 2 * there.y, 1e-3);
    const Vec2 near = CountryBusiLineConUI::GetPos(from, Vec2(10, 0), 90, false);
    EXPECT_NEAR(near.y, 10 * std::sin(90.0f), 1e-3) << "no further than the other end";
}

// Names that lie on one another move apart: the first keeps its place, each later one takes the nearest row that no
// name before it covers, under it or over its head, and near its head clear of the other heads, which would hide it;
// where the heads leave no room near it, it keeps clear of the names alone.
TEST(CountryViewMapPanelUI, NamesThatCrowdMoveApartUntilNoneCoversAnother) {
    const auto covers = [](const Rect& a, const Rect& b) { return !a.Intersection(b).IsEmpty(); };
    const auto moved = [](Rect rect, float dy) { return Rect{rect.Min + Vec2(0, dy), rect.Max + Vec2(0, dy)}; };
    struct Case {
        const char* what;
        std::vector<Rect> nameless;
        bool clearOfHeads;
    };
    for (const Case& c : {
             Case{"room near the heads", {Rect{{40, -60}, {140, -30}}}, true},
             Case{"heads all round", {Rect{{0, -400}, {100, -1}}, Rect{{0, 131}, {100, 600}}}, false},
         }) {
        // Six heads 100 high at one place, their names 30 high under them, partly side by side.
        std::vector<Rect> names;
        std::vector<Rect> heads;
        for (int i = 0; i < 6; ++i) {
            names.push_back(Rect{{i * 20.0f, 0}, {100 + i * 20.0f, 30}});
            heads.push_back(Rect{{i * 20.0f, 30}, {100 + i * 20.0f, 130}});
        }
        heads.insert(heads.end(), c.nameless.begin(), c.nameless.end());
        const std::vector<float> shifts =
            CountryViewMapPanelUI::SpreadNames(names, std::vector<float>(names.size(), 100), heads);
        ASSERT_EQ(shifts.size(), names.size()) << c.what;
        EXPECT_EQ(shifts[0], 0) << c.what;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Rect at = moved(names[i], shifts[i]);
            for (std::size_t j = 0; j < names.size(); ++j) {
                if (j != i) EXPECT_FALSE(covers(at, moved(names[j], shifts[j]))) << c.what << ": " << i << " " << j;
            }
            bool clear = true;
            for (std::size_t j = 0; j < heads.size(); ++j) clear = clear && (j == i || !covers(at, heads[j]));
            if (c.clearOfHeads) EXPECT_TRUE(clear) << c.what << ": " << i;
            EXPECT_LE(std::abs(shifts[i]), 30 * 12 + 100) << c.what << ": not far from its head";
        }
    }
}

class CountryMapTest : public PlayerTest {};

// Each line runs a copy of the scrolling material of its own, repeated once for every 100 of its length.
TEST_F(CountryMapTest, ALinesTextureRunsAlongItByItsLength) {
    const auto material = platform::Material::Find("ScrollingLine");
    ASSERT_TRUE(material);
    const auto line = SceneObject::Create("Line");
    Image& sprite = *line->Add<Image>();
    for (const auto& [length, repeats] : {std::pair{250.0f, 2.0f}, std::pair{99.0f, 0.0f}}) {
        ScrollAlong(sprite, material, StretchLine(*line, Vec2(0, 0), Vec2(length, 0), 40));
        ASSERT_TRUE(sprite.GetMaterial());
        EXPECT_NE(sprite.GetMaterial(), material) << "a copy";
        EXPECT_EQ(sprite.GetMaterial()->GetFloat("_RepeatX"), repeats);
        EXPECT_EQ(sprite.GetMaterial()->GetFloat("_Speed"), 5);
    }
    EXPECT_EQ(material->GetFloat("_RepeatX"), 1) << "the shared one is left as it is";
    Image& plain = *SceneObject::Create("Plain")->Add<Image>();
    ScrollAlong(plain, nullptr, 300);
    EXPECT_FALSE(plain.GetMaterial());
}

// A lost war keeps half of each count by default and a drawn one a quarter, both read as shares deducted.
TEST_F(CountryMapTest, TheWarAwardDeductsTheShareOfALossOrADrawAndAddsTheContribution) {
    const int merit = 77;
    const std::vector<ItemGroupVO> group = {{.Kind = 1, .ID = 5, .Count = 7}, {.Kind = 1, .ID = 6, .Count = 10}};
    const auto counts = [&](int result, int count) {
        std::vector<std::pair<int, int>> out;
        for (const ItemGroupVO& entry : BusiAwardViewUI::WarAwardOf(group, merit, count, result))
            out.emplace_back(entry.ID, entry.Count);
        return out;
    };
    using Entries = std::vector<std::pair<int, int>>;
    EXPECT_EQ(counts(1, 3), (Entries{{5, 7}, {6, 10}, {merit, 3}}));
    EXPECT_EQ(counts(-1, 3), (Entries{{5, 4}, {6, 5}, {merit, 3}}));
    EXPECT_EQ(counts(0, 3), (Entries{{5, 2}, {6, 3}, {merit, 3}}));
    EXPECT_EQ(BusiAwardViewUI::WarAwardOf(group, 6, 2, 1).at(1).Count, 12) << "added to its own entry";
}

TEST_F(CountryMapTest, ACaravanSitsAtTheShareOfItsRunPassed) {
    const DateTime now = API().GetSvrTime();
    const auto share = [&](int startedAgo, int endsIn) {
        return CountryViewMapPanelUI::LerpWithDate(now - std::chrono::seconds(startedAgo),
                                                   now + std::chrono::seconds(endsIn));
    };
    EXPECT_NEAR(share(300, 300), 0.5f, 0.01f);
    EXPECT_EQ(share(-60, 600), 0.0f) << "not begun";
    EXPECT_EQ(share(600, -60), 1.0f) << "arrived";
}

}  // namespace
}  // namespace QZ::Game
