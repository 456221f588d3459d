/*
 * Feeds byte ranges to Crypto++'s Keccak_256; the other overloads and tagged all go through the
 * list version.
 */
#include "platform/keykit/keccak.h"

#include <cryptopp/keccak.h>

namespace keykit {

Digest keccak256(std::initializer_list<std::span<const std::uint8_t>> parts) {
  CryptoPP::Keccak_256 hash;
  // No separator or length goes between parts, so {"ab", "c"} and {"a", "bc"} hash alike.
  for (const auto& part : parts) hash.Update(part.data(), part.size());
  Digest out{};
  hash.Final(out.data());
  return out;
}

// The braces select the list overload; without them this function would call itself.
Digest keccak256(std::span<const std::uint8_t> data) { return keccak256({data}); }

Digest keccak256(std::string_view text) {
  return keccak256({std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())});
}

Digest tagged(std::string_view tag, std::span<const std::uint8_t> data) {
  return keccak256({std::span(reinterpret_cast<const std::uint8_t*>(tag.data()), tag.size()), data});
}

}  // namespace keykit
