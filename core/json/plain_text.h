// How a text stands inside a quoted JSON text, found a block of bytes at a time: whether it
// needs no escape (no control character, quote or backslash) and whether it is ASCII.
// A text that is both is its own quoted content, for the writer and the reader alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace records {

struct PlainTextScan {
  bool unescaped = true;  // no control character, quote or backslash
  bool ascii = true;
  bool plain() const { return unescaped && ascii; }
};

namespace plain_text_detail {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Whether any byte of the word is below n (n at most 128); exact as a yes or no.
constexpr std::uint64_t anyBelow(std::uint64_t word, std::uint64_t n) { return (word - kOnes * n) & ~word & kHighBits; }
constexpr std::uint64_t anyEqual(std::uint64_t word, unsigned char byte) { return anyBelow(word ^ (kOnes * byte), 1); }


// The two readings below take a text piece by piece; given a `copy` they also store
// each piece at its place there. The pieces cover the text, so the copy is the text,
// and none reaches beyond its ends.
//
// The last word overlaps the one before it. A text shorter than a word is read as
// two overlapping halves, or, below four bytes, as its first, middle and last byte,
// padded with blanks, which change nothing: no copy of a length known only at run time.
template <bool kCopy>
inline PlainTextScan byWords(std::string_view text, [[maybe_unused]] char* copy) {
  const char* p = text.data();
  const std::size_t size = text.size();
  std::uint64_t special = 0;
  std::uint64_t high = 0;
  const auto add = [&](std::uint64_t word) {
    high |= word & kHighBits;
    special |= anyBelow(word, 0x20) | anyEqual(word, '"') | anyEqual(word, '\\');
  };
  std::uint64_t word = kOnes * ' ';
  if (size < 4) {
    if (size > 0) {
      const auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(p[at])}; };
      word = (word & ~std::uint64_t{0xffffff}) | byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16;
      if constexpr (kCopy) {
        copy[0] = p[0];
        copy[size / 2] = p[size / 2];
        copy[size - 1] = p[size - 1];
      }
    }
    add(word);
  } else if (size < 8) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&last, p + size - 4, sizeof last);
    if constexpr (kCopy) {
      std::memcpy(copy, &first, sizeof first);
      std::memcpy(copy + size - 4, &last, sizeof last);
    }
    add(first | std::uint64_t{last} << 32);
  } else {
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
      std::memcpy(&word, p + at, sizeof word);
      if constexpr (kCopy) std::memcpy(copy + at, &word, sizeof word);
      add(word);
    }
    std::memcpy(&word, p + size - 8, sizeof word);
    if constexpr (kCopy) std::memcpy(copy + size - 8, &word, sizeof word);
    add(word);
  }
  return PlainTextScan{special == 0, high == 0};
}

#if defined(__SSE2__)
// Sixteen bytes at a time where the processor has SSE2 (every x86-64 one): the texts
// of signals and payloads are mostly one or two such blocks. The last block overlaps
// the one before it; a text shorter than one block is read with eight-byte words.
template <bool kCopy>
inline PlainTextScan byBlocks(std::string_view text, [[maybe_unused]] char* copy) {
  const std::size_t size = text.size();
  if (size < 16) return byWords<kCopy>(text, copy);
  const char* p = text.data();
  const __m128i controlLimit = _mm_set1_epi8(0x1f);
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  __m128i special = _mm_setzero_si128();
  __m128i bytes = _mm_setzero_si128();
  const auto add = [&](std::size_t at) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    if constexpr (kCopy) _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + at), block);
    bytes = _mm_or_si128(bytes, block);
    // A byte at most 0x1f (unsigned) equals its maximum with 0x1f.
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(block, controlLimit), controlLimit);
    special = _mm_or_si128(special, _mm_or_si128(control, _mm_or_si128(_mm_cmpeq_epi8(block, quote),
                                                                         _mm_cmpeq_epi8(block, backslash))));
  };
  for (std::size_t at = 0; at + 16 <= size; at += 16) add(at);
  add(size - 16);
  return PlainTextScan{_mm_movemask_epi8(special) == 0, _mm_movemask_epi8(bytes) == 0};
}
#else
template <bool kCopy>
inline PlainTextScan byBlocks(std::string_view text, char* copy) {
  return byWords<kCopy>(text, copy);
}
#endif

}  // namespace plain_text_detail

inline PlainTextScan scanPlainTextByWords(std::string_view text) {
  return plain_text_detail::byWords<false>(text, nullptr);
}
inline PlainTextScan scanPlainText(std::string_view text) { return plain_text_detail::byBlocks<false>(text, nullptr); }

// The scan of scanPlainText that copies the text to `out` on its way, in the same
// pass: `out` has room for the text's bytes and does not overlap it. A writer that
// puts a plain text as it stands so reads it once.
inline PlainTextScan copyPlainText(char* out, std::string_view text) {
  return plain_text_detail::byBlocks<true>(text, out);
}

}  // namespace records
