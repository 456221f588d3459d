/*
 * Checks that a record written by hand with TaskArgTextWriter gets the same text form as one
 * written from a field table. The writer appends members in call order, and finish closes the
 * object.
 */
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_arg_text.h"

#include <gtest/gtest.h>

namespace {

// A record without a field table writes itself field by field.
struct HandWrittenTaskArg : QObjectTaskArg {
  std::int64_t n = 0;
  std::vector<std::string> names;
  std::string note;
};

// rawField pastes its text unquoted, so "{}" becomes an object, while an empty text becomes null.
std::string encodeTaskArg(const HandWrittenTaskArg& arg) {
  return TaskArgTextWriter("HandWrittenTaskArg")
      .field("n", arg.n)
      .field("names", arg.names)
      .field("note", arg.note)
      .rawField("json", "{}")
      .rawField("none", "")
      .finish(arg);
}

TEST(TaskArgTextWriterTest, WritesTheSameFormAsTheFieldTables) {
  HandWrittenTaskArg arg;
  arg.n = -42;
  arg.names = {"a", "b"};
  arg.note = "q\"\n\x01";
  arg.vptr = 3;
  arg.slot = "s";
  EXPECT_EQ(encodeTaskArg(arg),
            R"({"$type":"HandWrittenTaskArg:ObjectType","n":-42,"names":["a","b"],"note":"q\"\n\u0001","json":{},"none":null,"vptr":3,"slot":"s"})");

  TimerTaskArg timer;
  timer.timeoutInMilliseconds = 100;
  timer.vptr = 9;
  timer.slot = "onTimeout";
  // The reference is the table's own output for the same record.
  EXPECT_EQ(TaskArgTextWriter("TimerTaskArg")
                .field("timeoutInMilliseconds", timer.timeoutInMilliseconds)
                .field("reason", timer.reason)
                .finish(timer),
            encodeTaskArg(timer));
  // Without an argument, finish leaves out vptr and slot.
  EXPECT_EQ(TaskArgTextWriter("NoReceiverTaskArg").field("flag", true).finish(),
            R"({"$type":"NoReceiverTaskArg:ObjectType","flag":true})");
}

}  // namespace
