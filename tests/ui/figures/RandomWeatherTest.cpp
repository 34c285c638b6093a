/*
 * Drives the weather controller through named and drawn weathers and compares its answers with
 * what hangs under its root. Ask runs one change to its end and returns the name given to the
 * callback; Shown tells the active children from all loaded ones. The notifications gathered in
 * mNoted reveal which changes really loaded something, and a fixed seed makes the draws
 * repeatable.
 */
#include <gmock/gmock.h>

#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/scene/Template.h"
#include "tests/support/GameTest.h"
#include "ui/figures/RandomWeatherCtrl.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

class RandomWeather : public GameTest {
protected:
    void SetUp() override {
        StartGame();
        mWeather =
            Template(R"(<RandomWeatherCtrl TFWeatherRoot="Root"><Object name="Root"/></RandomWeatherCtrl>)", "test.xml")
                .Instantiate()
                ->Get<RandomWeatherCtrl>();
        API().NotifyMgr->Reg(NotifyKeys::OnToChangeRandomWeather,
                             {this, [this](const NotifyParams& params) {
                                  // A notification without a text leaves an empty entry, so it
                                  // still breaks a comparison of the list.
                                  mNoted.push_back(params.GetData<std::string>().value_or(""));
                              }});
    }

    std::string Ask(std::string weather) {
        // Tells a callback that never came from one that brought an empty name. Finish must
        // complete the change before the return, as the callback writes to this local.
        std::string answer = "no answer";
        Finish(mWeather->OnChangeWeather(std::move(weather), {this, [&](const std::string& name) { answer = name; }}));
        return answer;
    }

    // The names of the weathers that show, and of all that are loaded.
    std::pair<std::vector<std::string>, int> Shown() const {
        std::vector<std::string> shown;
        for (const auto& child : mWeather->TFWeatherRoot->Children()) {
            if (child->IsActive()) shown.push_back(child->Name());
        }
        return {shown, mWeather->TFWeatherRoot->ChildCount()};
    }

    Ref<RandomWeatherCtrl> mWeather;
    std::vector<std::string> mNoted;
};

TEST_F(RandomWeather, EachWeatherLoadsOnceAndOnlyOneShows) {
    EXPECT_EQ(Ask("ty02"), "ty02");
    EXPECT_EQ(Shown(), std::pair(std::vector<std::string>{"ty02"}, 1));
    EXPECT_EQ(Ask("ty02"), "ty02");
    EXPECT_EQ(Ask("ty01"), "ty01");
    EXPECT_EQ(Shown(), std::pair(std::vector<std::string>{"ty01"}, 2));
    EXPECT_EQ(Ask("ty02"), "ty02");
    EXPECT_EQ(Shown(), std::pair(std::vector<std::string>{"ty02"}, 2));
    // Only a weather that was newly loaded asks for its sound.
    EXPECT_THAT(mNoted, ElementsAre("ty02", "ty01"));

    // A clear draw (the first of this seed) hides them all and keeps them for later.
    platform::SeedSceneRandom(1);
    // An empty name asks for a draw. Both children stay loaded but hidden, hence no names and a
    // count of 2.
    EXPECT_EQ(Ask(""), "None");
    EXPECT_EQ(Shown(), std::pair(std::vector<std::string>{}, 2));
    EXPECT_EQ(mWeather->LastWeather(), "");
}

TEST_F(RandomWeather, AboutAThirdOfTheDrawsBringAWeatherAndEachOfTheThreeAlike) {
    platform::SeedSceneRandom(7);
    std::map<std::string, int> answers;
    constexpr int kDraws = 3000;
    for (int draw = 0; draw < kDraws; ++draw) ++answers[Ask("")];
    // Of 3000 draws, 1950 give or take 90 are clear. The other 35 percent split three ways, about
    // 351 each, give or take 75.
    EXPECT_NEAR(answers["None"], 0.65 * kDraws, 0.03 * kDraws);
    for (const char* weather : {"ty01", "ty02", "ty05"}) EXPECT_NEAR(answers[weather], 0.117 * kDraws, 0.025 * kDraws);
    // The lookups above create their four keys if absent, so a larger size means some other
    // answer, such as "no answer".
    EXPECT_EQ(answers.size(), 4u);
}

TEST_F(RandomWeather, AWeatherThatCannotLoadAnswersNothingAndLaterAtOnce) {
    EXPECT_EQ(Ask("ty99"), "no answer");
    EXPECT_FALSE(mWeather->IsHaveLoad());
    // The failed name is answered the second time although nothing was loaded: the root stays
    // empty.
    EXPECT_EQ(Ask("ty99"), "ty99");
    EXPECT_EQ(Shown().second, 0);
}

}  // namespace
}  // namespace QZ::Game
