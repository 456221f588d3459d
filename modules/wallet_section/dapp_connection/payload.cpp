#include "modules/wallet_section/dapp_connection/payload.h"

#include <charconv>
#include <cstring>

#include "core/json/json_writer.h"
#include "core/json/plain_text.h"

namespace dapps_connector {

namespace {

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
  const records::PlainTextScan found = records::scanPlainText(value);
  if (!found.ascii) m_ascii = false;
  if (!found.unescaped) {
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
  return widenedText(std::string_view(data(), m_size), m_ascii);
}

QString widenedText(std::string_view text) { return widenedText(text, records::scanPlainText(text).ascii); }

QString widenedText(std::string_view text, bool ascii) {
  const auto size = static_cast<qsizetype>(text.size());
  return ascii ? QString::fromLatin1(text.data(), size) : QString::fromUtf8(text.data(), size);
}

}  // namespace dapps_connector
