#include "records/activity_center/section_type_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(SectionTypeToJsonTest, OnlyACommunityChatIsCommunity) {
  using activity_center::sectionTypeToJson;
  const struct {
    std::uint8_t kind;
    const char* text;
  } cases[] = {{0, "personal"}, {1, "personal"}, {2, "community"}, {3, "personal"}, {255, "personal"}};
  for (const auto& c : cases) EXPECT_EQ(sectionTypeToJson(c.kind), c.text) << int(c.kind);
}

}  // namespace
