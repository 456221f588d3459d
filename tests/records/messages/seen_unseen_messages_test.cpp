// The per-chat read counters of read-state replies and the lookup of one chat's.
#include "records/messages/seen_unseen_messages.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace {

using namespace records::messages;

// Replies that are no list count as zero, except an object with members, which throws ValueError.
// In a list, elements that are not objects are passed over, as the 3 is here.
TEST(SeenUnseenMessages, CountsOfOneChat) {
  using Json = nlohmann::ordered_json;
  const struct {
    const char* node;
    std::int64_t count;
    std::int64_t mentions;
  } cases[] = {
      {"[]", 0, 0},
      {"{}", 0, 0},
      {"null", 0, 0},
      {"5", 0, 0},
      {R"([{"chatId":"c","count":1.5,"countWithMentions":2}])", 0, 2},
      {R"([3,{"chatId":"c","count":4}])", 4, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(seenUnseenCountsForChat("c", Json::parse(c.node)), std::make_pair(c.count, c.mentions)) << c.node;
  EXPECT_THROW(seenUnseenCountsForChat("c", Json::parse(R"({"chatId":"c"})")), ValueError);
  // The quoted "2" is not converted: count stays 0 while seen from the same object is kept.
  const auto dto = toSeenUnseenMessagesDto(Json::parse(R"({"chatId":"c","seen":true,"count":"2"})"));
  EXPECT_TRUE(dto.seen);
  EXPECT_EQ(dto.count, 0);
}

}  // namespace
