// A busy battle in the battle scene at 540 x 960: three of camp A against waves of six monsters, with their skills,
// effects, buffs and drops. Each iteration is one finished frame.
// Goals: our own work per frame (the frame's updates, routines and layout) at most 1 ms at the median and 2 ms at the
// 99th percentile; at most 30 draw calls; the finished frame at most three times BareFill (see Drawing.cpp).
#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "app/GlobalAPI.h"
#include "app/battle/DungeonManager.h"
#include "foundation/log/LogManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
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

void BusyBattleScene(benchmark::State& state) {
    const TempFolder storage;
    platform::Screen::SetSize(540, 960);
    if (!StartOfflineGame(storage.Path(), Language::Chinese)) return state.SkipWithError("the game did not start");
    API().MainPage->SetActive(false);
    LogManager::Ins().SetLogOpen(false);
    const SampleTeams::Rows rows = SampleTeams::Rows::Read();
    QZBase::RandomStream pick(3);
    QZBase::QZRandom::Seed(3);
    platform::SeedSceneRandom(3);
    const auto dungeon = SampleTeams::MakeBattle(rows, pick, 2, 6, true);
    API().StartRoutine(API().DungeonMgr->ShowBattle(dungeon));
    for (int i = 0; i < 6000 && !dungeon->IsBuildSceneOver; ++i) platform::Stage::Step(kFrame);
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
    state.counters["work_median_ms"] = Percentile(work, 0.5);
    state.counters["work_p99_ms"] = Percentile(work, 0.99);
    state.counters["draw_calls"] = drawCalls;
    GlobalAPI::Shutdown();
    platform::Stage::Reset();
}

BENCHMARK(BusyBattleScene)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
