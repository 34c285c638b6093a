// What a crowded interface costs to draw, beside the bare cost of filling as many pixels. Each iteration is one
// finished frame of 540 x 960 pixels.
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

Ref<SceneObject> MakeCanvas() {
    Screen::SetSize(540, 960);
    return Template("<Canvas/>", "canvas").Instantiate();
}

std::vector<Ref<SceneObject>> MakeCells() {
    const Template source(R"(
        <Image size="96" anchor="bottom-left">
          <Image name="Icon" size="72"/>
          <Text anchor="stretch" margin="6" align="bottom-right" fontSize="28"/>
        </Image>)",
                          "cell");
    const auto frame = MakeSprite(64);
    frame->Border = {24, 24, 24, 24};
    std::vector<std::shared_ptr<Sprite>> icons(20);
    for (auto& icon : icons) icon = MakeSprite(128);

    const auto canvas = MakeCanvas();
    std::vector<Ref<SceneObject>> cells;
    for (int i = 0; i < 500; ++i) {
        const auto& cell = cells.emplace_back(source.Instantiate(canvas));
        cell->SetAnchoredPosition({i % 20 * 50, i / 20 * 74});
        cell->Get<Image>()->SetSprite(frame);
        cell->Find("Icon")->Get<Image>()->SetSprite(icons[i % icons.size()]);
        cell->GetInChildren<Text>()->SetText(std::to_string(i + 1));
    }
    return cells;
}

// `change` is given 1 and -1 by turns.
void MeasureFrames(benchmark::State& state, const std::function<void(float)>& change) {
    float direction = -1;
    const auto runFrame = [&] {
        change(direction = -direction);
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

// Goal: at most twice the time of BareFill, in at most four draw calls.
void MovingCells(benchmark::State& state) {
    MeasureFrames(state, [cells = MakeCells()](float direction) {
        for (const auto& cell : cells) cell->SetAnchoredPosition(cell->AnchoredPosition() + Vec2(3 * direction));
    });
}

// Goal: no allocation.
void StillCells(benchmark::State& state) {
    MakeCells();
    MeasureFrames(state, [](float) {});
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
    MeasureFrames(state, [layer](float direction) { layer->SetAlpha(0.8f + direction / 10); });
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
