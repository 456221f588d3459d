#include "platform/keykit/keccak.h"

#include <cstddef>

// Keccak-f[1600] with a rate of 136 bytes and the original padding (0x01 ... 0x80).
// Our own few lines instead of a general crypto library: that library's symbols made up
// a sizeable part of what the loader resolves at every start of the program.
namespace keykit {

namespace {

constexpr std::size_t kRate = 136;
constexpr int kRounds = 24;

using State = std::array<std::uint64_t, 25>;  // lane (x, y) at x + 5 y

constexpr std::uint64_t rotl(std::uint64_t v, int n) { return n == 0 ? v : (v << n) | (v >> (64 - n)); }

// The round constants from the degree-8 linear feedback register the permutation defines.
constexpr std::array<std::uint64_t, kRounds> roundConstants() {
  std::array<std::uint64_t, kRounds> out{};
  std::uint8_t lfsr = 1;
  for (int round = 0; round < kRounds; ++round) {
    for (int j = 0; j < 7; ++j) {
      if (lfsr & 1) out[round] |= std::uint64_t{1} << ((1 << j) - 1);
      lfsr = (lfsr & 0x80) ? static_cast<std::uint8_t>((lfsr << 1) ^ 0x71) : static_cast<std::uint8_t>(lfsr << 1);
    }
  }
  return out;
}

// The rotation of each lane: walking (x, y) -> (y, 2x + 3y) from (1, 0), the t-th lane
// turns by (t + 1)(t + 2) / 2.
constexpr std::array<int, 25> rotations() {
  std::array<int, 25> out{};
  int x = 1, y = 0;
  for (int t = 0; t < 24; ++t) {
    out[x + 5 * y] = ((t + 1) * (t + 2) / 2) % 64;
    const int next = (2 * x + 3 * y) % 5;
    x = y;
    y = next;
  }
  return out;
}

constexpr auto kRoundConstants = roundConstants();
constexpr auto kRotations = rotations();
static_assert(kRoundConstants[0] == 0x0000000000000001ULL && kRoundConstants[1] == 0x0000000000008082ULL &&
              kRoundConstants[23] == 0x8000000080008008ULL);
static_assert(kRotations[1] == 1 && kRotations[5 * 2 + 2] == 43 && kRotations[5 * 4 + 4] == 14);

void permute(State& a) {
  for (int round = 0; round < kRounds; ++round) {
    std::uint64_t c[5];
    for (int x = 0; x < 5; ++x) c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
    for (int x = 0; x < 5; ++x) {
      const std::uint64_t d = c[(x + 4) % 5] ^ rotl(c[(x + 1) % 5], 1);
      for (int y = 0; y < 25; y += 5) a[x + y] ^= d;
    }
    State b{};
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) b[y + 5 * ((2 * x + 3 * y) % 5)] = rotl(a[x + 5 * y], kRotations[x + 5 * y]);
    for (int y = 0; y < 25; y += 5)
      for (int x = 0; x < 5; ++x) a[x + y] = b[x + y] ^ (~b[(x + 1) % 5 + y] & b[(x + 2) % 5 + y]);
    a[0] ^= kRoundConstants[round];
  }
}

void xorByte(State& state, std::size_t index, std::uint8_t byte) {
  state[index / 8] ^= std::uint64_t{byte} << (8 * (index % 8));
}

}  // namespace

Digest keccak256(std::initializer_list<std::span<const std::uint8_t>> parts) {
  State state{};
  std::size_t position = 0;
  for (const auto& part : parts) {
    for (const std::uint8_t byte : part) {
      xorByte(state, position, byte);
      if (++position == kRate) {
        permute(state);
        position = 0;
      }
    }
  }
  xorByte(state, position, 0x01);
  xorByte(state, kRate - 1, 0x80);
  permute(state);
  Digest out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(state[i / 8] >> (8 * (i % 8)));
  return out;
}

Digest keccak256(std::span<const std::uint8_t> data) { return keccak256({data}); }

Digest keccak256(std::string_view text) {
  return keccak256({std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())});
}

Digest tagged(std::string_view tag, std::span<const std::uint8_t> data) {
  return keccak256({std::span(reinterpret_cast<const std::uint8_t*>(tag.data()), tag.size()), data});
}

}  // namespace keykit
