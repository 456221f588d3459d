#include "services/connector/message_preview.h"

#include <cstdio>

namespace connector {

namespace {

// The length of the UTF-8 sequence a lead byte opens; 0 for a byte that opens none.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

// The end of the longest prefix of `limit` bytes or fewer that cuts no character.
std::size_t wholeCharacterEnd(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  if (limit == 0) return 0;
  // Back over the continuation bytes at the cut to the lead of their character.
  std::size_t lead = limit - 1;
  while (lead > 0 && limit - lead < 4 && (static_cast<unsigned char>(text[lead]) & 0xc0) == 0x80) --lead;
  const std::size_t length = sequenceLength(static_cast<unsigned char>(text[lead]));
  // A character that the cut splits is left out whole.
  return length > 1 && lead + length > limit ? lead : limit;
}

}  // namespace

std::string messagePreview(std::string_view message) {
  const std::string_view head = message.substr(0, wholeCharacterEnd(message, kMessagePreviewBytes));
  std::string out;
  out.reserve(head.size());
  for (const char c : head) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace connector
