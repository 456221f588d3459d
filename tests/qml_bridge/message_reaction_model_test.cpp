/*
 * Drives the reaction model of one message by adding and removing reactions, and checks both its
 * rows and the notifications it sends. Reactions with the same emoji share a row, which appears
 * with the first of them and goes with the last. The fixture logs each change as text such as
 * "data 0-0 259,260", and `take` hands over what was logged since the previous call, so a test has
 * to take the log after its setup steps to see later ones alone.
 */
#include "qml_bridge/message_reaction_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "bridge_fixture.h"
#include "notification_log_fixture.h"

using bridge::MessageReactionModel;

namespace {

// The model is declared first because the tester and the log are built on it; members are
// destroyed in reverse order, so it also outlives both. In fatal mode the tester aborts the run as
// soon as the model breaks the rules of Qt's item models.
struct Fixture {
  MessageReactionModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  bridge_test::NotificationLog log{model};

  QVariant value(int row, int role) const { return model.data(model.index(row), role); }
};

}  // namespace

// The numbers start right after `Qt::UserRole` (256). The other tests use them directly, in
// `value` and in the logged role lists, so a renumbered role breaks those too.
TEST(MessageReactionModelTest, RolesFrom257) {
  Fixture f;
  const QHash<int, QByteArray> names = f.model.roleNames();
  EXPECT_EQ(names.size(), 4);
  EXPECT_EQ(names.value(257), "emoji");
  EXPECT_EQ(names.value(258), "didIReactWithThisEmoji");
  EXPECT_EQ(names.value(259), "numberOfReactions");
  EXPECT_EQ(names.value(260), "jsonArrayOfUsersReactedWithThisEmoji");
  EXPECT_STREQ(f.model.metaObject()->superClass()->superClass()->className(), "QAbstractListModel");
}

// The first name contains quotes to show that the user list is escaped as JSON. The second
// reaction changes the mark, the count and the users of the existing row, hence roles 258 to 260
// and no new row.
TEST(MessageReactionModelTest, OneRowPerEmojiInOrderOfFirstAppearance) {
  Fixture f;
  f.model.addReaction("👍", false, "0xa", "Ann \"A\"", "r1");
  f.model.addReaction("👍", true, "0xb", "Me", "r2");
  EXPECT_EQ(f.log.take(), QStringList({"insert 0-0", "data 0-0 258,259,260"}));
  EXPECT_EQ(f.value(0, 257), QVariant("👍"));
  EXPECT_EQ(f.value(0, 258), QVariant(true));
  EXPECT_EQ(f.value(0, 259), QVariant(qlonglong(2)));
  EXPECT_EQ(f.value(0, 260), QVariant(R"(["Ann \"A\"","Me"])"));
  EXPECT_FALSE(f.value(0, 261).isValid());

  // A false flag never clears the mark; only the changed roles are named.
  f.model.addReaction("👍", false, "0xc", "Cy", "r3");
  EXPECT_EQ(f.log.take(), QStringList({"data 0-0 259,260"}));

  f.model.addReaction("🎉", false, "0xa", "Ann", "r4");
  EXPECT_EQ(f.log.take(), QStringList({"insert 1-1"}));
  EXPECT_EQ(f.model.indexOfEmoji("🎉"), 1);
  EXPECT_EQ(f.model.indexOfEmoji("❤"), -1);

  // Adding is refused only to a user who is already in that emoji's row: 0xb reacted with the
  // first emoji but not the second, and the third has no row at all.
  EXPECT_FALSE(f.model.shouldAddReaction("👍", "0xb"));
  EXPECT_TRUE(f.model.shouldAddReaction("🎉", "0xb"));
  EXPECT_TRUE(f.model.shouldAddReaction("❤", "0xb"));
  EXPECT_EQ(f.model.getReactionId("👍", "0xb"), "r2");
  EXPECT_EQ(f.model.getReactionId("🎉", "0xb"), "");
  EXPECT_EQ(f.model.getReactionId("❤", "0xa"), "");
}

TEST(MessageReactionModelTest, RemovingDropsTheEntryAndTheEmptyRow) {
  Fixture f;
  f.model.addReaction("👍", false, "0xa", "Ann", "r1");
  f.model.addReaction("👍", true, "0xb", "Me", "r2");
  f.log.take();

  // An id nobody has, with the flag: only the mark goes.
  f.model.removeReaction("👍", "unknown", true);
  EXPECT_EQ(f.log.take(), QStringList({"data 0-0 258"}));
  // Sets the mark again and gives the same user a second entry under another id. The removals
  // below go by reaction id, so taking out "r2" leaves "r2b" and the name "Me" in the list.
  f.model.addReaction("👍", true, "0xb", "Me", "r2b");
  f.log.take();

  f.model.removeReaction("👍", "r2", true);
  EXPECT_EQ(f.log.take(), QStringList({"data 0-0 258,259,260"}));
  EXPECT_EQ(f.value(0, 260), QVariant(R"(["Ann","Me"])"));
  f.model.removeReaction("👍", "r2b", false);
  f.model.removeReaction("👍", "r1", false);
  // Removing the last entry announces only the removed row, with no data change before it.
  // Removing from an emoji that has no row is then silent.
  EXPECT_EQ(f.log.take(), QStringList({"data 0-0 259,260", "remove 0-0"}));
  f.model.removeReaction("👍", "r1", true);
  EXPECT_EQ(f.log.take(), QStringList());
  EXPECT_EQ(f.model.rowCount(), 0);
}

// The count that a message row reads to make its chips follows the rows, and is announced
// only when a row comes or goes.
TEST(MessageReactionModelTest, TheCountFollowsTheEmojiRows) {
  Fixture f;
  QSignalSpy changed(&f.model, &MessageReactionModel::countChanged);
  EXPECT_EQ(f.model.property("count").toInt(), 0);
  f.model.addReaction("👍", false, "0xa", "Ann", "r1");
  f.model.addReaction("👍", true, "0xb", "Me", "r2");
  f.model.addReaction("🎉", false, "0xa", "Ann", "r3");
  // Three reactions on two emojis make two rows, and the second reaction on the first emoji sends
  // no signal.
  EXPECT_EQ(f.model.property("count").toInt(), 2);
  EXPECT_EQ(changed.count(), 2);
  f.model.removeReaction("👍", "r1", false);
  EXPECT_EQ(changed.count(), 2);
  f.model.removeReaction("👍", "r2", true);
  f.model.removeReaction("🎉", "r3", false);
  EXPECT_EQ(f.model.property("count").toInt(), 0);
  // Two rows came and two went, which makes four signals; the removal that left its row in place
  // added none.
  EXPECT_EQ(changed.count(), 4);
}
