// The account item and the account list of a keypair: the meta-object QML binds to, the
// setters that always announce, the shared balance, and the rows under the model tester.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>

#include "modules/shared_models/key_pair_account_item.h"
#include "modules/shared_models/key_pair_account_model.h"
#include "services/wallet_common/currency_amount.h"
#include "tests/modules/shared_models/shared_models_fixture.h"
#include "tests/support/qt_printers.h"

using namespace shared_models;
using shared_models_test::ownMethods;
using shared_models_test::ownProperties;

namespace {

// A broken model contract aborts the run where it happens, so the tests need no checks of their
// own for it.
constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;

// Builds an account whose balance object exists but doesn't count as fetched; the balance test
// depends on that starting state. The address is also passed as the last argument, so both texts
// are equal.
KeyPairAccountItemPtr account(const QString& name, const QString& address) {
  return newKeyPairAccountItem(name, "m/44'/60'/0'/0/0", address, "0x04", "", "blue", "wallet",
                               wallet_common::newEmptyCurrencyAmount(), false, "fully", false, false, address);
}

// The balance, its fetched flag, the default flag and the hiding flag have no setter slot, so QML
// can read but not write them. The balance and its fetched flag share balanceChanged, so one
// signal refreshes both bindings.
TEST(KeyPairAccountItem, MetaObjectKeepsTheOrderQmlBindsTo) {
  const QMetaObject& meta = KeyPairAccountItem::staticMetaObject;
  EXPECT_STREQ(meta.className(), "shared_models::KeyPairAccountItem");
  EXPECT_EQ(ownMethods(meta, QMetaMethod::Signal),
            QStringList({"nameChanged()", "pathChanged()", "addressChanged()", "mixedcaseAddressChanged()",
                         "pubKeyChanged()", "operabilityChanged()", "emojiChanged()", "colorIdChanged()",
                         "iconChanged()", "balanceChanged()", "isDefaultAccountChanged()",
                         "hideFromTotalBalanceChanged()"}));
  EXPECT_EQ(ownMethods(meta, QMetaMethod::Slot),
            QStringList({"getName()", "setName(QString)", "getPath()", "setPath(QString)", "getAddress()",
                         "setAddress(QString)", "getMixedcaseAddress()", "setMixedcaseAddress(QString)",
                         "getPubKey()", "setPubKey(QString)", "getOperability()", "setOperability(QString)",
                         "getEmoji()", "setEmoji(QString)", "getColorId()", "setColorId(QString)", "getIcon()",
                         "setIcon(QString)", "getBalance()", "getBalanceFetched()", "getIsDefaultAccount()",
                         "hideFromTotalBalance()"}));
  EXPECT_EQ(ownProperties(meta),
            QStringList({"name QString w nameChanged", "path QString w pathChanged",
                         "address QString w addressChanged", "mixedcaseAddress QString w mixedcaseAddressChanged",
                         "pubKey QString w pubKeyChanged", "operability QString w operabilityChanged",
                         "emoji QString w emojiChanged", "colorId QString w colorIdChanged",
                         "icon QString w iconChanged", "balance QVariant - balanceChanged",
                         "balanceFetched bool - balanceChanged", "isDefaultAccount bool - isDefaultAccountChanged",
                         "hideFromTotalBalance bool - hideFromTotalBalanceChanged"}));
}

TEST(KeyPairAccountItem, EveryTextWriteIsAnnouncedAlsoWithTheSameValue) {
  const auto item = account("Main", "0xa1");
  const QMetaObject& meta = KeyPairAccountItem::staticMetaObject;
  // Going through the meta-object tests the path QML takes and lets one loop cover the nine texts.
  // The notify signal comes from the property itself, so a property tied to the wrong signal
  // counts 0 here.
  for (const char* name : {"name", "path", "address", "mixedcaseAddress", "pubKey", "operability", "emoji", "colorId",
                           "icon"}) {
    SCOPED_TRACE(name);
    const QMetaProperty property = meta.property(meta.indexOfProperty(name));
    QSignalSpy spy(item.get(), property.notifySignal());
    const QVariant current = property.read(item.get());
    // Writes back the value just read. This counts as one of the two expected signals, so a setter
    // that skipped equal values would stop at 1. The assertion also fails if the property is not
    // writable.
    ASSERT_TRUE(property.write(item.get(), current));
    ASSERT_TRUE(property.write(item.get(), QStringLiteral("x")));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(property.read(item.get()).toString(), "x");
  }
}

TEST(KeyPairAccountItem, ABalanceIsSharedAndMarksItDelivered) {
  const auto first = account("Main", "0xa1");
  const auto second = account("Spare", "0xa2");
  EXPECT_FALSE(first->getBalanceFetched());
  QSignalSpy changed(first.get(), &KeyPairAccountItem::balanceChanged);
  // One amount goes to two accounts. Comparing the raw pointers below shows that both hold this
  // very object, so a change to the amount is seen by both.
  const auto amount = wallet_common::newCurrencyAmount(1.5, "ETH", "ETH", 4, false);
  first->setBalance(amount);
  second->setBalance(amount);
  // Only the first account is watched; giving the same amount to the second must not be announced
  // on the first.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(first->getBalanceFetched());
  EXPECT_EQ(first->getBalance().value<QObject*>(), amount.get());
  EXPECT_EQ(second->getBalance().value<QObject*>(), amount.get()) << "one object, not a copy";

  QSignalSpy hidden(first.get(), &KeyPairAccountItem::hideFromTotalBalanceChanged);
  // The flag is already false, so this write changes nothing but is still announced; the next one
  // makes the second signal.
  first->setHideFromTotalBalance(false);
  first->setHideFromTotalBalance(true);
  EXPECT_EQ(hidden.count(), 2);
  EXPECT_TRUE(first->hideFromTotalBalance());
}

// Unlike an account from the helper above, the empty one counts its zero balance as fetched, so a
// view has no reason to wait for it.
TEST(KeyPairAccountItem, TheEmptyAccountIsFullyOperableWithAZeroBalance) {
  const auto empty = newEmptyKeyPairAccountItem();
  EXPECT_EQ(empty->getOperability(), "fully");
  EXPECT_TRUE(empty->getBalanceFetched());
  // Asserted rather than expected, as the next lines dereference the balance.
  ASSERT_NE(empty->balance(), nullptr);
  EXPECT_EQ(empty->balance()->amount(), 0.0);
  EXPECT_TRUE(empty->balance()->stripTrailingZeroes());
  EXPECT_TRUE(empty->getName().isEmpty());
  EXPECT_FALSE(empty->getIsDefaultAccount());
  // Objects are held by shared pointers in C++. Under this ownership the QML engine's garbage
  // collector doesn't delete them while a pointer still refers to them.
  EXPECT_EQ(QJSEngine::objectOwnership(empty.get()), QJSEngine::CppOwnership);
}

TEST(KeyPairAccountModel, RowsAnswerTheirItemOnlyForRole257) {
  KeyPairAccountModel model;
  QAbstractItemModelTester tester(&model, kFatal);
  QSignalSpy count(&model, &KeyPairAccountModel::countChanged);
  const auto main = account("Main", "0xa1");
  model.addItem(main);
  EXPECT_EQ(count.count(), 1);
  EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{257, "account"}}));
  struct Case {
    int row;
    int role;
    bool valid;
  };
  // The invalid cases lie right at the borders: 256 is Qt::UserRole itself, 258 is one past the
  // single role, and row 1 is one past the only row.
  for (const Case& c : {Case{0, 257, true}, Case{0, 256, false}, Case{0, 258, false}, Case{1, 257, false}}) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " role " << c.role);
    const QVariant value = model.data(model.index(c.row), c.role);
    EXPECT_EQ(value.isValid(), c.valid);
    if (c.valid) EXPECT_EQ(value.value<QObject*>(), main.get());
  }
}

TEST(KeyPairAccountModel, RemovingOutsideTheRowsChangesNothing) {
  KeyPairAccountModel model;
  QAbstractItemModelTester tester(&model, kFatal);
  // Filled before the spies are attached, so their counts start at 0 for the removals.
  model.setItems({account("A", "0xa1"), account("B", "0xa2")});
  QSignalSpy count(&model, &KeyPairAccountModel::countChanged);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  // With rows 0 and 1, the indexes -1 and 2 are the nearest ones outside on either side.
  model.removeItemByIndex(-1);
  model.removeItemByIndex(2);
  EXPECT_EQ(count.count(), 0);
  EXPECT_EQ(removed.count(), 0);
  model.removeItemByIndex(0);
  EXPECT_EQ(count.count(), 1);
  // Stops the test before items()[0] is read from a list of the wrong size.
  ASSERT_EQ(model.getCount(), 1);
  EXPECT_EQ(model.items()[0]->getName(), "B") << "later rows move up";
}

TEST(KeyPairAccountModel, AnAddressIsFoundWithoutCaseAndTheFirstRowWins) {
  KeyPairAccountModel model;
  QAbstractItemModelTester tester(&model, kFatal);
  const auto first = account("First", "0xabcdef01");
  // The wanted address stands at rows 1 and 2 behind an unrelated row 0. Comparing the pointer
  // with first shows that row 1 is the answer, not the twin.
  model.setItems({account("Other", "0x1234"), first, account("Twin", "0xabcdef01")});
  EXPECT_EQ(model.findAccountByAddress("0xABcDeF01"), first);
  // One character shorter than the stored address, so a comparison by prefix would wrongly match.
  EXPECT_EQ(model.findAccountByAddress("0xabcdef0"), nullptr) << "another length never matches";
  // A letter outside ASCII in the search text just finds nothing.
  EXPECT_EQ(model.findAccountByAddress(QString::fromUtf8("0x\u00C4")), nullptr);
  // The list returned is used after the lookups to show that its entries point to the same objects
  // as the rows; changing an entry changes what the model shows.
  const auto items = model.getItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1], first) << "getItems shares the row objects";
}

TEST(KeyPairAccountModel, AnItemOutlivesItsRowUntilTheLastHolderLetsGo) {
  QPointer<QObject> watched;
  {
    KeyPairAccountModel model;
    auto item = account("A", "0xa1");
    watched = item.get();
    model.addItem(item);
    // Drops the test's own reference, which leaves the row as the only holder.
    item.reset();
    // Delivers pending deletions while the model still lives. Had the model kept only a raw
    // pointer, the object would be deleted here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched.isNull()) << "the row still holds it";
  }
  // Leaving the block destroyed the model and with it the last reference. The deletion is queued,
  // so it takes this call to carry it out.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}

}  // namespace
