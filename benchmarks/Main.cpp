#include <benchmark/benchmark.h>

#include "platform/base/Allocator.h"

// The benchmarks pay for memory as the game and the server do.
int main(int argc, char** argv) {
    platform::KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
