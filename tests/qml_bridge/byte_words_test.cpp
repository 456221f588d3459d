#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "qml_bridge/byte_words.h"

namespace {

using bridge::detail::bytesDiffer;
using bridge::detail::hashBytes;

std::vector<unsigned char> sequence(std::size_t size, unsigned seed) {
  std::vector<unsigned char> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(seed * 31 + i * 7 + 1);
  return bytes;
}

// Every size up to a few words, every byte position: the word reads with their overlapping
// tails must see each byte, and only the bytes of the sequence.
TEST(ByteWords, EveryByteOfEverySizeCounts) {
  for (std::size_t size = 0; size <= 40; ++size) {
    const auto original = sequence(size, unsigned(size));
    // Copies at other offsets in memory: the reads depend on no alignment.
    std::vector<unsigned char> shifted(size + 3, 0xEE);
    std::copy(original.begin(), original.end(), shifted.begin() + 3);
    EXPECT_FALSE(bytesDiffer(original.data(), shifted.data() + 3, size)) << size;
    EXPECT_EQ(hashBytes(original.data(), size), hashBytes(shifted.data() + 3, size)) << size;

    for (std::size_t position = 0; position < size; ++position) {
      auto changed = original;
      changed[position] ^= 0x01;
      EXPECT_TRUE(bytesDiffer(original.data(), changed.data(), size)) << size << " at " << position;
      EXPECT_NE(hashBytes(original.data(), size), hashBytes(changed.data(), size)) << size << " at " << position;
    }
  }
}

TEST(ByteWords, SizeIsPartOfTheHash) {
  // Runs of zero bytes read as the same words; only the size tells them apart.
  const std::vector<unsigned char> zeros(32, 0);
  std::set<std::size_t> hashes;
  for (std::size_t size = 0; size <= zeros.size(); ++size) hashes.insert(hashBytes(zeros.data(), size));
  EXPECT_EQ(hashes.size(), zeros.size() + 1);
}

}  // namespace
