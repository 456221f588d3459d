// Writes the argument text of a task record that has no field table, field by
// field: "$type" first, then the fields in the order given (own fields first,
// inherited ones after), "vptr" and "slot" last. Records with a field table
// (task_arg.h) need none of this; ThreadPool::start takes either.
//
//   std::string encodeTaskArg(const FooTaskArg& arg) {
//     return TaskArgTextWriter("FooTaskArg").field("fooId", arg.fooId).finish(arg);
//   }
#pragma once

#include "core/tasks/task_arg.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TaskArgTextWriter {
 public:
  // `typeName` without the ":ObjectType" suffix, which is added.
  explicit TaskArgTextWriter(std::string_view typeName);

  TaskArgTextWriter& field(std::string_view key, std::int64_t value);
  TaskArgTextWriter& field(std::string_view key, int value) { return field(key, std::int64_t{value}); }
  TaskArgTextWriter& field(std::string_view key, bool value);
  TaskArgTextWriter& field(std::string_view key, std::string_view value);
  TaskArgTextWriter& field(std::string_view key, const char* value) { return field(key, std::string_view(value)); }
  TaskArgTextWriter& field(std::string_view key, const std::string& value) { return field(key, std::string_view(value)); }
  TaskArgTextWriter& field(std::string_view key, const std::vector<std::string>& values);
  // A JSON value given as its compact text, inserted unchanged (empty: null).
  TaskArgTextWriter& rawField(std::string_view key, std::string_view compactJson);

  // Adds "vptr" and "slot" and closes the object.
  std::string finish(const QObjectTaskArg& base);
  // Closes the object of a record without a receiver.
  std::string finish();

 private:
  std::string m_text;
  records::JsonWriter m_writer{m_text, records::TypeTags::On};
};
