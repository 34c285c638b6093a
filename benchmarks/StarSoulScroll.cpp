// A full star-soul bag of 36 souls on the constellation screen's astrology tab at 540 x 960, scrolled up and down once
// every cell is built. Each iteration is one finished frame. `main_thread_ms` is the main thread's processor time a
// frame at the median, drawing included; `work_max_ms` the slowest frame's own work, without drawing.
// Goals: scrolling builds no cell; no frame's own work over 16 ms.
#include <algorithm>
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "benchmarks/Memory.h"
#include "benchmarks/OfflineScroll.h"
#include "benchmarks/Timing.h"
#include "features/growth/ConstellationView.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "platform/ui/ScrollView.h"
#include "player/MyUserData.h"
#include "tests/support/OfflineGame.h"
#include "tests/support/TempFolder.h"
#include "ui/cells/QZBagItem.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

using namespace QZ::Game;

namespace {

constexpr const char* kKinds[] = {"英雄", "智慧", "和平", "温暖", "活力", "矫健", "细腻", "幸运", "激情"};
constexpr const char* kColours[] = {"绿", "蓝", "金", "橙"};

void StarSoulBagScroll(benchmark::State& state) {
    const int souls = static_cast<int>(state.range(0));
    const TempFolder storage;
    if (!StartScrollingGame<QZRoleBagItem>(state, storage.Path())) return;
    MyUserData& user = *API().MyUser;
    // The constellation and the astrology as the screen's first opening fetches them, so that it lands on 占星.
    user.ConstellationSkey = "提灯座";
    user.AstrologicalInfos = AstrologicalData{.FreeAstrologicalTime = 3};
    user.StarSoulBag.NormalCount = souls;
    user.StarSoulBag.SetMaxCount(souls);
    for (int pos = 0; pos < souls; ++pos) {
        const int colour = pos % 4;
        const std::string key = fmt::format("星魂_{}_{}", kKinds[pos / 4 % std::size(kKinds)], kColours[colour]);
        user.StarSoulBag.SetByPos(pos, std::make_shared<StarSoulItem>(StarSoulItem{
                                           .StarSoulID = QZBase::StringEx::ToInt(key),
                                           .Quality = 2 + colour,
                                           .Level = 1 + pos % 10,
                                       }));
    }
    API().ViewMgr->Open(ViewList::ConstellationView, ViewParams::CloseOther());
    StepFor(2);
    const auto view = API().ViewMgr->TryGetView<ConstellationView>(ViewList::ConstellationView);
    if (!view || !view->StarSoulBox || !view->StarSoulBox->Object().IsActive())
        return state.SkipWithError("the constellation screen did not open on its star-soul bag");
    SceneObject& content = *view->StarSoulBox->BagRoot;
    const auto scroll = content.Parent()->Get<ScrollView>();
    const std::size_t built = content.Children().size();
    const auto shown = std::ranges::count_if(content.Children(), [](const Ref<SceneObject>& cell) {
        return cell->IsActive() && cell->Get<ConstellationViewUI::ConstellationViewStarItem>()->BagItem;
    });
    if (shown < souls) return state.SkipWithError("the bag did not show every soul");
    // A round of scrolling first, so that what a frame keeps for the next is there.
    for (int i = 0; i < 240; ++i) {
        scroll->SetNormalizedPosition({0, i < 120 ? 1 - i / 120.0f : i / 120.0f - 1});
        platform::Stage::Step(kFrame);
        platform::Engine::Draw();
    }

    std::vector<double> work;
    std::vector<double> mainThread;
    work.reserve(static_cast<std::size_t>(state.max_iterations));
    mainThread.reserve(static_cast<std::size_t>(state.max_iterations));
    std::size_t allocations = 0;
    int frame = 0;
    for (auto _ : state) {
        // Down over two seconds and back up again.
        const float phase = static_cast<float>(frame++ % 240) / 120.0f;
        const double startOnThread = ThreadMilliseconds();
        const std::size_t allocationsBefore = ThreadAllocations();
        scroll->SetNormalizedPosition({0, phase <= 1 ? 1 - phase : phase - 1});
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
    state.counters["cells_built_while_scrolling"] = static_cast<double>(content.Children().size() - built);
    GlobalAPI::Shutdown();
    platform::Stage::Reset();
}

BENCHMARK(StarSoulBagScroll)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(600)->Arg(36);

}  // namespace
