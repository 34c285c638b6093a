// What the scrolling benchmarks share: the game started without a server, with the battles' player logged in, and
// stepped a frame at a time.
#pragma once

#include <chrono>
#include <filesystem>
#include <thread>

#include <benchmark/benchmark.h>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "foundation/log/LogManager.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "tests/support/OfflineGame.h"

inline constexpr float kFrame = 1.0f / 60;

inline void StepFor(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) platform::Stage::Step(kFrame);
}

// Starts the game at 540 × 960 in `storage` and logs in the battles' player (灯守, a warrior, whom the character
// screen dresses by her class) once the common cells, which load on threads after start-up in real time, give a
// `Cell`. Otherwise the state is skipped with the reason, and false.
template <class Cell>
bool StartScrollingGame(benchmark::State& state, const std::filesystem::path& storage) {
    using namespace QZ::Game;
    platform::Screen::SetSize(540, 960);
    if (!StartOfflineGame(storage, Language::Chinese)) {
        state.SkipWithError("the game did not start");
        return false;
    }
    LogManager::Ins().SetLogOpen(false);
    for (int i = 0; i < 1000; ++i) {
        platform::Stage::Step(kFrame);
        if (const auto probe = API().LoadMgr->Instantiate<Cell>(nullptr)) {
            probe->Object().Destroy();
            LogInOfflineRole(1, "灯守", UserWork::战士);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    state.SkipWithError("the common cells did not load");
    return false;
}
