// The chat list's order: newest activity first over a model that keeps its own rows,
// rows of one time in their order underneath, a change of time moving its row, and the
// order underneath when switched off or when the model has no such role.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QStandardItemModel>

#include "qml_bridge/qml_types/activity_order_model.h"

namespace {

constexpr int kTimeRole = Qt::UserRole + 1;

class ChatsByTime : public QStandardItemModel {
 public:
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::DisplayRole, "name"}, {kTimeRole, "lastMessageTimestamp"}};
  }
  void add(const QString& name, qint64 time) {
    auto* row = new QStandardItem(name);
    row->setData(time, kTimeRole);
    appendRow(row);
  }
  void setTime(int row, qint64 time) { item(row)->setData(time, kTimeRole); }
};

QStringList names(const QAbstractItemModel& model) {
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) out << model.index(row, 0).data().toString();
  return out;
}

class ActivityOrderModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    order.setRoleName("lastMessageTimestamp");
    tester = std::make_unique<QAbstractItemModelTester>(&order, QAbstractItemModelTester::FailureReportingMode::Fatal);
    order.setSourceModel(&chats);
  }
  ChatsByTime chats;
  qml_types::ActivityOrderModel order;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(ActivityOrderModelTest, NewestFirstWithTiesInTheirOrderAndAMessageMovesItsChat) {
  EXPECT_EQ(order.count(), 0);
  chats.add("Echo", 300);
  chats.add("Nova", 100);
  chats.add("Crew", 300);
  chats.add("Team", 0);  // nothing said yet
  chats.add("Birds", 200);
  EXPECT_EQ(names(order), QStringList({"Echo", "Crew", "Birds", "Nova", "Team"}));
  EXPECT_EQ(order.count(), 5);

  chats.setTime(1, 400);  // a message in Nova's chat
  EXPECT_EQ(names(order), QStringList({"Nova", "Echo", "Crew", "Birds", "Team"}));
  chats.setTime(0, 500);
  EXPECT_EQ(names(order), QStringList({"Echo", "Nova", "Crew", "Birds", "Team"}));
  // The rows underneath never moved.
  EXPECT_EQ(names(chats), QStringList({"Echo", "Nova", "Crew", "Team", "Birds"}));

  chats.removeRow(0);
  EXPECT_EQ(names(order), QStringList({"Nova", "Crew", "Birds", "Team"}));
  EXPECT_EQ(order.count(), 4);
}

TEST_F(ActivityOrderModelTest, SwitchedOffOrWithoutTheRoleTheOrderUnderneathStays) {
  chats.add("general", 100);
  chats.add("news", 300);
  chats.add("random", 200);
  order.setOrdered(false);
  EXPECT_EQ(names(order), QStringList({"general", "news", "random"}));
  chats.setTime(0, 900);
  EXPECT_EQ(names(order), QStringList({"general", "news", "random"}));
  order.setOrdered(true);
  EXPECT_EQ(names(order), QStringList({"general", "news", "random"}));
  chats.setTime(2, 1000);
  EXPECT_EQ(names(order), QStringList({"random", "general", "news"}));

  order.setRoleName("noSuchRole");
  EXPECT_EQ(names(order), QStringList({"general", "news", "random"}));
}

}  // namespace
