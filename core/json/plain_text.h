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
// The bytes of a block that need an escape, as 0xff lanes.
inline __m128i specialBytes(__m128i block) {
  const __m128i controlLimit = _mm_set1_epi8(0x1f);
  // A byte at most 0x1f (unsigned) equals its maximum with 0x1f.
  const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(block, controlLimit), controlLimit);
  return _mm_or_si128(control, _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')),
                                            _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'))));
}

// Sixteen bytes at a time where the processor has SSE2 (every x86-64 one): the texts
// of signals and payloads are mostly one or two such blocks. The last block overlaps
// the one before it; a text shorter than one block is read with eight-byte words.
template <bool kCopy>
inline PlainTextScan byBlocks(std::string_view text, [[maybe_unused]] char* copy) {
  const std::size_t size = text.size();
  if (size < 16) return byWords<kCopy>(text, copy);
  const char* p = text.data();
  __m128i special = _mm_setzero_si128();
  __m128i bytes = _mm_setzero_si128();
  const auto add = [&](std::size_t at) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    if constexpr (kCopy) _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + at), block);
    bytes = _mm_or_si128(bytes, block);
    special = _mm_or_si128(special, specialBytes(block));
  };
  for (std::size_t at = 0; at + 16 <= size; at += 16) add(at);
  add(size - 16);
  return PlainTextScan{_mm_movemask_epi8(special) == 0, _mm_movemask_epi8(bytes) == 0};
}

// The scan of byBlocks that widens each byte to a UTF-16 code unit at its place in
// `out`, and tells only whether the text is plain: a byte needs an escape or is beyond
// ASCII where it is below 0x20 as a signed byte, or a quote or a backslash. Texts
// shorter than a block are read as two overlapping halves of eight or four bytes (the
// four-byte halves padded with blanks), or byte by byte below four.
[[gnu::always_inline]] inline __m128i notPlainBytes(__m128i block) {
  return _mm_or_si128(_mm_cmplt_epi8(block, _mm_set1_epi8(0x20)),
                      _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')),
                                   _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'))));
}
[[gnu::always_inline]] inline void put(char16_t* out, __m128i wide) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), wide);
}
[[gnu::always_inline]] inline __m128i widenBlock(const char* p, char16_t* out) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  put(out, _mm_unpacklo_epi8(block, _mm_setzero_si128()));
  put(out + 8, _mm_unpackhi_epi8(block, _mm_setzero_si128()));
  return notPlainBytes(block);
}

[[gnu::always_inline]] inline bool widenByBlocks(std::string_view text, char16_t* out) {
  const std::size_t size = text.size();
  const char* p = text.data();
  const __m128i zero = _mm_setzero_si128();
  __m128i bad;
  if (size >= 16) {
    bad = zero;
    for (std::size_t at = 0; at + 16 <= size; at += 16) bad = _mm_or_si128(bad, widenBlock(p + at, out + at));
    bad = _mm_or_si128(bad, widenBlock(p + size - 16, out + size - 16));
  } else if (size >= 8) {
    const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + size - 8));
    bad = notPlainBytes(_mm_unpacklo_epi64(first, last));
    put(out, _mm_unpacklo_epi8(first, zero));
    put(out + size - 8, _mm_unpacklo_epi8(last, zero));
  } else if (size >= 4) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&last, p + size - 4, sizeof last);
    constexpr int kBlanks = 0x20202020;
    const __m128i bytes = _mm_set_epi32(kBlanks, kBlanks, static_cast<int>(last), static_cast<int>(first));
    bad = notPlainBytes(bytes);
    const __m128i wide = _mm_unpacklo_epi8(bytes, zero);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), wide);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + size - 4), _mm_srli_si128(wide, 8));
  } else {
    bool plain = true;
    for (std::size_t at = 0; at < size; ++at) {
      const auto byte = static_cast<unsigned char>(p[at]);
      out[at] = byte;
      plain = plain && byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
    }
    return plain;
  }
  return _mm_movemask_epi8(bad) == 0;
}
#else
template <bool kCopy>
inline PlainTextScan byBlocks(std::string_view text, char* copy) {
  return byWords<kCopy>(text, copy);
}

inline bool widenByBlocks(std::string_view text, char16_t* out) {
  for (std::size_t at = 0; at < text.size(); ++at) out[at] = static_cast<unsigned char>(text[at]);
  return byWords<false>(text, nullptr).plain();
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

// Widens the text to UTF-16 at `out`, one code unit a byte, and tells whether it is
// plain (scanPlainText's plain()), in one pass: `out` then holds the text's UTF-16, as
// ASCII is; a text that is not plain is for its caller to write another way. `out` has
// room for as many code units as the text has bytes; nothing beyond them is written.
// Made in its callers, which widen short texts one after another.
[[gnu::always_inline]] inline bool widenPlainText(char16_t* out, std::string_view text) {
  return plain_text_detail::widenByBlocks(text, out);
}

}  // namespace records
