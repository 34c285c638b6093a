// What a crowded interface costs to draw, beside the bare cost of filling as many pixels. Each iteration is one
// finished frame of 540 x 960 pixels. Compare them in one run, pinned: `LP_NUM_THREADS=4 taskset -c 0-3 benchmarks
// --benchmark_filter='MovingCells|BareFill'`.
#include <atomic>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "benchmarks/Memory.h"
#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

thread_local std::size_t tAllocations = 0;

// A disc that fades toward its rim, on a texture of its own.
std::shared_ptr<Sprite> MakeSprite(int size) {
    const auto sprite = std::make_shared<Sprite>();
    sprite->Source = std::make_shared<Texture>();
    sprite->Source->Width = sprite->Source->Height = sprite->Area.Width = sprite->Area.Height = size;
    for (int i = 0; i < size * size; ++i) {
        const float alpha = 1 - glm::distance(Vec2(i % size, i / size) / float(size), Vec2(0.5f));
        for (const float share : {0.9f, 0.6f, 0.3f, 1.0f}) sprite->Source->Pixels.push_back(share * alpha * 255);
    }
    return sprite;
}

// In pixels of the window.
Ref<SceneObject> MakeCanvas() {
    Screen::SetSize(540, 960);
    return Template(R"(<Canvas scalesDesign="false"/>)", "canvas").Instantiate();
}

constexpr int kCells = 500;
constexpr int kCellsInARow = 20;
constexpr Vec2 kCellSpacing{25, 36};

Vec2 CellPlace(int cell) { return Vec2(cell % kCellsInARow, -(cell / kCellsInARow)) * kCellSpacing; }

// Every cell on the screen, overlapping its neighbours: a 48 px frame sliced from a 64 px picture, a 32 px icon of
// that picture inset 8 px, and the cell's number.
std::vector<Ref<SceneObject>> MakeCells() {
    const Template source(R"(
        <Image size="48" anchor="top-left">
          <Image name="Icon" size="32"/>
          <Text anchor="stretch" margin="3" align="bottom-right" fontSize="14"/>
        </Image>)",
                          "cell");
    const auto icon = MakeSprite(64);
    const auto frame = std::make_shared<Sprite>(*icon);
    frame->Border = {8, 8, 8, 8};

    const auto canvas = MakeCanvas();
    std::vector<Ref<SceneObject>> cells;
    for (int i = 0; i < kCells; ++i) {
        const auto& cell = cells.emplace_back(source.Instantiate(canvas));
        cell->SetAnchoredPosition(CellPlace(i));
        cell->Get<Image>()->SetSprite(frame);
        cell->Find("Icon")->Get<Image>()->SetSprite(icon);
        cell->GetInChildren<Text>()->SetText(std::to_string(i + 1));
    }
    return cells;
}

// `change` is given the frame's number, from 0.
void MeasureFrames(benchmark::State& state, const std::function<void(int)>& change) {
    int frame = 0;
    const auto runFrame = [&] {
        change(frame++);
        Stage::Step(1.0f / 60);
        return Engine::Draw();
    };
    for (int warmUp = 0; warmUp < 3; ++warmUp) runFrame();

    int drawCalls = 0;
    const std::size_t allocationsBefore = tAllocations;
    for (auto _ : state) drawCalls = runFrame();
    const double allocations = tAllocations - allocationsBefore;
    state.counters["allocations"] = {allocations, benchmark::Counter::kAvgIterations};
    state.counters["draw_calls"] = drawCalls;
    Stage::Reset();
}

// Every cell moves each frame, right and down by the frame's number modulo 16 px.
// Goal: at most 1.5 times the time of BareFill in the same run, in at most four draw calls, pinned to four processors
// with as many rasterizer threads (`taskset -c 0-3` with `LP_NUM_THREADS=4`): spare processors move the ratio.
void MovingCells(benchmark::State& state) {
    MeasureFrames(state, [cells = MakeCells()](int frame) {
        const float shift = static_cast<float>(frame % 16);
        for (int i = 0; i < kCells; ++i) cells[i]->SetAnchoredPosition(CellPlace(i) + Vec2(shift, -shift));
    });
}

// Goal: no allocation.
void StillCells(benchmark::State& state) {
    MakeCells();
    MeasureFrames(state, [](int) {});
}

void BareFill(benchmark::State& state) {
    const auto canvas = MakeCanvas();
    const auto sprite = MakeSprite(256);
    Ref<Image> layer;
    for (int i = 0; i < 4; ++i) {
        layer = Template(R"(<Image anchor="stretch"/>)", "layer").Instantiate(canvas)->Get<Image>();
        layer->SetSprite(sprite);
    }
    // A picture that stays the same is not drawn again.
    MeasureFrames(state, [layer](int frame) { layer->SetAlpha(frame % 2 ? 0.9f : 0.7f); });
    // Run alone, the memory of a process that does no more than fill the screen.
    state.counters["peak_MiB"] = PeakResidentMebibytes();
}

void InRealTime(benchmark::internal::Benchmark* run) {
    run->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(MovingCells)->Apply(InRealTime);
BENCHMARK(StillCells)->Apply(InRealTime);
BENCHMARK(BareFill)->Apply(InRealTime);

}  // namespace

std::atomic<std::int64_t> gLiveBytes = 0;

std::size_t ThreadAllocations() { return tAllocations; }

void* operator new(std::size_t size) {
    ++tAllocations;
    if (void* memory = std::malloc(size)) {
        gLiveBytes += static_cast<std::int64_t>(malloc_usable_size(memory));
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    if (memory) gLiveBytes -= static_cast<std::int64_t>(malloc_usable_size(memory));
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }
