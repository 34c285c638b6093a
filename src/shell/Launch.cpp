/*
 * Turns the command line into settings that must stand before the game starts, and holds the calls
 * that start and end it. AddTo binds the options to the fields of its own object, which therefore
 * has to outlive the parsing. Prepare then applies those that were given, and LoadStartScene and
 * EndGame enclose the run of frames.
 */
#include "shell/Launch.h"

#include <CLI/CLI.hpp>

#include "app/GlobalAPI.h"
#include "foundation/log/QZLog.h"
#include "foundation/threads/AsyncCall.h"
#include "platform/base/Numbers.h"
#include "platform/device/Storage.h"
#include "platform/scene/Stage.h"
#include "shell/startup/PackagedServer.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

const std::map<std::string, Language> kLanguages = {
    {"zh-cn", Language::Chinese}, {"zh-tw", Language::ChineseTraditional}, {"en", Language::English}};

void ReadSize(const std::string& text, LaunchOptions& options) {
    constexpr int kLargest = 8192;
    const auto sides = Split(text, "x");
    // "540x960" gives 540 and 960. A side that is no number becomes 0 and fails the range test,
    // while a lone "540" would fill both sides and is caught only by the count of parts.
    options.Width = ParseInt(sides.front()).value_or(0);
    options.Height = ParseInt(sides.back()).value_or(0);
    const auto [shorter, longer] = std::minmax(options.Width, options.Height);
    if (sides.size() != 2 || shorter < 1 || longer > kLargest)
        throw std::runtime_error("--size: " + text + " is not WxH");
}

}  // namespace

void LaunchOptions::AddTo(CLI::App& commandLine) {
    commandLine.add_option("--center", Center, "The center server, in place of a local one")->type_name("HOST:PORT");
    commandLine.add_option("--data", Data, "The data folder")->type_name("DIR");
    commandLine.add_option("--language", Language, "The language")->check(CLI::IsMember(kLanguages));
    commandLine
        .add_option_function<std::string>(
            "--size", [this](const std::string& size) { ReadSize(size, *this); }, "The screen; by default 540x960")
        ->type_name("WxH");
}

void Prepare(const LaunchOptions& options) {
    if (!options.Center.empty()) PackagedServer::UseCenter(options.Center);
    if (!options.Data.empty()) {
        std::filesystem::create_directories(options.Data);
        // Made absolute, so that a later change of the working folder does not move the storage.
        SetStorageFolder(std::filesystem::absolute(options.Data));
    }
    // Must follow the choice of the storage folder, from which it is derived.
    QZLog::LogFileRoot = StorageFolder() / "log";
    if (!options.Language.empty()) Lan::SetCurUseLanguage(kLanguages.at(options.Language));
}

void LoadStartScene() { Stage::LoadScene("Start"); }

void EndGame() {
    GlobalAPI::Shutdown();
    AsyncCall::Ins().Drain(std::chrono::seconds(2));
}

}  // namespace QZ::Game
