#include "core/json/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace records {

namespace {

// What each byte becomes inside a quoted text: 0 unchanged, 'u' a \u00XX escape,
// any other letter a backslash and that letter.
constexpr std::array<char, 256> kEscapes = [] {
  std::array<char, 256> table{};
  for (int i = 0; i < 0x20; ++i) table[i] = 'u';
  table['\b'] = 'b';
  table['\t'] = 't';
  table['\n'] = 'n';
  table['\f'] = 'f';
  table['\r'] = 'r';
  table['"'] = '"';
  table['\\'] = '\\';
  return table;
}();

template <class T>
void appendDecimal(std::string& out, T value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

void JsonWriter::appendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  const char* p = text.data();
  const char* end = p + text.size();
  const char* run = p;
  for (; p != end; ++p) {
    const char escape = kEscapes[static_cast<unsigned char>(*p)];
    if (escape == 0) continue;
    out.append(run, p);
    out.push_back('\\');
    if (escape == 'u') {
      static constexpr char kHex[] = "0123456789abcdef";
      const auto byte = static_cast<unsigned char>(*p);
      out.append("u00");
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    } else {
      out.push_back(escape);
    }
    run = p + 1;
  }
  out.append(run, end);
  out.push_back('"');
}

void JsonWriter::beginObject() {
  separate();
  m_out.push_back('{');
  m_needComma = false;
}

void JsonWriter::endObject() {
  m_out.push_back('}');
  m_needComma = true;
}

void JsonWriter::beginArray() {
  separate();
  m_out.push_back('[');
  m_needComma = false;
}

void JsonWriter::endArray() {
  m_out.push_back(']');
  m_needComma = true;
}

void JsonWriter::key(std::string_view name) {
  separate();
  appendQuoted(m_out, name);
  m_out.push_back(':');
  m_needComma = false;
}

void JsonWriter::string(std::string_view text) {
  separate();
  appendQuoted(m_out, text);
}

void JsonWriter::integer(std::int64_t value) {
  separate();
  appendDecimal(m_out, value);
}

void JsonWriter::unsignedInteger(std::uint64_t value) {
  separate();
  appendDecimal(m_out, value);
}

void JsonWriter::number(double value) {
  separate();
  if (!std::isfinite(value)) {
    m_out.append("null");
    return;
  }
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  m_out.append(text);
  // A float stays a float when read back.
  if (text.find_first_of(".e") == std::string_view::npos) m_out.append(".0");
}

void JsonWriter::boolean(bool value) {
  separate();
  m_out.append(value ? "true" : "false");
}

void JsonWriter::null() {
  separate();
  m_out.append("null");
}

void JsonWriter::jsonText(std::string_view text) {
  separate();
  m_out.append(text);
}

void JsonWriter::raw(const nlohmann::ordered_json& value) {
  using Type = nlohmann::ordered_json::value_t;
  switch (value.type()) {
    case Type::object:
      beginObject();
      for (const auto& [name, member] : value.get_ref<const nlohmann::ordered_json::object_t&>()) {
        key(name);
        raw(member);
      }
      endObject();
      return;
    case Type::array:
      beginArray();
      for (const auto& element : value) raw(element);
      endArray();
      return;
    case Type::string: string(value.get_ref<const std::string&>()); return;
    case Type::boolean: boolean(value.get<bool>()); return;
    case Type::number_integer: integer(value.get<std::int64_t>()); return;
    case Type::number_unsigned: unsignedInteger(value.get<std::uint64_t>()); return;
    case Type::number_float: number(value.get<double>()); return;
    case Type::binary:
      separate();
      m_out.append(value.dump());
      return;
    case Type::null:
    case Type::discarded: null(); return;
  }
}

}  // namespace records
