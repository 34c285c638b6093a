// A full equipment bag on the character screen at 540 x 960, scrolled up and down once every cell is built. Each
// iteration is one finished frame. `FullBagScroll/100` and `/999` hold that many pieces: the bag's smallest and its
// largest, whose cells but for a screenful lie out of sight. `main_thread_ms` is the main thread's processor time a
// frame at the median, drawing included, since recording the frame is its work too; `work_max_ms` the slowest frame's
// own work, without drawing.
// Goals: scrolling builds no cell; our own work per frame at most 1 ms at the median and 2 ms at the 99th percentile,
// and in no frame over 16 ms;
// the main thread's time a frame with 999 pieces within a tenth of that with 100: a cell out of sight costs no more
// than the test that finds it so.
#include <algorithm>
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "benchmarks/OfflineScroll.h"
#include "benchmarks/Timing.h"
#include "features/roles/RoleInfoView.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "player/MyUserData.h"
#include "tests/support/OfflineGame.h"
#include "tests/support/TempFolder.h"
#include "ui/cells/QZBagItem.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

using namespace QZ::Game;

namespace {

void FullBagScroll(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    const TempFolder storage;
    if (!StartScrollingGame<QZRoleBagItem>(state, storage.Path())) return;
    MyUserData& user = *API().MyUser;
    user.EquipBag.SetMaxCount(pieces);
    const int sword = QZBase::StringEx::ToInt("装备_旅人_长剑");
    for (int pos = 0; pos < pieces; ++pos) {
        auto piece = std::make_shared<EquipItem>(EquipItem::MakeClnEquip(sword));
        piece->Quality = 1 + pos % 6;
        user.EquipBag.SetByPos(pos, piece);
    }
    API().ViewMgr->Open(ViewList::RoleInfoView, ViewParams::CloseOther());
    StepFor(2);
    const auto view = API().ViewMgr->TryGetView<RoleInfoView>(ViewList::RoleInfoView);
    if (!view) return state.SkipWithError("the character screen did not open");
    RoleInfoViewBagPanel& bag = *view->BagPanel;
    // Past the bottom until every piece has its cell.
    while (bag.CurCount() < pieces) {
        bag.ScrollCreateHelperItem({0, -0.1f});
        StepFor(RoleInfoViewBagPanel::kExtendSeconds + kFrame);
    }
    const std::size_t built = bag.CollectCells().size();

    std::vector<double> work;
    std::vector<double> mainThread;
    int frame = 0;
    for (auto _ : state) {
        // Down over two seconds and back up again.
        const float phase = static_cast<float>(frame++ % 240) / 120.0f;
        const double startOnThread = ThreadMilliseconds();
        bag.ScrollBag->SetNormalizedPosition({0, phase <= 1 ? 1 - phase : phase - 1});
        const auto start = std::chrono::steady_clock::now();
        platform::Stage::Step(kFrame);
        work.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        platform::Engine::Draw();
        mainThread.push_back(ThreadMilliseconds() - startOnThread);
    }
    state.counters["main_thread_ms"] = Percentile(mainThread, 0.5);
    state.counters["work_median_ms"] = Percentile(work, 0.5);
    state.counters["work_p99_ms"] = Percentile(work, 0.99);
    state.counters["work_max_ms"] = Percentile(work, 1.0);
    state.counters["cells"] = static_cast<double>(built);
    state.counters["cells_built_while_scrolling"] = static_cast<double>(bag.CollectCells().size() - built);
    GlobalAPI::Shutdown();
    platform::Stage::Reset();
}

BENCHMARK(FullBagScroll)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(600)->Arg(100)->Arg(999);

}  // namespace
