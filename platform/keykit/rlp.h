// RLP, the encoding of Ethereum transactions: an item is a byte string or a list of
// items. The reader is strict, so that one item has one encoding: the shortest length
// forms, a single byte below 0x80 never wrapped, and nothing after the item.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/keykit/byte_codec.h"

namespace keykit {

struct RlpItem {
  bool isList = false;
  Bytes bytes;                 // a byte string's content
  std::vector<RlpItem> items;  // a list's items

  static RlpItem string(std::span<const std::uint8_t> content) { return {false, Bytes(content.begin(), content.end()), {}}; }
  static RlpItem list(std::vector<RlpItem> items) { return {true, {}, std::move(items)}; }
  bool operator==(const RlpItem&) const = default;
};

Bytes rlpEncode(const RlpItem& item);
// Lists nested deeper than this are refused by the reader.
inline constexpr int kRlpMaxDepth = 16;
// The one item the bytes encode; nothing for bytes that are not exactly one item in its
// canonical encoding.
std::optional<RlpItem> rlpDecode(std::span<const std::uint8_t> encoded);

}  // namespace keykit
