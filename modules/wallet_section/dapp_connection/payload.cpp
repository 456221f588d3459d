#include "modules/wallet_section/dapp_connection/payload.h"

#include <charconv>
#include <cstring>

#include "core/json/json_writer.h"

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

void Payload::escapedMember(std::string_view key, std::string_view value) {
  std::string text;
  records::JsonWriter::appendQuoted(text, key);
  text.push_back(':');
  records::JsonWriter::appendQuoted(text, value);
  char* out = grow(text.size() + 1);
  *out++ = m_size == text.size() + 1 ? '{' : ',';
  put(out, text);
}

Payload& Payload::integer(PayloadKey key, std::int64_t value) {
  char digits[24];
  const auto count = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  put(member(key.text(), count), std::string_view(digits, count));
  return *this;
}

}  // namespace dapps_connector
