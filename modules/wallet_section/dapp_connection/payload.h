// The payload of a connector controller signal: an object written member by member as
// compact JSON text, escaped as every record writer escapes it, and handed to QML as a
// QString. A dapp's requests come in bursts, so the text is assembled in room on the
// stack (a long one moves to the heap once) and converted to UTF-16 once, without a
// tree or a growing string in between; a text that is plain ASCII is widened directly.
//
// A member whose value needs no escape, as a dapp's names and addresses are, is written
// in its caller, where the compiler is told to put it even in a long chain: the key is
// then a constant and its copy a few moves, and the value is scanned and copied in one
// pass without a call of its own. Escaped values and long payloads go out of line.
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/json/plain_text.h"

namespace dapps_connector {

// A member name of a payload: a literal of plain ASCII that needs no escape, which the
// compiler checks.
class PayloadKey {
 public:
  template <std::size_t N>
  consteval PayloadKey(const char (&text)[N]) : m_text(text, N - 1) {
    for (const char c : m_text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') throw "a payload key is plain ASCII";
    }
  }
  std::string_view text() const { return m_text; }

 private:
  std::string_view m_text;
};

// A UTF-8 text as a QString. ASCII reads the same as Latin-1 and is widened directly;
// any other text is converted from UTF-8, ill-formed sequences replaced as
// QString::fromStdString replaces them. The first form finds out whether the text is
// ASCII, the second is told.
inline QString widenedText(std::string_view text, bool ascii) {
  const auto size = static_cast<qsizetype>(text.size());
  return ascii ? QString::fromLatin1(text.data(), size) : QString::fromUtf8(text.data(), size);
}
inline QString widenedText(std::string_view text) { return widenedText(text, records::scanPlainText(text).ascii); }

class Payload {
 public:
  // Provided, not defaulted: `Payload()` then leaves the room on the stack as it is
  // rather than zeroing all of it first, which value-initialisation would.
  Payload() {}
  Payload(const Payload&) = delete;
  Payload& operator=(const Payload&) = delete;

  // The value is copied into its place as it is scanned; one that needs escapes then
  // gives its room back and is written escaped instead.
  [[gnu::always_inline]] Payload& text(PayloadKey key, std::string_view value) {
    const std::size_t before = m_size;
    char* out = member(key.text(), value.size() + 2);
    const records::PlainTextScan found = records::copyPlainText(out + 1, value);
    if (!found.ascii) m_ascii = false;
    if (!found.unescaped) {
      m_size = before;
      escapedMember(key.text(), value);
      return *this;
    }
    out[0] = '"';
    out[value.size() + 1] = '"';
    return *this;
  }
  Payload& integer(PayloadKey key, std::int64_t value);
  // Closes the object; the payload is not used afterwards.
  QString done() {
    if (m_size == 0) *grow(1) = '{';
    *grow(1) = '}';
    return widenedText(std::string_view(data(), m_size), m_ascii);
  }

 private:
  // Writes the separator before a member ("{" before the first), the key and ":", and
  // returns the room for the `valueSize` bytes of its value that follow.
  [[gnu::always_inline]] char* member(std::string_view key, std::size_t valueSize) {
    const bool first = m_size == 0;
    char* out = grow(key.size() + valueSize + 4);
    *out++ = first ? '{' : ',';
    *out++ = '"';
    std::memcpy(out, key.data(), key.size());
    out += key.size();
    *out++ = '"';
    *out++ = ':';
    return out;
  }
  // A member whose value needs escapes.
  void escapedMember(std::string_view key, std::string_view value);
  // Room for `count` more bytes at the end of the text.
  char* grow(std::size_t count) {
    if (!m_spilled && m_size + count <= kInlineSize) {
      char* room = m_inline.data() + m_size;
      m_size += count;
      return room;
    }
    return spill(count);
  }
  char* spill(std::size_t count);
  const char* data() const { return m_spilled ? m_spill.data() : m_inline.data(); }

  // Enough for a usual request; a longer payload (a transaction's arguments) spills.
  static constexpr std::size_t kInlineSize = 384;
  std::array<char, kInlineSize> m_inline;
  std::string m_spill;
  std::size_t m_size = 0;
  bool m_spilled = false;
  bool m_ascii = true;
};

}  // namespace dapps_connector
