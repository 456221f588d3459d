// The payload of a connector controller signal: an object of members written as compact
// JSON text, escaped as every record writer escapes it, and handed to QML as a QString.
// A dapp's requests come in bursts, so the text is made in one QString of its exact size,
// counted before anything is written: each key, known when the program is compiled, is
// put as UTF-16 made then, and each value is widened to UTF-16 in the pass that checks
// it needs no escape, with no buffer of UTF-8 and no conversion in between. A value
// that needs escapes, or is not ASCII, has the whole payload written the longer way,
// as UTF-8 converted once.
//
//   payloadOf(TextMember<"name">(r.name), IntegerMember<"chainId">(r.chainId))
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "core/json/plain_text.h"

namespace dapps_connector {

// A member name of a payload: a literal of plain ASCII that needs no escape, which the
// compiler checks. It names a member's type (TextMember<"name">), so that the text that
// leads the member's value is made once, as UTF-16, when the program is compiled.
template <std::size_t N>
struct PayloadKey {
  consteval PayloadKey(const char (&literal)[N]) {
    for (std::size_t i = 0; i + 1 < N; ++i) {
      const auto byte = static_cast<unsigned char>(literal[i]);
      if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') throw "a payload key is plain ASCII";
      text[i] = literal[i];
    }
  }
  static constexpr std::size_t size() { return N - 1; }
  std::string_view view() const { return std::string_view(text, N - 1); }

  char text[N]{};
};

namespace payload_detail {

// `,"<key>":`, and the value's opening quote where it has one.
template <PayloadKey kKey, bool kQuoted>
struct Lead {
  static constexpr std::size_t kSize = kKey.size() + 4 + (kQuoted ? 1 : 0);
  static constexpr std::array<char16_t, kSize> kUnits = [] {
    std::array<char16_t, kSize> units{};
    std::size_t at = 0;
    units[at++] = u',';
    units[at++] = u'"';
    for (std::size_t i = 0; i < kKey.size(); ++i) units[at++] = static_cast<unsigned char>(kKey.text[i]);
    units[at++] = u'"';
    units[at++] = u':';
    if (kQuoted) units[at++] = u'"';
    return units;
  }();

  // Puts the lead at `out` and returns the place after it.
  [[gnu::always_inline]] static char16_t* put(char16_t* out) {
    std::memcpy(out, kUnits.data(), sizeof kUnits);
    return out + kSize;
  }
};

}  // namespace payload_detail

// Writes an integer's digits to `out` (room for 20) and returns how many there are.
std::size_t digitsOf(std::int64_t value, char* out);

// A member as the longer way writes it: its key, and its value as quoted text or as
// digits.
struct PayloadMemberText {
  std::string_view key;
  std::string_view value;
  bool quoted;
};

// A member whose value is a text, which is referred to, not copied: it outlives the
// expression that writes the payload.
template <PayloadKey kKey>
class TextMember {
  using Lead = payload_detail::Lead<kKey, true>;

 public:
  explicit TextMember(std::string_view value) : m_value(value) {}

  std::size_t size() const { return Lead::kSize + m_value.size() + 1; }
  // Writes the member at `out`, which then moves past it; false when the value needs an
  // escape or is not ASCII, with `out` left anywhere.
  [[gnu::always_inline]] bool put(char16_t*& out) const {
    out = Lead::put(out);
    if (!records::widenPlainText(out, m_value)) return false;
    out += m_value.size();
    *out++ = u'"';
    return true;
  }
  PayloadMemberText text() const { return {kKey.view(), m_value, true}; }

 private:
  std::string_view m_value;
};

// A member whose value is an integer, written as its decimal digits.
template <PayloadKey kKey>
class IntegerMember {
  using Lead = payload_detail::Lead<kKey, false>;

 public:
  explicit IntegerMember(std::int64_t value) : m_size(digitsOf(value, m_digits)) {}

  std::size_t size() const { return Lead::kSize + m_size; }
  [[gnu::always_inline]] bool put(char16_t*& out) const {
    out = Lead::put(out);
    for (std::size_t i = 0; i < m_size; ++i) *out++ = static_cast<unsigned char>(m_digits[i]);
    return true;
  }
  PayloadMemberText text() const { return {kKey.view(), std::string_view(m_digits, m_size), false}; }

 private:
  char m_digits[20];
  std::size_t m_size;
};

// A UTF-8 text as a QString. ASCII reads the same as UTF-16 code units and is widened
// directly into the QString, in the pass that finds it ASCII; any other text is
// converted from UTF-8, ill-formed sequences replaced as QString::fromStdString
// replaces them.
QString widenedText(std::string_view text);

namespace payload_detail {

inline char16_t* codeUnitsOf(QString& text) { return reinterpret_cast<char16_t*>(text.data()); }
// The payload of the members written the longer way, with escapes, through UTF-8.
QString escapedPayload(std::initializer_list<PayloadMemberText> members);

}  // namespace payload_detail

// The payload of the members, in their order.
template <class... Members>
[[gnu::always_inline]] inline QString payloadOf(const Members&... members) {
  if constexpr (sizeof...(Members) == 0) {
    return QString::fromLatin1("{}", 2);
  } else {
    // Each member comes with the comma before it, the first one's then a brace.
    const std::size_t size = (members.size() + ...) + 1;
    QString text(static_cast<qsizetype>(size), Qt::Uninitialized);
    char16_t* const begin = payload_detail::codeUnitsOf(text);
    char16_t* out = begin;
    if (!(members.put(out) && ...)) return payload_detail::escapedPayload({members.text()...});
    *begin = u'{';
    *out = u'}';
    return text;
  }
}

}  // namespace dapps_connector
