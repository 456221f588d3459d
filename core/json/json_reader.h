// A pull reader over one JSON text in memory. Record codecs drive it value by value
// and fill their records directly; no document tree is built except for raw JSON
// fields. It applies the reading rules every record shares: comments, trailing
// commas, a leading plus sign or decimal point, the depth and digit limits, the
// escape rules, and the exact failure texts, each raised as a ReaderError with the
// line and column of the token where the failure was found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/json/reader_error.h"

namespace records {

namespace detail {
class NameSet;
}

// Strict reading rejects members a record does not know; lenient reading skips them.
enum class Mode : std::uint8_t { Strict, Lenient };

class JsonReader {
 public:
  static constexpr int kNestedDepthLimit = 512;
  static constexpr int kIntegerDigitLimit = 128;
  static constexpr int kFractionDigitLimit = 128;
  static constexpr int kExponentDigitLimit = 32;

  JsonReader(std::string_view text, Mode mode);
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;

  Mode mode() const { return m_mode; }
  bool lenient() const { return m_mode == Mode::Lenient; }

  // Skips blanks and comments up to the next value and tells its kind; fails with
  // "unknown character" where no value begins (the end of the input included).
  TokenKind peek();

  // Consumes a null when one comes next and says so; any other value is left alone.
  bool readNullIf();
  void readNull();
  bool readBool();
  void readString(std::string& out);
  std::string readString();
  // A text as a view, valid until the next read; for values that are looked at
  // rather than kept (enum texts, numbers held as text).
  std::string_view readText();
  std::int64_t readInt64();
  std::uint64_t readUInt64();
  double readDouble();
  // Any value as a JSON tree; a name repeated inside one object is an error.
  void readRaw(nlohmann::ordered_json& out);
  // Reads past one value of any kind, with the same checks as reading it.
  void skipValue();
  // Reads past one value with the checks of readRaw (repeated names included) and
  // returns its text, for codecs that look at a value before they decode it.
  std::string_view readRawText();
  // Fails unless only blanks and comments follow the value just read; for texts
  // that must hold one value and nothing else.
  void expectEnd();

  // Objects and lists. The member loop of a record:
  //   ObjectCursor cursor; std::string_view name;
  //   reader.beginObject();
  //   while (reader.nextMember(cursor, name)) { ...read the value... }
  // The name stays valid until the next read.
  struct ObjectCursor {
    std::uint8_t state = 0;
  };
  struct ArrayCursor {
    std::uint8_t state = 0;
  };
  void beginObject();
  bool nextMember(ObjectCursor& cursor, std::string_view& name);
  // Goes on inside the text's top-level object after a first member that ends `offset`
  // bytes into the text, as beginObject and the reading of that member would leave the
  // reader: for a caller that has read and checked the text that far itself. The text
  // holds no line break before `offset`.
  void resumeObject(std::size_t offset, ObjectCursor& cursor);
  void beginArray();
  bool nextElement(ArrayCursor& cursor);

  // Failures at the current token.
  [[noreturn]] void fail(std::string_view message) const;
  // The member last returned by nextMember is not a field of the record type.
  [[noreturn]] void failUnexpectedField(std::string_view name, std::string_view typeName) const;
  // The next value is not of the expected kind.
  [[noreturn]] void failUnexpectedToken(TokenKind expected);
  // The number just read does not fit the field.
  [[noreturn]] void failIntegerOverflow(std::uint64_t magnitude, bool negative) const;

 private:
  struct Number;

  void skipBlanks();
  void skipComment();
  void enter();
  void consumeComma(std::uint8_t& state);
  void readNumber(Number& number);
  double toDouble(const Number& number) const;
  void checkNewName(detail::NameSet& names, std::string_view name) const;
  template <bool kStore>
  void scanString(std::string* out);
  std::string_view readName();
  std::string_view readInPlace(std::string& buffer);
  void readRawValue(nlohmann::ordered_json& out);
  void skipRawValue();
  int column() const;

  const char* m_p;
  const char* m_end;
  const char* m_lineStart;
  const char* m_tokenStart;
  int m_line = 1;
  int m_depth = 0;
  Mode m_mode;
  int m_nameLine = 1;
  int m_nameColumn = 1;
  std::string m_nameBuffer;
  std::string m_textBuffer;
};

}  // namespace records
