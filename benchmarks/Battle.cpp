// A battle of three against three, with the sample skills and their buffs, must simulate at least 5,000 times
// faster than it would be played. "x_real_time" is battle seconds per second of work.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "battle/host/HeadlessBattle.h"
#include "platform/assets/Resources.h"
#include "tests/battle/SampleTeams.h"
#include "tests/support/TestTables.h"

using namespace QZ::Game;

namespace {

constexpr float kFrame = 1.0f / 60;

void BattleThreeAgainstThree(benchmark::State& state) {
    TestTables tables;
    std::filesystem::copy(platform::Resources::ContentFolders().front() / "tab", tables.StorageFolder() / "tab");
    tables.Load();
    const SampleTeams::Rows rows = SampleTeams::Rows::Read();
    QZBase::RandomStream app(1);
    Battle().AppRandom = &app;
    double simulated = 0;
    std::int64_t buffs = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        QZBase::QZRandom::Seed(seed);
        QZBase::RandomStream pick(seed++);
        HeadlessBattle battle(SampleTeams::MakeBattle(rows, pick, 2, 3, true));
        battle.Build();
        state.ResumeTiming();
        battle.RunToEnd(kFrame, 600);
        state.PauseTiming();
        simulated += battle.Elapsed();
        buffs += battle.Scene().BuffsAdded;
        state.ResumeTiming();
    }
    Battle().AppRandom = nullptr;
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["buffs_per_battle"] = static_cast<double>(buffs) / static_cast<double>(state.iterations());
    state.counters["battle_seconds"] = simulated / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BattleThreeAgainstThree)->Unit(benchmark::kMillisecond)->MinTime(3);
