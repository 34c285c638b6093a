// A busy battle in the battle scene at 540 x 960: three of camp A against waves of six monsters, with their skills,
// effects, buffs and drops. Each iteration is one finished frame.
// Goals: our own work per frame (the frame's updates, routines and layout) at most 1 ms at the median and 2 ms at the
// 99th percentile; at most 30 draw calls; the finished frame at most three times BareFill (see Drawing.cpp).
#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/GlobalAPI.h"
#include "app/battle/DungeonManager.h"
#include "benchmarks/Memory.h"
#include "foundation/log/LogManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/base/Log.h"
#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
#include "platform/routines/PendingWork.h"
#include "platform/scene/Stage.h"
#include "tests/battle/SampleTeams.h"
#include "tests/support/OfflineGame.h"
#include "tests/support/TempFolder.h"

using namespace QZ::Game;

namespace {

constexpr float kFrame = 1.0f / 60;

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

// The game without a server, at 540 x 960, its interface up as in play: the scene load of each battle covers it with
// the loading view, whose bar must run as it does in the game.
bool StartTheBattleScene(benchmark::State& state, const Path& storage) {
    platform::Screen::SetSize(540, 960);
    if (!StartOfflineGame(storage, Language::Chinese)) {
        state.SkipWithError("the game did not start");
        return false;
    }
    LogManager::Ins().SetLogOpen(false);
    platform::TakeScriptErrorCount();
    return true;
}

// A script error means that the battles went a way the game's never do, so their figures would not be the game's.
bool FoughtWithoutScriptErrors(benchmark::State& state) {
    const int errors = platform::TakeScriptErrorCount();
    if (errors == 0) return true;
    state.SkipWithError(
        fmt::format("{} script error{} in the battles (the log has them)", errors, errors == 1 ? "" : "s").c_str());
    return false;
}

// One frame, once the work under way on other threads (a battle's loads) has ended, as in scripted play: otherwise a
// loaded machine lets virtual time run past a load, and a battle whose scene is still being built is given up.
void StepWhenLoaded() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (platform::PendingWork::Any() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    platform::Stage::Step(kFrame);
}

void EndTheGame() {
    GlobalAPI::Shutdown();
    platform::Stage::Reset();
}

void BusyBattleScene(benchmark::State& state) {
    const TempFolder storage;
    if (!StartTheBattleScene(state, storage.Path())) return;
    const SampleTeams::Rows rows = SampleTeams::Rows::Read();
    QZBase::RandomStream pick(3);
    QZBase::QZRandom::Seed(3);
    platform::SeedSceneRandom(3);
    const auto dungeon = SampleTeams::MakeBattle(rows, pick, 2, 6, true);
    API().StartRoutine(API().DungeonMgr->ShowBattle(dungeon));
    for (int i = 0; i < 6000 && !dungeon->IsBuildSceneOver; ++i) StepWhenLoaded();
    // Into the thick of it: every figure made, effects and drops under way.
    for (int i = 0; i < 120; ++i) {
        platform::Stage::Step(kFrame);
        platform::Engine::Draw();
    }

    std::vector<double> work;
    int drawCalls = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        platform::Stage::Step(kFrame);
        work.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        drawCalls = std::max(drawCalls, platform::Engine::Draw());
    }
    if (!FoughtWithoutScriptErrors(state)) return EndTheGame();
    state.counters["work_median_ms"] = Percentile(work, 0.5);
    state.counters["work_p99_ms"] = Percentile(work, 0.99);
    state.counters["draw_calls"] = drawCalls;
    EndTheGame();
}

BENCHMARK(BusyBattleScene)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// Auto-fought battles one after the other in the battle scene: after a first hundred, over which the memory settles,
// each iteration is 200 more.
// Goal: no growth of the resident memory from the hundredth battle to the last.
void MemoryAfterBattles(benchmark::State& state) {
    constexpr int kWarmBattles = 100;
    constexpr int kBattles = 200;
    constexpr int kMostFrames = 60 * 120;
    const TempFolder storage;
    if (!StartTheBattleScene(state, storage.Path())) return;
    const SampleTeams::Rows rows = SampleTeams::Rows::Read();
    QZBase::RandomStream pick(5);
    QZBase::QZRandom::Seed(5);
    platform::SeedSceneRandom(5);
    int fought = 0;
    const auto fight = [&] {
        const auto dungeon = SampleTeams::MakeBattle(rows, pick, 2, 3, true);
        API().StartRoutine(API().DungeonMgr->ShowBattle(dungeon));
        for (int i = 0; i < kMostFrames && !dungeon->IsBuildSceneOver; ++i) StepWhenLoaded();
        for (int i = 0; i < kMostFrames && API().DungeonMgr->IsBattleRunning(); ++i, ++fought)
            platform::Stage::Step(kFrame);
        API().DungeonMgr->Clear();
        for (int i = 0; i < 120; ++i) platform::Stage::Step(kFrame);
    };

    for (int battle = 0; battle < kWarmBattles; ++battle) fight();
    const double before = ResidentMebibytes();
    const double objectsBefore = LiveObjectMebibytes();
    double halfway = 0;
    for (auto _ : state) {
        for (int battle = 0; battle < kBattles; ++battle) {
            if (battle == kBattles / 2) halfway = ResidentMebibytes();
            fight();
        }
    }
    if (!FoughtWithoutScriptErrors(state)) return EndTheGame();
    state.counters["resident_before_MiB"] = before;
    // Whether it grows with every battle or settles.
    state.counters["growth_first_half_MiB"] = halfway - before;
    state.counters["growth_MiB"] = ResidentMebibytes() - before;
    // Of that, what objects of C++ hold; the rest is the C libraries' and the graphics driver's.
    state.counters["object_growth_MiB"] = LiveObjectMebibytes() - objectsBefore;
    state.counters["fought_s_per_battle"] = fought * kFrame / (kWarmBattles + kBattles);
    EndTheGame();
}

BENCHMARK(MemoryAfterBattles)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
