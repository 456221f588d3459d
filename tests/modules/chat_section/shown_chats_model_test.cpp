// The rows the chat list draws: the chats model without its hidden rows, following each
// row that turns hidden or shown, with a count that QML reads.
#include "modules/chat_section/shown_chats_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "modules/chat_section/chats_model.h"
#include "tests/modules/chat_section/chat_section_fixture.h"

using chat_section::ChatItem;
using chat_section::ChatsModel;
using chat_section::newChatItem;
using chat_section::ShownChatsModel;
using chat_section_test::categoryRow;
using chat_section_test::chatRow;

namespace {

struct Fixture {
  ChatsModel chats;
  ShownChatsModel shown{&chats};
  QAbstractItemModelTester tester{&shown, QAbstractItemModelTester::FailureReportingMode::Fatal};
  QStringList ids() const {
    QStringList out;
    for (int row = 0; row < shown.rowCount(); ++row) out << shown.index(row, 0).data(ChatsModel::ItemId).toString();
    return out;
  }
};

// A quiet channel of a collapsed category, a channel hidden by its permissions, and rows
// that stay drawn.
TEST(ShownChatsModelTest, LeavesOutTheHiddenRowsAndFollowsThemAsTheyChange) {
  Fixture f;
  EXPECT_EQ(f.shown.property("count").toInt(), 0);
  QSignalSpy counted(&f.shown, &ShownChatsModel::countChanged);
  f.chats.addItem(newChatItem(chatRow("general", 0)), false);
  f.chats.addItem(newChatItem(categoryRow("fun", 1, false)), false);
  ChatItem::Fields games = chatRow("games", 0, "fun");
  games.categoryOpened = false;
  f.chats.addItem(newChatItem(games), false);
  ChatItem::Fields secret = chatRow("secret", 5);
  secret.hideIfPermissionsNotMet = true;
  secret.canPost = secret.canView = false;
  f.chats.addItem(newChatItem(secret), true);
  ASSERT_EQ(f.chats.getCount(), 4);
  EXPECT_EQ(f.ids(), QStringList({"general", "fun"}));
  EXPECT_EQ(f.shown.property("count").toInt(), 2);
  EXPECT_GE(counted.count(), 2);

  // Opening the category draws its channel; closing it hides the channel again.
  f.chats.changeCategoryOpened("fun", true);
  EXPECT_EQ(f.ids(), QStringList({"general", "fun", "games"}));
  f.chats.changeCategoryOpened("fun", false);
  EXPECT_EQ(f.ids(), QStringList({"general", "fun"}));
  // An unread message keeps a channel of a closed category drawn.
  f.chats.setHasUnreadMessages("games", true);
  EXPECT_EQ(f.ids(), QStringList({"general", "fun", "games"}));

  // The channel that no longer hides behind its permissions is drawn.
  f.chats.updateDetails("secret", "secret", "", "", "", false);
  EXPECT_EQ(f.ids(), QStringList({"general", "fun", "games", "secret"}));
  EXPECT_EQ(f.shown.property("count").toInt(), 4);

  // Rows that go leave the drawn rows.
  f.chats.removeItem(0);
  EXPECT_EQ(f.ids(), QStringList({"fun", "games", "secret"}));
  f.chats.clear();
  EXPECT_EQ(f.shown.property("count").toInt(), 0);
}

// Counts the rows it filters.
class CountingShownChatsModel : public ShownChatsModel {
 public:
  using ShownChatsModel::ShownChatsModel;
  mutable int filtered = 0;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override {
    ++filtered;
    return ShownChatsModel::filterAcceptsRow(sourceRow, sourceParent);
  }
};

// A change of one row filters that row again, not every row: a badge names `hidden` with
// each new message, and a pass over every chat for each would grow with the chats. The
// row still leaves and joins the drawn rows as its hidden flag turns.
TEST(ShownChatsModelTest, AChangeOfOneRowFiltersThatRowAlone) {
  ChatsModel chats;
  CountingShownChatsModel shown(&chats);
  chats.addItem(newChatItem(categoryRow("fun", 0, false)), false);
  for (int i = 0; i < 50; ++i) {
    ChatItem::Fields channel = chatRow(QStringLiteral("c%1").arg(i), i, "fun");
    channel.categoryOpened = false;
    chats.addItem(newChatItem(channel), false);
  }
  ASSERT_EQ(shown.rowCount(), 1);
  const auto drawn = [&](const QString& id) {
    for (int row = 0; row < shown.rowCount(); ++row)
      if (shown.index(row, 0).data(ChatsModel::ItemId).toString() == id) return true;
    return false;
  };
  shown.filtered = 0;
  chats.setBadge("c7", true, 1);
  EXPECT_TRUE(drawn("c7"));
  chats.setBadge("c7", true, 2);
  EXPECT_TRUE(drawn("c7"));
  chats.setBadge("c7", false, 0);
  EXPECT_FALSE(drawn("c7"));
  EXPECT_EQ(shown.rowCount(), 1);
  EXPECT_LE(shown.filtered, 6) << "three badge changes filtered " << shown.filtered << " rows";
}

}  // namespace
