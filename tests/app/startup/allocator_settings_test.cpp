#include "app/startup/allocator_settings.h"
#include "app/startup/sanitizer_build.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

// The heaps malloc keeps now: malloc_info writes one <heap> element for each.
int mallocHeaps() {
  char* text = nullptr;
  std::size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  malloc_info(0, out);
  std::fclose(out);
  const std::string info(text, size);
  std::free(text);
  int heaps = 0;
  for (std::size_t at = info.find("<heap nr="); at != std::string::npos; at = info.find("<heap nr=", at + 1)) ++heaps;
  return heaps;
}

// Six threads that allocate while every other one still holds its memory: unless the
// heaps are capped, each takes one of its own. The setting holds for the whole process
// and heaps never go away, so the check runs in a fresh child.
TEST(AllocatorSettings, ThreadsShareTheCappedHeaps) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        configureAllocator();
        constexpr int kThreads = 6;
        std::latch allocated(kThreads);
        std::latch done(1);
        // Each thread's block stays in use while the heaps are counted (kept where the
        // compiler cannot leave the allocation out).
        std::vector<void*> blocks(kThreads, nullptr);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
          threads.emplace_back([&blocks, &allocated, &done, i] {
            blocks[i] = std::malloc(4096);
            allocated.count_down();
            done.wait();
          });
        allocated.wait();
        const int heaps = mallocHeaps();
        done.count_down();
        for (std::thread& thread : threads) thread.join();
        for (void* block : blocks) std::free(block);
        std::fprintf(stderr, "heaps: %d\n", heaps);
        std::exit(heaps <= kMallocArenas ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// A large block freed gives its pages back, and so does the next one of its size: by default
// the first free raises the mapping threshold to that size, and the second block would come
// from the heap and stay there. Runs in a fresh child, the settings holding for the process.
TEST(AllocatorSettings, LargeBlocksAreMappedOnTheirOwnAfterOneIsFreed) {
  if (kAddressSanitizerBuild) GTEST_SKIP() << "the sanitizer's allocator serves malloc";
  EXPECT_EXIT(
      {
        configureAllocator();
        constexpr std::size_t kLarge = 8u << 20;
        // Kept in volatile places, so that the compiler leaves the allocations in.
        void* volatile first = std::malloc(kLarge);
        std::free(first);
        void* volatile second = std::malloc(kLarge);
        const std::size_t mapped = mallinfo2().hblkhd;
        std::free(second);
        std::fprintf(stderr, "mapped: %zu\n", mapped);
        std::exit(mapped >= kLarge ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
#endif
