/*
 * Turns a small number into a private key and returns its public key's text.
 */
#include "tests/support/chat_keys.h"

#include <stdexcept>

#include "platform/keykit/curve.h"
#include "platform/keykit/key_texts.h"

namespace test_keys {

std::string chatKey(std::uint32_t n) {
  keykit::Bytes privateKey(32, 0);
  // Big-endian: n = 258 sets bytes 30 and 31 to 1 and 2.
  for (int i = 0; i < 4; ++i) privateKey[31 - i] = static_cast<std::uint8_t>(n >> (8 * i));
  const auto point = keykit::publicKeyOf(privateKey);
  if (!point) throw std::invalid_argument("no chat key for private key " + std::to_string(n));
  return keykit::publicKeyText(*point);
}

}  // namespace test_keys
