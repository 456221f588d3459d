#include "core/utils/keccak.h"

#include "core/utils/hex.h"

#include <cryptopp/keccak.h>

Keccak256Digest keccak256(std::string_view bytes) {
  Keccak256Digest digest{};
  CryptoPP::Keccak_256 hash;
  hash.CalculateDigest(digest.data(), reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size());
  return digest;
}

std::string hashPassword(std::string_view password) { return "0x" + toHex(keccak256(password)); }
