// The records that describe background tasks. A record stays on the thread that
// starts the task; only its argument text crosses to the worker, where the task
// procedure reads its own copy back from the text.
//
// The argument text is one compact JSON object: "$type" first (the type name and
// ":ObjectType"), then the record's own fields, then those of each base in turn,
// so "vptr" and "slot" come last. `taskProc` is never written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A task body: runs on a pool worker with the argument text.
using TaskProc = void (*)(std::string_view argText);

struct TaskArg {
  TaskProc taskProc = nullptr;
  virtual ~TaskArg() = default;
};

// The base of every task whose result goes back to a QObject on the main thread.
struct QObjectTaskArg : TaskArg {
  // The receiver's handle in the live-receiver registry (taskReceiverHandle); 0
  // means nobody receives the result. Never an object address.
  std::uint64_t vptr = 0;
  // The receiver's slot taking the result: one QString parameter, main thread.
  std::string slot;
};
