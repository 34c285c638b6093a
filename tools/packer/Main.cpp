/*
 * Reads the command line into the packer's settings, runs the pack and reports the outcome.
 * Warnings and the count of files go to standard output, errors to standard error, and the exit
 * code is 1 if there was an error.
 */
#include <span>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "tools/packer/Pack.h"

// The font libraries behind SVG text keep their caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libpango\n"; }
// Keeps LeakSanitizer from listing the suppressions that it matched.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

// Appending an empty part and taking the parent drops a trailing slash: both "out" and "out/" give
// "out-cache", where plain joining would put "out/-cache" inside the output.
packer::Path CacheOf(const packer::Path& output) { return (output / "").parent_path().string() + "-cache"; }

// Of 20 warnings, 8 are printed and the last note counts 12 more. The minimum also keeps first()
// within the span.
void PrintWarnings(const std::vector<std::string>& warnings, bool all) {
    constexpr std::size_t kFew = 8;
    const std::size_t count = all ? warnings.size() : std::min(warnings.size(), kFew);
    for (const std::string& warning : std::span(warnings).first(count)) fmt::print("note: {}\n", warning);
    if (count < warnings.size()) fmt::print("note: {} more; --all-warnings shows them\n", warnings.size() - count);
}

int Run(int argc, char** argv) {
    packer::Settings settings;
    // hardware_concurrency may return 0 when the number is unknown, and the range check below
    // covers only a value given by the user.
    settings.Threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    settings.Icons = "node_modules/@iconify-json/game-icons/icons.json";
    packer::Path base;
    bool allWarnings = false;

    CLI::App app("Turns the text sources of a content folder into what the game loads.");
    app.add_option("sources", settings.Sources, "The content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("output", settings.Output, "Where to pack it; OUTPUT-cache is kept beside it")->required();
    app.add_option("--base", base, "The output of another content folder, which this one may refer to");
    app.add_option("--icons", settings.Icons, "The icon set")->capture_default_str();
    app.add_option("--sound-font", settings.SoundFont, "The instruments of the tunes")->capture_default_str();
    app.add_option("-j,--threads", settings.Threads, "How many files to make at once")->check(CLI::Range(1, 256));
    app.add_flag("--all-warnings", allWarnings, "Name every text that lacks English or has two translations");
    try {
        // A request for help ends here with the help text. Other parse errors are standard
        // exceptions too and end in main with code 1.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    }
    settings.Cache = CacheOf(settings.Output);
    // An empty base must stay empty, since that is how the catalog knows there is none; CacheOf
    // would turn it into "-cache".
    if (!base.empty()) settings.BaseCache = CacheOf(base);

    const packer::PackResult result = packer::Pack(settings);
    PrintWarnings(result.Warnings, allWarnings);
    for (const std::string& error : result.Errors) fmt::print(stderr, "{}\n", error);
    if (result.FilesMade > 0) fmt::print("Packed {} files from {}\n", result.FilesMade, settings.Sources.string());
    return result.Errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "packer: {}\n", error.what());
        return 1;
    }
}
