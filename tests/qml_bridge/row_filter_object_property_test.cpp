// A view's filter by a property of the object a row holds ("keyPair.pairType"): the rows
// whose object holds (or, excluded, does not hold) the value stay, a change of that
// property announced by the object moves its row in or out, and a row without such an
// object, or an object without such a property, holds no value.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QObject>
#include <QStandardItemModel>

#include <memory>
#include <vector>

#include "qml_bridge/qml_types/row_filter_model.h"

namespace {

constexpr int kPairRole = Qt::UserRole + 1;

class Pair : public QObject {
  Q_OBJECT
  Q_PROPERTY(qlonglong pairType READ pairType WRITE setPairType NOTIFY pairTypeChanged)
  Q_PROPERTY(bool onCard READ onCard CONSTANT)
 public:
  Pair(qlonglong type, bool onCard) : m_type(type), m_onCard(onCard) {}
  qlonglong pairType() const { return m_type; }
  void setPairType(qlonglong type) {
    if (type == m_type) return;
    m_type = type;
    emit pairTypeChanged();
  }
  bool onCard() const { return m_onCard; }
 signals:
  void pairTypeChanged();

 private:
  qlonglong m_type;
  bool m_onCard;
};

class Pairs : public QStandardItemModel {
 public:
  QHash<int, QByteArray> roleNames() const override { return {{Qt::DisplayRole, "name"}, {kPairRole, "keyPair"}}; }
  // A row with an object, or without one when `type` is negative.
  Pair* add(const QString& name, qlonglong type, bool onCard = false) {
    auto* row = new QStandardItem(name);
    Pair* pair = nullptr;
    if (type >= 0) {
      m_pairs.push_back(std::make_unique<Pair>(type, onCard));
      pair = m_pairs.back().get();
      row->setData(QVariant::fromValue<QObject*>(pair), kPairRole);
    }
    appendRow(row);
    return pair;
  }

 private:
  std::vector<std::unique_ptr<Pair>> m_pairs;
};

QStringList names(const QAbstractItemModel& model) {
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) out << model.index(row, 0).data().toString();
  return out;
}

TEST(RowFilterObjectProperty, RowsFollowTheirObjectsPropertyAndRowsWithoutOneHoldNoValue) {
  Pairs pairs;
  qml_types::RowFilterModel kept;
  QAbstractItemModelTester tester(&kept, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // QML hands its numbers as doubles; the objects' property is a 64-bit integer.
  kept.setExcludedRoleValues({{"keyPair.pairType", 3.0}});
  kept.setSourceModel(&pairs);
  pairs.add("Profile", 0);
  Pair* seed = pairs.add("Seed", 1);
  pairs.add("Watched", 3);
  pairs.add("No object", -1);
  EXPECT_EQ(names(kept), QStringList({"Profile", "Seed", "No object"}));

  seed->setPairType(3);
  EXPECT_EQ(names(kept), QStringList({"Profile", "No object"}));
  seed->setPairType(2);
  EXPECT_EQ(names(kept), QStringList({"Profile", "Seed", "No object"}));
  EXPECT_EQ(kept.count(), 3);

  // Wanted values: a row without the object, or an object without the property, has none.
  kept.setExcludedRoleValues({});
  kept.setRoleValues({{"keyPair.pairType", 0}});
  EXPECT_EQ(names(kept), QStringList({"Profile"}));
  kept.setRoleValues({{"keyPair.noSuchProperty", 0}});
  EXPECT_TRUE(names(kept).isEmpty());
  kept.setRoleValues({{"noSuchRole.pairType", 0}});
  EXPECT_TRUE(names(kept).isEmpty());
  kept.setRoleValues({});
  kept.setAnyTrueRoles({"keyPair.onCard"});
  EXPECT_TRUE(names(kept).isEmpty());
  pairs.add("Card", 1, true);
  EXPECT_EQ(names(kept), QStringList({"Card"}));
}

}  // namespace

#include "row_filter_object_property_test.moc"
