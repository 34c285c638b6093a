// A seeded run: the shared source and the application's generator both start from the seed, so that two runs draw
// the same events, in whichever chapter the redirection lands.
#include "app/GlobalAPI.h"
#include "features/events/GameEventManager.h"
#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "tests/support/GameTest.h"

namespace QZ::Game {
namespace {

using RandomSeedTest = GameTest;

TEST_F(RandomSeedTest, TheSameSeedDrawsTheSameEventsAndChapters) {
    const auto run = [this](std::uint64_t seed) {
        QZBase::QZRandom::Seed(seed);
        GlobalAPI::UseRandomSeed(seed);
        StartGame();
        std::vector<int> draws;
        for (int i = 0; i < 8; ++i) draws.push_back(API().NextRandomInt(1000000));
        for (const char* chapter : {"关卡_1_1", "关卡_3_4", "主事件_300秘境_第300章_01区"}) {
            const auto record = API().GameEventMgr->MakeNewEventData(QZBase::StringEx::ToInt(chapter));
            EXPECT_TRUE(record.has_value()) << chapter;
            if (!record) continue;
            draws.insert(draws.end(), {record->ChapterID, record->EventID, record->ClnIKey, record->Power});
        }
        GlobalAPI::Shutdown();
        return draws;
    };
    const std::vector<int> first = run(9);
    // Whatever the first run left behind, and however much later the clock is, the second draws the same.
    EXPECT_EQ(run(9), first);
    EXPECT_NE(run(10), first);
    GlobalAPI::UseRandomSeed(std::nullopt);
}

}  // namespace
}  // namespace QZ::Game
