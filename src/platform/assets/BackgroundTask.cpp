/*
 * Limits glibc's malloc to two arenas through mallopt.
 */
#include "platform/assets/BackgroundTask.h"

#include <malloc.h>

namespace platform {

void ShareAllocatorArenas() { mallopt(M_ARENA_MAX, 2); }

}  // namespace platform
