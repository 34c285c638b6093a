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
//
// The script's `# options:` give its language and seed; its size is BareFill's whatever they say. A journey that goes
// on where another ended (`# after: NAME`) starts from that one's saved data: NAME is played first by `playtest`, in a
// process of its own whose memory is not counted, or its data folder is copied from EMBERROAD_JOURNEY_DATA, as a
// journey's test leaves it (`build/check/journeys/NAME.data`).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <CLI/CLI.hpp>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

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

extern char** environ;

namespace {

// The journey named by EMBERROAD_JOURNEY, else the one of the source tree that the program was built from.
platform::Path JourneyScript() {
    if (const char* named = std::getenv("EMBERROAD_JOURNEY"); named && *named) return named;
    return platform::ProgramFolder() / "../../../tests/journeys/adventure-fight.play";
}

// The words of the script's line that begins with `# NAME: `, or none.
std::vector<std::string> HeaderWords(const std::string& script, std::string_view name) {
    std::istringstream lines(script);
    const std::string start = fmt::format("# {}: ", name);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(start)) continue;
        std::istringstream words(line.substr(start.size()));
        return {std::istream_iterator<std::string>(words), {}};
    }
    return {};
}

std::string ReadScript(const platform::Path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Plays the journey that the script goes on after, and those before it, each in a playtest process of its own on
// `data`, as ctest does; or copies EMBERROAD_JOURNEY_DATA there. False when one fails.
bool PlayWhatItGoesOnAfter(const platform::Path& script, const platform::Path& data) {
    const auto after = HeaderWords(ReadScript(script), "after");
    if (after.empty()) return true;
    if (const char* saved = std::getenv("EMBERROAD_JOURNEY_DATA"); saved && *saved) {
        std::error_code failed;
        std::filesystem::copy(saved, data, std::filesystem::copy_options::recursive, failed);
        return !failed;
    }
    const platform::Path earlier = std::filesystem::absolute(script).parent_path() / (after.front() + ".play");
    if (!PlayWhatItGoesOnAfter(earlier, data)) return false;
    const std::string program = platform::ProgramFolder() / "playtest";
    std::vector<std::string> words = HeaderWords(ReadScript(earlier), "options");
    words.insert(words.begin(), program);
    words.insert(words.end(), {"--data", data, earlier});
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    // Its shots land in the data folder, which goes with the run.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, data.c_str());
    pid_t child = 0;
    const int refused = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return !refused && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    playtest::Options named;
    {
        CLI::App commandLine;
        named.AddTo(commandLine);
        commandLine.add_option("--seed", named.Seed);
        commandLine.allow_extras();
        auto words = HeaderWords(script, "options");
        std::ranges::reverse(words);
        try {
            commandLine.parse(words);
        } catch (const CLI::ParseError& error) {
            return state.SkipWithError(fmt::format("the journey's options: {}", error.what()).c_str());
        }
    }
    const int look = state.range(0) >= 2 ? static_cast<int>(state.range(0)) - 1 : 0;
    const auto [toTheWorld, inTheWorld] = PartedAtTheWorld(script);
    if (look > 0 && toTheWorld.empty()) return state.SkipWithError("the journey never waits for the world");
    for (auto _ : state) {
        const TempFolder data;
        if (!PlayWhatItGoesOnAfter(JourneyScript(), data.Path())) {
            return state.SkipWithError("the journey that it goes on after failed");
        }
        playtest::Options options;
        options.Data = data.Path();
        options.Language = named.Language;
        options.Seed = named.Seed;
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
        playtest::Playthrough play{player, *subject, output, std::mt19937(options.Seed), {}, options.Class};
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
