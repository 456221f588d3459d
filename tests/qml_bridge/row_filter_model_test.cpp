// A view's filter of a model's rows by role values: only the rows whose roles hold the
// values stay, in their order, following changes of the rows; numbers from QML match the
// model's ints; a role the model lacks keeps no row; no values keep every row.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QVariantMap>

#include <memory>

#include "qml_bridge/qml_types/row_filter_model.h"

namespace {

constexpr int kContactRole = Qt::UserRole + 1;
constexpr int kBlockedRole = Qt::UserRole + 2;
constexpr int kTypeRole = Qt::UserRole + 3;

class People : public QStandardItemModel {
 public:
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::DisplayRole, "name"}, {kContactRole, "isContact"}, {kBlockedRole, "isBlocked"}, {kTypeRole, "type"}};
  }
  void add(const QString& name, bool contact, bool blocked, int type = 1) {
    auto* row = new QStandardItem(name);
    row->setData(contact, kContactRole);
    row->setData(blocked, kBlockedRole);
    row->setData(type, kTypeRole);
    appendRow(row);
  }
};

QStringList names(const QAbstractItemModel& model) {
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) out << model.index(row, 0).data().toString();
  return out;
}

class RowFilterModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    filter.setRoleValues({{"isContact", true}, {"isBlocked", false}});
    tester = std::make_unique<QAbstractItemModelTester>(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    filter.setSourceModel(&people);
  }
  People people;
  qml_types::RowFilterModel filter;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(RowFilterModelTest, OnlyRowsHoldingEveryValueStayAndFollowTheirChanges) {
  EXPECT_EQ(filter.count(), 0);
  people.add("Echo", true, false);
  people.add("Stranger", false, false);
  people.add("Troll", true, true);
  people.add("Nova", true, false);
  EXPECT_EQ(names(filter), QStringList({"Echo", "Nova"}));
  EXPECT_EQ(filter.count(), 2);

  people.item(1)->setData(true, kContactRole);  // the stranger accepted a request
  EXPECT_EQ(names(filter), QStringList({"Echo", "Stranger", "Nova"}));
  people.item(0)->setData(true, kBlockedRole);  // Echo is blocked
  EXPECT_EQ(names(filter), QStringList({"Stranger", "Nova"}));
  people.removeRow(3);
  EXPECT_EQ(names(filter), QStringList({"Stranger"}));
  EXPECT_EQ(filter.count(), 1);
}

TEST_F(RowFilterModelTest, NumbersFromQmlMatchIntsAndAMissingRoleOrNoValuesDecide) {
  people.add("general", true, false, 3);
  people.add("chat", true, false, 1);
  // QML hands its numbers as doubles.
  filter.setRoleValues({{"type", 3.0}});
  EXPECT_EQ(names(filter), QStringList({"general"}));
  filter.setRoleValues({{"type", 3}, {"noSuchRole", true}});
  EXPECT_EQ(names(filter), QStringList());
  filter.setRoleValues({});
  EXPECT_EQ(names(filter), QStringList({"general", "chat"}));
  // Another model underneath: its roles are read anew.
  QStandardItemModel other;
  other.appendRow(new QStandardItem("plain"));
  filter.setSourceModel(&other);
  EXPECT_EQ(names(filter), QStringList({"plain"}));
  filter.setSourceModel(nullptr);
  EXPECT_EQ(filter.count(), 0);
}

// Excluded values drop the rows holding them, beside the values a row must hold; QML's
// doubles match the model's ints there too, a role the model lacks drops nothing, and a
// list of values drops the rows holding any of them.
TEST_F(RowFilterModelTest, ExcludedValuesDropTheirRowsBesideTheWantedOnes) {
  people.add("Echo", true, false, 1);
  people.add("Dismissed", true, false, 4);
  people.add("Troll", true, true, 1);
  filter.setExcludedRoleValues({{"type", 4.0}});
  EXPECT_EQ(names(filter), QStringList({"Echo"}));
  people.item(0)->setData(4, kTypeRole);
  EXPECT_EQ(names(filter), QStringList());
  people.item(1)->setData(2, kTypeRole);
  EXPECT_EQ(names(filter), QStringList({"Dismissed"}));
  filter.setExcludedRoleValues({{"noSuchRole", true}});
  EXPECT_EQ(names(filter), QStringList({"Echo", "Dismissed"}));
  filter.setRoleValues({});
  filter.setExcludedRoleValues({{"isBlocked", true}, {"type", 4}});
  EXPECT_EQ(names(filter), QStringList({"Dismissed"}));
  EXPECT_EQ(filter.count(), 1);
  // A list of values drops the rows holding any of them, and follows their changes.
  filter.setExcludedRoleValues({{"type", QVariantList{2.0, 4}}});
  EXPECT_EQ(names(filter), QStringList({"Troll"}));
  people.item(0)->setData(3, kTypeRole);
  EXPECT_EQ(names(filter), QStringList({"Echo", "Troll"}));
  people.item(2)->setData(2, kTypeRole);
  EXPECT_EQ(names(filter), QStringList({"Echo"}));
  filter.setExcludedRoleValues({{"type", QVariantList{}}});
  EXPECT_EQ(names(filter), QStringList({"Echo", "Dismissed", "Troll"}));
}

// A limit keeps the first rows that hold the values and counts the rest as left out;
// as rows go or come before them the next ones take their place, with and without values.
TEST_F(RowFilterModelTest, ALimitKeepsTheFirstRowsAndCountsTheRest) {
  filter.setRoleValues({});
  filter.setMaxRows(3);
  QSignalSpy leftOut(&filter, &qml_types::RowFilterModel::leftOutChanged);
  for (const char* name : {"a", "b", "c", "d", "e"}) people.add(name, true, false);
  EXPECT_EQ(names(filter), QStringList({"a", "b", "c"}));
  EXPECT_EQ(filter.leftOut(), 2);
  EXPECT_GT(leftOut.count(), 0);
  people.removeRow(0);
  EXPECT_EQ(names(filter), QStringList({"b", "c", "d"}));
  EXPECT_EQ(filter.leftOut(), 1);
  people.insertRow(0, new QStandardItem("z"));
  EXPECT_EQ(names(filter), QStringList({"z", "b", "c"}));
  EXPECT_EQ(filter.leftOut(), 2);

  // With values: the limit counts only the rows that hold them.
  filter.setRoleValues({{"isContact", true}});
  people.item(0)->setData(false, kContactRole);
  people.item(1)->setData(false, kContactRole);
  EXPECT_EQ(names(filter), QStringList({"c", "d", "e"}));
  EXPECT_EQ(filter.leftOut(), 0);
  people.item(1)->setData(true, kContactRole);
  EXPECT_EQ(names(filter), QStringList({"b", "c", "d"}));
  EXPECT_EQ(filter.leftOut(), 1);
  filter.setMaxRows(-1);
  EXPECT_EQ(names(filter), QStringList({"b", "c", "d", "e"}));
  EXPECT_EQ(filter.leftOut(), 0);
}

}  // namespace
