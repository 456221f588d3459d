// The notification exemptions list: rows by id, `customized` as the four values say,
// and each change announced with exactly the roles that changed, under Qt's tester.
#include "modules/profile_section/notifications/exemptions_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

using profile_section::notifications::ExemptionItem;
using ExemptionsModel = profile_section::notifications::Model;

// The name is derived from the id, so "c" is called "n-c"; the later updateItem and updateName
// calls on that row count on it. The four exemption values keep the struct's defaults.
ExemptionItem item(const QString& id, std::uint8_t type = 0) {
  ExemptionItem i;
  i.itemId = id;
  i.name = "n-" + id;
  i.type = type;
  return i;
}

// dataChanged carries the top-left index, the bottom-right index and the roles, so argument 2 is
// the role list. `at` counts from the moment the spy was attached.
QList<int> rolesOf(const QSignalSpy& spy, int at) { return spy.at(at).at(2).value<QList<int>>(); }

TEST(ExemptionsModelTest, RowsChangesAndTheirRoles) {
  ExemptionsModel model;
  // In Fatal mode the tester aborts the run as soon as a model signal or an index breaks Qt's
  // model rules, so every change below is checked without an assertion of its own.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(model.indexOfItemId("a"), -1);
  model.setItems({item("a"), item("b", 1)});
  model.addItem(item("c", 2));
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.indexOfItemId("c"), 2);
  // A plain QModelIndex does not follow its row. This one stays usable because no row is inserted
  // or removed until the removals at the end.
  const QModelIndex b = model.index(1, 0);
  EXPECT_EQ(model.data(b, ExemptionsModel::Type).toLongLong(), 1);
  EXPECT_EQ(model.data(b, ExemptionsModel::OtherMessages).toString(), "TurnOff");
  EXPECT_FALSE(model.data(b, ExemptionsModel::Customized).toBool());
  // 256 is Qt::UserRole itself. The eleven roles counted below fit between the two refused
  // numbers, as 257 to 267.
  EXPECT_FALSE(model.data(b, 256).isValid());
  EXPECT_FALSE(model.data(b, 268).isValid());
  EXPECT_EQ(model.roleNames().value(ExemptionsModel::JoinedTimestamp), "joinedTimestamp");
  EXPECT_EQ(model.roleNames().size(), 11);
  // The list is the notifications page's "Model".
  EXPECT_STREQ(model.metaObject()->className(), "profile_section::notifications::Model");

  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // Only the last value differs from the row's defaults, and it turns `customized` from false to
  // true, so two roles are announced. The list comparison also fixes their order.
  model.updateExemptions("b", false, "SendAlerts", "SendAlerts", "DeliverQuietly");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(rolesOf(changed, 0), (QList<int>{ExemptionsModel::OtherMessages, ExemptionsModel::Customized}));
  EXPECT_TRUE(model.data(b, ExemptionsModel::Customized).toBool());
  // The same values again announce nothing; muting everything keeps it customized.
  model.updateExemptions("b", false, "SendAlerts", "SendAlerts", "DeliverQuietly");
  EXPECT_EQ(changed.count(), 1);
  model.updateExemptions("b", true, "SendAlerts", "SendAlerts", "DeliverQuietly");
  EXPECT_EQ(rolesOf(changed, 1), QList<int>{ExemptionsModel::MuteAllMessages});
  // The last of the three values is back at its default, but muting alone keeps `customized` true,
  // so that role is not announced.
  model.updateExemptions("b", true, "SendAlerts", "SendAlerts", "TurnOff");
  EXPECT_EQ(rolesOf(changed, 2), QList<int>{ExemptionsModel::OtherMessages});
  // With muting off, all four values are at their defaults again and `customized` falls back to
  // false.
  model.updateExemptions("b", false, "SendAlerts", "SendAlerts", "TurnOff");
  EXPECT_EQ(rolesOf(changed, 3), (QList<int>{ExemptionsModel::MuteAllMessages, ExemptionsModel::Customized}));

  // The name passed is the one the row already has, so only the image and the colour are
  // announced.
  model.updateItem("c", "n-c", "file:///c.png", "#ff0000");
  EXPECT_EQ(rolesOf(changed, 4), (QList<int>{ExemptionsModel::Image, ExemptionsModel::Color}));
  // A name that is already set and two unknown ids are all silent: the count stays at the five
  // signals read so far as 0 to 4.
  model.updateName("c", "n-c");
  model.updateName("missing", "x");
  model.updateExemptions("missing", true, "TurnOff", "TurnOff", "TurnOff");
  EXPECT_EQ(changed.count(), 5);
  model.updateName("c", "Climbers");
  EXPECT_EQ(rolesOf(changed, 5), QList<int>{ExemptionsModel::Name});

  // Removing row 0 moves "c" from row 2, past the unknown id that removes nothing, to row 1.
  model.removeItemById("a");
  model.removeItemById("missing");
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.indexOfItemId("c"), 1);
}

}  // namespace
