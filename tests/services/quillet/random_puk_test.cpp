// Fresh PUKs: twelve decimal digits, each equally likely, so a byte of 250 or more
// (which would favour 0 to 5) is drawn again rather than folded onto a digit.
#include "services/quillet/random_puk.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <vector>

namespace {

TEST(RandomPuk, DigitsComeFromUnbiasedBytesOnly) {
  const struct {
    std::vector<std::uint8_t> bytes;
    std::size_t count;
    std::string digits;
  } cases[] = {
      {{7}, 1, "7"},
      {{255, 250, 7}, 1, "7"},
      {{249, 0, 10, 99}, 4, "9009"},
      {{250, 251, 252, 253, 254, 255, 3, 13}, 2, "33"},
  };
  for (const auto& c : cases) {
    std::size_t next = 0;
    const std::string digits = quillet::randomDigits(c.count, [&] { return c.bytes.at(next++); });
    EXPECT_EQ(digits, c.digits);
    EXPECT_EQ(next, c.bytes.size()) << c.digits;
  }
}

TEST(RandomPuk, EachPukIsTwelveFreshDigits) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string puk = quillet::generateRandomPUK();
    EXPECT_TRUE(std::regex_match(puk, std::regex("[0-9]{12}"))) << puk;
    seen.insert(puk);
  }
  EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
