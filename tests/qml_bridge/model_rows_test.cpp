// The column reader QML views use to look into list models by role name: one row's value
// by another role's key, nothing where the row or a role is missing.
#include "qml_bridge/qml_types/model_rows.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

namespace {

constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kStateRole = Qt::UserRole + 2;

class Rows : public QStandardItemModel {
 public:
  Rows() {
    for (const auto& [id, state] : {std::pair{"a", 1}, std::pair{"b", 2}, std::pair{"b", 3}}) {
      auto* item = new QStandardItem;
      item->setData(QString::fromLatin1(id), kIdRole);
      item->setData(state, kStateRole);
      appendRow(item);
    }
  }
  QHash<int, QByteArray> roleNames() const override { return {{kIdRole, "itemId"}, {kStateRole, "onlineStatus"}}; }
};

TEST(ModelRows, ValueWhereReadsTheFirstRowWithTheKeyOrNothing) {
  Rows rows;
  const qml_types::ModelRows reader;
  struct Case {
    QAbstractItemModel* model;
    const char* keyRole;
    QVariant key;
    const char* role;
    QVariant expected;
  };
  const Case cases[] = {
      {&rows, "itemId", QString("a"), "onlineStatus", 1},
      {&rows, "itemId", QString("b"), "onlineStatus", 2},  // the first of two rows with that key
      {&rows, "itemId", QString("c"), "onlineStatus", QVariant()},
      {&rows, "itemId", QString("a"), "noSuchRole", QVariant()},
      {&rows, "noSuchRole", QString("a"), "onlineStatus", QVariant()},
      {nullptr, "itemId", QString("a"), "onlineStatus", QVariant()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reader.valueWhere(c.model, c.keyRole, c.key, c.role), c.expected)
        << c.keyRole << "=" << c.key.toString().toStdString() << " -> " << c.role;
}

TEST(ModelRows, RoleNumbersAreTheDeclaredRolesOfTheNamesInTheirOrder) {
  Rows rows;
  const qml_types::ModelRows reader;
  struct Case {
    QAbstractItemModel* model;
    QStringList names;
    QVariantList expected;
  };
  const Case cases[] = {
      {&rows, {"onlineStatus", "itemId"}, {kStateRole, kIdRole}},
      {&rows, {"itemId", "noSuchRole", "onlineStatus"}, {kIdRole, kStateRole}},  // an unknown name is left out
      {&rows, {}, {}},
      {nullptr, {"itemId"}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reader.roleNumbers(c.model, c.names), c.expected) << c.names.join(',').toStdString();
}

}  // namespace
