// The reader of simulated peer actions refuses what would cost more than its size:
// objects nested too deep and objects too wide to read in member order.
#include <gtest/gtest.h>

#include <string>

#include "platform/common/standin_action.h"

namespace {

// Builds an action whose innermost object has exactly the given number of distinct keys:
// objectOf(2) ends in "members":{"m0":{},"m1":{}}}}. The two objects around it hold two members
// each, so only the innermost one comes near the cap.
std::string objectOf(std::size_t members) {
  std::string text = "{\"do\":\"community\",\"community\":{\"id\":\"0xc\",\"members\":{";
  for (std::size_t i = 0; i < members; ++i) text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":{}";
  return text + "}}}";
}

TEST(StandinActionText, WideObjectsUpToTheCapReadAndWiderOnesAreRefused) {
  const auto read = platform::readStandinAction(objectOf(platform::kMaxActionMembers));
  ASSERT_TRUE(read.has_value());
  // The size is checked as well, so that a reader which quietly dropped members at the cap would
  // fail.
  EXPECT_EQ((*read)["community"]["members"].size(), platform::kMaxActionMembers);
  EXPECT_FALSE(platform::readStandinAction(objectOf(platform::kMaxActionMembers + 1)).has_value());
  // Colons inside texts are no members.
  EXPECT_TRUE(platform::readStandinAction(
                  "{\"do\":\"peerMessage\",\"text\":\"" + std::string(platform::kMaxActionMembers + 10, ':') + "\"}")
                  .has_value());
}

TEST(StandinActionText, NestingBeyondTheLimitIsRefused) {
  // The arrays alone reach the limit; the object around them adds one more level and takes the
  // text past it.
  const std::string deep(platform::kMaxActionDepth, '[');
  EXPECT_FALSE(platform::readStandinAction("{\"do\":\"signal\",\"signal\":" + deep + std::string(platform::kMaxActionDepth, ']') + "}")
                   .has_value());
}

// A refused text says which rule it broke, so that whoever dropped it can mend it.
TEST(StandinActionText, ARefusalNamesTheRuleItBroke) {
  // The reasons are compared whole, so a changed limit or wording must be changed here too. In the
  // first row the text around the letters takes 30 bytes: 1048576 + 30 = 1048606.
  const struct {
    const char* what;
    // Some rows break more than one rule and so fix the order of the checks: the cut sequence also
    // leaves its JSON unfinished, yet must be reported as not UTF-8, and the huge exponent stands
    // before an object, yet must be reported as a number. The surrogate escapes are plain ASCII
    // bytes, which a check of the raw bytes alone would let through.
    std::string text;
    std::string why;
  } cases[] = {
      {"too large", "{\"do\":\"peerMessage\",\"text\":\"" + std::string(platform::kMaxActionText, 'a') + "\"}",
       "it is larger than 1048576 bytes (1048606)"},
      {"too deep", "{\"do\":\"signal\",\"signal\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "it nests deeper than 64 levels"},
      {"too wide", objectOf(platform::kMaxActionMembers + 1), "an object of it has more than 4096 members"},
      {"a stray continuation byte", "{\"do\":\"peerMessage\",\"text\":\"\x80\"}", "it is not UTF-8"},
      {"an overlong slash", "{\"do\":\"peerMessage\",\"text\":\"\xC0\xAF\"}", "it is not UTF-8"},
      {"a surrogate", "{\"do\":\"peerMessage\",\"text\":\"\xED\xA0\x80\"}", "it is not UTF-8"},
      {"a cut sequence", "{\"do\":\"peerMessage\",\"text\":\"\xE2\x82", "it is not UTF-8"},
      {"above U+10FFFF", "{\"do\":\"peerMessage\",\"text\":\"\xF4\x90\x80\x80\"}", "it is not UTF-8"},
      {"a lone low surrogate escape", "{\"do\":\"peerMessage\",\"text\":\"\\udc00\"}",
       "it escapes a lone surrogate, which is not UTF-8"},
      {"a lone high surrogate escape", "{\"do\":\"peerMessage\",\"text\":\"a\\ud800b\"}",
       "it escapes a lone surrogate, which is not UTF-8"},
      {"not JSON", "{\"do\":", "it is not JSON"},
      {"a number no double holds", "{\"do\":\"news\",\"at\":1e400}", "a number of it is too large to read"},
      {"a huge exponent before the object", "922337e036854775808{\"do\":\"news\"}", "a number of it is too large to read"},
      {"an array", "[1]", "it is not a JSON object"},
      {"no name", "{\"text\":\"hi\"}", "its \"do\" is not a name of letters and digits"},
      {"a negative time", "{\"do\":\"news\",\"at\":-1}", "its \"at\" is not a non-negative integer"},
      {"args of numbers", "{\"do\":\"news\",\"args\":[1]}", "its \"args\" is not an array of texts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared afresh for each case, so that a reason left by the case before cannot satisfy the
    // comparison.
    std::string why;
    EXPECT_FALSE(platform::readStandinAction(c.text, &why).has_value());
    EXPECT_EQ(why, c.why);
  }
  // Well-formed texts of every length of sequence read.
  std::string why;
  // The three characters take two, three and four bytes, and the ASCII around them one each, so
  // this source file must stay saved as UTF-8.
  EXPECT_TRUE(platform::readStandinAction("{\"do\":\"peerMessage\",\"text\":\"é € 😀\"}", &why).has_value()) << why;
}

}  // namespace
