/*
 * Turns bytes into hex, base58 and base58check text and back. The base58 pair treats its input as
 * one big number and converts it between bases 256 and 58; leading zero bytes would vanish from a
 * number, so they travel separately as leading '1's. The check pair wraps this with a four-byte
 * checksum.
 */
#include "platform/keykit/byte_codec.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>

#include "platform/common/hex.h"

namespace keykit {
namespace {

constexpr std::string_view kBase58 = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

std::array<std::uint8_t, 4> checksum(std::span<const std::uint8_t> payload) {
  std::uint8_t first[SHA256_DIGEST_LENGTH], second[SHA256_DIGEST_LENGTH];
  SHA256(payload.data(), payload.size(), first);
  SHA256(first, sizeof first, second);
  return {second[0], second[1], second[2], second[3]};
}

}  // namespace

std::string toHex(std::span<const std::uint8_t> bytes) { return platform::hexOfBytes(bytes); }

std::optional<Bytes> fromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes out;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = platform::hexDigitValue(text[i]), lo = platform::hexDigitValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return out;
}

std::optional<Bytes> fromPrefixedHex(std::string_view text) {
  if (!text.starts_with("0x")) return std::nullopt;
  return fromHex(text.substr(2));
}

std::string base58(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> digits;  // least significant first
  for (const std::uint8_t byte : bytes) {
    int carry = byte;
    for (std::uint8_t& digit : digits) {
      // Multiplies the number so far by 256 and adds the byte. For 01 00 the digit 1 becomes 256 =
      // 4 * 58 + 24, kept as {24, 4} and written "5R".
      carry += digit * 256;
      digit = static_cast<std::uint8_t>(carry % 58);
      carry /= 58;
    }
    while (carry > 0) {
      digits.push_back(static_cast<std::uint8_t>(carry % 58));
      carry /= 58;
    }
  }
  std::string out;
  // Leading zero bytes left no digits above, so each gets its '1' here: 00 01 gives "12".
  for (std::size_t i = 0; i < bytes.size() && bytes[i] == 0; ++i) out += '1';
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) out += kBase58[*it];
  return out;
}

std::optional<Bytes> fromBase58(std::string_view text) {
  Bytes bytes;  // least significant first
  for (const char c : text) {
    const std::size_t value = kBase58.find(c);
    if (value == std::string_view::npos) return std::nullopt;
    int carry = static_cast<int>(value);
    for (std::uint8_t& byte : bytes) {
      // The reverse step: "5R" gives 4, then 4 * 58 + 24 = 256, kept as {0, 1} and returned as 01
      // 00.
      carry += byte * 58;
      byte = static_cast<std::uint8_t>(carry & 0xff);
      carry >>= 8;
    }
    while (carry > 0) {
      bytes.push_back(static_cast<std::uint8_t>(carry & 0xff));
      carry >>= 8;
    }
  }
  Bytes out;
  for (std::size_t i = 0; i < text.size() && text[i] == '1'; ++i) out.push_back(0);
  out.insert(out.end(), bytes.rbegin(), bytes.rend());
  return out;
}

std::string base58Check(std::span<const std::uint8_t> payload) {
  Bytes data(payload.begin(), payload.end());
  const auto sum = checksum(payload);
  data.insert(data.end(), sum.begin(), sum.end());
  return base58(data);
}

std::optional<Bytes> fromBase58Check(std::string_view text) {
  auto data = fromBase58(text);
  // The end() - 4 below needs four bytes; exactly four mean an empty payload, which passes if its
  // checksum matches.
  if (!data || data->size() < 4) return std::nullopt;
  const Bytes payload(data->begin(), data->end() - 4);
  const auto sum = checksum(payload);
  if (!std::equal(sum.begin(), sum.end(), data->end() - 4)) return std::nullopt;
  return payload;
}

}  // namespace keykit
