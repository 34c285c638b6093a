// The peak memory of a journey: the game plays a playtest script (by default the first region's fight) against its
// own local server, whose memory is its own. `peak_MiB` is the process's high-water mark of resident memory, which is
// why each runs alone: `benchmarks --benchmark_filter=JourneyPeakMemory/0` against `--benchmark_filter=BareFill`.
// Goal: at most 120 MB (114.4 MiB) above BareFill's process.
//
// A playtest draws only for its shots, so a picture that the game would have drawn and copied to the renderer, and
// given back once undrawn a while, is kept unpacked instead. `JourneyPeakMemory/1` draws every frame, as the game
// does, and also gives `end_MiB`, the resident memory at the journey's end, after what has gone undrawn was given back.
// Goal: at most 100 MB (95.4 MiB) above BareFill's process.
//
// No role of the local server wears a look. `JourneyPeakMemory/2` and `/3` play as `/0`, but once the role has come
// into the world (the script's first `wait MMOWorldView`) she wears her class's first or second costume and costume
// weapon, owned and in use as a bag push names them, and so holds the dressed figure's sheet from then on.
#include <algorithm>
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>

#include "app/GlobalAPI.h"
#include "benchmarks/Memory.h"
#include "platform/base/Files.h"
#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "player/MyUserData.h"
#include "shell/Launch.h"
#include "tests/support/OfflineGame.h"
#include "tests/support/TempFolder.h"
#include "tools/playtest/Runner.h"

namespace {

// The journey named by EMBERROAD_JOURNEY, else the one of the source tree that the program was built from.
platform::Path JourneyScript() {
    if (const char* named = std::getenv("EMBERROAD_JOURNEY"); named && *named) return named;
    return platform::ProgramFolder() / "../../../tests/journeys/adventure-fight.play";
}

// The script's lines up to its first wait for the world, and those after it; the first is empty without one.
std::pair<std::string, std::string> PartedAtTheWorld(const std::string& script) {
    std::istringstream lines(script);
    std::string before;
    for (std::string line; std::getline(lines, line);) {
        before += line + '\n';
        if (line.starts_with("wait MMOWorldView")) {
            return {before, std::string(std::istreambuf_iterator<char>(lines), {})};
        }
    }
    return {};
}

// Her class's costume and costume weapon of that stage, in use, as a bag push names them.
void WearTheClassesLook(int stage) {
    using QZ::Game::UserWork;
    constexpr std::pair<UserWork, std::string_view> kClasses[] = {
        {UserWork::战士, "战士"}, {UserWork::法师, "法师"}, {UserWork::牧师, "牧师"},
        {UserWork::刺客, "刺客"}, {UserWork::学士, "学士"},
    };
    const auto work = QZ::Game::API().MyUser->Work;
    const auto found = std::ranges::find(kClasses, work, &std::pair<UserWork, std::string_view>::first);
    const std::string_view name = found == std::end(kClasses) ? kClasses[0].second : found->second;
    QZ::Game::WearOfflineLook(fmt::format("时装_{}_0{}阶", name, stage), fmt::format("武器_{}_0{}阶", name, stage));
}

void JourneyPeakMemory(benchmark::State& state) {
    std::ifstream file(JourneyScript());
    if (!file) return state.SkipWithError("the journey cannot be read");
    const std::string script((std::istreambuf_iterator<char>(file)), {});
    const int look = state.range(0) >= 2 ? static_cast<int>(state.range(0)) - 1 : 0;
    const auto [toTheWorld, inTheWorld] = PartedAtTheWorld(script);
    if (look > 0 && toTheWorld.empty()) return state.SkipWithError("the journey never waits for the world");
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
        if (state.range(0) == 1) {
            player.OnTime = [serve = player.OnTime](std::int64_t ticks) {
                if (serve) serve(ticks);
                platform::Engine::Draw();
            };
        }
        player.RunFrames();
        std::ostringstream output;
        playtest::Playthrough play{player, *subject, output, std::mt19937(1), {}};
        bool passed = false;
        if (look == 0) {
            std::istringstream steps(script);
            passed = playtest::RunScript(steps, "journey", play, output);
        } else {
            std::istringstream first(toTheWorld);
            std::istringstream rest(inTheWorld);
            passed = playtest::RunScript(first, "journey", play, output);
            if (passed) WearTheClassesLook(look);
            passed = passed && playtest::RunScript(rest, "journey", play, output);
        }
        state.counters["end_MiB"] = ResidentMebibytes();
        platform::Stage::NotifyQuit();
        QZ::Game::EndGame();
        if (!passed) return state.SkipWithError(output.str().c_str());
    }
    state.counters["peak_MiB"] = PeakResidentMebibytes();
}

BENCHMARK(JourneyPeakMemory)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1)->DenseRange(0, 3);

}  // namespace
