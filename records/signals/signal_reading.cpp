/*
 * Turns JSON values into plain C++ values by forgiving rules, and finds a signal's type text. A
 * value reader looks at the kind first; on a mismatch it still reads past the value before it
 * gives the default, so the caller's walk over the members can go on. The envelope functions try
 * the raw characters before they start a JSON reader.
 */
#include "records/signals/signal_reading.h"

#include "core/json/plain_text.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace signal_records {

namespace {

// A number's text as the reader validated it, without a leading plus sign.
std::string_view numberText(JsonReader& in) {
  // std::from_chars accepts a minus sign but no plus, so +5 would read as 0 if the sign stayed.
  std::string_view text = in.readRawText();
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}

}  // namespace

KeyNotFoundError::KeyNotFoundError(std::string_view key)
    : ValueError(std::string("key not found: ").append(key)), m_key(key) {}

void failKeyNotFound(std::string_view key) { throw KeyNotFoundError(key); }

void readText(JsonReader& in, std::string& value) {
  if (in.peek() == TokenKind::String) {
    in.readString(value);
  } else {
    // Clearing keeps a reused string from holding its old text.
    in.skipValue();
    value.clear();
  }
}

std::string readText(JsonReader& in) {
  std::string value;
  readText(in, value);
  return value;
}

std::int64_t readInteger(JsonReader& in) {
  const TokenKind kind = in.peek();
  if (kind != TokenKind::Number && kind != TokenKind::NegativeNumber) {
    in.skipValue();
    return 0;
  }
  const std::string_view text = numberText(in);
  // Fractions and exponents make a float, which is not an integer; so is a value
  // beyond the signed 64-bit range.
  std::int64_t value = 0;
  // For 12.5 the parse stops at the point with 12 in value; only the test of end turns that into
  // 0. 9223372036854775808 sets error instead.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

double readFloat(JsonReader& in) {
  const TokenKind kind = in.peek();
  if (kind != TokenKind::Number && kind != TokenKind::NegativeNumber) {
    in.skipValue();
    return 0;
  }
  const std::string_view text = numberText(in);
  double value = 0;
  // 1e999 is beyond a double's range, so it sets error and gives 0, not infinity.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

bool readBoolean(JsonReader& in) {
  if (in.peek() == TokenKind::Boolean) return in.readBool();
  in.skipValue();
  return false;
}

// The text must be an object, which LenientRecordCodec checks before it calls. Only names are
// compared, so a key whose value is null counts as held.
void requireKeys(std::string_view objectText, const std::string_view* keys, std::size_t count) {
  std::vector<bool> present(count, false);
  JsonReader in(objectText, Mode::Lenient);
  in.beginObject();
  JsonReader::ObjectCursor cursor;
  std::string_view name;
  while (in.nextMember(cursor, name)) {
    for (std::size_t i = 0; i < count; ++i)
      if (keys[i] == name) present[i] = true;
    in.skipValue();
  }
  // Going by the order of keys fixes which one is named: with keys a, b, c and a text holding only
  // c, the failure names a.
  for (std::size_t i = 0; i < count; ++i)
    if (!present[i]) failKeyNotFound(keys[i]);
}

void requireEndOfText(JsonReader& in, std::string_view) { in.expectEnd(); }

std::string envelopeTypeOf(std::string_view signalText) {
  std::string unescaped;
  return std::string(envelopeTypeIn(signalText, unescaped));
}

std::optional<std::string_view> envelopeTypeCandidate(std::string_view signalText) {
  constexpr std::string_view kPlainStart = R"({"type":")";
  if (!signalText.starts_with(kPlainStart)) return std::nullopt;
  const std::string_view rest = signalText.substr(kPlainStart.size());
  const void* quote = std::memchr(rest.data(), '"', rest.size());
  if (!quote) return std::nullopt;
  return rest.substr(0, static_cast<std::size_t>(static_cast<const char*>(quote) - rest.data()));
}

std::string_view scannedTypeText(std::string_view signalText) {
  constexpr std::string_view kMark = R"("type":")";
  // In {"event":{"type":"a"},"type":"b"} the mark is found at 10, so begin is 18, end is 19 and
  // the result is a, though envelopeTypeIn gives b.
  const std::size_t at = signalText.find(kMark);
  if (at == std::string_view::npos) return {};
  const std::size_t begin = at + kMark.size();
  const std::size_t end = signalText.find('"', begin);
  if (end == std::string_view::npos) return {};
  return signalText.substr(begin, end - begin);
}

std::string_view envelopeTypeIn(std::string_view signalText, std::string& unescaped) {
  return envelopeTypeIn(signalText, envelopeTypeCandidate(signalText), unescaped);
}

std::string_view envelopeTypeIn(std::string_view signalText, std::optional<std::string_view> candidate,
                                std::string& unescaped) {
  // The backend's own form, `{"type":"<plain ASCII>"`, is the type's text as it
  // stands, as the reader would read it; any other beginning is left to the reader.
  if (candidate && records::scanPlainText(*candidate).plain()) return *candidate;
  // Without this, a first "type" that is not a string would return the text an earlier call left
  // in the buffer.
  unescaped.clear();
  JsonReader in(signalText, Mode::Lenient);
  if (in.peek() != TokenKind::Object) return {};
  in.beginObject();
  JsonReader::ObjectCursor cursor;
  std::string_view name;
  while (in.nextMember(cursor, name)) {
    if (name == "type") {
      if (in.peek() == TokenKind::String) unescaped = std::string(in.readText());
      return unescaped.empty() ? std::string_view() : std::string_view(unescaped);
    }
    in.skipValue();
  }
  return {};
}

void checkSignalText(std::string_view signalText) {
  JsonReader in(signalText, Mode::Lenient);
  // Reading past the value is what checks it; a second value, as in {} {}, fails at the end test.
  in.skipValue();
  requireEndOfText(in, signalText);
}

}  // namespace signal_records
