// Version-4 UUIDs: the text form of given halves, and the version and variant bits of
// random ones.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "core/utils/uuid.h"

TEST(Uuid, TextIsTheLowerCaseHyphenatedFormOfBothHalves) {
  // The first argument gives the first 16 digits, the second the rest.
  EXPECT_EQ(Uuid(0x1b4e28ba2fa14d2eULL, 0x883f0016d3cca427ULL).toString(), "1b4e28ba-2fa1-4d2e-883f-0016d3cca427");
  EXPECT_EQ(Uuid().toString(), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(Uuid(~0ULL, ~0ULL).toString(), "ffffffff-ffff-ffff-ffff-ffffffffffff");
}

TEST(Uuid, RandomOnesCarryVersionFourAndTheVariantAndDiffer) {
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<Uuid> seen;
  for (int i = 0; i < 64; ++i) {
    const Uuid id = Uuid::random();
    EXPECT_TRUE(std::regex_match(id.toString(), form)) << id.toString();
    // The version is the lowest four bits of the third group, counted from its top: bits 12 to 15
    // of the high half. The variant is the top two bits of the low half, binary 10, hence 2.
    EXPECT_EQ((id.high() >> 12) & 0xf, 4u);
    EXPECT_EQ(id.low() >> 62, 2u);
    seen.insert(id);
  }
  // A set drops repeats, so 64 entries mean that no two were equal.
  EXPECT_EQ(seen.size(), 64u);
}
