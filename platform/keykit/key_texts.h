// The text forms of keys: "0x04…" public keys, addresses (lower case and EIP-55),
// key UIDs and compressed chat keys ("zQ3sh…").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/keykit/byte_codec.h"

namespace keykit {

// Each takes a point in either SEC form; an invalid point gives the empty text.
std::string publicKeyText(std::span<const std::uint8_t> point);   // "0x04" + X + Y
std::string addressOf(std::span<const std::uint8_t> point);       // "0x" + last 20 bytes of H(X ‖ Y)
std::string keyUidOf(std::span<const std::uint8_t> point);        // "0x" + H(04 ‖ X ‖ Y)
std::string chatKeyOf(std::span<const std::uint8_t> point);       // "z" + base58(e7 01 ‖ ser33)
// The EIP-55 mixed-case form of a "0x" + 40 hex address; empty for another text.
std::string checksumAddress(std::string_view address);
// "0x" + hex, uncompressed or compressed, checked to lie on the curve; as 65 bytes.
std::optional<Bytes> pointFromText(std::string_view text);
// A compressed chat key back to its 65-byte point.
std::optional<Bytes> pointFromChatKey(std::string_view chatKey);

}  // namespace keykit
