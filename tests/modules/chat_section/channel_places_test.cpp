// Where a channel stands among its category's channels (the row menu's moves) and the
// categories a channel may go in, read from the chat list's rows.
#include "modules/chat_section/channel_places.h"

#include <gtest/gtest.h>

#include "tests/modules/chat_section/chat_section_fixture.h"

using chat_section::ChatItemPtr;
using chat_section::newChatItem;
using chat_section_test::categoryRow;
using chat_section_test::chatRow;

namespace {

// Rows as a community lists them: channels without a category, a category with channels
// whose stored positions have gaps and a repeat, listed out of position order.
std::vector<ChatItemPtr> rows() {
  std::vector<ChatItemPtr> out;
  out.push_back(newChatItem(chatRow("general", 0)));
  out.push_back(newChatItem(chatRow("news", 4)));
  ChatItemPtr fun = newChatItem(categoryRow("fun", 1));
  fun->name = "Fun";
  out.push_back(fun);
  out.push_back(newChatItem(chatRow("memes", 9, "fun")));
  out.push_back(newChatItem(chatRow("games", 2, "fun")));
  out.push_back(newChatItem(chatRow("music", 9, "fun")));
  ChatItemPtr art = newChatItem(categoryRow("art", 2));
  art->name = "<b>Art</b>";
  out.push_back(art);
  return out;
}

struct PlaceCase {
  const char* chatId;
  const char* categoryId;
  int rank, count;
  int up, down;  // movedRank for -1 and +1
};

TEST(ChannelPlaces, EachChannelsRankAmongItsCategorysChannels) {
  const PlaceCase cases[] = {
      {"general", "", 0, 2, -1, 1},
      {"news", "", 1, 2, 0, -1},
      {"games", "fun", 0, 3, -1, 1},
      // Equal positions keep their row order.
      {"memes", "fun", 1, 3, 0, 2},
      {"music", "fun", 2, 3, 1, -1},
      // A category row is no channel, and an unknown chat has no place.
      {"fun", "", -1, 0, -1, -1},
      {"nobody", "", -1, 0, -1, -1},
  };
  const auto list = rows();
  for (const auto& c : cases) {
    const chat_section::ChannelPlace place = chat_section::channelPlace(list, c.chatId);
    EXPECT_EQ(place.categoryId, c.categoryId) << c.chatId;
    EXPECT_EQ(place.rank, c.rank) << c.chatId;
    EXPECT_EQ(place.count, c.count) << c.chatId;
    EXPECT_EQ(chat_section::movedRank(place, -1), c.up) << c.chatId;
    EXPECT_EQ(chat_section::movedRank(place, 1), c.down) << c.chatId;
  }
  const QVariantMap variant = chat_section::channelPlace(list, "memes").toVariant();
  EXPECT_EQ(variant, (QVariantMap{{"categoryId", "fun"}, {"rank", 1}, {"count", 3}}));
}

TEST(ChannelPlaces, TheCategoriesInListOrderWithTheirNamesAsTheyAre) {
  const QVariantList categories = chat_section::categoryChoices(rows());
  ASSERT_EQ(categories.size(), 2);
  EXPECT_EQ(categories[0].toMap(), (QVariantMap{{"id", "fun"}, {"name", "Fun"}}));
  EXPECT_EQ(categories[1].toMap(), (QVariantMap{{"id", "art"}, {"name", "<b>Art</b>"}}));
  EXPECT_TRUE(chat_section::categoryChoices({}).isEmpty());
}

}  // namespace
