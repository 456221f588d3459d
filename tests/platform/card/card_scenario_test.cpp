/*
 * Checks how CardScenario::fromText reads JSON text. A number it cannot use leaves that member at
 * its default, here 3 PIN attempts, 5 PUK attempts, 4 slots and 200 ms, while text that is not
 * exactly one JSON object gives no scenario at all.
 */
#include "platform/card/card_scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quillet::CardScenario;

// Numbers of the scenario beyond an int are ignored like members of the wrong kind:
// narrowed, 4294967296 pin attempts would wrap round to a blocked card.
TEST(CardScenario, NumbersBeyondAnIntKeepTheirDefaults) {
  // The rows test both edges: 2147483647 and -2147483648 are kept, one step past either gives the
  // default. 3.0 and 1e3 are whole numbers but floating point to the parser, so they are ignored
  // too.
  struct Case {
    std::string members;
    int pinAttempts, pukAttempts, slots, delayMs;
  } cases[] = {
      {R"("card":{"pinAttempts":2,"pukAttempts":0,"slots":-1},"delayMs":2147483647)", 2, 0, -1, 2147483647},
      {R"("card":{"pinAttempts":4294967296,"pukAttempts":4294967301,"slots":-4294967295},"delayMs":18446744073709551615)",
       3, 5, 4, 200},
      {R"("card":{"pinAttempts":2147483648,"pukAttempts":-2147483649,"slots":"8"},"delayMs":-9223372036854775808)", 3, 5,
       4, 200},
      {R"("card":{"pinAttempts":-2147483648,"pukAttempts":3.0},"delayMs":1e3)", -2147483648, 5, 4, 200},
  };
  for (const auto& c : cases) {
    const auto scenario = CardScenario::fromText("{" + c.members + "}");
    ASSERT_TRUE(scenario.has_value()) << c.members;
    EXPECT_EQ(scenario->pinAttempts, c.pinAttempts) << c.members;
    EXPECT_EQ(scenario->pukAttempts, c.pukAttempts) << c.members;
    EXPECT_EQ(scenario->slots, c.slots) << c.members;
    EXPECT_EQ(scenario->delayMs, c.delayMs) << c.members;
  }
}

TEST(CardScenario, ReadsObjectsOnly) {
  // The last text starts with a complete object; what follows it makes the whole invalid.
  for (const char* text : {"", "[]", "null", "\"card\"", "{\"reader\":true", "{} {}"})
    EXPECT_FALSE(CardScenario::fromText(text).has_value()) << text;
  const auto scenario = CardScenario::fromText(R"({"reader":false,"card":{"present":true,"name":"Card"},"fail":{"Sign":"busy","Init":1}})");
  ASSERT_TRUE(scenario.has_value());
  EXPECT_FALSE(scenario->reader);
  EXPECT_TRUE(scenario->present);
  EXPECT_EQ(scenario->name, "Card");
  // Init is dropped because its value is a number and not a message.
  EXPECT_EQ(scenario->fail, (std::map<std::string, std::string>{{"Sign", "busy"}}));
}

}  // namespace
