// Base58, base58check and "xpub" texts from outside: any text is either refused
// or decoded; what decodes encodes back to the very text it came from (one text
// per value), and a key read from an xpub is public-only, derives no hardened
// child and writes the same xpub.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "key_checks.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/extended_key.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

// A text far longer than an xpub is refused without decoding its whole length.
std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {{"xpub-huge", "xpub6" + std::string(fuzz::kHugeCount * 10, 'z')}};
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  // The generic codec takes square time in the length, so only texts of a key's
  // order of length go through it whole; longer ones test the xpub's own refusal.
  if (text.size() <= 4096) {
    if (const auto bytes = keykit::fromBase58(text))
      fuzz::require(keykit::base58(*bytes) == text, "base58 bytes encode to another text", text);
    if (const auto payload = keykit::fromBase58Check(text))
      fuzz::require(keykit::base58Check(*payload) == text, "base58check payload encodes to another text", text);
  }
  const auto key = keykit::ExtendedKey::fromXpub(text);
  if (!key) return 0;
  fuzz::require(!key->hasPrivateKey(), "an xpub gave a private key", text);
  fuzz::require(key->compressedPublicKey().size() == 33, "the key is not 33 bytes", text);
  fuzz::require(key->publicKey().size() == 65, "the key does not decompress", text);
  fuzz::require(key->xpub() == text, "the key writes another xpub: " + key->xpub(), text);
  fuzz::require(!key->child(keykit::kHardened).has_value(), "a public key derived a hardened child", text);
  if (const auto child = key->child(0)) {
    fuzz::require(child->depth() == static_cast<std::uint8_t>(key->depth() + 1), "the child's depth", text);
    fuzz::require(keykit::ExtendedKey::fromXpub(child->xpub()).has_value(), "the child's xpub does not read", text);
  }
  return 0;
}
