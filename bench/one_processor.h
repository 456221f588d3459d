// Keeps a benchmark's process on one processor, for benchmarks whose road hands its
// work to a pool's worker while the baseline runs on the main thread. On a loaded
// machine two threads meet processors of different speed (a busy sibling, another
// clock), and a ratio between them swung between 1.0x and 2.7x from one run to the
// next. On one processor both sides meet the same one, and the road pays its
// hand-overs in full.
#pragma once

#include <sched.h>

namespace bench {

// Keeps this thread and every thread it starts later on the processor it runs on now.
// Call it first in main, before any thread is started.
inline void keepToOneProcessor() {
  const int cpu = sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof set, &set);
}

}  // namespace bench
