/*
 * Turns entropy into words, checks words against their checksum, and stretches a phrase into a
 * seed. Both directions treat the phrase as a bit string, eleven bits per word and most
 * significant first, with the entropy followed by the leading bits of its SHA-256. seedFromPhrase
 * does no checking of its own, so a typed phrase should go through normalisedPhrase first.
 */
#include "platform/keykit/mnemonic.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "platform/common/secret_memory.h"

namespace keykit {
namespace {

// 2048 entries match the 11 bits of an index. The order must stay sorted for the binary search in
// wordIndex, and a word's position is its value.
constexpr std::array<std::string_view, 2048> kWords = {
#include "english_words.inc"
};

// The index of a word of the list (which is sorted), or -1.
int wordIndex(std::string_view word) {
  const auto it = std::lower_bound(kWords.begin(), kWords.end(), word);
  return it != kWords.end() && *it == word ? static_cast<int>(it - kWords.begin()) : -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The returned views point into text, which must outlive them.
std::vector<std::string_view> splitWords(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isSpace(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isSpace(text[i])) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

// Bit 0 is the top bit of the first byte.
bool bitAt(std::span<const std::uint8_t> bytes, std::size_t bit) { return (bytes[bit / 8] >> (7 - bit % 8)) & 1; }

}  // namespace

bool isListedWord(std::string_view word) { return wordIndex(word) >= 0; }

std::string phraseFromEntropy(std::span<const std::uint8_t> entropy) {
  if (entropy.size() < 16 || entropy.size() > 32 || entropy.size() % 4 != 0) return {};
  std::uint8_t hash[SHA256_DIGEST_LENGTH];
  SHA256(entropy.data(), entropy.size(), hash);
  const std::size_t entropyBits = entropy.size() * 8;
  // One checksum bit for every 32 entropy bits makes the total a multiple of 11: 16 bytes give 128
  // + 4 = 132 bits, or 12 words; 32 bytes give 256 + 8 = 264, or 24 words.
  const std::size_t totalBits = entropyBits + entropyBits / 32;
  std::string out;
  for (std::size_t word = 0; word < totalBits / 11; ++word) {
    int index = 0;
    for (std::size_t b = word * 11; b < word * 11 + 11; ++b)
      index = (index << 1) | (b < entropyBits ? bitAt(entropy, b) : bitAt(hash, b - entropyBits));
    if (!out.empty()) out += ' ';
    out += kWords[index];
  }
  return out;
}

std::string randomPhrase() {
  std::array<std::uint8_t, 16> entropy{};
  if (RAND_bytes(entropy.data(), entropy.size()) != 1) throw std::runtime_error("no random source");
  std::string phrase = phraseFromEntropy(entropy);
  platform::wipeSecret(entropy);
  return phrase;
}

std::optional<std::string> normalisedPhrase(std::string_view phrase) {
  const auto words = splitWords(phrase);
  if (words.size() < 12 || words.size() > 24 || words.size() % 3 != 0) return std::nullopt;
  const std::size_t totalBits = words.size() * 11;
  // Of every 33 bits one is checksum: 12 words hold 132 bits, 4 of them checksum and 128 entropy.
  const std::size_t checksumBits = totalBits / 33;
  const std::size_t entropyBits = totalBits - checksumBits;
  std::vector<std::uint8_t> bits(totalBits);
  for (std::size_t w = 0; w < words.size(); ++w) {
    const int index = wordIndex(words[w]);
    if (index < 0) return std::nullopt;
    // Stores one bit per element, so a word may straddle the byte borders that the packing below
    // restores.
    for (int b = 0; b < 11; ++b) bits[w * 11 + b] = (index >> (10 - b)) & 1;
  }
  Bytes entropy(entropyBits / 8, 0);
  for (std::size_t b = 0; b < entropyBits; ++b) entropy[b / 8] |= static_cast<std::uint8_t>(bits[b] << (7 - b % 8));
  std::uint8_t hash[SHA256_DIGEST_LENGTH];
  SHA256(entropy.data(), entropy.size(), hash);
  platform::wipeSecret(entropy);
  // A mistyped but listed word is usually caught here, though not always: 12 words carry just 4
  // check bits.
  for (std::size_t b = 0; b < checksumBits; ++b)
    if (bits[entropyBits + b] != bitAt(hash, b)) return std::nullopt;
  std::string out;
  for (const auto word : words) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

Bytes seedFromPhrase(std::string_view phrase, std::string_view passphrase) {
  // Any passphrase is accepted and leads to its own seed, so a mistyped one raises no error. The
  // phrase is hashed byte for byte, and a doubled blank would change the result too.
  std::string salt = "mnemonic";
  salt += passphrase;
  Bytes seed(64);
  if (PKCS5_PBKDF2_HMAC(phrase.data(), static_cast<int>(phrase.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), 2048,
                        EVP_sha512(), static_cast<int>(seed.size()), seed.data()) != 1)
    throw std::runtime_error("seed derivation failed");
  platform::wipeSecret(salt);
  return seed;
}

}  // namespace keykit
