// How the process's allocator keeps and gives back memory: one setting for the game, the local server and the
// benchmarks, so that each pays what the others do for the same work.
#pragma once

namespace platform {

// Freed memory is kept for the next block rather than handed back to the system at once, and blocks of 4 MiB and
// more are mapped apart, so that they go back whole when freed. Call it once, before the work begins.
void KeepFreedMemory();

// Hands back to the system what the allocator holds free, as once many links that held much have closed.
void GiveBackFreedMemory();

}  // namespace platform
