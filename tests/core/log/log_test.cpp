#include "core/log/log.h"

#include <gtest/gtest.h>

TEST(LogValueText, BasicTypes) {
  EXPECT_EQ(vlog::logValueText(true), "true");
  EXPECT_EQ(vlog::logValueText(42), "42");
  EXPECT_EQ(vlog::logValueText(std::string("abc")), "abc");
}
