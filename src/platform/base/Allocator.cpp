#include "platform/base/Allocator.h"

#include <cstdint>

#include <malloc.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define EMBERROAD_SANITIZED_ALLOCATOR 1
#endif
#endif

namespace platform {

void KeepFreedMemory() {
    // Left to itself, the allocator raises the size from which it maps a block apart to that of the largest mapped
    // block given back so far, up to 32 MiB. Pictures and bundles of megabytes come and go as screens load, so every
    // later block of their size would come from the heap, and what they leave free between the blocks that stay would
    // be held: 40 to 50 MiB at the journey's first shot. Held at 4 MiB, a screen's background (4.4 MiB unpacked) and
    // anything larger is mapped on its own and given back whole, while the smaller blocks that loading and drawing
    // take and free again reuse the heap, rather than fresh pages that the system must clear first.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    // Software GL takes and frees megabytes in each frame, and the transport as much for a large message: handing
    // them back to the system every time costs as much as the drawing, or several times the cipher, does.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // The rasterizer's threads start with the window, before any worker: with arenas of their own, what they free
    // between frames stays apart and grows with every battle.
    mallopt(M_ARENA_MAX, 2);
}

void TakePagesAtOnce(const Bytes& bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t kPage = 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (start + bytes.capacity()) & ~(kPage - 1);
    // An older system refuses, and the pages come as they are written.
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
}

void GiveBackFreedMemory() {
    malloc_trim(0);
#ifdef EMBERROAD_SANITIZED_ALLOCATOR
    // Under the address sanitizer, freed blocks wait in its own allocator and quarantine instead.
    __sanitizer_purge_allocator();
#endif
}

}  // namespace platform
