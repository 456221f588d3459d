// Base64url without padding both ways: the standard's vectors, the two characters that
// differ from plain base64, and what the strict reader refuses.
#include <gtest/gtest.h>

#include <string>

#include "platform/common/base64url.h"

namespace {

struct Vector {
  std::string bytes;
  std::string text;
};

TEST(Base64Url, StandardVectorsGoBothWays) {
  // The pair 0xfb 0xff shows both special characters: its 16 bits split into 62, 63 and, after two
  // zero bits of fill, 60, which read "-_8". The zero bytes need an explicit length, since a plain
  // literal would end at the first of them.
  const Vector vectors[] = {
      {"", ""},          {"f", "Zg"},         {"fo", "Zm8"},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "-_8"},
      {std::string("\0\0\0", 3), "AAAA"},
  };
  for (const Vector& v : vectors) {
    EXPECT_EQ(platform::base64Url(v.bytes), v.text) << v.text;
    EXPECT_EQ(platform::fromBase64Url(v.text), v.bytes) << v.text;
  }
}

TEST(Base64Url, EveryByteValueComesBack) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  // 37 leaves 1 when divided by 3, so successive lengths end in a full group, one byte over and
  // two bytes over in turn.
  for (std::size_t length = 0; length <= all.size(); length += 37) {
    const std::string bytes = all.substr(0, length);
    EXPECT_EQ(platform::fromBase64Url(platform::base64Url(bytes)), bytes) << length;
  }
}

TEST(Base64Url, TextsOutsideTheAlphabetOrWithALoneCharacterOverAreRefused) {
  for (const char* text : {"Z", "Zm9vY", "Zm9v=", "Zm+v", "Zm/v", "Zm 9v", "Zm9v\n"}) {
    EXPECT_EQ(platform::fromBase64Url(text), std::nullopt) << text;
  }
}

}  // namespace
