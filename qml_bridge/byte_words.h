// Comparison and hashing of short byte sequences (the texts of row fields and keys), a
// machine word at a time. Both run once or several times per row when a list model is
// synchronised, and the texts are short as a rule, so they stay inline and never call the
// library: the bytes after the last whole word are read as one more word that overlaps
// the one before it, or, below 8 bytes, as two overlapping halves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bridge::detail {

inline std::uint64_t loadWord(const unsigned char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  return word;
}

// Every byte of a sequence of 1 to 7 bytes within one word; which word depends on the
// bytes and the size together, as the callers mix in the size or compare equal sizes.
inline std::uint64_t loadShort(const unsigned char* bytes, std::size_t size) {
  if (size >= 4) {
    std::uint32_t low;
    std::uint32_t high;
    std::memcpy(&low, bytes, 4);
    std::memcpy(&high, bytes + size - 4, 4);
    return std::uint64_t(low) | (std::uint64_t(high) << 32);
  }
  return std::uint64_t(bytes[0]) | (std::uint64_t(bytes[size / 2]) << 8) | (std::uint64_t(bytes[size - 1]) << 16);
}

// Whether two byte sequences of the same size differ.
inline bool bytesDiffer(const void* a, const void* b, std::size_t size) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  if (size < 8) return size != 0 && loadShort(x, size) != loadShort(y, size);
  for (std::size_t i = 0; i + 8 < size; i += 8)
    if (loadWord(x + i) != loadWord(y + i)) return true;
  return loadWord(x + size - 8) != loadWord(y + size - 8);
}

// The finaliser of MurmurHash3: spreads keys whose hashes differ only in high bits (Qt's
// integer hashes are the identity) over the low bits a table uses.
inline std::size_t mixHash(std::size_t hash) {
  std::uint64_t h = hash;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return std::size_t(h);
}

// The bytes a hash reads, straight from memory.
struct PlainBytes {
  const unsigned char* bytes;
  std::uint64_t word(std::size_t at) const { return loadWord(bytes + at); }
  std::uint64_t shortWord(std::size_t size) const { return loadShort(bytes, size); }
};

// A fast hash of a byte sequence (each word multiplied in and folded, in the manner of
// wyhash); texts are hashed through it rather than through Qt's seeded hash, which costs
// several times more per key. `bytes` gives the words of the sequence (PlainBytes, or
// bytes made on the way from other units).
template <class Bytes>
std::size_t hashWords(const Bytes& bytes, std::size_t size) {
  std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ (size * 0xff51afd7ed558ccdULL);
  auto fold = [&h](std::uint64_t word) {
    const __uint128_t product = __uint128_t(h ^ word) * 0xc4ceb9fe1a85ec53ULL;
    h = std::uint64_t(product) ^ std::uint64_t(product >> 64);
  };
  if (size < 8) {
    if (size != 0) fold(bytes.shortWord(size));
  } else {
    for (std::size_t i = 0; i + 8 < size; i += 8) fold(bytes.word(i));
    fold(bytes.word(size - 8));
  }
  return mixHash(h);
}

inline std::size_t hashBytes(const void* data, std::size_t size) {
  return hashWords(PlainBytes{static_cast<const unsigned char*>(data)}, size);
}

}  // namespace bridge::detail
