/*
 * Encodes and decodes nested byte strings and lists in RLP. Encoding recurses through encodeInto,
 * decoding through readItem, and both use the same prefix ranges. The decoder accepts just the
 * shortest encoding of each length and value.
 */
#include "platform/keykit/rlp.h"

namespace keykit {
namespace {

void appendLength(Bytes& out, std::size_t length, std::uint8_t shortBase, std::uint8_t longBase) {
  if (length <= 55) {
    out.push_back(static_cast<std::uint8_t>(shortBase + length));
    return;
  }
  // A string of 1024 bytes has the length digits 04 00, so its prefix is 0xb7 + 2 = 0xb9.
  Bytes digits;
  for (std::size_t n = length; n; n >>= 8) digits.insert(digits.begin(), static_cast<std::uint8_t>(n & 0xff));
  out.push_back(static_cast<std::uint8_t>(longBase + digits.size()));
  out.insert(out.end(), digits.begin(), digits.end());
}

void encodeInto(Bytes& out, const RlpItem& item) {
  if (!item.isList) {
    if (item.bytes.size() == 1 && item.bytes[0] < 0x80) {
      out.push_back(item.bytes[0]);
      return;
    }
    appendLength(out, item.bytes.size(), 0x80, 0xb7);
    out.insert(out.end(), item.bytes.begin(), item.bytes.end());
    return;
  }
  // The children are encoded first because their total length goes in front of them.
  Bytes payload;
  for (const RlpItem& child : item.items) encodeInto(payload, child);
  appendLength(out, payload.size(), 0xc0, 0xf7);
  out.insert(out.end(), payload.begin(), payload.end());
}

// Reads one item at data[pos], moving pos past it.
std::optional<RlpItem> readItem(std::span<const std::uint8_t> data, std::size_t& pos, int depth) {
  if (pos >= data.size()) return std::nullopt;
  const std::uint8_t prefix = data[pos++];
  if (prefix < 0x80) return RlpItem::string(data.subspan(pos - 1, 1));
  const bool list = prefix >= 0xc0;
  const std::uint8_t base = list ? 0xc0 : 0x80;
  std::size_t length = 0;
  if (prefix - base <= 55) {
    length = prefix - base;
  } else {
    const std::size_t digits = prefix - base - 55;
    // The first test makes data[pos] readable for the last one. Prefix 0xb9 gives 0xb9 - 0x80 - 55
    // = 2 digits; a leading zero digit is refused as not shortest.
    if (digits > data.size() - pos || digits > 4 || data[pos] == 0) return std::nullopt;
    for (std::size_t i = 0; i < digits; ++i) length = length << 8 | data[pos++];
    if (length <= 55) return std::nullopt;
  }
  // Compared by subtraction, since pos + length could overflow; pos never exceeds data.size()
  // here.
  if (length > data.size() - pos) return std::nullopt;
  const auto content = data.subspan(pos, length);
  pos += length;
  if (!list) {
    // Such a byte must stand alone without a prefix, as encodeInto writes it.
    if (length == 1 && content[0] < 0x80) return std::nullopt;
    return RlpItem::string(content);
  }
  // Bounds the recursion, so deeply nested input cannot exhaust the stack.
  if (depth >= kRlpMaxDepth) return std::nullopt;
  RlpItem item = RlpItem::list({});
  std::size_t inner = 0;
  while (inner < content.size()) {
    // Reads within content, so a child cannot run past the end of its list.
    auto child = readItem(content, inner, depth + 1);
    if (!child) return std::nullopt;
    item.items.push_back(std::move(*child));
  }
  return item;
}

}  // namespace

Bytes rlpEncode(const RlpItem& item) {
  Bytes out;
  encodeInto(out, item);
  return out;
}

std::optional<RlpItem> rlpDecode(std::span<const std::uint8_t> encoded) {
  std::size_t pos = 0;
  auto item = readItem(encoded, pos, 0);
  // Bytes left over after the one outer item make the whole input invalid.
  if (!item || pos != encoded.size()) return std::nullopt;
  return item;
}

}  // namespace keykit
