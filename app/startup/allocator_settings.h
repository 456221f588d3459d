// How the program's heap allocator is set up: once, when the window has drawn its first
// frame (the start's threads allocate side by side until then).
#pragma once

// The most heaps ("arenas") glibc's malloc keeps for the program's threads.
inline constexpr int kMallocArenas = 2;

// Blocks of this size and more get pages of their own, given back to the system when freed.
inline constexpr int kMallocMapThreshold = 1 << 20;

// Caps the allocator at kMallocArenas heaps. By default glibc gives each thread that
// allocates while the others hold theirs a heap of its own, up to eight per core: the QML
// type loader, the backend's workers and the render thread each keep one, and the memory
// freed in each stays there for that thread only, so the program's resident memory grows
// with the number of threads that once allocated. Two heaps keep the main thread's apart
// from the others'. Also fixes the size from which a block is mapped on its own at
// kMallocMapThreshold: by default glibc raises it to the size of each mapped block freed,
// up to 32 MB, so that after a large reply the next ones of that size came from the heap
// and stayed there once freed (with 100,000 tokens a login then kept 15 MB more in one
// start of three). Does nothing where the C library is not glibc.
void configureAllocator();
