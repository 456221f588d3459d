#include "platform/keykit/keccak.h"

#include <cstring>

namespace keykit {

namespace {

// The Keccak-f[1600] permutation over 25 lanes of 64 bits (the reference description:
// theta, rho and pi, chi, iota for 24 rounds), written here so that the program and the
// backend need no crypto library loaded for a hash they call everywhere.
constexpr std::uint64_t kRoundConstants[24] = {
    0x0000000000000001ULL, 0x0000000000008082ULL, 0x800000000000808aULL, 0x8000000080008000ULL,
    0x000000000000808bULL, 0x0000000080000001ULL, 0x8000000080008081ULL, 0x8000000000008009ULL,
    0x000000000000008aULL, 0x0000000000000088ULL, 0x0000000080008009ULL, 0x000000008000000aULL,
    0x000000008000808bULL, 0x800000000000008bULL, 0x8000000000008089ULL, 0x8000000000008003ULL,
    0x8000000000008002ULL, 0x8000000000000080ULL, 0x000000000000800aULL, 0x800000008000000aULL,
    0x8000000080008081ULL, 0x8000000000008080ULL, 0x0000000080000001ULL, 0x8000000080008008ULL};
// The rotation of each lane on the way to its place in pi's order.
constexpr int kRotations[24] = {1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 2, 14, 27, 41, 56, 8, 25, 43, 62, 18, 39, 61, 20, 44};
constexpr int kPiLanes[24] = {10, 7, 11, 17, 18, 3, 5, 16, 8, 21, 24, 4, 15, 23, 19, 13, 12, 2, 20, 14, 22, 9, 6, 1};

constexpr std::uint64_t rotl(std::uint64_t x, int n) { return (x << n) | (x >> (64 - n)); }

void permute(std::uint64_t (&a)[25]) {
  for (const std::uint64_t roundConstant : kRoundConstants) {
    std::uint64_t c[5];
    for (int x = 0; x < 5; ++x) c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
    for (int x = 0; x < 5; ++x) {
      const std::uint64_t d = c[(x + 4) % 5] ^ rotl(c[(x + 1) % 5], 1);
      for (int y = 0; y < 25; y += 5) a[y + x] ^= d;
    }
    std::uint64_t carried = a[1];
    for (int i = 0; i < 24; ++i) {
      const int lane = kPiLanes[i];
      const std::uint64_t next = a[lane];
      a[lane] = rotl(carried, kRotations[i]);
      carried = next;
    }
    for (int y = 0; y < 25; y += 5) {
      std::uint64_t row[5];
      for (int x = 0; x < 5; ++x) row[x] = a[y + x];
      for (int x = 0; x < 5; ++x) a[y + x] = row[x] ^ (~row[(x + 1) % 5] & row[(x + 2) % 5]);
    }
    a[0] ^= roundConstant;
  }
}

// The sponge of Keccak-256: 136 bytes of rate, Keccak's padding 0x01 ... 0x80.
class Sponge {
 public:
  void absorb(std::span<const std::uint8_t> data) {
    for (const std::uint8_t byte : data) {
      m_block[m_filled++] = byte;
      if (m_filled == kRate) absorbBlock();
    }
  }
  Digest finish() {
    std::memset(m_block + m_filled, 0, kRate - m_filled);
    m_block[m_filled] ^= 0x01;
    m_block[kRate - 1] ^= 0x80;
    absorbBlock();
    Digest out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::uint8_t(m_state[i / 8] >> (8 * (i % 8)));
    return out;
  }

 private:
  static constexpr std::size_t kRate = 136;
  void absorbBlock() {
    for (std::size_t lane = 0; lane < kRate / 8; ++lane) {
      std::uint64_t value = 0;
      for (int b = 7; b >= 0; --b) value = (value << 8) | m_block[lane * 8 + std::size_t(b)];
      m_state[lane] ^= value;
    }
    permute(m_state);
    m_filled = 0;
  }
  std::uint64_t m_state[25] = {};
  std::uint8_t m_block[kRate] = {};
  std::size_t m_filled = 0;
};

}  // namespace

Digest keccak256(std::initializer_list<std::span<const std::uint8_t>> parts) {
  Sponge sponge;
  for (const auto& part : parts) sponge.absorb(part);
  return sponge.finish();
}

Digest keccak256(std::span<const std::uint8_t> data) { return keccak256({data}); }

Digest keccak256(std::string_view text) {
  return keccak256({std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())});
}

Digest tagged(std::string_view tag, std::span<const std::uint8_t> data) {
  return keccak256({std::span(reinterpret_cast<const std::uint8_t*>(tag.data()), tag.size()), data});
}

}  // namespace keykit
