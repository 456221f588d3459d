// Writes task argument texts: "$type" first, then the fields in the order the
// caller gives them (own fields first, inherited ones after), "vptr" and "slot"
// last, compact, with the escapes of task arguments.
#pragma once

#include "core/tasks/task_arg.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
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
  // A JSON value given as its compact text, inserted unchanged.
  TaskArgTextWriter& rawField(std::string_view key, std::string_view compactJson);

  // Adds "vptr" and "slot" and closes the object.
  std::string finish(const QObjectTaskArg& base);
  // Closes the object of a record without a receiver.
  std::string finish();

 private:
  void key(std::string_view key);
  std::string m_text;
};

// Appends `text` as a JSON string: \" \\ \b \t \n \f \r, other bytes below 32 as
// \u00xx, every other byte copied unchanged.
void appendTaskArgString(std::string& out, std::string_view text);

// The text of a plain QObjectTaskArg: "$type", "vptr", "slot". Constrained to the
// exact type, so a derived record without a writer of its own does not compile
// instead of losing its fields.
template <class T>
  requires std::is_same_v<T, QObjectTaskArg>
std::string encodeTaskArg(const T& arg) {
  return TaskArgTextWriter("QObjectTaskArg").finish(arg);
}
