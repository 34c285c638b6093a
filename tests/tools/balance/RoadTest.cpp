// The sample world's balance: every class plays the first hour's road on the shipped tables, and must win it with
// fights of 10 to 40 battle seconds, and bosses that one who hurries on from the region's gate loses.
#include "tools/balance/Road.h"

#include <optional>

#include <gmock/gmock.h>

namespace QZ::Balance {
namespace {

class Road : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { sTables = new ShippedTables; }
    static void TearDownTestSuite() {
        delete sTables;
        sTables = nullptr;
    }

    static inline ShippedTables* sTables = nullptr;
};

TEST_P(Road, EveryClassWinsTheRoadInFightsOfTenToFortySeconds) {
    for (const std::uint64_t seed : {1, 2}) {
        const ClassRoad road = PlayRoad(GetParam(), seed);
        SCOPED_TRACE(Describe(road));
        EXPECT_TRUE(road.Finished);
        int bosses = 0;
        for (const StageResult& stage : road.Stages) {
            std::optional<FightResult> boss;
            for (const FightResult& fight : stage.Fights) {
                if (fight.Boss) {
                    boss = fight;
                    continue;
                }
                EXPECT_TRUE(fight.Won) << stage.Task << ": " << fight.Event << " at level " << fight.Level;
                EXPECT_THAT(fight.Seconds, testing::AllOf(testing::Ge(10.0f), testing::Le(40.0f)))
                    << stage.Task << ": " << fight.Event << " at level " << fight.Level;
            }
            if (!stage.FromTheGate) continue;
            ++bosses;
            ASSERT_TRUE(boss.has_value()) << stage.Task;
            EXPECT_TRUE(boss->Won) << stage.Task << ": the boss cannot be won on the road";
            EXPECT_FALSE(stage.FromTheGate->Won) << stage.Task << ": the boss is no risk";
        }
        EXPECT_EQ(bosses, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, Road, testing::Range(1, kClasses + 1));

}  // namespace
}  // namespace QZ::Balance
