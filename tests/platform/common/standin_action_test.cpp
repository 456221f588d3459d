// The reader of simulated peer actions refuses what would cost more than its size:
// objects nested too deep and objects too wide to read in member order.
#include <gtest/gtest.h>

#include <string>

#include "platform/common/standin_action.h"

namespace {

std::string objectOf(std::size_t members) {
  std::string text = "{\"do\":\"community\",\"community\":{\"id\":\"0xc\",\"members\":{";
  for (std::size_t i = 0; i < members; ++i) text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":{}";
  return text + "}}}";
}

TEST(StandinActionText, WideObjectsUpToTheCapReadAndWiderOnesAreRefused) {
  const auto read = platform::readStandinAction(objectOf(platform::kMaxActionMembers));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ((*read)["community"]["members"].size(), platform::kMaxActionMembers);
  EXPECT_FALSE(platform::readStandinAction(objectOf(platform::kMaxActionMembers + 1)).has_value());
  // Colons inside texts are no members.
  EXPECT_TRUE(platform::readStandinAction(
                  "{\"do\":\"peerMessage\",\"text\":\"" + std::string(platform::kMaxActionMembers + 10, ':') + "\"}")
                  .has_value());
}

TEST(StandinActionText, NestingBeyondTheLimitIsRefused) {
  const std::string deep(platform::kMaxActionDepth, '[');
  EXPECT_FALSE(platform::readStandinAction("{\"do\":\"signal\",\"signal\":" + deep + std::string(platform::kMaxActionDepth, ']') + "}")
                   .has_value());
}

}  // namespace
