// How the program's heap allocator is set up: once, when the window has drawn its first
// frame (the start's threads allocate side by side until then).
#pragma once

// The most heaps ("arenas") glibc's malloc keeps for the program's threads.
inline constexpr int kMallocArenas = 2;

// Caps the allocator at kMallocArenas heaps. By default glibc gives each thread that
// allocates while the others hold theirs a heap of its own, up to eight per core: the QML
// type loader, the backend's workers and the render thread each keep one, and the memory
// freed in each stays there for that thread only, so the program's resident memory grows
// with the number of threads that once allocated. Two heaps keep the main thread's apart
// from the others'. Does nothing where the C library is not glibc.
void configureAllocator();
