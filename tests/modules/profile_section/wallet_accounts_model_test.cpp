// The Settings wallet page's flat account list under Qt's tester: its nine roles, a
// refill that always resets and says the count, a row moved where the user dropped it
// (and every impossible move ignored without a word to the views), and a changed
// account announced with exactly the roles that changed.
#include "modules/profile_section/wallet/accounts/model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>

#include <vector>

namespace {

using profile_section::wallet::accounts::AccountItemRef;
using profile_section::wallet::accounts::Model;
using wallet_section::accounts::newWalletAccountItem;

// Builds a row whose other fields follow from its arguments, so a test can work out what to
// expect: account("A", 3, true) has the address 0xaddrA, a path ending in /0/3 and the card flag
// set. The name "W" alone makes a watch account.
AccountItemRef account(const QString& name, qlonglong position = 0, bool onCard = false) {
  return newWalletAccountItem(name, "0xaddr" + name, "primary", "", name == "W" ? "watch" : "generated",
                              "m/44'/60'/0'/0/" + QString::number(position), "0xuid", onCard, position, "fully",
                              false, false);
}

// All four have position 0, so only their place in the list tells the rows apart.
std::vector<AccountItemRef> abcd() { return {account("A"), account("B"), account("C"), account("D")}; }

// Reads the names through index and data, as a view would, and not from the model's own items.
QStringList names(const Model& model) {
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) out << model.data(model.index(row, 0), Model::Name).toString();
  return out;
}

TEST(ProfileWalletAccountsModelTest, RolesAndRefills) {
  Model model;
  // Attached before the first fill, so the tester and the spies see that reset too.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy counts(&model, &Model::countChanged);
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  EXPECT_EQ(model.getCount(), 0);
  model.setItems({account("A", 3, true), account("W", 7)});
  EXPECT_EQ(model.getCount(), 2);
  const QModelIndex a = model.index(0, 0);
  EXPECT_EQ(model.data(a, Model::Address).toString(), "0xaddrA");
  EXPECT_EQ(model.data(a, Model::Path).toString(), "m/44'/60'/0'/0/3");
  EXPECT_EQ(model.data(model.index(1, 0), Model::WalletType).toString(), "watch");
  EXPECT_EQ(model.data(a, Model::KeyUid).toString(), "0xuid");
  const QVariant position = model.data(a, Model::Position);
  // The type is checked as well as the value, because toLongLong would also convert an int or a
  // numeric string.
  EXPECT_EQ(position.typeId(), QMetaType::LongLong);
  EXPECT_EQ(position.toLongLong(), 3);
  const QVariant onCard = model.data(a, Model::MigratedToColdWallet);
  EXPECT_EQ(onCard.typeId(), QMetaType::Bool);
  EXPECT_TRUE(onCard.toBool());
  // Neither 256 nor 266 is a role of the model, so even an existing row answers with an invalid
  // variant.
  EXPECT_FALSE(model.data(a, 256).isValid());
  EXPECT_FALSE(model.data(a, 266).isValid());
  // With two rows, row 2 is one past the end.
  EXPECT_FALSE(model.data(model.index(2, 0), Model::Name).isValid());
  EXPECT_EQ(model.roleNames().size(), 9);
  EXPECT_EQ(model.roleNames().value(Model::MigratedToColdWallet), "migratedToColdWallet");
  EXPECT_EQ(model.roleNames().value(Model::Name), "name");
  // The same number of rows again still resets and says the count.
  model.setItems({account("B"), account("C")});
  EXPECT_EQ(resets.count(), 2);
  EXPECT_EQ(counts.count(), 2);
  EXPECT_EQ(names(model), (QStringList{"B", "C"}));
}

struct MoveCase {
  qlonglong from;
  qlonglong to;
  QStringList order;  // after the move
  // Qt counts the destination in the rows as they were before the move and names the row that the
  // moved one lands in front of. Moving down it is to + 1, so 0 to 2 announces 3; moving up it is
  // to itself, so 3 to 1 announces 1.
  int destination;    // the announced Qt destination; -1 for no announcement
};

class ProfileWalletAccountsMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ProfileWalletAccountsMoveTest, MovesOneRowOrNothing) {
  const MoveCase& c = GetParam();
  Model model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.setItems(abcd());
  // The spies come after the fill, so its reset and count signal are not counted here.
  QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
  QSignalSpy moving(&model, &QAbstractItemModel::rowsAboutToBeMoved);
  QSignalSpy counts(&model, &Model::countChanged);
  model.moveItem(c.from, c.to);
  EXPECT_EQ(names(model), c.order);
  EXPECT_EQ(counts.count(), 0);
  if (c.destination < 0) {
    EXPECT_EQ(moving.count(), 0);
    EXPECT_EQ(moved.count(), 0);
    // Without an announcement there is no moved.at(0) to read below.
    return;
  }
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(moved.at(0).at(1).toInt(), c.from);
  // In rowsMoved, argument 1 is the first row moved and argument 4 the destination row.
  EXPECT_EQ(moved.at(0).at(4).toInt(), c.destination);
}

// In the ignored moves, 4 is refused as a target because it is meant as a row and the last row is
// 3, although Qt's own numbering uses 4 for the end.
INSTANTIATE_TEST_SUITE_P(
    Moves, ProfileWalletAccountsMoveTest,
    ::testing::Values(MoveCase{0, 2, {"B", "C", "A", "D"}, 3}, MoveCase{3, 1, {"A", "D", "B", "C"}, 1},
                      MoveCase{0, 3, {"B", "C", "D", "A"}, 4}, MoveCase{1, 0, {"B", "A", "C", "D"}, 0},
                      // Past either end, onto itself, or from a row that is not there.
                      MoveCase{1, 4, {"A", "B", "C", "D"}, -1}, MoveCase{1, -1, {"A", "B", "C", "D"}, -1},
                      MoveCase{2, 2, {"A", "B", "C", "D"}, -1}, MoveCase{-1, 2, {"A", "B", "C", "D"}, -1},
                      MoveCase{4, 0, {"A", "B", "C", "D"}, -1}, MoveCase{9, 3, {"A", "B", "C", "D"}, -1}));

TEST(ProfileWalletAccountsModelTest, AChangedAccountNamesOnlyTheChangedRoles) {
  Model model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.setItems(abcd());
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // Argument 2 of dataChanged is the list of roles.
  const auto rolesAt = [&](int at) { return changed.at(at).at(2).value<QList<int>>(); };
  // Name and colour equal what the row already holds, so only the emoji is new.
  model.updateAccount("0xaddrB", "B", "primary", "🦊");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(rolesAt(0), QList<int>{Model::Emoji});
  EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);
  // The emoji goes back to empty, which is a change too, so two roles are named, in this order.
  model.updateAccount("0xaddrB", "Bee", "primary", "");
  EXPECT_EQ(rolesAt(1), (QList<int>{Model::Name, Model::Emoji}));
  model.updateAccount("0xaddrB", "Bee", "sky", "");
  EXPECT_EQ(rolesAt(2), QList<int>{Model::ColorId});
  // Nothing differs, an address written otherwise, or none of the rows: no signal.
  model.updateAccount("0xaddrB", "Bee", "sky", "");
  model.updateAccount("0xADDRB", "X", "sky", "");
  model.updateAccount("0xnone", "X", "sky", "");
  EXPECT_EQ(changed.count(), 3);
  // The two calls with "X" found no row, so the name is still the one set above.
  EXPECT_EQ(model.data(model.index(1, 0), Model::Name).toString(), "Bee");
}

}  // namespace
