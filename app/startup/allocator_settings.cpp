/*
 * Hands both limits to glibc's mallopt; elsewhere the function is empty.
 */
#include "app/startup/allocator_settings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void configureAllocator() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, kMallocArenas);
  mallopt(M_MMAP_THRESHOLD, kMallocMapThreshold);
#endif
}
