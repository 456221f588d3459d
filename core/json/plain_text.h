// How a text stands inside a quoted JSON text, found eight bytes at a time: whether it
// needs no escape (no control character, quote or backslash) and whether it is ASCII.
// A text that is both is its own quoted content, for the writer and the reader alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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

}  // namespace plain_text_detail

// The last word overlaps the one before it, or holds a short text padded with blanks,
// which change nothing.
inline PlainTextScan scanPlainText(std::string_view text) {
  using namespace plain_text_detail;
  const char* p = text.data();
  const std::size_t size = text.size();
  std::uint64_t special = 0;
  std::uint64_t high = 0;
  const auto add = [&](std::uint64_t word) {
    high |= word & kHighBits;
    special |= anyBelow(word, 0x20) | anyEqual(word, '"') | anyEqual(word, '\\');
  };
  std::uint64_t word = kOnes * ' ';
  if (size < 8) {
    if (size > 0) std::memcpy(&word, p, size);
    add(word);
  } else {
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
      std::memcpy(&word, p + at, sizeof word);
      add(word);
    }
    std::memcpy(&word, p + size - 8, sizeof word);
    add(word);
  }
  return PlainTextScan{special == 0, high == 0};
}

}  // namespace records
