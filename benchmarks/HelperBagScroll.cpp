// 999 companions on the companion screen's fighting tab at 540 x 960, scrolled up and down once every cell is built.
// Each iteration is one finished frame. `main_thread_ms` is the main thread's processor time a frame at the median,
// drawing included; `work_max_ms` the slowest frame's own work, without drawing.
// Goals: scrolling builds no cell; no frame's own work over 16 ms; no allocation a frame once the cells exist. The
// link's heartbeat, every few seconds, makes its one allocation whatever is shown.
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "benchmarks/Memory.h"
#include "benchmarks/OfflineScroll.h"
#include "benchmarks/Timing.h"
#include "features/companions/HelperBagView.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "player/MyUserData.h"
#include "tests/support/OfflineGame.h"
#include "tests/support/TempFolder.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

using namespace QZ::Game;

namespace {

constexpr const char* kFighters[] = {"援助_勇者_艾达", "援助_魔女_薇丝珀", "援助_射手_琳恩", "援助_神官_塞拉"};

void CompanionBagScroll(benchmark::State& state) {
    const int companions = static_cast<int>(state.range(0));
    const TempFolder storage;
    if (!StartScrollingGame<QZHelperBagItem>(state, storage.Path())) return;
    MyUserData& user = *API().MyUser;
    user.HelperBag.SetMaxCount(companions);
    for (int pos = 0; pos < companions; ++pos) {
        auto helper = std::make_shared<HelperItem>();
        helper->HelperID = QZBase::StringEx::ToInt(kFighters[pos % 4]);
        helper->Quality = 2 + pos % 5;
        helper->Level = 1 + pos % 60;
        user.HelperBag.SetByPos(pos, helper);
    }
    API().ViewMgr->Open(ViewList::HelperBagView, ViewParams::CloseOther());
    StepFor(2);
    const auto view = API().ViewMgr->TryGetView<HelperBagView>(ViewList::HelperBagView);
    if (!view) return state.SkipWithError("the companion screen did not open");
    HelperBagPartUI& bag = *view->BagPart;
    while (bag.CurCount() < companions) {
        bag.ScrollCreateHelperItem({0, -0.1f});
        StepFor(HelperBagPartUI::kLoadSeconds + kFrame);
    }
    const std::size_t built = bag.CollectCells().size();
    // A round of scrolling first, so that what a frame keeps for the next is there.
    for (int i = 0; i < 240; ++i) {
        bag.ScrollBag->SetNormalizedPosition({0, i < 120 ? 1 - i / 120.0f : i / 120.0f - 1});
        platform::Stage::Step(kFrame);
        platform::Engine::Draw();
    }

    // Room for every frame beforehand: the lists' own growth would count as the frames' allocations.
    std::vector<double> work;
    std::vector<double> mainThread;
    work.reserve(static_cast<std::size_t>(state.max_iterations));
    mainThread.reserve(static_cast<std::size_t>(state.max_iterations));
    std::size_t allocations = 0;
    int frame = 0;
    for (auto _ : state) {
        const float phase = static_cast<float>(frame++ % 240) / 120.0f;
        const double startOnThread = ThreadMilliseconds();
        const std::size_t allocationsBefore = ThreadAllocations();
        bag.ScrollBag->SetNormalizedPosition({0, phase <= 1 ? 1 - phase : phase - 1});
        const auto start = std::chrono::steady_clock::now();
        platform::Stage::Step(kFrame);
        work.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        allocations += ThreadAllocations() - allocationsBefore;
        platform::Engine::Draw();
        mainThread.push_back(ThreadMilliseconds() - startOnThread);
    }
    state.counters["main_thread_ms"] = Percentile(mainThread, 0.5);
    state.counters["work_median_ms"] = Percentile(work, 0.5);
    state.counters["work_max_ms"] = Percentile(work, 1.0);
    state.counters["allocations_a_frame"] = static_cast<double>(allocations) / static_cast<double>(work.size());
    state.counters["cells"] = static_cast<double>(built);
    state.counters["cells_built_while_scrolling"] = static_cast<double>(bag.CollectCells().size() - built);
    GlobalAPI::Shutdown();
    platform::Stage::Reset();
}

BENCHMARK(CompanionBagScroll)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(600)->Arg(999);

}  // namespace
