#include "core/json/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/common/hex.h"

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

// The most digits the reader takes before the decimal point (an unsigned 64-bit
// integer part), and the largest exponent it takes for a float field.
constexpr std::size_t kReadableIntegerDigits = 19;
constexpr int kReadableExponent = 22;

// Float fields are read with exponents up to 22. A shortest form with a larger
// exponent ("1.5e+30") is written with its point moved right until the exponent is
// 22 ("150000000e22"), the same digits and so the same double, as long as the
// digits before the point fit the reader's integer part (at most 19 of them).
bool appendWithReadableExponent(std::string& out, std::string_view text) {
  const std::size_t e = text.find('e');
  if (e == std::string_view::npos) return false;
  int exponent = 0;
  const char* start = text.data() + e + 1;
  if (*start == '+') ++start;
  std::from_chars(start, text.data() + text.size(), exponent);
  const int shift = exponent - kReadableExponent;
  if (shift <= 0 || static_cast<std::size_t>(shift) + 1 > kReadableIntegerDigits) return false;
  std::string_view mantissa = text.substr(0, e);
  if (mantissa.front() == '-') {
    out.push_back('-');
    mantissa.remove_prefix(1);
  }
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits.push_back(c);
  const auto integerDigits = static_cast<std::size_t>(shift) + 1;
  if (digits.size() <= integerDigits) {
    out.append(digits);
    out.append(integerDigits - digits.size(), '0');
  } else {
    out.append(digits, 0, integerDigits);
    out.push_back('.');
    out.append(digits, integerDigits);
  }
  out.append("e22");
  return true;
}

}  // namespace

void JsonWriter::appendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  appendEscaped(out, text);
  out.push_back('"');
}

void JsonWriter::appendEscaped(std::string& out, std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  const char* run = p;
  for (; p != end; ++p) {
    const char escape = kEscapes[static_cast<unsigned char>(*p)];
    if (escape == 0) continue;
    out.append(run, p);
    out.push_back('\\');
    if (escape == 'u') {
      out.append("u00");
      platform::appendHexByte(out, static_cast<unsigned char>(*p));
    } else {
      out.push_back(escape);
    }
    run = p + 1;
  }
  out.append(run, end);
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
  // The reader takes at most an unsigned 64-bit integer part: a longer one
  // (-18446744073709551616) is written with an exponent instead.
  if (text.find_first_of(".e") == std::string_view::npos &&
      text.size() - (value < 0 ? 1 : 0) > kReadableIntegerDigits) {
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    text = std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
  }
  if (appendWithReadableExponent(m_out, text)) return;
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
  using Json = nlohmann::ordered_json;
  using Type = Json::value_t;
  // Trees come from elsewhere too and may nest deeper than the stack allows: the
  // open objects and lists are kept on a list of their own instead of by recursion.
  struct Open {
    const Json* container;
    std::size_t next;
  };
  std::vector<Open> open;
  const Json* current = &value;
  for (;;) {
    if (current) {
      switch (current->type()) {
        case Type::object:
          beginObject();
          open.push_back({current, 0});
          break;
        case Type::array:
          beginArray();
          open.push_back({current, 0});
          break;
        case Type::string: string(current->get_ref<const std::string&>()); break;
        case Type::boolean: boolean(current->get<bool>()); break;
        case Type::number_integer: integer(current->get<std::int64_t>()); break;
        case Type::number_unsigned: unsignedInteger(current->get<std::uint64_t>()); break;
        case Type::number_float: number(current->get<double>()); break;
        case Type::binary:
          separate();
          m_out.append(current->dump());
          break;
        case Type::null:
        case Type::discarded: null(); break;
      }
      current = nullptr;
    }
    if (open.empty()) return;
    Open& top = open.back();
    if (top.container->is_object()) {
      const auto& members = top.container->get_ref<const Json::object_t&>();
      if (top.next < members.size()) {
        const auto& member = *(members.begin() + static_cast<std::ptrdiff_t>(top.next++));
        key(member.first);
        current = &member.second;
        continue;
      }
      endObject();
    } else {
      const auto& elements = top.container->get_ref<const Json::array_t&>();
      if (top.next < elements.size()) {
        current = &elements[top.next++];
        continue;
      }
      endArray();
    }
    open.pop_back();
  }
}

}  // namespace records
