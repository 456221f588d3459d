// Overwriting secrets: every byte a buffer held is zero afterwards, whatever the size of
// its characters, and the buffer is empty where it can be emptied.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/secret_memory.h"

namespace {

bool allZero(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

// A buffer of two-byte characters, as QString holds them, over memory the test keeps.
struct WideText {
  std::array<char16_t, 8> chars{};
  std::size_t length = 0;
  char16_t* data() { return chars.data(); }
  std::size_t size() const { return length; }
  void clear() { length = 0; }
};

TEST(SecretMemory, EveryByteOfTheSecretIsZeroAndTheBufferEmpty) {
  // Long enough to live on the heap; clear() keeps that memory, which is looked at after.
  std::string phrase(64, 'p');
  const char* phraseBytes = phrase.data();
  platform::wipeSecret(phrase);
  EXPECT_TRUE(phrase.empty());
  EXPECT_TRUE(allZero(phraseBytes, 64));

  std::string pin = "1234";  // held inside the string itself
  const char* pinBytes = pin.data();
  platform::wipeSecret(pin);
  EXPECT_TRUE(pin.empty());
  EXPECT_TRUE(allZero(pinBytes, 4));

  std::vector<std::uint8_t> key(32, 0xab);
  const std::uint8_t* keyBytes = key.data();
  platform::wipeSecret(key);
  EXPECT_TRUE(key.empty());
  EXPECT_TRUE(allZero(keyBytes, 32));

  std::array<std::uint8_t, 64> digest;
  digest.fill(0x5a);
  platform::wipeSecret(digest);
  EXPECT_TRUE(allZero(digest.data(), digest.size()));

  WideText password;
  password.chars.fill(u'x');
  password.length = 6;
  platform::wipeSecret(password);
  EXPECT_EQ(password.size(), 0u);
  EXPECT_TRUE(allZero(password.chars.data(), 6 * sizeof(char16_t)));
  EXPECT_EQ(password.chars[6], u'x');  // nothing past its end

  std::string empty;
  platform::wipeSecret(empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
