// The peak memory of a journey: the game plays a playtest script (by default the first region's fight) against its
// own local server, whose memory is its own. `peak_MiB` is the process's high-water mark of resident memory, which is
// why this runs alone: `benchmarks --benchmark_filter=Journey` against `--benchmark_filter=BareFill`.
// Goal: at most 120 MiB above BareFill's process.
//
// A playtest draws only for its shots, so a picture that the game would have drawn and copied to the renderer, and
// given back once undrawn a while, is kept unpacked instead. `JourneyPeakMemory/1` draws every frame, as the game
// does, and also gives `end_MiB`, the resident memory at the journey's end, after what has gone undrawn was given back.
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>

#include "app/Launch.h"
#include "benchmarks/Memory.h"
#include "platform/base/Files.h"
#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "tests/support/TempFolder.h"
#include "tools/playtest/Runner.h"

namespace {

// The journey named by EMBERROAD_JOURNEY, else the one of the source tree that the program was built from.
platform::Path JourneyScript() {
    if (const char* named = std::getenv("EMBERROAD_JOURNEY"); named && *named) return named;
    return platform::ProgramFolder() / "../../../tests/journeys/adventure-fight.play";
}

void JourneyPeakMemory(benchmark::State& state) {
    std::ifstream file(JourneyScript());
    if (!file) return state.SkipWithError("the journey cannot be read");
    const std::string script((std::istreambuf_iterator<char>(file)), {});
    for (auto _ : state) {
        const TempFolder data;
        playtest::Options options;
        options.Data = data.Path();
        // The size of BareFill's screen.
        options.Width = 540;
        options.Height = 960;
        platform::Screen::SetSize(options.Width, options.Height);
        playtest::Player player;
        const auto subject = playtest::StartSubject(options, player);
        if (state.range(0) != 0) {
            player.OnTime = [serve = player.OnTime](std::int64_t ticks) {
                if (serve) serve(ticks);
                platform::Engine::Draw();
            };
        }
        player.RunFrames();
        std::istringstream steps(script);
        std::ostringstream output;
        playtest::Playthrough play{player, *subject, output, std::mt19937(1), {}};
        const bool passed = playtest::RunScript(steps, "journey", play, output);
        state.counters["end_MiB"] = ResidentMebibytes();
        platform::Stage::NotifyQuit();
        QZ::Game::EndGame();
        if (!passed) return state.SkipWithError(output.str().c_str());
    }
    state.counters["peak_MiB"] = PeakResidentMebibytes();
}

BENCHMARK(JourneyPeakMemory)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1)->Arg(0)->Arg(1);

}  // namespace
