// The program `emberroad`.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "network/transport/KQTCPPackageStream.h"
#include "platform/device/Engine.h"
#include "shell/Launch.h"

namespace {

using KQNetwork::KQTCPPackageStream;

// Settings come first, as the later steps build on them. The key is checked before the window
// opens, so a wrong setting ends the program with a message alone.
void Play(const QZ::Game::LaunchOptions& options) {
    QZ::Game::Prepare(options);
    if (!KQTCPPackageStream::SetAESKeyFromSetting())
        throw std::runtime_error(fmt::format("{} must hold a key of 32 bytes", KQTCPPackageStream::kKeySetting));
    platform::Engine::OpenWindow("Emberroad", options.Width, options.Height);
    QZ::Game::LoadStartScene();
    platform::Engine::Run();
    QZ::Game::EndGame();
}

}  // namespace

int main(int argc, char** argv) {
    QZ::Game::LaunchOptions options;
    CLI::App commandLine("Emberroad, a role-playing game. ./play starts it together with a local server.", "emberroad");
    options.AddTo(commandLine);
    try {
        commandLine.parse(argc, argv);
        Play(options);
        return 0;
    } catch (const CLI::Success& help) {
        return commandLine.exit(help);
    } catch (const std::exception& failure) {
        // Bad options, unusable folders and a missing key all end here with status 1.
        fmt::print(stderr, "emberroad: {}\n", failure.what());
        return 1;
    }
}
