/*
 * Builds the errors that record readers raise, with the place of the failure both in the text and
 * in fields. Each factory composes a description and hands it to the private constructor, which
 * appends line and column and passes the whole to ValueError; the factory then fills the fields
 * that belong to its kind. Fields of the other kinds keep their defaults, so a handler asks kind()
 * before it reads them.
 */
#include "core/json/reader_error.h"

#include "core/json/json_writer.h"

namespace records {

namespace {

std::string withPosition(std::string text, int line, int column) {
  text += " at line ";
  text += std::to_string(line);
  text += ", column ";
  text += std::to_string(column);
  return text;
}

}  // namespace

std::string_view tokenKindText(TokenKind kind) {
  switch (kind) {
    case TokenKind::End: return "end of input";
    case TokenKind::Invalid: return "invalid character";
    case TokenKind::String: return "string";
    case TokenKind::Number: return "number";
    case TokenKind::NegativeNumber: return "negative number";
    case TokenKind::Unsigned: return "unsigned number";
    case TokenKind::Object: return "object";
    case TokenKind::Array: return "array";
    case TokenKind::Boolean: return "boolean";
    case TokenKind::Null: return "null";
  }
  // Reached only by a number outside the enumeration, since each kind above returns its own name.
  return "token";
}

ReaderError::ReaderError(Kind kind, std::string description, int line, int column)
    : ValueError(withPosition(std::move(description), line, column)),
      m_kind(kind),
      m_line(line),
      m_column(column) {}

ReaderError ReaderError::value(std::string message, int line, int column) {
  // Copied here and moved on the next line, as the error holds the message twice: with the
  // position in its description, and bare in message().
  ReaderError error(Kind::Value, message, line, column);
  error.m_message = std::move(message);
  return error;
}

ReaderError ReaderError::unexpectedField(std::string fieldName, std::string typeName, int line,
                                         int column) {
  // The name is escaped as the writer escapes texts: a NUL in it would cut the text
  // short where it is read as a C string, and the position with it.
  std::string text = "unexpected field '";
  JsonWriter::appendEscaped(text, fieldName);
  text += "' in ";
  text += typeName;
  ReaderError error(Kind::UnexpectedField, std::move(text), line, column);
  error.m_fieldName = std::move(fieldName);
  error.m_typeName = std::move(typeName);
  return error;
}

ReaderError ReaderError::unexpectedToken(TokenKind found, TokenKind expected, int line, int column) {
  std::string text = "unexpected ";
  text += tokenKindText(found);
  text += ", expected ";
  text += tokenKindText(expected);
  ReaderError error(Kind::UnexpectedToken, std::move(text), line, column);
  error.m_found = found;
  error.m_expected = expected;
  return error;
}

ReaderError ReaderError::integerOverflow(std::uint64_t magnitude, bool negative, int line,
                                         int column) {
  std::string text = "integer overflow: ";
  // The magnitude is unsigned, so the sign is written apart: 9223372036854775809 with negative set
  // gives "integer overflow: -9223372036854775809 is out of range".
  if (negative) text += '-';
  text += std::to_string(magnitude);
  text += " is out of range";
  ReaderError error(Kind::IntegerOverflow, std::move(text), line, column);
  error.m_magnitude = magnitude;
  error.m_negative = negative;
  return error;
}

}  // namespace records
