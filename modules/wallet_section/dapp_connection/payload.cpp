#include "modules/wallet_section/dapp_connection/payload.h"

#include <charconv>
#include <cstring>

#include "core/json/json_writer.h"

namespace dapps_connector {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Whether any byte of the word is below n (n at most 128); exact as a yes or no.
constexpr std::uint64_t anyBelow(std::uint64_t word, std::uint64_t n) {
  return (word - kOnes * n) & ~word & kHighBits;
}
constexpr std::uint64_t anyEqual(std::uint64_t word, unsigned char byte) { return anyBelow(word ^ (kOnes * byte), 1); }

struct Scan {
  bool plain = true;  // nothing to escape: no control character, quote or backslash
  bool ascii = true;
};

// What the writer's escaping would change in the text, and whether it is ASCII,
// eight bytes at a time; the last word overlaps the one before it, or holds a short
// text padded with blanks, which change nothing.
inline Scan scan(std::string_view text) {
  const char* p = text.data();
  const std::size_t size = text.size();
  std::uint64_t special = 0;
  std::uint64_t high = 0;
  const auto add = [&](std::uint64_t word) {
    high |= word & kHighBits;
    special |= anyBelow(word, 0x20) | anyEqual(word, '"') | anyEqual(word, '\\');
  };
  if (size < 8) {
    std::uint64_t word = kOnes * ' ';
    if (size > 0) std::memcpy(&word, p, size);
    add(word);
  } else {
    std::uint64_t word = 0;
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
      std::memcpy(&word, p + at, sizeof word);
      add(word);
    }
    std::memcpy(&word, p + size - 8, sizeof word);
    add(word);
  }
  return Scan{special == 0, high == 0};
}

inline char* put(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

char* Payload::spill(std::size_t count) {
  if (!m_spilled) {
    m_spill.reserve(2 * (m_size + count));
    m_spill.assign(m_inline.data(), m_size);
    m_spilled = true;
  }
  m_spill.resize(m_size + count);
  char* room = m_spill.data() + m_size;
  m_size += count;
  return room;
}

template <class WriteValue>
void Payload::member(std::string_view key, std::size_t valueSize, WriteValue&& value) {
  const bool first = m_size == 0;
  char* out = grow(key.size() + valueSize + 4);
  *out++ = first ? '{' : ',';
  *out++ = '"';
  out = put(out, key);
  *out++ = '"';
  *out++ = ':';
  value(out);
}

void Payload::escapedMember(std::string_view key, std::string_view value) {
  std::string text;
  records::JsonWriter::appendQuoted(text, key);
  text.push_back(':');
  records::JsonWriter::appendQuoted(text, value);
  char* out = grow(text.size() + 1);
  *out++ = m_size == text.size() + 1 ? '{' : ',';
  put(out, text);
}

Payload& Payload::text(PayloadKey key, std::string_view value) {
  const Scan found = scan(value);
  if (!found.ascii) m_ascii = false;
  if (!found.plain) {
    escapedMember(key.text(), value);
    return *this;
  }
  member(key.text(), value.size() + 2, [value](char* out) {
    *out++ = '"';
    out = put(out, value);
    *out = '"';
  });
  return *this;
}

Payload& Payload::integer(PayloadKey key, std::int64_t value) {
  char digits[24];
  const auto count = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  member(key.text(), count, [&](char* out) { put(out, std::string_view(digits, count)); });
  return *this;
}

QString Payload::done() {
  if (m_size == 0) *grow(1) = '{';
  *grow(1) = '}';
  const auto size = static_cast<qsizetype>(m_size);
  // ASCII reads the same as Latin-1; any other text is UTF-8, ill-formed sequences
  // replaced as QString::fromStdString replaces them.
  return m_ascii ? QString::fromLatin1(data(), size) : QString::fromUtf8(data(), size);
}

}  // namespace dapps_connector
