// A busy battle in the battle scene at 540 x 960, under the battle screen: three of camp A against waves of six
// monsters, with their skills, effects, buffs, drops and floating figures. Each iteration is one finished frame.
// Goals: our own work per frame (the frame's updates, routines and layout) at most 1 ms at the median and 2 ms at the
// 99th percentile; at most 30 draw calls; the finished frame at most three times BareFill (see Drawing.cpp).
#include <algorithm>
#include <chrono>
#include <fstream>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/GlobalAPI.h"
#include "battle/actors/DungeonActor.h"
#include "battle/scene/GameInActor.h"
#include "battle/scene/GameInCtrl.h"
#include "benchmarks/Memory.h"
#include "benchmarks/Timing.h"
#include "features/battle/DungeonManager.h"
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
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

using namespace QZ::Game;

namespace {

constexpr float kFrame = 1.0f / 60;

// The game without a server, at 540 x 960, its interface up as in play: the scene load of each battle covers it with
// the loading view, whose bar must run as it does in the game, and the battle screen opens over the battle.
bool StartTheBattleScene(benchmark::State& state, const Path& storage) {
    platform::Screen::SetSize(540, 960);
    if (!StartOfflineGame(storage, Language::Chinese)) {
        state.SkipWithError("the game did not start");
        return false;
    }
    LogManager::Ins().SetLogOpen(false);
    // The role of the battles' player, logged in as in the game, whose name and class the top bar shows.
    LogInOfflineRole(SampleTeams::kPlayerUID, SampleTeams::kPlayerNick, UserWork::战士);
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

// Waits for the work under way on other threads (a battle's loads) to end, as scripted play does before each frame. A
// frame of virtual time takes next to no real time, so without it the frames run past the loads: a battle whose scene
// is still being built is given up, and the fighters, whose figures are still loading, never stand in it.
void AwaitLoads() { platform::PendingWork::AwaitNone(std::chrono::steady_clock::now() + std::chrono::seconds(10)); }

void StepWhenLoaded() {
    AwaitLoads();
    platform::Stage::Step(kFrame);
}

// Into the battle scene, until it is built; false if it never was.
bool ShowTheBattle(const std::shared_ptr<GameDungeon>& dungeon, int mostFrames) {
    API().StartRoutine(API().DungeonMgr->ShowBattle(dungeon, true));
    for (int i = 0; i < mostFrames && !dungeon->IsBuildSceneOver; ++i) StepWhenLoaded();
    return dungeon->IsBuildSceneOver;
}

// A camp's fighters that stand in the scene: alive, ready, and shown by a figure that has loaded.
int Standing(const ActorList& camp) {
    const Ref<GameInCtrl> ctrl = API().GameInCtrl();
    if (!ctrl) return 0;
    return static_cast<int>(std::ranges::count_if(camp, [&ctrl](const ActorPtr& actor) {
        if (!actor || actor->IsDieOrQuit() || !actor->IsPrepareOK()) return false;
        const Ref<GameInActor> figure = ctrl->GetActor(actor->DunActorKey());
        return figure && figure->ObjActor();
    }));
}

bool BothCampsStand() {
    const DungeonManager& battles = *API().DungeonMgr;
    return Standing(battles.ListA()) > 0 && Standing(battles.ListB()) > 0;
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
    if (!ShowTheBattle(SampleTeams::MakeBattle(rows, pick, 2, 6, true), 6000)) {
        state.SkipWithError("the battle's scene was never built");
        return EndTheGame();
    }
    // Into the thick of it: every figure made, effects and drops under way.
    for (int i = 0; i < 120; ++i) {
        StepWhenLoaded();
        platform::Engine::Draw();
    }
    if (!BothCampsStand()) {
        state.SkipWithError("no fighter of one camp or the other stands in the battle");
        return EndTheGame();
    }

    std::vector<double> work;
    int drawCalls = 0;
    int framesDrawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AwaitLoads();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        platform::Stage::Step(kFrame);
        work.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const int calls = platform::Engine::Draw();
        drawCalls = std::max(drawCalls, calls);
        if (calls > 0) ++framesDrawn;
    }
    if (!FoughtWithoutScriptErrors(state)) return EndTheGame();
    // A picture that never changes has nothing in it that moves.
    if (framesDrawn == 0) {
        state.SkipWithError("nothing was drawn in the measured frames");
        return EndTheGame();
    }
    state.counters["work_median_ms"] = Percentile(work, 0.5);
    state.counters["work_p99_ms"] = Percentile(work, 0.99);
    state.counters["draw_calls"] = drawCalls;
    EndTheGame();
}

BENCHMARK(BusyBattleScene)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// Auto-fought battles one after the other in the battle scene, under the battle screen: after a first hundred, over
// which the memory settles, each iteration is 200 more.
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
    // In the game the figures have loaded a few frames after the scene, and the fighters do not fight before.
    constexpr int kFramesToStand = 60;
    int fought = 0;
    // Battles in which a camp had no fighter standing by then.
    int withoutFighters = 0;
    const auto fight = [&] {
        bool stood = false;
        if (ShowTheBattle(SampleTeams::MakeBattle(rows, pick, 2, 3, true), kMostFrames)) {
            for (int i = 0; i < kMostFrames && API().DungeonMgr->IsBattleRunning(); ++i, ++fought) {
                StepWhenLoaded();
                if (i < kFramesToStand) stood = stood || BothCampsStand();
            }
        }
        if (!stood) ++withoutFighters;
        // As the result screen does, which opens over the battle in the game.
        API().ViewMgr->Close(ViewList::DungeonView);
        API().DungeonMgr->Clear();
        for (int i = 0; i < 120; ++i) StepWhenLoaded();
    };

    for (int battle = 0; battle < kWarmBattles; ++battle) fight();
    const double before = ResidentMebibytes();
    const double anonymousBefore = AnonymousMebibytes();
    const double objectsBefore = LiveObjectMebibytes();
    double halfway = 0;
    for (auto _ : state) {
        for (int battle = 0; battle < kBattles; ++battle) {
            if (battle == kBattles / 2) halfway = ResidentMebibytes();
            fight();
        }
    }
    if (!FoughtWithoutScriptErrors(state)) return EndTheGame();
    if (withoutFighters > 0) {
        state.SkipWithError(
            fmt::format("{} of {} battles without a fighter of each camp standing in their first second",
                        withoutFighters, kWarmBattles + kBattles)
                .c_str());
        return EndTheGame();
    }
    state.counters["resident_before_MiB"] = before;
    // Whether it grows with every battle or settles.
    state.counters["growth_first_half_MiB"] = halfway - before;
    state.counters["growth_MiB"] = ResidentMebibytes() - before;
    // Of that, what no file backs, and of this what objects of C++ hold; the rest is the C libraries' and the graphics
    // driver's.
    state.counters["anonymous_growth_MiB"] = AnonymousMebibytes() - anonymousBefore;
    state.counters["object_growth_MiB"] = LiveObjectMebibytes() - objectsBefore;
    state.counters["fought_s_per_battle"] = fought * kFrame / (kWarmBattles + kBattles);
    EndTheGame();
}

BENCHMARK(MemoryAfterBattles)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
