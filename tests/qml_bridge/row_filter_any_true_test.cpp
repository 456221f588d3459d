// The portal's own communities among every community it knows: the rows where one of
// the named roles is true, in their order underneath, following a change of those
// roles; every row without a role name, none with names the model does not have.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>

#include "qml_bridge/qml_types/row_filter_model.h"

namespace {

constexpr int kJoinedRole = Qt::UserRole + 1;
constexpr int kSpectatedRole = Qt::UserRole + 2;

class Communities : public QStandardItemModel {
 public:
  // The filter is given role names, so these strings are what ties its settings to the numbers
  // under which the rows store their values.
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::DisplayRole, "name"}, {kJoinedRole, "joined"}, {kSpectatedRole, "spectated"}};
  }
  void add(const QString& name, bool joined, bool spectated) {
    // The values are set before the row is appended, so the filter sees one insertion of a
    // complete row. The model takes ownership of the item.
    auto* row = new QStandardItem(name);
    row->setData(joined, kJoinedRole);
    row->setData(spectated, kSpectatedRole);
    appendRow(row);
  }
};

QStringList names(const QAbstractItemModel& model) {
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) out << model.index(row, 0).data().toString();
  return out;
}

TEST(AnyTrueRoleFilter, KeepsTheRowsWithOneOfTheRolesAndFollowsTheirChanges) {
  Communities communities;
  qml_types::RowFilterModel mine;
  // Checks the filter's signals and indexes throughout the test and aborts at the first
  // inconsistency. It is declared after the filter, so it goes first.
  QAbstractItemModelTester tester(&mine, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy counted(&mine, &qml_types::RowFilterModel::countChanged);
  // The source is attached while still empty, so the rows below arrive as live insertions.
  mine.setSourceModel(&communities);
  communities.add("Joined", true, false);
  communities.add("Listed", false, false);
  communities.add("Looked at", false, true);
  EXPECT_EQ(names(mine).size(), 3) << "without a role name every row passes";

  mine.setAnyTrueRoles({"joined", "spectated"});
  // One true role is enough: the first row passes by joined, the third by spectated, and the
  // second has neither.
  EXPECT_EQ(names(mine), QStringList({"Joined", "Looked at"}));
  EXPECT_EQ(mine.count(), 2);
  EXPECT_GT(counted.count(), 0);

  // Cleared so that the next check counts only the signals of a single role change.
  counted.clear();
  // item() takes the row number in the source, where the hidden row is still number 1; once it
  // passes, it appears between its two neighbours and not at the end.
  communities.item(1)->setData(true, kJoinedRole);
  EXPECT_EQ(names(mine), QStringList({"Joined", "Listed", "Looked at"}));
  EXPECT_EQ(counted.count(), 1);
  communities.item(0)->setData(false, kJoinedRole);
  EXPECT_EQ(names(mine), QStringList({"Listed", "Looked at"}));
  // The name is not one of the filtered roles, so the row stays and shows its new text.
  communities.item(1)->setText("Renamed");
  EXPECT_EQ(names(mine), QStringList({"Renamed", "Looked at"}));

  // The renamed row is joined but not spectated, so narrowing the names drops it.
  mine.setAnyTrueRoles({"spectated"});
  EXPECT_EQ(names(mine), QStringList({"Looked at"}));
  mine.setAnyTrueRoles({"member"});
  EXPECT_TRUE(names(mine).isEmpty()) << "a name the model does not have passes no row";
}

}  // namespace
