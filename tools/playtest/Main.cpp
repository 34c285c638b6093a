/*
 * Runs one script against the game and gives the verdict as the exit code: 0 where it passed, 1
 * where it failed or something was thrown. The command line fills the options, the script comes
 * from a file or standard input, and Play starts the game, hands the script to RunScript and ends
 * the game. What is thrown on the way ends up in main, which prints it.
 */
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include <CLI/CLI.hpp>

#include "foundation/log/KeptLog.h"
#include "platform/base/LogFile.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "tools/playtest/Runner.h"

namespace {

using namespace platform;
using namespace playtest;

// Keeps a run away from the player's own data, and from that of other runs.
struct ScratchFolder {
    ScratchFolder() {
        // A string of its own, since mkdtemp writes the name that it chose over the six X's.
        std::string pattern = std::filesystem::temp_directory_path() / "playtest-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        Folder = pattern;
    }
    ~ScratchFolder() {
        // With an error code the removal reports a failure instead of throwing, which in a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    Path Folder;
};

// Every line of the engine's log and of the game log, with those that the game's settings hold back; standard error
// still shows what it showed.
void KeepLog(const std::string& name) {
    const LogSink file = FileLogSink(name + ".game.log");
    QZ::Game::KeepGameLogWhileClosed(file);
    // The sink is copied into the lambda, which outlives this call.
    SetLogSink([file](LogLevel level, std::string_view line) {
        file(level, line);
        LogToStandardError(level, line);
    });
}

std::string StepList() {
    std::string list = "Steps:";
    for (const Step& step : AllSteps()) list += fmt::format("\n  {} {}", step.Name, step.Usage);
    return list;
}

bool Play(Options options, std::istream& script, const std::string& scriptName) {
    // Made only when no folder is named, so that a run killed under way with its own leaves none behind.
    std::optional<ScratchFolder> scratch;
    // Declared before the player and the subject, the scratch folder is removed after both are
    // gone.
    if (options.Data.empty()) options.Data = scratch.emplace().Folder;
    if (!options.Log.empty()) KeepLog(options.Log);
    Screen::SetSize(options.Width, options.Height);

    Player player;
    const auto subject = StartSubject(options, player);
    player.RunFrames();
    Playthrough play{player, *subject, std::cout, std::mt19937(options.Seed), {}, options.Class};
    bool passed = RunScript(script, scriptName, play, std::cerr);
    // Plays on from where the script failed, in the same game. Its outcome is printed but leaves
    // the verdict as it was: the run has still failed.
    if (!passed && !options.Finally.empty()) {
        std::istringstream rescue(options.Finally);
        if (RunScript(rescue, "finally", play, std::cerr)) std::cerr << "finally: " << options.Finally << ": passed\n";
    }
    Stage::NotifyQuit();
    QZ::Game::EndGame();
    // Each step has checked for script errors already, so a count here comes from after the last
    // check, while the game quits for instance.
    return passed && TakeScriptErrorCount() == 0;
}

int Run(int argc, char** argv) {
    Options options;
    std::string script;
    CLI::App app("Plays the game on virtual time, as a script says.");
    app.add_option("script", script, "The script, or - for standard input")->required();
    options.AddTo(app);
    app.add_option("--seed", options.Seed, "The seed of all that is random")->capture_default_str();
    app.add_option("--class", options.Class, "The class that a login makes where it names none, and {class} in a step")
        ->type_name("NAME");
    app.add_option("--finally", options.Finally, "A step to play where the script fails")->type_name("STEP");
    app.add_option("--log", options.Log, "Keeps the whole log in NAME.game.log, and the server's in NAME.server.log")
        ->type_name("NAME");
    app.add_flag("--restart-server", options.RestartServer,
                 "Starts the local server again when it ends without being asked, and says its process at each start");
    app.add_option("--scene", options.Scene, "A scene of the test content, in place of the game")->type_name("NAME");
    app.footer(StepList());
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // Only the call for help is answered here. Other parse errors pass on to main and give 1.
        return app.exit(help);
    }

    if (script == "-") return Play(options, std::cin, "input") ? 0 : 1;
    std::ifstream file(script);
    // Opening a directory as a file succeeds on some systems, so it is asked for by itself.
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
