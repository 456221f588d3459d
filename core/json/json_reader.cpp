/*
 * Pulls JSON values one at a time out of a text in memory, and can also skip values or build
 * nlohmann trees from them. A typed read first calls peek, which passes blanks and comments, marks
 * the token's start for error positions and tells its kind without consuming it. Objects and lists
 * are opened with a begin method and walked with a cursor; the caller must read or skip each value
 * before asking for the next. Failures throw ReaderError with a line and column. Returned views
 * point into the input or a reader buffer, so the input must outlive them.
 */
#include "core/json/json_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/common/hex.h"

namespace records {

namespace {

constexpr std::string_view kLineBreakInText = "'\"' or \"'\" expected";

// Cursor states shared by objects and lists.
constexpr std::uint8_t kStart = 0;
// A comma or the closing bracket must come next; another value here means that a comma is absent.
constexpr std::uint8_t kAfterValue = 1;
constexpr std::uint8_t kAfterComma = 2;

// ASCII bytes that a text copies unchanged: everything but the quote, the backslash
// and the control characters. Bytes from 0x80 are copied when they form well-formed
// UTF-8 (utf8Length).
constexpr std::array<bool, 256> kPlainTextByte = [] {
  // Entries from 0x80 stay false, so plainRun stops at those bytes and asks utf8Length about them.
  std::array<bool, 256> table{};
  for (int i = 0x20; i < 0x80; ++i) table[i] = true;
  table['"'] = false;
  table['\\'] = false;
  return table;
}();

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 1e22 is the largest power of ten that a double holds exactly. The value bounds the index into
// kPowersOfTen and also the exponent that readDouble accepts.
constexpr int kFloatExponentLimit = 22;

// What an unpaired surrogate escape and ill-formed UTF-8 become: every text the
// reader hands out is valid UTF-8, so nothing downstream fails on it.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the well-formed UTF-8 sequence at p (a byte from 0x80), or 0 when
// there is none; `bad` then counts the bytes of the ill-formed part that one
// replacement character stands for (its longest valid-looking beginning, at least 1).
int utf8Length(const char* at, const char* end, int& bad) {
  // The range tests need unsigned bytes: where char is signed, a byte from 0x80 would compare as
  // negative.
  const auto* p = reinterpret_cast<const unsigned char*>(at);
  const auto* e = reinterpret_cast<const unsigned char*>(end);
  const unsigned char lead = p[0];
  int need = 0;
  // Bounds for the next continuation byte. Only the byte right after the lead can have a narrower
  // range; the loop widens it again for the rest.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    // 0x80 to 0xC1 and 0xF5 upward begin no sequence: they are continuation bytes, leads of
    // overlong forms, or leads of codes beyond Unicode.
    bad = 1;
    return 0;
  }
  int i = 1;
  for (; i <= need; ++i) {
    if (p + i == e || p[i] < low || p[i] > high) {
      // i bytes have matched so far, the lead included: E2 82 followed by 41 gives bad = 2, so the
      // two bytes become one replacement character and 41 is read as text.
      bad = i;
      return 0;
    }
    low = 0x80;
    high = 0xBF;
  }
  return need + 1;
}

// The end of the run from p of bytes a text copies unchanged.
const char* plainRun(const char* p, const char* end) {
  // Alternates between ASCII runs and single longer sequences. It stops at the end, a quote, a
  // backslash, a control character or an ill-formed sequence, and the caller tells these apart by
  // the byte found there.
  for (;;) {
    while (p != end && kPlainTextByte[static_cast<unsigned char>(*p)]) ++p;
    if (p == end || static_cast<unsigned char>(*p) < 0x80) return p;
    int bad = 0;
    const int length = utf8Length(p, end, bad);
    if (length == 0) return p;
    p += length;
  }
}

// The code must be at most 0x10FFFF and no surrogate, which scanString ensures. U+20AC takes the
// three-byte branch: 0xE0 | 0x02, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

namespace detail {

bool isWellFormedUtf8(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  // A run stops at the end, at an ill-formed sequence, or at an ASCII byte that a quoted
  // text escapes, which is well-formed.
  while ((p = plainRun(p, end)) != end) {
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
    ++p;
  }
  return true;
}

}  // namespace detail

namespace detail {

// The names met in one object of a raw value, for the repeated-name check: a short
// list looked through in turn, a hash set once the object grows, so that wide
// objects read in linear time. Names that stand unescaped in the input are held as
// views into it; decoded ones are copied.
class NameSet {
 public:
  // False when the name was met before.
  bool insert(std::string_view name, bool decoded) {
    // A decoded name stands in a buffer that the next decoded name overwrites, so the view is
    // pointed at a copy. A deque leaves earlier copies in place as it grows, which keeps the
    // stored views valid.
    if (decoded) name = m_decoded.emplace_back(name);
    // An empty set means the list is still in use. The 17th distinct name copies the list into the
    // set, and from then on only the set is asked and extended.
    if (m_set.empty()) {
      for (std::string_view earlier : m_list)
        if (earlier == name) return false;
      m_list.push_back(name);
      if (m_list.size() > kListLimit) m_set.insert(m_list.begin(), m_list.end());
      return true;
    }
    return m_set.insert(name).second;
  }

 private:
  static constexpr std::size_t kListLimit = 16;
  std::vector<std::string_view> m_list;
  std::unordered_set<std::string_view> m_set;
  std::deque<std::string> m_decoded;
};

}  // namespace detail

using detail::NameSet;

// A number as readNumber scanned it, not yet converted. The digit pointers lead into the input,
// and `integer` holds only the part before the decimal point.
struct JsonReader::Number {
  bool negative = false;
  std::uint64_t integer = 0;
  const char* integerDigits = nullptr;
  int integerCount = 0;
  const char* fractionDigits = nullptr;
  int fractionCount = 0;
  bool hasExponent = false;
  // The written exponent, held at a bound far beyond any usable value.
  std::int64_t exponent = 0;

  // Decided by the spelling, not the value: 1.0 and 1e2 are not integers.
  bool isInteger() const { return fractionDigits == nullptr && !hasExponent; }

  // The power of ten of the first non-zero digit; 0 for a zero.
  std::int64_t leadingPower() const {
    // 12.5e3 has two integer digits and gives 3 + 2 - 1 = 4 (1.25e4); 0.05 finds its digit at i =
    // 1 and gives 0 - 1 - 1 = -2.
    if (integer != 0) return exponent + integerCount - 1;
    for (int i = 0; i < fractionCount; ++i)
      if (fractionDigits[i] != '0') return exponent - i - 1;
    return 0;
  }

  // The number as a double, correctly rounded; false when it lies beyond the range
  // of a double. A number too small for one reads as zero.
  bool toDouble(double& result) const {
    result = convert();
    return !(std::isinf(result));
  }

 private:
  double convert() const {
    // The power of ten left once the decimal point is moved behind the last digit: 1.25 becomes
    // 125 with scale -2.
    const std::int64_t scale = exponent - fractionCount;
    // The fast path: 19 digits cannot overflow the 64-bit mantissa. With a mantissa up to 2^53 and
    // a power up to 1e22 both operands are exact, so the one multiplication or division rounds
    // only once: 125 / 100 gives 1.25.
    if (integerCount + fractionCount <= 19 && scale >= -kFloatExponentLimit &&
        scale <= kFloatExponentLimit) {
      std::uint64_t mantissa = integer;
      for (int i = 0; i < fractionCount; ++i) mantissa = mantissa * 10 + (fractionDigits[i] - '0');
      if (mantissa <= (std::uint64_t{1} << 53)) {
        double value = static_cast<double>(mantissa);
        value = scale >= 0 ? value * kPowersOfTen[scale] : value / kPowersOfTen[-scale];
        return negative ? -value : value;
      }
    }
    // Digits, then the exponent, as the standard conversion reads them.
    std::string text;
    text.reserve(integerCount + fractionCount + 24);
    if (negative) text.push_back('-');
    text.append(integerDigits, integerCount);
    if (fractionCount > 0) text.append(fractionDigits, fractionCount);
    if (text.empty() || text == "-") text.push_back('0');
    text.push_back('e');
    text += std::to_string(scale);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
      if (leadingPower() > 0) return negative ? -HUGE_VAL : HUGE_VAL;
      return negative ? -0.0 : 0.0;
    }
    return value;
  }
};

JsonReader::JsonReader(std::string_view text, Mode mode)
    : m_p(text.data()),
      m_end(text.data() + text.size()),
      m_lineStart(text.data()),
      m_tokenStart(text.data()),
      m_mode(mode) {}

// Counted from 1, in bytes rather than characters, up to the start of the current token: an error
// deep inside a string is reported at its opening quote.
int JsonReader::column() const { return static_cast<int>(m_tokenStart - m_lineStart) + 1; }

void JsonReader::fail(std::string_view message) const {
  throw ReaderError::value(std::string(message), m_line, column());
}

void JsonReader::failUnexpectedField(std::string_view name, std::string_view typeName) const {
  throw ReaderError::unexpectedField(std::string(name), std::string(typeName), m_nameLine,
                                     m_nameColumn);
}

// Call this before the token is consumed, since peek is asked again for the kind that was met.
void JsonReader::failUnexpectedToken(TokenKind expected) {
  throw ReaderError::unexpectedToken(peek(), expected, m_line, column());
}

// Magnitude and sign are passed apart because the value may not fit a signed 64-bit integer.
void JsonReader::failIntegerOverflow(std::uint64_t magnitude, bool negative) const {
  throw ReaderError::integerOverflow(magnitude, negative, m_line, column());
}

void JsonReader::skipComment() {
  m_tokenStart = m_p;
  if (m_end - m_p < 2 || (m_p[1] != '/' && m_p[1] != '*')) fail("comment expected");
  if (m_p[1] == '/') {
    m_p += 2;
    while (m_p != m_end && *m_p != '\n' && *m_p != '\r') ++m_p;
    // The line break itself is left to skipBlanks, which counts it.
    return;
  }
  const char* p = m_p + 2;
  const char* close = nullptr;
  // The search begins behind the two opening characters, so the opening star cannot double as the
  // closing one.
  for (; p + 1 < m_end; ++p) {
    if (p[0] == '*' && p[1] == '/') {
      close = p;
      break;
    }
  }
  if (!close) fail("unexpected end of file");
  // Lines are counted only once the end is known, so an unclosed comment is reported where it
  // starts. A CR directly before an LF is passed over, so that the pair counts once.
  for (p = m_p + 2; p < close; ++p) {
    if (*p == '\n' || (*p == '\r' && (p + 1 == close || p[1] != '\n'))) {
      ++m_line;
      m_lineStart = p + 1;
    }
  }
  m_p = close + 2;
}

void JsonReader::skipBlanks() {
  while (m_p != m_end) {
    const char c = *m_p;
    if (c == ' ' || c == '\t') {
      ++m_p;
    } else if (c == '\n') {
      ++m_p;
      ++m_line;
      m_lineStart = m_p;
    } else if (c == '\r') {
      ++m_p;
      if (m_p != m_end && *m_p == '\n') ++m_p;
      ++m_line;
      m_lineStart = m_p;
    } else if (c == '/') {
      skipComment();
    } else {
      break;
    }
  }
  // Set last, because skipComment moves the mark to the start of a comment for its own errors.
  m_tokenStart = m_p;
}

// Judges by the first byte alone and consumes only blanks and comments, so asking again gives the
// same answer. Whether the token is complete is checked by the read that follows.
TokenKind JsonReader::peek() {
  skipBlanks();
  if (m_p == m_end) fail("unknown character");
  switch (*m_p) {
    case '"': return TokenKind::String;
    case '{': return TokenKind::Object;
    case '[': return TokenKind::Array;
    case 't':
    case 'f': return TokenKind::Boolean;
    case 'n': return TokenKind::Null;
    case '-': return TokenKind::NegativeNumber;
    case '+':
    case '.':
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9': return TokenKind::Number;
    default: fail("unknown character");
  }
}

// Undone by the decrement in nextMember and nextElement at the closing bracket. The limit also
// bounds the recursion of skipValue, skipRawValue and readRawValue.
void JsonReader::enter() {
  if (++m_depth > kNestedDepthLimit)
    fail("max depth of nested structure reached, please set `nestedDepthLimit` to override");
}

bool JsonReader::readNullIf() {
  // peek sees only the first letter, so a misspelt word beginning with n fails in readNull instead
  // of returning false.
  if (peek() != TokenKind::Null) return false;
  readNull();
  return true;
}

void JsonReader::readNull() {
  if (peek() != TokenKind::Null) failUnexpectedToken(TokenKind::Null);
  if (m_end - m_p < 4 || std::memcmp(m_p, "null", 4) != 0) fail("invalid null value");
  m_p += 4;
}

bool JsonReader::readBool() {
  if (peek() != TokenKind::Boolean) fail("boolean value expected");
  if (*m_p == 't') {
    if (m_end - m_p < 4 || std::memcmp(m_p, "true", 4) != 0) fail("invalid boolean value");
    m_p += 4;
    return true;
  }
  if (m_end - m_p < 5 || std::memcmp(m_p, "false", 5) != 0) fail("invalid boolean value");
  m_p += 5;
  return false;
}

// Expects m_p on the opening quote. Without kStore the text is checked just the same but nothing
// is written, so `out` may be null. m_p moves only when the closing quote is found.
template <bool kStore>
void JsonReader::scanString(std::string* out) {
  const char* p = m_p + 1;
  for (;;) {
    const char* run = p;
    p = plainRun(p, m_end);
    if constexpr (kStore) out->append(run, p);
    if (p == m_end) fail("unexpected end of file");
    const char c = *p;
    if (static_cast<unsigned char>(c) >= 0x80) {
      int bad = 0;
      // Called only for `bad`, which is at least 1, so the loop always advances past an ill-formed
      // part.
      utf8Length(p, m_end, bad);
      if constexpr (kStore) out->append(kReplacement);
      p += bad;
      continue;
    }
    if (c == '"') {
      m_p = p + 1;
      return;
    }
    if (c == '\n' || c == '\r') fail(kLineBreakInText);
    if (c != '\\') fail("control character x00-x1F must be escaped");
    if (++p == m_end) fail("unexpected end of file");
    char plain = 0;
    switch (*p) {
      case '"': plain = '"'; break;
      case '\'': plain = '\''; break;
      case '/': plain = '/'; break;
      case '\\': plain = '\\'; break;
      case 'b': plain = '\b'; break;
      case 'f': plain = '\f'; break;
      case 'n': plain = '\n'; break;
      case 'r': plain = '\r'; break;
      case 't': plain = '\t'; break;
      case 'v': plain = '\v'; break;
      case '0': plain = '\0'; break;
      case 'u': {
        // Starts with p on the character before the first digit and leaves it on the last digit,
        // so callers still have to step past it.
        auto readHex4 = [&]() -> std::uint32_t {
          std::uint32_t code = 0;
          for (int i = 0; i < 4; ++i) {
            if (++p == m_end) fail("unexpected end of file");
            const int digit = platform::hexDigitValue(*p);
            if (digit < 0) fail("hex char expected (part of escape sequence)");
            code = code * 16 + static_cast<std::uint32_t>(digit);
          }
          return code;
        };
        std::uint32_t code = readHex4();
        if (code >= 0xD800 && code <= 0xDBFF) {
          if (m_end - p < 3 || p[1] != '\\' || p[2] != 'u')
            fail("unicode surrogates must be followed by another unicode character");
          p += 2;
          const std::uint32_t low = readHex4();
          if (low >= 0xDC00 && low <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else {
            // An unpaired high surrogate; the escape after it is read again on its own.
            if constexpr (kStore) out->append(kReplacement);
            // Goes back from the last hex digit to the backslash of the second escape.
            p -= 5;
            continue;
          }
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
          if constexpr (kStore) out->append(kReplacement);
          ++p;
          continue;
        }
        if constexpr (kStore) appendUtf8(*out, code);
        ++p;
        continue;
      }
      case 'x': fail("please set `escapeHex` flag to allow \\xHH escape mode");
      default: fail("unsupported escape char, set `relaxedEscape` flag to override");
    }
    if constexpr (kStore) out->push_back(plain);
    ++p;
  }
}

void JsonReader::readString(std::string& out) {
  if (peek() != TokenKind::String) fail("string expected");
  // scanString appends, so the old content must go first. When the read fails, `out` holds what
  // was decoded up to then.
  out.clear();
  scanString<true>(&out);
}

std::string JsonReader::readString() {
  std::string text;
  readString(text);
  return text;
}

// Names and texts have separate buffers, so reading a text value leaves a decoded name intact. The
// next name that needs decoding overwrites it.
std::string_view JsonReader::readName() { return readInPlace(m_nameBuffer); }

std::string_view JsonReader::readText() {
  if (peek() != TokenKind::String) fail("string expected");
  return readInPlace(m_textBuffer);
}

std::string_view JsonReader::readInPlace(std::string& buffer) {
  // Texts without escapes are viewed where they stand.
  const char* p = plainRun(m_p + 1, m_end);
  if (p != m_end && *p == '"') {
    std::string_view name(m_p + 1, static_cast<std::size_t>(p - m_p - 1));
    m_p = p + 1;
    return name;
  }
  // An escape, ill-formed UTF-8 or a fault stopped the run, so the text is scanned again from its
  // opening quote, this time into the buffer.
  buffer.clear();
  scanString<true>(&buffer);
  return buffer;
}

// Expects m_p on the first byte of a number, as peek found it, and leaves the conversion to the
// caller. A leading plus and .5 are accepted; 5. and 05 are not.
void JsonReader::readNumber(Number& number) {
  const char* p = m_p;
  if (*p == '+') {
    ++p;
  } else if (*p == '-') {
    number.negative = true;
    ++p;
  }
  number.integerDigits = p;
  while (p != m_end && isDigit(*p)) {
    if (number.integerCount == kIntegerDigitLimit) fail("max number of integer digits reached");
    if (number.integerCount == 1 && number.integerDigits[0] == '0')
      fail("leading zero is not allowed in integer");
    const auto digit = static_cast<std::uint64_t>(*p - '0');
    // Tested before multiplying: after 1844674407370955161 a digit 5 still fits, while 6 lowers
    // the bound to 1844674407370955160 and fails. Numbers read as doubles pass here too, so their
    // integer part must also fit 64 bits.
    if (number.integer > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
      fail("uint64 overflow detected");
    number.integer = number.integer * 10 + digit;
    ++number.integerCount;
    ++p;
  }
  if (p != m_end && *p == '.') {
    ++p;
    number.fractionDigits = p;
    while (p != m_end && isDigit(*p)) {
      if (number.fractionCount == kFractionDigitLimit) fail("max number of fraction digits reached");
      ++number.fractionCount;
      ++p;
    }
    if (number.fractionCount == 0) fail("fraction number should have at least one fractional digit");
  }
  if (number.integerCount == 0 && number.fractionDigits == nullptr) fail("number expected");
  if (p != m_end && (*p == 'e' || *p == 'E')) {
    ++p;
    number.hasExponent = true;
    bool negativeExponent = false;
    if (p != m_end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    int count = 0;
    while (p != m_end && isDigit(*p)) {
      if (count == kExponentDigitLimit) fail("max number of exponent digits reached");
      // From 1,000,000,000 on, further digits are counted but no longer added, so the exponent
      // stays below 10^10 and cannot overflow.
      if (number.exponent < 1'000'000'000) number.exponent = number.exponent * 10 + (*p - '0');
      ++count;
      ++p;
    }
    if (count == 0) fail("number expected");
    if (negativeExponent) number.exponent = -number.exponent;
  }
  m_p = p;
}

std::int64_t JsonReader::readInt64() {
  const TokenKind kind = peek();
  if (kind != TokenKind::Number && kind != TokenKind::NegativeNumber) fail("number expected");
  Number number;
  readNumber(number);
  if (!number.isInteger()) fail("invalid integer value");
  constexpr auto kMaxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (number.negative) {
    // The negative side reaches one further: 9223372036854775808 is allowed, and subtracting it
    // from 0 in unsigned arithmetic gives the bits of the lowest std::int64_t.
    if (number.integer > kMaxPositive + 1) failIntegerOverflow(number.integer, true);
    return static_cast<std::int64_t>(0 - number.integer);
  }
  if (number.integer > kMaxPositive) failIntegerOverflow(number.integer, false);
  return static_cast<std::int64_t>(number.integer);
}

std::uint64_t JsonReader::readUInt64() {
  const TokenKind kind = peek();
  // A minus sign is refused by its kind before any digit is read, so -0 fails as well.
  if (kind == TokenKind::NegativeNumber) failUnexpectedToken(TokenKind::Unsigned);
  if (kind != TokenKind::Number) fail("number expected");
  Number number;
  readNumber(number);
  if (!number.isInteger()) fail("invalid integer value");
  return number.integer;
}

double JsonReader::readDouble() {
  const TokenKind kind = peek();
  if (kind != TokenKind::Number && kind != TokenKind::NegativeNumber) fail("number expected");
  Number number;
  readNumber(number);
  // Only a large positive exponent is refused: 1e23 fails, 1e-30 is read. Raw values are converted
  // without this limit.
  if (number.exponent > kFloatExponentLimit) fail("exponent too large");
  return toDouble(number);
}

double JsonReader::toDouble(const Number& number) const {
  double value = 0;
  if (!number.toDouble(value)) fail("number overflow");
  return value;
}

void JsonReader::expectEnd() {
  // Blanks and comments may follow the value. The other reads stop right behind their value, so
  // text after it goes unnoticed unless this is called.
  skipBlanks();
  if (m_p != m_end) fail("text after the value");
}

void JsonReader::consumeComma(std::uint8_t& state) {
  // [1,,2] fails on this line and [,1] on the next one.
  if (state == kAfterComma) fail("json value expected, got comma");
  if (state == kStart) fail("first array/table element missing");
  ++m_p;
  state = kAfterComma;
}

void JsonReader::beginObject() {
  if (peek() != TokenKind::Object) fail("'{' expected");
  enter();
  ++m_p;
}

// Goes on inside an object without reading its opening brace; enter makes up for it, so the
// closing brace finds the depth balanced. The offset counts from m_lineStart, which is the start
// of the text until a line break is passed. It must stand behind a member's value, since a comma
// or the closing brace is expected next.
void JsonReader::resumeObject(std::size_t offset, ObjectCursor& cursor) {
  enter();
  m_p = m_lineStart + offset;
  m_tokenStart = m_p;
  cursor.state = kAfterValue;
}

bool JsonReader::nextMember(ObjectCursor& cursor, std::string_view& name) {
  for (;;) {
    skipBlanks();
    if (m_p == m_end) fail("'}' expected");
    const char c = *m_p;
    if (c == '"') {
      if (cursor.state == kAfterValue) fail("',' expected");
      // Noted before the name is read, because the skipBlanks after it moves the token start to
      // the colon. Errors about unknown or repeated names use this position.
      m_nameLine = m_line;
      m_nameColumn = column();
      name = readName();
      skipBlanks();
      if (m_p == m_end || *m_p != ':') fail("':' expected");
      ++m_p;
      // Set before the value has been read, so the caller must read or skip it before the next
      // call.
      cursor.state = kAfterValue;
      return true;
    }
    if (c == ',') {
      consumeComma(cursor.state);
      continue;
    }
    // The cursor's state is not consulted, so an object may close right after a comma.
    if (c == '}') {
      ++m_p;
      --m_depth;
      return false;
    }
    fail("string expected");
  }
}

void JsonReader::beginArray() {
  if (peek() != TokenKind::Array) fail("'[' expected");
  enter();
  ++m_p;
}

bool JsonReader::nextElement(ArrayCursor& cursor) {
  for (;;) {
    skipBlanks();
    if (m_p == m_end) fail("']' expected");
    const char c = *m_p;
    // As with objects, a comma may stand before the closing bracket: [1,] has one element.
    if (c == ']') {
      ++m_p;
      --m_depth;
      return false;
    }
    if (c == ',') {
      consumeComma(cursor.state);
      continue;
    }
    if (cursor.state == kAfterValue) fail("',' expected");
    // The element's first byte is not judged here; a character that begins no value fails in the
    // caller's read.
    cursor.state = kAfterValue;
    return true;
  }
}

// Checks the syntax of everything it passes, nested values included, but lets repeated names
// through; skipRawValue adds that check.
void JsonReader::skipValue() {
  switch (peek()) {
    case TokenKind::String: scanString<false>(nullptr); return;
    case TokenKind::Number:
    case TokenKind::NegativeNumber: {
      Number number;
      readNumber(number);
      return;
    }
    case TokenKind::Object: {
      beginObject();
      ObjectCursor cursor;
      std::string_view name;
      while (nextMember(cursor, name)) skipValue();
      return;
    }
    case TokenKind::Array: {
      beginArray();
      ArrayCursor cursor;
      while (nextElement(cursor)) skipValue();
      return;
    }
    case TokenKind::Boolean: readBool(); return;
    default: readNull(); return;
  }
}

void JsonReader::readRaw(nlohmann::ordered_json& out) { readRawValue(out); }

std::string_view JsonReader::readRawText() {
  // Moves past blanks and comments first, so the returned text begins with the value itself. Those
  // inside a nested value stay part of it.
  peek();
  const char* start = m_p;
  skipRawValue();
  return {start, static_cast<std::size_t>(m_p - start)};
}

void JsonReader::checkNewName(NameSet& names, std::string_view name) const {
  // readInPlace returns the buffer only for a name it had to decode, so equal data pointers tell
  // the set to keep a copy.
  if (!names.insert(name, name.data() == m_nameBuffer.data()))
    throw ReaderError::value("Unexpected duplicated field name", m_nameLine, m_nameColumn);
}

void JsonReader::skipRawValue() {
  const TokenKind kind = peek();
  if (kind == TokenKind::Object) {
    beginObject();
    NameSet names;
    ObjectCursor cursor;
    std::string_view name;
    while (nextMember(cursor, name)) {
      // Must come before the value is read, since decoded names of nested objects reuse the name
      // buffer.
      checkNewName(names, name);
      skipRawValue();
    }
  } else if (kind == TokenKind::Array) {
    beginArray();
    ArrayCursor cursor;
    while (nextElement(cursor)) skipRawValue();
  } else {
    skipValue();
  }
}

namespace {

// The members of the objects a raw value is being read into, one list per level of
// nesting, kept from one object to the next. An object's members are gathered here and
// then moved into a list of their exact number: grown in place, the object's own list
// would copy every name it holds at each growth (its names are const) and keep up to
// twice the room it needs.
using RawMembers = std::vector<std::pair<std::string, nlohmann::ordered_json>>;
// A level's list is given back when an object this wide has passed.
constexpr std::size_t kRawMembersKept = 1024;
// A deque, because outer levels hold pointers to their lists while deeper ones are added at the
// end. Each thread has its own, so readers on different threads share no list.
thread_local std::deque<RawMembers> t_rawMembers;
// The number of levels in use, and so the index of the next free list.
thread_local std::size_t t_rawLevel = 0;

// One level of t_rawMembers for the length of an object's reading; left empty also when
// the reading fails.
class RawMembersLevel {
 public:
  RawMembersLevel() {
    if (t_rawLevel == t_rawMembers.size()) t_rawMembers.emplace_back();
    m_members = &t_rawMembers[t_rawLevel++];
  }
  ~RawMembersLevel() {
    // clear keeps the capacity for the next object at this level; swapping with an empty list is
    // what releases the memory.
    if (m_members->capacity() > kRawMembersKept)
      RawMembers().swap(*m_members);
    else
      m_members->clear();
    --t_rawLevel;
  }
  // A copy would lower t_rawLevel twice for a single level.
  RawMembersLevel(const RawMembersLevel&) = delete;
  RawMembersLevel& operator=(const RawMembersLevel&) = delete;
  RawMembers& members() { return *m_members; }

 private:
  RawMembers* m_members;
};

}  // namespace

void JsonReader::readRawValue(nlohmann::ordered_json& out) {
  switch (peek()) {
    case TokenKind::String: {
      std::string text;
      scanString<true>(&text);
      out = std::move(text);
      return;
    }
    case TokenKind::Number:
    case TokenKind::NegativeNumber: {
      Number number;
      readNumber(number);
      constexpr auto kMaxNegative =
          static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
      // Fractions and exponents become doubles, non-negative integers unsigned and negative ones
      // signed down to -2^63. An integer below that falls back to a double, which may round it.
      if (!number.isInteger()) {
        out = toDouble(number);
      } else if (!number.negative) {
        out = number.integer;
      } else if (number.integer <= kMaxNegative) {
        out = static_cast<std::int64_t>(0 - number.integer);
      } else {
        out = -static_cast<double>(number.integer);
      }
      return;
    }
    case TokenKind::Object: {
      beginObject();
      RawMembersLevel level;
      RawMembers& read = level.members();
      NameSet names;
      ObjectCursor cursor;
      std::string_view name;
      while (nextMember(cursor, name)) {
        checkNewName(names, name);
        read.emplace_back(std::string(name), nullptr);
        // The reference to the last member stays valid through the recursion, because nested
        // objects gather theirs in the lists of deeper levels.
        readRawValue(read.back().second);
      }
      out = nlohmann::ordered_json::object();
      // Appended straight to the member list: the tree's own insert looks through
      // every earlier member, which makes wide objects quadratic.
      auto& members = static_cast<nlohmann::ordered_json::object_t::Container&>(
          out.get_ref<nlohmann::ordered_json::object_t&>());
      members.reserve(read.size());
      // checkNewName has already refused repeated names, so appending without a lookup cannot give
      // the object two members of the same name.
      for (auto& [key, value] : read) members.emplace_back(std::move(key), std::move(value));
      return;
    }
    case TokenKind::Array: {
      beginArray();
      out = nlohmann::ordered_json::array();
      auto& elements = out.get_ref<nlohmann::ordered_json::array_t&>();
      ArrayCursor cursor;
      while (nextElement(cursor)) {
        elements.emplace_back();
        // Read in place: the list does not grow again until this element is finished, so the
        // reference holds.
        readRawValue(elements.back());
      }
      return;
    }
    case TokenKind::Boolean: out = readBool(); return;
    default:
      readNull();
      out = nullptr;
      return;
  }
}

}  // namespace records
