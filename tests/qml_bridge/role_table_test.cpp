// The two ways a model declares its roles on the role table: by declaration order, or
// with each role's enum value, whose order the table checks when it compiles.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include "qml_bridge/role_table.h"

namespace {

struct Row {
  QString name;
  qlonglong count = 0;
};

// kFirstRole is 257, so Count is 258 and Doubled 259. The order here must match the order of the
// roles in the table below.
enum RowRole { Name = bridge::kFirstRole, Count, Doubled };

// A role with no field behind it: its value is computed from the row at each read.
QVariant doubled(const Row& row) { return QVariant(row.count * 2); }

// What the table accepts and refuses, checked by the compiler.
static_assert(bridge::detail::runOnFrom<Name, Count, Doubled>(bridge::kFirstRole));
static_assert(!bridge::detail::runOnFrom<Count, Name, Doubled>(bridge::kFirstRole), "out of order");
// 257 is followed by 259, so the run has a gap.
static_assert(!bridge::detail::runOnFrom<Name, Doubled>(bridge::kFirstRole), "one left out");
// 258 and 259 do follow each other, but the run has to start at the number passed in.
static_assert(!bridge::detail::runOnFrom<Count, Doubled>(bridge::kFirstRole), "not from 257");
static_assert(bridge::detail::runOnFrom<0, 1, 2>(0));

TEST(RoleTable, NumberedRolesReadTheirFieldsUnderTheirEnumValues) {
  const bridge::RoleTable<Row> table{
      bridge::role<Name, &Row::name>("name"),
      bridge::role<Count, &Row::count>("count"),
      bridge::role<Doubled>("doubled", &doubled),
  };
  EXPECT_EQ(table.roleNames(), (QHash<int, QByteArray>{{257, "name"}, {258, "count"}, {259, "doubled"}}));
  const Row row{"ada", 21};
  EXPECT_EQ(table.value(row, Name).toString(), "ada");
  EXPECT_EQ(table.value(row, Count).toLongLong(), 21);
  EXPECT_EQ(table.value(row, Doubled).toLongLong(), 42);
  // 260 is one past the last role and gives an invalid QVariant.
  EXPECT_FALSE(table.value(row, Doubled + 1).isValid());
  // The two rows are compared role by role: the name is equal, count differs as 21 and 1, and so
  // the computed role differs as 42 and 2.
  EXPECT_EQ(table.changedRoles(row, Row{"ada", 1}), (QList<int>{Count, Doubled}));
  // A role bound to a field can be written back; one computed by a function has nowhere to store a
  // value.
  EXPECT_TRUE(table.isEditable(Count));
  EXPECT_FALSE(table.isEditable(Doubled));
}

TEST(RoleTable, RolesFromZeroAnswerOnlyTheirOwnNumbers) {
  // Without enum values the roles are numbered by position from the first argument, so swapping
  // the two entries would swap their numbers.
  const bridge::RoleTable<Row> table(0, {bridge::role<&Row::name>("name"), bridge::role<&Row::count>("count")});
  EXPECT_EQ(table.roleNames(), (QHash<int, QByteArray>{{0, "name"}, {1, "count"}}));
  const Row row{"ada", 3};
  EXPECT_EQ(table.value(row, 0).toString(), "ada");
  EXPECT_EQ(table.value(row, 1).toLongLong(), 3);
  // Only 0 and 1 exist in this table, so the usual first number, 257, finds nothing, and neither
  // does a negative one.
  EXPECT_FALSE(table.value(row, bridge::kFirstRole).isValid());
  EXPECT_FALSE(table.value(row, -1).isValid());
  EXPECT_EQ(table.roleNumber("count"), 1);
  EXPECT_EQ(table.changedRoles(row, Row{"bea", 3}), (QList<int>{0}));
}

TEST(RoleTable, NamedRolesGiveTheHashOfAModelThatReadsItsRows) {
  // No start is passed: each number comes from the enum value itself, which is why the same call
  // serves an enum from 257 and one from 0.
  EXPECT_EQ(bridge::roleNames(bridge::named<Name>("name"), bridge::named<Count>("count")),
            (QHash<int, QByteArray>{{257, "name"}, {258, "count"}}));
  enum FromZero { Key = 0, Visibility };
  EXPECT_EQ(bridge::roleNames(bridge::named<Key>("key"), bridge::named<Visibility>("visibility")),
            (QHash<int, QByteArray>{{0, "key"}, {1, "visibility"}}));
}

}  // namespace
