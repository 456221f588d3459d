// The records that describe background tasks. A record stays on the thread that
// starts the task; only its argument text crosses to the worker, where the task
// procedure reads its own copy back from the text (decodeTaskArg).
//
// The argument text is one compact JSON object: "$type" first (the type name and
// ":ObjectType"), then the record's own fields, then those of each base in turn,
// so "vptr" and "slot" come last. `taskProc` is never written. A record declares
// its fields once in a field table that extends its base's:
//
//   struct TimerTaskArg : QObjectTaskArg {
//     std::int64_t timeoutInMilliseconds = 0;
//     std::string reason;
//   };
//   constexpr auto recordFields(records::Of<TimerTaskArg>) {
//     return records::table<TimerTaskArg>("TimerTaskArg:ObjectType", records::extends<QObjectTaskArg>,
//         records::field("timeoutInMilliseconds", &TimerTaskArg::timeoutInMilliseconds),
//         records::field("reason", &TimerTaskArg::reason));
//   }
#pragma once

#include "core/json/field_table.h"
#include "core/tasks/task_receivers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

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

// Addresses a task: `body` runs it on a worker, and its result goes to `slot` of
// `receiver` (on the receiver's thread, through the live-receiver registry).
template <class Arg>
  requires std::is_base_of_v<QObjectTaskArg, Arg>
Arg& addressTask(Arg& arg, TaskProc body, QObject* receiver, const char* slot) {
  arg.taskProc = body;
  arg.vptr = taskReceiverHandle(receiver);
  arg.slot = slot;
  return arg;
}

// A new task argument, addressed as addressTask does; its own fields are set after.
template <class Arg>
  requires std::is_base_of_v<QObjectTaskArg, Arg>
Arg taskArgFor(QObject* receiver, TaskProc body, const char* slot) {
  Arg arg;
  addressTask(arg, body, receiver, slot);
  return arg;
}

constexpr auto recordFields(records::Of<QObjectTaskArg>) {
  return records::table<QObjectTaskArg>("QObjectTaskArg:ObjectType", records::field("vptr", &QObjectTaskArg::vptr),
                                        records::field("slot", &QObjectTaskArg::slot));
}

// The argument text of a record with a field table of its own (a derived record
// without one does not compile, rather than losing its fields).
template <records::Record T>
  requires std::is_base_of_v<TaskArg, T>
std::string encodeTaskArg(const T& arg) {
  return records::toJson(arg, records::TypeTags::On);
}

// The record back from its text, on the worker; "$type" and unknown members are
// skipped. Raises records' ReaderError on a malformed text.
template <records::Record T>
  requires std::is_base_of_v<TaskArg, T>
T decodeTaskArg(std::string_view argText) {
  return records::fromJson<T>(argText, records::Mode::Lenient);
}
