#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "platform/assets/Resources.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/SampleTeams.h"

namespace QZ::Game {
namespace {

class SampleBattles : public testing::Test {
protected:
    SampleBattles() {
        std::filesystem::copy(platform::Resources::ContentFolders().front() / "tab", mTables.StorageFolder() / "tab");
        EXPECT_EQ(mTables.Load(), "");
        mRows = SampleTeams::Rows::Read();
    }

    struct Outcome {
        bool Ended = false;
        std::string Trace;
        float Seconds = 0;
    };

    // One battle of a seed, and all that can be told of how it went.
    Outcome Run(std::uint64_t seed) {
        QZBase::QZRandom::Seed(seed);
        QZBase::RandomStream app(seed * 7919 + 1);
        QZBase::RandomStream pick(seed);
        const BattleServices saved = Battle();
        Battle().AppRandom = &app;
        Outcome outcome;
        {
            HeadlessBattle battle(SampleTeams::MakeBattle(mRows, pick));
            battle.Build();
            outcome.Ended = battle.RunToEnd(1.0f / 60, kLongestBattle);
            outcome.Seconds = battle.Elapsed();
            GameDungeon& dungeon = battle.Dungeon();
            outcome.Trace = fmt::format(
                "over {} frames {} hits {} uses {} buffs {}/{} kills {} drops {}", static_cast<int>(dungeon.OverKind),
                battle.Frames(), battle.Scene().HitCount, battle.Scene().SkillUses, battle.Scene().BuffsAdded,
                battle.Scene().BuffsRemoved, fmt::join(dungeon.KillNPCList(), ","), dungeon.NPCDropList().size());
            dungeon.ForAllList(
                [&](DungeonActor& actor) {
                    outcome.Trace += fmt::format(" {}:{}/{}", actor.DunActorKey(), actor.HP(), actor.MP());
                    return true;
                },
                10);
        }
        Battle() = saved;
        return outcome;
    }

    static constexpr float kLongestBattle = 1800;

private:
    TestTables mTables;
    SampleTeams::Rows mRows;
};

TEST_F(SampleBattles, ASeededBattleRunsToItsEndTheSameTwice) {
    const Outcome first = Run(20260601);
    const Outcome second = Run(20260601);
    EXPECT_TRUE(first.Ended);
    EXPECT_EQ(first.Trace, second.Trace);
    EXPECT_NE(first.Trace, Run(20260602).Trace);
}

// EMBERROAD_BATTLE_SOAK sets the count; 10000 is the full run.
TEST_F(SampleBattles, RandomTeamsAlwaysFinish) {
    const char* setting = std::getenv("EMBERROAD_BATTLE_SOAK");
    const int count = setting ? std::atoi(setting) : 200;
    float longest = 0;
    for (int seed = 1; seed <= count; ++seed) {
        const Outcome outcome = Run(static_cast<std::uint64_t>(seed));
        ASSERT_TRUE(outcome.Ended) << "seed " << seed << " stalled: " << outcome.Trace;
        longest = std::max(longest, outcome.Seconds);
    }
    RecordProperty("LongestBattleSeconds", std::to_string(longest));
}

}  // namespace
}  // namespace QZ::Game
