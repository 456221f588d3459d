// The whole road of backend signals into the program, for the benchmarks of a signal's
// road: each text handed to the backend's C callback as the backend hands it (the callback
// copies it and queues it to the main thread), then the main thread's queue run until the
// program has told of every signal. The benchmark counts what it watches for in `arrived`.
#pragma once

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/signals/signal_receivers.h"

namespace bench {

// Delivers the texts through the callback and runs the queue until `arrived` has grown by
// their number. A road that loses a signal would wait forever: after a minute without the
// count the run stops with a line on how many came.
inline void deliverThroughCallback(const std::vector<std::string>& texts, const long& arrived) {
  const long target = arrived + static_cast<long>(texts.size());
  for (const std::string& text : texts) onBackendSignal(text.c_str());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (arrived < target) {
    QCoreApplication::sendPostedEvents();
    if (arrived < target && std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "%ld of %zu signals arrived through the callback\n",
                   arrived - (target - static_cast<long>(texts.size())), texts.size());
      std::abort();
    }
  }
}

}  // namespace bench
