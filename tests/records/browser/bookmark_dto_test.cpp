// The bookmark's lenient read (of the backend's list, its replies and the signal's
// records) and the request form storing and updating send.
#include "records/browser/bookmark_dto.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "records/signals/message_signals.h"
#include "tests/records/signals/decode_signal.h"

namespace {

using json = nlohmann::ordered_json;
using records::browser::BookmarkDto;
using records::browser::toBookmarkDto;

TEST(BookmarkDtoTest, TheReadTakesEachMemberOnlyOfItsOwnKind) {
  const struct {
    const char* name;
    json value;
    BookmarkDto expected;
  } cases[] = {
      {"whole", json{{"name", "Docs"}, {"url", "https://a.invalid"}, {"imageUrl", "https://a.invalid/i.png"},
                     {"removed", true}, {"deletedAt", 17}},
       {"Docs", "https://a.invalid", "https://a.invalid/i.png", true, 17}},
      {"wrong kinds", json{{"name", "Docs"}, {"url", "u"}, {"removed", "yes"}, {"deletedAt", 1.5}, {"other", 1}},
       {"Docs", "u", "", false, 0}},
      {"numbers for texts", json{{"name", 3}, {"url", false}, {"imageUrl", json::array()}}, {}},
      {"null", json(), {}},
      {"a text", json("https://a.invalid"), {}},
      {"an array", json::array({"a", "b"}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BookmarkDto read = toBookmarkDto(c.value);
    EXPECT_EQ(read.name, c.expected.name);
    EXPECT_EQ(read.url, c.expected.url);
    EXPECT_EQ(read.imageUrl, c.expected.imageUrl);
    EXPECT_EQ(read.removed, c.expected.removed);
    EXPECT_EQ(read.deletedAt, c.expected.deletedAt);
  }
}

TEST(BookmarkDtoTest, TheRequestFormHasItsFiveMembersInOrder) {
  EXPECT_EQ(records::browser::bookmarkRequest("https://a.invalid", "A").dump(),
            R"({"url":"https://a.invalid","name":"A","imageUrl":"","removed":false,"deletedAt":0})");
}

TEST(BookmarkDtoTest, TheSignalsBookmarksReadLikeTheBackendsList) {
  const auto signal = decodeAs<signal_records::MessageSignal>(
      SignalType::MessagesNew, R"({"bookmarks":[{"name":"A","url":"https://a.invalid","removed":false},)"
                               R"({"url":"https://b.invalid","removed":true,"deletedAt":5}]})");
  ASSERT_EQ(signal->bookmarks.size(), 2u);
  EXPECT_EQ(signal->bookmarks[0].name, "A");
  EXPECT_EQ(signal->bookmarks[0].url, "https://a.invalid");
  EXPECT_TRUE(signal->bookmarks[1].removed);
  EXPECT_EQ(signal->bookmarks[1].deletedAt, 5);
}

}  // namespace
