// How the process's allocator keeps and gives back memory: one setting for the game, the local server and the
// benchmarks, so that each pays what the others do for the same work.
#pragma once

#include "platform/base/Bytes.h"

namespace platform {

// Freed memory is kept for the next block rather than handed back to the system at once, and blocks of 4 MiB and
// more are mapped apart, so that they go back whole when freed. Call it once, before the work begins.
void KeepFreedMemory();

// A block of megabytes is fresh memory, whose pages the system gives one at a time as each is first written: thousands
// of faults, which cost more than the writing. Where it can, this has it give all of the bytes' capacity at once.
void TakePagesAtOnce(const Bytes& bytes);

// Hands back to the system what the allocator holds free, as once many links that held much have closed.
void GiveBackFreedMemory();

}  // namespace platform
