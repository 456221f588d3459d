// Text forms shared by the property writers: escaped texts and the record form
// "(field: value, ...)" used for records logged as one property.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vlog {

// Escapes a text for a log line: a backslash becomes "\\", a double quote "\"",
// carriage return "\r", line feed "\n", and every other byte below 0x20 or above
// 0x7E "\x" and two lower-case hex digits. With keepNonAscii the bytes from 0x80
// up stay as they are (readable UTF-8 in plain text values); 0x7F is escaped anyway.
std::string escapeLogText(std::string_view text, bool keepNonAscii = false);
void appendEscapedLogText(std::string& out, std::string_view text, bool keepNonAscii = false);

// Builds the record form of a logged record: a double quote, "(", the fields as
// "name: value" separated by ", ", ")" and a closing double quote.
//
//   RecordText().text("code", ...).integer("id", 7).reference("result", set).str()
class RecordText {
 public:
  RecordText();

  // A text field, escaped as escapeLogText does (non-ASCII bytes as \x..).
  RecordText& text(std::string_view name, std::string_view value);
  // An integer field in decimal.
  RecordText& integer(std::string_view name, std::int64_t value);
  // A reference field (JSON value, nested record): "..." when set, "nil" when not;
  // the referenced content is never written.
  RecordText& reference(std::string_view name, bool isSet);

  std::string str() const;

 private:
  void beginField(std::string_view name);

  std::string m_text;
  bool m_empty = true;
};

// The text of a record reference: "nil" (without quotes) when not set, otherwise
// the record form built by the caller.
inline constexpr std::string_view kNilText = "nil";

}  // namespace vlog
