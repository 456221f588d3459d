#include "core/tasks/task_arg_text.h"

TaskArgTextWriter::TaskArgTextWriter(std::string_view typeName) {
  m_text.reserve(128);
  m_writer.beginObject();
  m_writer.key("$type");
  m_writer.string(std::string(typeName) + ":ObjectType");
}

TaskArgTextWriter& TaskArgTextWriter::field(std::string_view name, std::int64_t value) {
  m_writer.key(name);
  m_writer.integer(value);
  return *this;
}

TaskArgTextWriter& TaskArgTextWriter::field(std::string_view name, bool value) {
  m_writer.key(name);
  m_writer.boolean(value);
  return *this;
}

TaskArgTextWriter& TaskArgTextWriter::field(std::string_view name, std::string_view value) {
  m_writer.key(name);
  m_writer.string(value);
  return *this;
}

TaskArgTextWriter& TaskArgTextWriter::field(std::string_view name, const std::vector<std::string>& values) {
  m_writer.key(name);
  m_writer.beginArray();
  for (const std::string& value : values) m_writer.string(value);
  m_writer.endArray();
  return *this;
}

TaskArgTextWriter& TaskArgTextWriter::rawField(std::string_view name, std::string_view compactJson) {
  m_writer.key(name);
  m_writer.jsonText(compactJson.empty() ? std::string_view("null") : compactJson);
  return *this;
}

std::string TaskArgTextWriter::finish(const QObjectTaskArg& base) {
  m_writer.key("vptr");
  m_writer.unsignedInteger(base.vptr);
  m_writer.key("slot");
  m_writer.string(base.slot);
  return finish();
}

std::string TaskArgTextWriter::finish() {
  m_writer.endObject();
  return std::move(m_text);
}
