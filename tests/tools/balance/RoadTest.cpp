// The sample world's balance: every class plays the first hour's road on the shipped tables, and must win it with
// fights, bosses and realms of 10 to 40 battle seconds, and bosses that one who hurries on from the region's gate
// loses, meeting each stage near the level that its card recommends. Each secret realm opens as the story reaches its
// region, two hired travellers turn a boss, and the server's generated players are as strong as a player of their
// level on the road.
#include "tools/balance/Road.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <gmock/gmock.h>

#include "foundation/util/StringEx.h"
#include "server/handlers/Population.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Balance {
namespace {

class Road : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { sTables = new ShippedTables; }
    static void TearDownTestSuite() {
        delete sTables;
        sTables = nullptr;
    }

    // The road of the class with the first seed.
    ClassRoad FirstRoad() const { return PlayRoad(*sTables, GetParam(), 1); }

    static inline ShippedTables* sTables = nullptr;
};

// A realm opened long before the story gets there would be one that the player cannot yet fight.
constexpr int kMostLevelsPastTheGate = 5;
// The generated players compared with her are those within so many levels of hers.
constexpr int kNearLevels = 3;
// A stage met further above its card's level is one that she outgrew on the way.
constexpr int kMostLevelsAboveTheCard = 4;

// Every fight won on the road, a boss and a secret realm too, lasts 10 to 40 battle seconds; a boss lost before its
// win is not timed.
TEST_P(Road, EveryClassWinsTheRoadInFightsOfTenToFortySeconds) {
    const auto expectTimed = [](const StageResult& stage, const FightResult& fight) {
        EXPECT_THAT(fight.Seconds, testing::AllOf(testing::Ge(10.0f), testing::Le(40.0f)))
            << stage.Task << ": " << fight.Event << " at level " << fight.Level;
    };
    for (const std::uint64_t seed : {1, 2}) {
        const ClassRoad road = PlayRoad(*sTables, GetParam(), seed);
        SCOPED_TRACE(Describe(road));
        EXPECT_TRUE(road.Finished);
        int bosses = 0;
        for (const StageResult& stage : road.Stages) {
            std::optional<FightResult> boss;
            for (const FightResult& fight : stage.Fights) {
                if (fight.Boss) {
                    boss = fight;
                    if (fight.Won) expectTimed(stage, fight);
                    continue;
                }
                EXPECT_TRUE(fight.Won) << stage.Task << ": " << fight.Event << " at level " << fight.Level;
                expectTimed(stage, fight);
            }
            if (stage.Realm && stage.Realm->Won) expectTimed(stage, *stage.Realm);
            if (!stage.FromTheGate) continue;
            ++bosses;
            ASSERT_TRUE(boss.has_value()) << stage.Task;
            EXPECT_TRUE(boss->Won) << stage.Task << ": the boss cannot be won on the road";
            EXPECT_FALSE(stage.FromTheGate->Won) << stage.Task << ": the boss is no risk";
        }
        EXPECT_EQ(bosses, 5);
    }
}

// The first two regions are where a new player meets the battle, with nothing to tap after the guided fight: there an
// ordinary fight ends within 10 to 25 seconds and a lord's within 20 to 40, for every class, all but the spread of a
// few single fights.
TEST_P(Road, TheFirstTwoRegionsFightsAreShortAndTheirLordsLonger) {
    std::vector<float> ordinary, lords;
    for (const std::uint64_t seed : {1, 2, 3, 4}) {
        for (const StageResult& stage : PlayRoad(*sTables, GetParam(), seed).Stages) {
            if (!stage.Task.starts_with("主线_1_") && !stage.Task.starts_with("主线_2_")) continue;
            for (const FightResult& fight : stage.Fights) {
                if (fight.Won) (fight.Boss ? lords : ordinary).push_back(fight.Seconds);
            }
        }
    }
    const auto within = [](const std::vector<float>& seconds, float least, float most) {
        return static_cast<float>(std::ranges::count_if(seconds, [&](float s) { return s >= least && s <= most; })) /
               static_cast<float>(seconds.size());
    };
    ASSERT_FALSE(ordinary.empty());
    ASSERT_FALSE(lords.empty());
    EXPECT_GE(within(ordinary, 10, 25), 0.95f);
    EXPECT_GE(within(lords, 20, 40), 0.7f);
}

TEST_P(Road, EachRealmOpensAsTheStoryReachesItsRegionAndItsFightIsWonThere) {
    const ClassRoad road = FirstRoad();
    SCOPED_TRACE(Describe(road));
    int realms = 0;
    for (const StageResult& stage : road.Stages) {
        if (!stage.RealmGate) continue;
        ++realms;
        EXPECT_GE(stage.LevelIn, *stage.RealmGate) << stage.Task << ": the realm is still shut";
        EXPECT_LE(stage.LevelIn - *stage.RealmGate, kMostLevelsPastTheGate) << stage.Task << ": open long before";
        ASSERT_TRUE(stage.Realm.has_value()) << stage.Task;
        EXPECT_TRUE(stage.Realm->Won) << stage.Task;
    }
    EXPECT_EQ(realms, 5);
}

TEST_P(Road, TwoHiredTravellersCostWhatSheCanPayAndTurnTheBoss) {
    const ClassRoad road = FirstRoad();
    SCOPED_TRACE(Describe(road));
    int bosses = 0;
    for (const StageResult& stage : road.Stages) {
        if (!stage.FromTheGate) continue;
        ASSERT_TRUE(stage.FromTheGateHired && stage.Hired) << stage.Task;
        EXPECT_GT(stage.Hired->Cost, 0) << stage.Task;
        EXPECT_TRUE(stage.Hired->Affordable) << stage.Task;
        // The first boss waits for a heroine far above the gate's level; there they only hold on longer.
        if (bosses++ == 0) {
            EXPECT_TRUE(stage.FromTheGateHired->Won || stage.FromTheGateHired->Seconds > stage.FromTheGate->Seconds)
                << stage.Task;
        } else {
            EXPECT_TRUE(stage.FromTheGateHired->Won) << stage.Task;
        }
    }
    EXPECT_EQ(bosses, 5);
}

// The awards of a region's tasks bring her to each next stage near the level that its card recommends, so that its
// monsters and its boss are still a match for her.
TEST_P(Road, EachStageIsMetNearTheLevelThatItsCardRecommends) {
    const ClassRoad road = FirstRoad();
    SCOPED_TRACE(Describe(road));
    for (const StageResult& stage : road.Stages) {
        if (stage.CardLevel > 0) EXPECT_LE(stage.LevelIn - stage.CardLevel, kMostLevelsAboveTheCard) << stage.Task;
    }
}

// The generated players of her class near her level have about her power: their median between two thirds of hers and
// twice (on the first steps, those a few levels above her already wear the next region's pieces), none more than
// twice and a half or less than a third.
TEST_P(Road, TheGeneratedPlayersAreAsStrongAsThoseOnTheRoad) {
    const ClassRoad road = FirstRoad();
    const Server::Population& population = sTables->Population();
    int compared = 0;
    for (const StageResult& stage : road.Stages) {
        // Below this, those near her level all stand above it.
        if (stage.LevelOut <= kNearLevels) continue;
        std::vector<int> powers;
        for (int uid = Server::Population::kFirstUID; const Server::OtherPlayer* player = population.Find(uid); ++uid) {
            if (player->Work == GetParam() && std::abs(player->Level - stage.LevelOut) <= kNearLevels)
                powers.push_back(player->Power);
        }
        if (powers.size() < 2) continue;
        ++compared;
        std::ranges::sort(powers);
        const float median = static_cast<float>(powers[powers.size() / 2]) / static_cast<float>(stage.Power);
        EXPECT_THAT(median, testing::AllOf(testing::Ge(2.0f / 3), testing::Le(2.0f)))
            << stage.Task << " at level " << stage.LevelOut << ", power " << stage.Power;
        EXPECT_GE(powers.front() * 3, stage.Power) << stage.Task;
        EXPECT_LE(powers.back() * 2, stage.Power * 5) << stage.Task;
    }
    EXPECT_GE(compared, 10);
}

INSTANTIATE_TEST_SUITE_P(Classes, Road, testing::Range(1, kClasses + 1));

// Beyond the two seeds above, the ways a lord's fight went wrong most: the mage's, long when her spells wait for mana,
// and from the gate won against the drowned city's lord when she outlasts her, or against the last lord when her
// spells hit too hard for one who hurried on (seed 22); the warrior's against the forest's lord, long when a slime
// stands beside him; the assassin's from the gate against the last lord, won when her blows all land, and on the road
// against the last two, long while her Execute waits (seeds 74, 81 and 85); and the archer's first try at the last
// lord, lost when her spells take too long over the Ash Bats beside it (seed 15).
class RoadOverMoreSeeds : public testing::Test {
protected:
    static void SetUpTestSuite() { sTables = new ShippedTables; }
    static void TearDownTestSuite() {
        delete sTables;
        sTables = nullptr;
    }

    // The stages with a boss of the class's roads, with the seeds from `first` to `last`, in the road's order.
    static void ForEachRoadsBosses(int work, std::uint64_t first, std::uint64_t last,
                                   const std::function<void(const std::vector<const StageResult*>&)>& check) {
        for (std::uint64_t seed = first; seed <= last; ++seed) {
            const ClassRoad road = PlayRoad(*sTables, work, seed);
            SCOPED_TRACE(testing::Message() << "seed " << seed << "\n" << Describe(road));
            std::vector<const StageResult*> bosses;
            for (const StageResult& stage : road.Stages) {
                if (stage.FromTheGate) bosses.push_back(&stage);
            }
            ASSERT_EQ(bosses.size(), 5U);
            check(bosses);
        }
    }

    static inline ShippedTables* sTables = nullptr;
};

constexpr int kWarrior = 1;
constexpr int kMage = 2;
constexpr int kAssassin = 4;
constexpr int kArcher = 5;

TEST_F(RoadOverMoreSeeds, TheMageWinsEveryLordWithinFortySecondsAndLosesEachFromTheGate) {
    ForEachRoadsBosses(kMage, 3, 24, [](const std::vector<const StageResult*>& bosses) {
        for (const StageResult* stage : bosses) {
            for (const FightResult& fight : stage->Fights) {
                if (fight.Boss && fight.Won) EXPECT_LE(fight.Seconds, 40.0f) << stage->Task;
            }
            EXPECT_FALSE(stage->FromTheGate->Won)
                << stage->Task << ": from the gate at level " << stage->FromTheGate->Level << " in "
                << stage->FromTheGate->Seconds << " s";
        }
    });
}

TEST_F(RoadOverMoreSeeds, TheWarriorWinsTheForestsLordWithinFortySeconds) {
    ForEachRoadsBosses(kWarrior, 3, 8, [](const std::vector<const StageResult*>& bosses) {
        for (const FightResult& fight : bosses.front()->Fights) {
            if (fight.Boss && fight.Won) EXPECT_LE(fight.Seconds, 40.0f) << bosses.front()->Task;
        }
    });
}

TEST_F(RoadOverMoreSeeds, TheAssassinFromTheGateLosesTheLastLord) {
    ForEachRoadsBosses(kAssassin, 3, 16, [](const std::vector<const StageResult*>& bosses) {
        EXPECT_FALSE(bosses.back()->FromTheGate->Won) << "at level " << bosses.back()->FromTheGate->Level;
    });
}

TEST_F(RoadOverMoreSeeds, TheAssassinWinsEveryLordWithinFortySeconds) {
    ForEachRoadsBosses(kAssassin, 74, 85, [](const std::vector<const StageResult*>& bosses) {
        for (const StageResult* stage : bosses) {
            for (const FightResult& fight : stage->Fights) {
                if (fight.Boss && fight.Won)
                    EXPECT_LE(fight.Seconds, 40.0f) << stage->Task << " at level " << fight.Level;
            }
        }
    });
}

TEST_F(RoadOverMoreSeeds, TheArcherWinsTheLastLordAtHerFirstTry) {
    ForEachRoadsBosses(kArcher, 3, 16, [](const std::vector<const StageResult*>& bosses) {
        const std::vector<FightResult>& fights = bosses.back()->Fights;
        const auto first = std::ranges::find_if(fights, &FightResult::Boss);
        ASSERT_NE(first, fights.end());
        EXPECT_TRUE(first->Won) << "at level " << first->Level << " in " << first->Seconds << " s";
    });
}

// A secret realm's fight is only looked at on the way, so that another realm leaves every fight of the road after it,
// and every boss from the gate, as they were.
TEST(RoadWithAnotherRealm, FightsTheRestOfTheRoadAsBefore) {
    using namespace Game;
    const ShippedTables tables;
    const ClassRoad before = PlayRoad(tables, 2, 1);
    // The forest's realm made as the forest's stages make their fights.
    GameBaseTable& events = *Tables().GetGameTable(TableDef::GAMEEVENT);
    const int realm = QZBase::StringEx::ToInt("秘境_1区");
    TabRow row = events.GetAll(realm).value();
    row[static_cast<int>(TABGameEvent::EventMaker)] = std::string("出怪_暮色森林");
    ASSERT_TRUE(events.OnNetChgTable(realm, row));
    const ClassRoad after = PlayRoad(tables, 2, 1);

    ASSERT_EQ(after.Stages.size(), before.Stages.size());
    const auto forest =
        std::ranges::find_if(before.Stages, [](const StageResult& stage) { return stage.Realm.has_value(); });
    ASSERT_NE(forest, before.Stages.end());
    const StageResult& forestAfter = after.Stages[forest - before.Stages.begin()];
    ASSERT_TRUE(forestAfter.Realm.has_value());
    EXPECT_NE(forestAfter.Realm->Seconds, forest->Realm->Seconds) << "the realm is the same";
    const auto same = [](const FightResult& one, const FightResult& other) {
        return one.Event == other.Event && one.Won == other.Won && one.Seconds == other.Seconds;
    };
    for (std::size_t i = 0; i < before.Stages.size(); ++i) {
        const StageResult& was = before.Stages[i];
        const StageResult& is = after.Stages[i];
        ASSERT_EQ(is.Fights.size(), was.Fights.size()) << was.Task;
        for (std::size_t j = 0; j < was.Fights.size(); ++j)
            EXPECT_TRUE(same(is.Fights[j], was.Fights[j]))
                << was.Task << ": fight " << j << ", " << was.Fights[j].Event;
        if (was.FromTheGate) EXPECT_TRUE(is.FromTheGate && same(*is.FromTheGate, *was.FromTheGate)) << was.Task;
    }
}

// The opening's guided fight lends each class three skills of later levels and gives the same award however it
// ends, so that another row of a lent skill changes that fight alone: the road after it, up to the level that opens
// the skill, is fought as before.
TEST(RoadWithAnotherLentSkill, FightsTheRoadAfterTheOpeningAsBefore) {
    using namespace Game;
    // A seed on which the archer's opening ends otherwise with her Comet Shot's other row.
    constexpr std::uint64_t kSeed = 8;
    constexpr int kCometShotsLevel = 60;
    const ShippedTables tables;
    const ClassRoad before = PlayRoad(tables, kArcher, kSeed);
    GameBaseTable& effects = *Tables().GetGameTable(TableDef::SKILLEFF);
    const int comet = QZBase::StringEx::ToInt("效果_学士_流星火矢");
    TabRow row = effects.GetAll(comet).value();
    row[static_cast<int>(TABSkillEff::DmgCalc)] = std::string("14*3");
    ASSERT_TRUE(effects.OnNetChgTable(comet, row));
    const ClassRoad after = PlayRoad(tables, kArcher, kSeed);

    ASSERT_FALSE(before.Stages.empty());
    ASSERT_FALSE(after.Stages.empty());
    ASSERT_FALSE(before.Stages.front().Fights.empty());
    ASSERT_FALSE(after.Stages.front().Fights.empty());
    EXPECT_NE(after.Stages.front().Fights.front().Seconds, before.Stages.front().Fights.front().Seconds)
        << "the opening is the same";
    int compared = 0;
    for (std::size_t i = 1; i < std::min(before.Stages.size(), after.Stages.size()); ++i) {
        const StageResult& was = before.Stages[i];
        const StageResult& is = after.Stages[i];
        if (was.LevelIn >= kCometShotsLevel) break;
        ASSERT_EQ(is.Task, was.Task);
        ASSERT_EQ(is.Fights.size(), was.Fights.size()) << was.Task;
        for (std::size_t j = 0; j < was.Fights.size(); ++j) {
            if (was.Fights[j].Level >= kCometShotsLevel) break;
            ++compared;
            EXPECT_EQ(is.Fights[j].Seconds, was.Fights[j].Seconds)
                << was.Task << ": fight " << j << ", " << was.Fights[j].Event << " at level " << was.Fights[j].Level;
        }
    }
    EXPECT_GT(compared, 30);
}

}  // namespace
}  // namespace QZ::Balance
