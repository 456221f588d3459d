// Cases of task argument texts for the record tests: a filled record, the exact
// text it must be written as, and that text read back and written again.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/tasks/task_arg.h"

struct TaskArgCase {
  std::string written;
  std::string expected;
  std::string rewritten;
};

template <class T>
T withReceiver(T arg, std::uint64_t vptr, std::string slot) {
  arg.vptr = vptr;
  arg.slot = std::move(slot);
  return arg;
}

// A record of type T for receiver `vptr` and slot `slot`, its own fields set by `fill`.
template <class T, class Fill>
T filled(std::uint64_t vptr, std::string slot, Fill fill) {
  T arg;
  if constexpr (std::is_base_of_v<QObjectTaskArg, T>) {
    arg.vptr = vptr;
    arg.slot = std::move(slot);
  }
  fill(arg);
  return arg;
}

template <class T>
TaskArgCase taskArgCase(const T& record, std::string expected) {
  std::string written = encodeTaskArg(record);
  std::string rewritten = encodeTaskArg(decodeTaskArg<T>(expected));
  return {std::move(written), std::move(expected), std::move(rewritten)};
}

inline void expectTaskArgTexts(const std::vector<TaskArgCase>& cases) {
  for (const TaskArgCase& c : cases) {
    EXPECT_EQ(c.written, c.expected);
    EXPECT_EQ(c.rewritten, c.expected) << "read back and written again";
  }
}
