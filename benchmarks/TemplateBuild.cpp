// Building a screen's template into objects, again and again, over the game without a server: the part of a first
// opening that every screen has, apart from what the screen then does with it, with the sprites that it names made.
// EMBERROAD_SCREEN names the screen
// (`MainView` by default). `perf record` over it gives enough samples of the build to see where it goes, and
// callgrind its instructions (below).
#include <cstdlib>

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "app/GlobalAPI.h"
#include "app/resources/ResourcesManager.h"
#include "foundation/log/LogManager.h"
#include "platform/assets/SpritesAhead.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "platform/scene/Template.h"
#include "tests/support/OfflineGame.h"
#include "tests/support/TempFolder.h"

using namespace QZ::Game;

namespace {

void TemplateBuild(benchmark::State& state) {
    const TempFolder storage;
    platform::Screen::SetSize(1080, 1920);
    if (!StartOfflineGame(storage.Path(), Language::Chinese)) return state.SkipWithError("the game did not start");
    LogManager::Ins().SetLogOpen(false);
    const char* named = std::getenv("EMBERROAD_SCREEN");
    const std::string key = named && *named ? named : "MainView";
    const auto prefab = API().ResMgr->LoadAsset<platform::Template>("prefibs", key + "_prefab", key);
    if (!prefab) return state.SkipWithError("no such screen");
    // Its sprites made and held, as the screens' read-ahead has them, so that each build finds them.
    const platform::SpritesAhead ahead(prefab->AssetAddresses());
    while (!ahead.IsDone()) platform::Stage::Step(1.0f / 60);
    const auto held = ahead.Take();
    prefab->Verify();
    // Under `valgrind --tool=callgrind --collect-atstart=no`, the builds alone are counted.
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state) prefab->Verify();
    CALLGRIND_TOGGLE_COLLECT;
    state.SetLabel(key);
    GlobalAPI::Shutdown();
    platform::Stage::Reset();
}

BENCHMARK(TemplateBuild)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
