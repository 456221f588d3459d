/*
 * Turns values into text that stays on one log line. RecordText builds its record in a single
 * string: beginField puts the separator and name before each value, and str() adds the closing
 * part.
 */
#include "core/log/log_text.h"

#include <string>

#include "platform/common/hex.h"

namespace vlog {

void appendEscapedLogText(std::string& out, std::string_view text, bool keepNonAscii) {
  for (char c : text) {
    // char may be signed, which would make bytes from 0x80 up negative and fail the range tests
    // below.
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; continue;
      case '"': out += "\\\""; continue;
      case '\r': out += "\\r"; continue;
      case '\n': out += "\\n"; continue;
      default: break;
    }
    if (b >= 0x20 && b <= 0x7E) {
      out += c;
    } else if (b >= 0x80 && keepNonAscii) {
      out += c;
    } else {
      // A tab, for example, comes out as \x09.
      out += "\\x";
      platform::appendHexByte(out, b);
    }
  }
}

std::string escapeLogText(std::string_view text, bool keepNonAscii) {
  std::string out;
  out.reserve(text.size());
  appendEscapedLogText(out, text, keepNonAscii);
  return out;
}

RecordText::RecordText() : m_text("\"(") {}

void RecordText::beginField(std::string_view name) {
  // The first field gets no separator; m_empty stays false afterwards.
  if (!m_empty) m_text += ", ";
  m_empty = false;
  m_text += name;
  m_text += ": ";
}

RecordText& RecordText::text(std::string_view name, std::string_view value) {
  beginField(name);
  appendEscapedLogText(m_text, value);
  return *this;
}

RecordText& RecordText::integer(std::string_view name, std::int64_t value) {
  beginField(name);
  m_text += std::to_string(value);
  return *this;
}

RecordText& RecordText::reference(std::string_view name, bool isSet) {
  beginField(name);
  m_text += isSet ? "..." : "nil";
  return *this;
}

// The closing goes on a copy, so m_text stays open for further fields and str() can be called
// again.
std::string RecordText::str() const { return m_text + ")\""; }

}  // namespace vlog
