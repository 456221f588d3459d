#include "core/tasks/task_arg_text.h"

TaskArgTextWriter::TaskArgTextWriter(std::string_view typeName) {
  m_text.reserve(128);
  m_text += "{\"$type\":";
  appendTaskArgString(m_text, std::string(typeName) + ":ObjectType");
}

void TaskArgTextWriter::key(std::string_view name) {
  m_text += ',';
  appendTaskArgString(m_text, name);
  m_text += ':';
}

TaskArgTextWriter& TaskArgTextWriter::field(std::string_view name, std::int64_t value) {
  key(name);
  m_text += std::to_string(value);
  return *this;
}

TaskArgTextWriter& TaskArgTextWriter::field(std::string_view name, bool value) {
  key(name);
  m_text += value ? "true" : "false";
  return *this;
}

TaskArgTextWriter& TaskArgTextWriter::field(std::string_view name, std::string_view value) {
  key(name);
  appendTaskArgString(m_text, value);
  return *this;
}

TaskArgTextWriter& TaskArgTextWriter::field(std::string_view name, const std::vector<std::string>& values) {
  key(name);
  m_text += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) m_text += ',';
    appendTaskArgString(m_text, values[i]);
  }
  m_text += ']';
  return *this;
}

TaskArgTextWriter& TaskArgTextWriter::rawField(std::string_view name, std::string_view compactJson) {
  key(name);
  m_text += compactJson.empty() ? std::string_view("null") : compactJson;
  return *this;
}

std::string TaskArgTextWriter::finish(const QObjectTaskArg& base) {
  key("vptr");
  m_text += std::to_string(base.vptr);
  key("slot");
  appendTaskArgString(m_text, base.slot);
  return finish();
}

std::string TaskArgTextWriter::finish() {
  m_text += '}';
  return std::move(m_text);
}

void appendTaskArgString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}
