// Every registered screen opened for the first time over the game without a server, at 1080 x 1920: the screen's
// loading, its start and the frame that shows it, apart from the drawing of that frame, which is the renderer's. A
// screen that needs a server's data still builds and shows itself.
// Goal: the slowest at most 16 ms. The label names the five slowest, each with its real time and, in brackets, the main
// thread's processor time.
//
// On a shared machine the real time also holds the waits for a processor, so `slowest_cpu_ms` gives the main thread's
// own processor time for the opening that took it longest.
#include <algorithm>
#include <chrono>
#include <span>

#include <benchmark/benchmark.h>
#include <time.h>

#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "tests/support/OfflineGame.h"
#include "tests/support/TempFolder.h"
#include "ui/views/ViewManager.h"

using namespace QZ::Game;

namespace {

constexpr float kFrame = 1.0f / 60;

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void ScreenFirstOpening(benchmark::State& state) {
    const TempFolder storage;
    platform::Screen::SetSize(1080, 1920);
    if (!StartOfflineGame(storage.Path(), Language::Chinese)) return state.SkipWithError("the game did not start");
    LogManager::Ins().SetLogOpen(false);
    std::vector<std::string> keys;
    ViewList::ForAllView([&](std::string_view key, std::string_view) { keys.emplace_back(key); });

    struct Opening {
        double Milliseconds;
        double ProcessorMilliseconds;
        std::string Key;

        auto operator<=>(const Opening&) const = default;
    };
    // Each screen's opening: the call and its frame, and then the drawing of that frame.
    std::vector<Opening> openings;
    double slowestDrawing = 0;
    double slowestProcessorTime = 0;
    for (auto _ : state) {
        for (const std::string& key : keys) {
            const auto start = std::chrono::steady_clock::now();
            const double startOnThread = ThreadMilliseconds();
            API().ViewMgr->Open(key, ViewParams::NotCloseOher());
            platform::Stage::Step(kFrame);
            const auto opened = std::chrono::steady_clock::now();
            const double processorTime = ThreadMilliseconds() - startOnThread;
            slowestProcessorTime = std::max(slowestProcessorTime, processorTime);
            platform::Engine::Draw();
            const auto drawn = std::chrono::steady_clock::now();
            openings.push_back({std::chrono::duration<double, std::milli>(opened - start).count(), processorTime, key});
            slowestDrawing =
                std::max(slowestDrawing, std::chrono::duration<double, std::milli>(drawn - opened).count());
            API().ViewMgr->Close(key);
            platform::Stage::Step(kFrame);
        }
    }
    std::ranges::sort(openings, std::greater());
    double total = 0;
    for (const Opening& opening : openings) total += opening.Milliseconds;
    state.counters["slowest_ms"] = openings.front().Milliseconds;
    state.counters["slowest_cpu_ms"] = slowestProcessorTime;
    state.counters["mean_ms"] = total / static_cast<double>(openings.size());
    state.counters["slowest_drawing_ms"] = slowestDrawing;
    state.counters["screens"] = static_cast<double>(openings.size());
    // The five slowest.
    std::string label;
    for (const Opening& opening : std::span(openings).first(std::min<std::size_t>(5, openings.size())))
        label += fmt::format("{} {:.1f} ({:.1f}) ", opening.Key, opening.Milliseconds, opening.ProcessorMilliseconds);
    state.SetLabel(label);
    GlobalAPI::Shutdown();
    platform::Stage::Reset();
}

BENCHMARK(ScreenFirstOpening)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
