// The one error every record reader raises. It carries where the failure was found
// (line and column of the token, both from 1) and one of four kinds; the decode site
// decides what the failure means.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace records {

// Kinds of tokens, as an unexpected-token error names them.
enum class TokenKind : std::uint8_t {
  End,             // the end of the input
  Invalid,         // a character that begins no JSON value
  String,
  Number,
  NegativeNumber,  // found: a number with a minus sign
  Unsigned,        // expected: a number without a minus sign
  Object,
  Array,
  Boolean,
  Null,
};

std::string_view tokenKindText(TokenKind kind);

class ReaderError : public ValueError {
 public:
  enum class Kind : std::uint8_t { Value, UnexpectedField, UnexpectedToken, IntegerOverflow };

  static ReaderError value(std::string message, int line, int column);
  static ReaderError unexpectedField(std::string fieldName, std::string typeName, int line, int column);
  static ReaderError unexpectedToken(TokenKind found, TokenKind expected, int line, int column);
  static ReaderError integerOverflow(std::uint64_t magnitude, bool negative, int line, int column);

  Kind kind() const { return m_kind; }
  int line() const { return m_line; }
  int column() const { return m_column; }
  // Value errors: the message of the failure ("number expected", ...); empty otherwise.
  const std::string& message() const { return m_message; }
  // Unexpected-field errors: the member's name and the record's type name.
  const std::string& fieldName() const { return m_fieldName; }
  const std::string& typeName() const { return m_typeName; }
  // Unexpected-token errors.
  TokenKind found() const { return m_found; }
  TokenKind expected() const { return m_expected; }
  // Integer-overflow errors.
  std::uint64_t magnitude() const { return m_magnitude; }
  bool negative() const { return m_negative; }

 private:
  ReaderError(Kind kind, std::string description, int line, int column);

  Kind m_kind;
  int m_line;
  int m_column;
  std::string m_message;
  std::string m_fieldName;
  std::string m_typeName;
  TokenKind m_found = TokenKind::End;
  TokenKind m_expected = TokenKind::End;
  std::uint64_t m_magnitude = 0;
  bool m_negative = false;
};

}  // namespace records
