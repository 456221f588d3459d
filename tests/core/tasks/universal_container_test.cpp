/*
 * Checks that UniversalContainer hands values back by position, and only as the kind that was
 * stored.
 */
#include "core/tasks/universal_container.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(UniversalContainerTest, ValuesAreReadByPositionAndKind) {
  UniversalContainer params;
  params.add(std::vector<std::string>{"a"});
  EXPECT_EQ(params.get<std::vector<std::string>>(0), (std::vector<std::string>{"a"}));
  EXPECT_THROW(params.get<bool>(1), std::logic_error);  // one item only
  params.add(true);
  try {
    params.get<std::vector<std::string>>(1);
    // Reached only if get did not throw.
    FAIL();
  } catch (const std::logic_error& e) {
    // Just the end of the message is compared: the kind asked for, then the kind found, vkBool for
    // the stored true.
    EXPECT_TRUE(std::string(e.what()).ends_with("Expected seq[string] but got vkBool")) << e.what();
  }
  params.add(std::string("s"));
  try {
    params.get<bool>(2);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_TRUE(std::string(e.what()).ends_with("Expected bool but got vkString")) << e.what();
  }
  params.clear();
  EXPECT_EQ(params.size(), 0u);
}

}  // namespace
