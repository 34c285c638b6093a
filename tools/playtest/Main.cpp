#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/device/Screen.h"
#include "platform/device/Storage.h"
#include "platform/scene/Stage.h"
#include "tools/playtest/Runner.h"

namespace {

using namespace platform;
using namespace playtest;

// Keeps a run away from the player's own data, and from that of other runs.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "playtest-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        Folder = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    Path Folder;
};

void ReadSize(const std::string& text, Options& options) {
    constexpr int kLargest = 8192;
    const auto sides = Split(text, "x");
    options.Width = ParseInt(sides.front()).value_or(0);
    options.Height = ParseInt(sides.back()).value_or(0);
    const auto [shorter, longer] = std::minmax(options.Width, options.Height);
    if (sides.size() != 2 || shorter < 1 || longer > kLargest)
        throw std::runtime_error("--size: " + text + " is not WxH");
}

std::string StepList() {
    std::string list = "Steps:";
    for (const Step& step : AllSteps()) list += fmt::format("\n  {} {}", step.Name, step.Usage);
    return list;
}

bool Play(Options options, std::istream& script, const std::string& scriptName) {
    const ScratchFolder scratch;
    if (options.Data.empty()) options.Data = scratch.Folder;
    SetStorageFolder(options.Data);
    Screen::SetSize(options.Width, options.Height);

    Player player;
    const auto subject = StartSubject(options);
    player.RunFrames();
    Playthrough play{player, *subject, std::cout, std::mt19937(options.Seed)};
    const bool passed = RunScript(script, scriptName, play, std::cerr);
    Stage::NotifyQuit();
    Stage::Reset();
    return passed && TakeScriptErrorCount() == 0;
}

int Run(int argc, char** argv) {
    Options options;
    std::string script;
    CLI::App app("Plays the game on virtual time, as a script says.");
    app.add_option("script", script, "The script, or - for standard input")->required();
    app.add_option("--center", options.Center, "The center server, in place of a local one")->type_name("HOST:PORT");
    app.add_option("--data", options.Data, "The data folder; by default a temporary one")->type_name("DIR");
    app.add_option("--language", options.Language, "The language")->check(CLI::IsMember({"zh-cn", "zh-tw", "en"}));
    app.add_option_function<std::string>(
           "--size", [&](const std::string& size) { ReadSize(size, options); }, "The screen; by default 540x960")
        ->type_name("WxH");
    app.add_option("--seed", options.Seed, "The seed of all that is random")->capture_default_str();
    app.add_option("--scene", options.Scene, "A scene of the test content, in place of the game")->type_name("NAME");
    app.footer(StepList());
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    }

    if (script == "-") return Play(options, std::cin, "input") ? 0 : 1;
    std::ifstream file(script);
    if (!file || std::filesystem::is_directory(script)) throw std::runtime_error("cannot read " + script);
    return Play(options, file, script) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "playtest: {}\n", error.what());
        return 1;
    }
}
