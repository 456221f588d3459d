// The activity center's list under Qt's model tester: insertion by timestamp, merges by
// id with exactly the changed roles, sticky membership decisions, removal one row at a
// time, the read, accepted and dismissed marks, and whole lists without repeated ids.
#include "modules/activity_center/notification_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>

#include "modules/activity_center/token_data_item.h"
#include "tests/support/qt_printers.h"

namespace {

using namespace activity_center;

// Gives each item its own token data object. Two items with the same id therefore still differ in
// that role, and a test that wants to see other roles alone has to copy the stored pointer first.
NotificationItemPtr item(const char* id, std::int64_t timestamp, std::uint8_t type = 3) {
  auto n = std::make_shared<NotificationItem>();
  n->id = id;
  n->timestamp = timestamp;
  n->notificationType = type;
  n->tokenDataItem = std::make_shared<TokenDataItem>(TokenDataValues{});
  return n;
}

class NotificationModelTest : public ::testing::Test {
 protected:
  // Declared first because the tester and the spy are built on its address; being destroyed in
  // reverse order, they go before it.
  NotificationModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  QSignalSpy changed{&model, &QAbstractItemModel::dataChanged};

  QStringList ids() const {
    QStringList list;
    for (const auto& n : model.items()) list << n->id;
    return list;
  }
  // Looks the role up by its QML name. A name that does not exist gives role 0, so a misspelt one
  // reads a different role and raises no error.
  QVariant role(int row, const char* name) const {
    return model.data(model.index(row), model.roleNames().key(name));
  }
  // The roles of every data change since the last call, one list per change.
  std::vector<QList<int>> takeChanges() {
    // The third argument of dataChanged is the list of roles. The spy is cleared at the end, so
    // calling this and dropping the result is how tests forget their setup.
    std::vector<QList<int>> all;
    for (const auto& args : changed) all.push_back(args.at(2).value<QList<int>>());
    changed.clear();
    return all;
  }
};

TEST_F(NotificationModelTest, RolesAreNumberedAsQmlKnowsThem) {
  const auto names = model.roleNames();
  // 24 roles from 257, one above Qt::UserRole, to 280 without a gap.
  EXPECT_EQ(names.size(), 24);
  const std::pair<int, const char*> expected[] = {
      {257, "id"},          {260, "membershipStatus"}, {261, "sectionId"},       {268, "newsLinkLabel"},
      {269, "notificationType"}, {270, "message"},     {272, "previousTimestamp"}, {273, "read"},
      {276, "author"},      {277, "repliedMessage"},   {279, "tokenData"},       {280, "installationId"}};
  for (const auto& [number, name] : expected) EXPECT_EQ(names.value(number), QByteArray(name)) << number;
  EXPECT_EQ(model.findNotificationIndex(""), -1);
  // On an empty list this must announce nothing, as there is no row to build a range from.
  model.markAllAsRead();
  EXPECT_TRUE(takeChanges().empty());
}

TEST_F(NotificationModelTest, NewItemsGoInByTimestampBelowEqualOnes) {
  model.addOrUpdateNotification(item("b", 20));
  model.addOrUpdateNotification(item("a", 30));  // newer than every row: row 0
  model.addOrUpdateNotification(item("c", 10));  // older than every row: the end
  model.addOrUpdateNotification(item("b2", 20));  // equal: below the earlier one
  EXPECT_EQ(ids(), (QStringList{"a", "b", "b2", "c"}));
  EXPECT_EQ(role(0, "previousTimestamp").toLongLong(), 0);
  // The timestamp of the row above: b2 in row 2 reads 20 from b, and c in row 3 reads 20 from b2.
  // Row 0 has none above it and gives 0.
  EXPECT_EQ(role(2, "previousTimestamp").toLongLong(), 20);
  EXPECT_EQ(role(3, "previousTimestamp").toLongLong(), 20);
  EXPECT_EQ(model.findNotificationIndex("c"), 3);
  EXPECT_EQ(model.findNotificationIndex("x"), -1);
  EXPECT_FALSE(role(0, "message").isValid());
  EXPECT_TRUE(role(0, "tokenData").value<QObject*>());
  // 281 is one past the last role.
  EXPECT_FALSE(model.data(model.index(0), 281).isValid());
}

TEST_F(NotificationModelTest, AKnownIdIsMergedInPlaceWithTheRolesThatChanged) {
  model.addOrUpdateNotification(item("a", 30));
  // Holding the pointer keeps the first object alive, so the comparison at the end cannot be met
  // by a new object at the same address.
  const auto stored = model.items()[0];
  takeChanges();
  auto again = item("a", 30);
  model.addOrUpdateNotification(again);
  // A fresh conversion always carries new token data.
  EXPECT_EQ(takeChanges(), (std::vector<QList<int>>{{279}}));
  auto changedFields = item("a", 30);
  changedFields->read = true;
  changedFields->name = "n";
  changedFields->tokenDataItem = model.items()[0]->tokenDataItem;
  model.addOrUpdateNotification(changedFields);
  // One signal for the whole merge with the roles in ascending order, 262 for name and 273 for
  // read, though read was set first.
  EXPECT_EQ(takeChanges(), (std::vector<QList<int>>{{262, 273}}));
  EXPECT_EQ(model.items()[0], stored) << "the stored item stays the same object";
  EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(NotificationModelTest, ADecidedMembershipRequestKeepsItsStatus) {
  // Status 3 stays when a later copy says 1, and no change is announced; a later 2 does replace
  // it.
  auto request = item("r", 5, 8);
  request->membershipStatus = 3;
  model.addOrUpdateNotification(request);
  takeChanges();
  auto later = item("r", 5, 8);
  later->membershipStatus = 1;
  later->tokenDataItem = model.items()[0]->tokenDataItem;
  model.addOrUpdateNotification(later);
  EXPECT_EQ(role(0, "membershipStatus").toLongLong(), 3);
  EXPECT_TRUE(takeChanges().empty());
  later->membershipStatus = 2;
  model.addOrUpdateNotification(later);
  EXPECT_EQ(role(0, "membershipStatus").toLongLong(), 2);
  EXPECT_EQ(takeChanges(), (std::vector<QList<int>>{{260}}));

  // Writes straight into the stored item, which announces nothing, to give the row the community
  // and author that the update searches by.
  model.items()[0]->author = "0x04m";
  model.items()[0]->communityId = "k";
  model.updateMembershipStatus("k", "0x04m", 4);
  EXPECT_EQ(role(0, "membershipStatus").toLongLong(), 4);
  model.updateMembershipStatus("other", "0x04m", 5);
  EXPECT_EQ(role(0, "membershipStatus").toLongLong(), 4);
}

TEST_F(NotificationModelTest, RemovalTakesOneRowAtATime) {
  // Equal timestamps keep the order of insertion, so a to e are rows 0 to 4.
  for (const char* id : {"a", "b", "c", "d", "e"}) model.addOrUpdateNotification(item(id, 1));
  QSignalSpy removed(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
  model.removeNotifications({"d", "b", "unknown"});
  ASSERT_EQ(removed.size(), 2);
  // b goes first from row 1, although d was named first. That moves d from row 3 to row 2, the
  // number announced next. The unknown id is passed over.
  EXPECT_EQ(removed[0].at(1).toInt(), 1);
  EXPECT_EQ(removed[1].at(1).toInt(), 2);
  EXPECT_EQ(ids(), (QStringList{"a", "c", "e"}));
}

TEST_F(NotificationModelTest, MarksChangeOnlyWhatIsNotAlreadySo) {
  model.addOrUpdateNotification(item("a", 2));
  model.addOrUpdateNotification(item("b", 1));
  takeChanges();
  model.markNotificationAccepted("a");
  // Accepting sets read as well, so the later markNotificationRead on the same row has nothing
  // left to change.
  EXPECT_EQ(takeChanges(), (std::vector<QList<int>>{{275, 273}}));
  model.markNotificationAccepted("a");
  model.markNotificationRead("a");
  model.markNotificationRead("missing");
  EXPECT_TRUE(takeChanges().empty());
  model.markNotificationDismissed("b");
  EXPECT_EQ(takeChanges(), (std::vector<QList<int>>{{274, 273}}));
  model.markNotificationUnread("b");
  // Taking back read leaves the dismissed mark alone: 273 is the one role announced.
  EXPECT_EQ(takeChanges(), (std::vector<QList<int>>{{273}}));
  EXPECT_FALSE(role(1, "read").toBool());
  model.markAllAsRead();
  // a was read already and b was not, yet the signal is a single range over rows 0 to 1.
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0].at(0).value<QModelIndex>().row(), 0);
  EXPECT_EQ(changed[0].at(1).value<QModelIndex>().row(), 1);
  EXPECT_TRUE(role(1, "read").toBool());
}

TEST_F(NotificationModelTest, AWholeListDropsRepeatedIdsAndIsPutInTimestampOrder) {
  // The second "new" with timestamp 3 is dropped before it can take a place, and mid stays above
  // mid2 at the equal timestamp 5.
  model.setNotifications({item("old", 1), item("new", 9), item("mid", 5), item("new", 3), item("mid2", 5)});
  EXPECT_EQ(ids(), (QStringList{"new", "mid", "mid2", "old"}));
  EXPECT_EQ(role(0, "timestamp").toLongLong(), 9) << "the first of a repeated id is kept";
  // Later merges by id and by timestamp find the single row.
  model.addOrUpdateNotification(item("x", 4));
  // 4 belongs between mid2 at 5 and old at 1; insertion by timestamp relies on the list having
  // been sorted.
  EXPECT_EQ(ids(), (QStringList{"new", "mid", "mid2", "x", "old"}));
}

}  // namespace
