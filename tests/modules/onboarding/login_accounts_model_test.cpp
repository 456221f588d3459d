// The login accounts model under Qt's model tester from its empty state on: rows,
// roles and the count as the login screen reads them, resets and removals.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "modules/onboarding/login_accounts_model.h"

namespace {

using onboarding::LoginAccountItem;
using onboarding::LoginAccountsModel;

// Each text carries its own prefix, so a role that returned a neighbour's field would show. The
// color id is the order plus 3: item(1, "0xb") has color id 4, which keeps the two numbers apart.
LoginAccountItem item(qlonglong order, const QString& keyUid, const QString& pairing = {}) {
  return {order, "name " + keyUid, QString(), "thumb " + keyUid, "large " + keyUid, keyUid, order + 3, pairing};
}

// In Fatal mode the tester ends the process as soon as the model breaks a rule of Qt's model
// protocol. The model is declared first because the tester and the spy take its address when they
// are built.
struct Fixture {
  LoginAccountsModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  QSignalSpy count{&model, &LoginAccountsModel::countChanged};

  // Goes through index() and data() as a view would, so it also checks that the rows are readable
  // after a change.
  std::vector<QString> keyUids() const {
    std::vector<QString> out;
    for (int row = 0; row < model.rowCount(); ++row)
      out.push_back(model.data(model.index(row), LoginAccountsModel::KeyUid).toString());
    return out;
  }
};

TEST(LoginAccountsModel, EmptyModelAnswersNothing) {
  Fixture f;
  EXPECT_EQ(f.model.rowCount(), 0);
  EXPECT_EQ(f.model.property("count").toLongLong(), 0);
  // index(0) has no row to point at here, so data() gets an invalid index and has to answer an
  // invalid QVariant.
  EXPECT_FALSE(f.model.data(f.model.index(0), LoginAccountsModel::Username).isValid());
  // Removing from an empty model matches nothing, and without a removed row there is no count
  // change.
  f.model.removeItemByKeyUid("");
  EXPECT_EQ(f.count.size(), 0);
}

TEST(LoginAccountsModel, RolesInOrderWithTheirValues) {
  Fixture f;
  f.model.setItems({item(0, "0xa"), item(1, "0xb", "pairing")});
  const QHash<int, QByteArray> roles = f.model.roleNames();
  const std::vector<QByteArray> names = {"order",   "username", "icon",    "thumbnailImage",       "largeImage",
                                         "keyUid",  "colorId",  "quilletPairing", "quilletCreatedAccount"};
  ASSERT_EQ(roles.size(), int(names.size()));
  // The role numbers are consecutive from Qt::UserRole + 1, which is 257, so the ninth name sits
  // at 265. A role inserted in the middle shifts those after it and fails here.
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(roles.value(257 + int(i)), names[i]);

  const QModelIndex second = f.model.index(1);
  // The type is checked besides the value, since toLongLong() would quietly convert a narrower
  // integer.
  EXPECT_EQ(f.model.data(second, LoginAccountsModel::Order).metaType(), QMetaType::fromType<qlonglong>());
  EXPECT_EQ(f.model.data(second, LoginAccountsModel::Order).toLongLong(), 1);
  EXPECT_EQ(f.model.data(second, LoginAccountsModel::ColorId).metaType(), QMetaType::fromType<qlonglong>());
  EXPECT_EQ(f.model.data(second, LoginAccountsModel::ColorId).toLongLong(), 4);
  EXPECT_EQ(f.model.data(second, LoginAccountsModel::Username).toString(), "name 0xb");
  EXPECT_EQ(f.model.data(second, LoginAccountsModel::ThumbnailImage).toString(), "thumb 0xb");
  EXPECT_EQ(f.model.data(second, LoginAccountsModel::LargeImage).toString(), "large 0xb");
  EXPECT_EQ(f.model.data(second, LoginAccountsModel::Icon).toString(), "");
  // The flag follows from the pairing text: the second item has one, the first has none.
  EXPECT_TRUE(f.model.data(second, LoginAccountsModel::QuilletCreatedAccount).toBool());
  EXPECT_FALSE(f.model.data(f.model.index(0), LoginAccountsModel::QuilletCreatedAccount).toBool());
  // 256 is one below the first role, 266 one past the last.
  for (int role : {256, 266, int(Qt::DisplayRole)})
    EXPECT_FALSE(f.model.data(second, role).isValid()) << role;
  EXPECT_FALSE(f.model.data(f.model.index(2), LoginAccountsModel::Username).isValid());
  EXPECT_FALSE(f.model.data(QModelIndex(), LoginAccountsModel::Username).isValid());
}

TEST(LoginAccountsModel, EverySetIsOneResetAndOneCountChange) {
  Fixture f;
  QSignalSpy resets(&f.model, &QAbstractItemModel::modelReset);
  const std::vector<LoginAccountItem> items = {item(0, "0xa"), item(1, "0xb")};
  f.model.setItems(items);
  // The same list again still counts as a change: the model does not compare old and new items.
  f.model.setItems(items);
  EXPECT_EQ(resets.size(), 2);
  EXPECT_EQ(f.count.size(), 2);
  EXPECT_EQ(f.model.property("count").toLongLong(), 2);
}

TEST(LoginAccountsModel, RemovingTakesTheFirstRowOfTheKeyAndKeepsOrders) {
  Fixture f;
  f.model.setItems({item(0, "0xa"), item(1, "0xb"), item(2, "0xc"), item(3, "0xb"), item(4, "")});
  // Drops the count change of setItems(), so that the total at the end covers the removals alone.
  f.count.clear();
  QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);
  f.model.removeItemByKeyUid("0xb");
  ASSERT_EQ(removed.size(), 1);
  // rowsRemoved carries parent, first and last; first and last are both 1, so a single row went.
  EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
  EXPECT_EQ(removed.at(0).at(2).toInt(), 1);
  EXPECT_EQ(f.keyUids(), (std::vector<QString>{"0xa", "0xc", "0xb", ""}));
  // Row 1 is now "0xc" and still has order 2: the rows move up but the orders are not renumbered.
  EXPECT_EQ(f.model.data(f.model.index(1), LoginAccountsModel::Order).toLongLong(), 2);
  f.model.removeItemByKeyUid("");  // an empty key matches the row without one
  f.model.removeItemByKeyUid("0xnone");
  EXPECT_EQ(f.keyUids(), (std::vector<QString>{"0xa", "0xc", "0xb"}));
  // One change each for "0xb" and the empty key; "0xnone" matched no row and adds none.
  EXPECT_EQ(f.count.size(), 2);
}

}  // namespace
