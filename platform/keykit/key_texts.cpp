/*
 * Converts between curve points and their text forms. Functions that take a point pass it through
 * reserialise first, so both SEC forms of one key give the same text and an invalid point stops
 * there. The two parsers end in the same call and return 65 bytes.
 */
#include "platform/keykit/key_texts.h"

#include <cctype>

#include "platform/keykit/curve.h"
#include "platform/keykit/keccak.h"

namespace keykit {

std::string publicKeyText(std::span<const std::uint8_t> point) {
  const auto full = reserialise(point, false);
  return full ? "0x" + toHex(*full) : std::string();
}

std::string addressOf(std::span<const std::uint8_t> point) {
  const auto full = reserialise(point, false);
  if (!full) return {};
  // Skips the leading 04 byte; keyUidOf hashes all 65 bytes, so the two hashes differ for the same
  // key.
  const Digest hash = keccak256(std::span(full->data() + 1, 64));
  return "0x" + toHex(std::span(hash.data() + 12, 20));
}

std::string keyUidOf(std::span<const std::uint8_t> point) {
  const auto full = reserialise(point, false);
  return full ? "0x" + toHex(keccak256(*full)) : std::string();
}

std::string chatKeyOf(std::span<const std::uint8_t> point) {
  const auto compressed = reserialise(point, true);
  if (!compressed) return {};
  // pointFromChatKey requires these same two bytes, which with the 33-byte point make its expected
  // 35.
  Bytes data{0xe7, 0x01};
  data.insert(data.end(), compressed->begin(), compressed->end());
  return "z" + base58(data);
}

std::string checksumAddress(std::string_view address) {
  if (address.size() != 42 || !address.starts_with("0x") || !fromHex(address.substr(2))) return {};
  std::string lower(address.substr(2));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const Digest hash = keccak256(lower);
  std::string out = "0x";
  for (std::size_t i = 0; i < lower.size(); ++i) {
    // Character i is steered by hex digit i of the hash, high half first: a hash byte 0x83 raises
    // the first letter of its pair and leaves the second. Decimal digits pass through toupper
    // unchanged.
    const int nibble = (hash[i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0x0f;
    out += nibble >= 8 ? static_cast<char>(std::toupper(static_cast<unsigned char>(lower[i]))) : lower[i];
  }
  return out;
}

std::optional<Bytes> pointFromText(std::string_view text) {
  const auto bytes = fromPrefixedHex(text);
  if (!bytes) return std::nullopt;
  return reserialise(*bytes, false);
}

std::optional<Bytes> pointFromChatKey(std::string_view chatKey) {
  if (!chatKey.starts_with("z")) return std::nullopt;
  const auto data = fromBase58(chatKey.substr(1));
  if (!data || data->size() != 35 || (*data)[0] != 0xe7 || (*data)[1] != 0x01) return std::nullopt;
  return reserialise(std::span(data->data() + 2, 33), false);
}

}  // namespace keykit
