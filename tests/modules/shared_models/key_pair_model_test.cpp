// The keypair item and the keypair list: the meta-object QML binds to, the operability
// computed from the accounts, the observed account, the copy into a selected item and the
// list's per-keypair updates, each with the signals QML follows.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "modules/shared_models/key_pair_account_model.h"
#include "modules/shared_models/key_pair_item.h"
#include "modules/shared_models/key_pair_model.h"
#include "modules/shared_models/qml_shared.h"
#include "services/wallet_common/currency_amount.h"
#include "tests/modules/shared_models/shared_models_fixture.h"
#include "tests/support/qt_printers.h"

using namespace shared_models;
using shared_models_test::ownMethods;
using shared_models_test::ownProperties;
using shared_models_test::SignalOrder;

namespace {

// Aborts at the first breach of the model contract, so a wrong row signal stops the run beside its
// cause.
constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;

// The defaults describe a fully operable account on a path inside the default tree, with a fetched
// balance and the colour "blue". Tests change just the value they are about and compare against
// the rest.
KeyPairAccountItemPtr account(const QString& address, const QString& operability = "fully",
                              const QString& path = "m/44'/60'/0'/0/0") {
  return newKeyPairAccountItem("Account " + address, path, address, "0x04", "", "blue", "wallet",
                               wallet_common::newEmptyCurrencyAmount(), true, operability, false, false, address);
}

// Makes a keypair of the type Unset (-1), not locked and not verified, named "Keys " plus its key
// UID. The accounts are taken by value, so moving them into the item leaves the caller's own
// pointers usable for later checks.
KeyPairItemPtr keypair(const QString& keyUid, std::vector<KeyPairAccountItemPtr> accounts = {}) {
  auto item = newKeyPairItem(keyUid, "0x04" + keyUid, "Keys " + keyUid, "", "", Unset, "", 0, false, false, "");
  for (auto& a : accounts) item->addAccount(std::move(a));
  return item;
}

// Operability and the observed account have getters but no setter, since the item derives them
// from its accounts. The accounts property is neither writable nor tied to a notify signal ("-
// -"): QML gets the list model once and follows changes through that model's own signals.
TEST(KeyPairItem, MetaObjectKeepsTheOrderQmlBindsTo) {
  const QMetaObject& meta = KeyPairItem::staticMetaObject;
  EXPECT_STREQ(meta.className(), "shared_models::KeyPairItem");
  EXPECT_EQ(ownMethods(meta, QMetaMethod::Signal),
            QStringList({"keyUidChanged()", "pubKeyChanged()", "lockedChanged()", "nameChanged()", "imageChanged()",
                         "iconChanged()", "pairTypeChanged()", "derivedFromChanged()",
                         "lastUsedDerivationIndexChanged()", "migratedToColdWalletChanged()",
                         "derivesFromXpubChanged()", "operabilityChanged()", "syncedFromChanged()",
                         "ownershipVerifiedChanged()", "observedAccountChanged()"}));
  EXPECT_EQ(ownMethods(meta, QMetaMethod::Slot),
            QStringList({"getKeyUid()", "setKeyUid(QString)", "getPubKey()", "setPubKey(QString)", "getLocked()",
                         "setLocked(bool)", "getName()", "setName(QString)", "getImage()", "setImage(QString)",
                         "getIcon()", "setIcon(QString)", "getPairType()", "setPairType(qlonglong)",
                         "getDerivedFrom()", "setDerivedFrom(QString)", "getLastUsedDerivationIndex()",
                         "setLastUsedDerivationIndex(qlonglong)", "getMigratedToColdWallet()",
                         "setMigratedToColdWallet(bool)", "getDerivesFromXpub()", "setDerivesFromXpub(bool)",
                         "getOperability()", "getSyncedFrom()", "setSyncedFrom(QString)", "getOwnershipVerified()",
                         "setOwnershipVerified(bool)", "getObservedAccountAsVariant()",
                         "setAccountAtIndexAsObservedAccount(qlonglong)", "getAccountsAsVariant()",
                         "removeAccountAtIndex(qlonglong)", "removeAccountByAddress(QString)",
                         "containsPathOutOfTheDefaultVeltrixDerivationTree()"}));
  EXPECT_EQ(ownProperties(meta),
            QStringList({"keyUid QString w keyUidChanged", "pubKey QString w pubKeyChanged",
                         "locked bool w lockedChanged", "name QString w nameChanged", "image QString w imageChanged",
                         "icon QString w iconChanged", "pairType qlonglong w pairTypeChanged",
                         "derivedFrom QString w derivedFromChanged",
                         "lastUsedDerivationIndex qlonglong w lastUsedDerivationIndexChanged",
                         "migratedToColdWallet bool w migratedToColdWalletChanged",
                         "derivesFromXpub bool w derivesFromXpubChanged", "operability QString - operabilityChanged",
                         "syncedFrom QString w syncedFromChanged",
                         "ownershipVerified bool w ownershipVerifiedChanged",
                         "observedAccount QVariant - observedAccountChanged", "accounts QVariant - -"}));
  EXPECT_STREQ(KeyPairModel::staticMetaObject.className(), "shared_models::KeyPairModel");
  EXPECT_EQ(ownProperties(KeyPairModel::staticMetaObject), QStringList({"count qlonglong - countChanged"}));
}

// One "no" outweighs the rest, then one "partially"; otherwise the keypair is "fully" operable.
// That is also the answer without accounts, and for a text that isn't recognised: "Partially" with
// a capital counts as neither of the worse states, so the last case gives "fully".
TEST(KeyPairItem, OperabilityIsTheWorstOfItsAccounts) {
  struct Case {
    std::vector<QString> accounts;
    QString expected;
  };
  const std::vector<Case> cases{
      {{"fully", "partially", "no"}, "no"},
      {{"fully", "partially"}, "partially"},
      {{"fully", "fully"}, "fully"},
      {{}, "fully"},
      {{"Partially", "fully"}, "fully"},  // exact comparison
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    std::vector<KeyPairAccountItemPtr> accounts;
    // The accounts are added in the listed order, with the worse states last in the first two
    // cases, so looking only at the first account would fail them.
    for (std::size_t i = 0; i < c.accounts.size(); ++i) accounts.push_back(account("0xa" + QString::number(i), c.accounts[i]));
    EXPECT_EQ(keypair("0xk", accounts)->getOperability(), c.expected);
  }
}

TEST(KeyPairItem, SettersAnnounceEveryWriteAndPairTypeRefusesUnknownKinds) {
  const auto item = keypair("0xk");
  QSignalSpy name(item.get(), &KeyPairItem::nameChanged);
  // Writes the name the item already has, and it is announced all the same.
  item->setName(item->getName());
  EXPECT_EQ(name.count(), 1);
  QSignalSpy pairType(item.get(), &KeyPairItem::pairTypeChanged);
  // 4 is one above WatchOnly (3) and -2 is one below Unset (-1), the ends of the accepted range. A
  // refused value leaves the old type in place and sends no signal, so the caller isn't told.
  for (qlonglong value : {4LL, -2LL}) item->setPairType(value);
  EXPECT_EQ(pairType.count(), 0);
  EXPECT_EQ(item->getPairType(), -1);
  item->setPairType(WatchOnly);
  EXPECT_EQ(item->getPairType(), 3);
  EXPECT_EQ(pairType.count(), 1);
}

// Before an account is added the variant is invalid, so C++ code has to check observedAccount()
// for null. Clearing the accounts later gives a different state, an empty account object.
TEST(KeyPairItem, NoObservedAccountUntilOneIsObserved) {
  const auto item = keypair("0xk");
  EXPECT_FALSE(item->getObservedAccountAsVariant().isValid());
  EXPECT_FALSE(item->getLocked());
  EXPECT_FALSE(item->getOwnershipVerified());
}

// The accounts change first, then the observed account, then the operability, so a listener to
// either of the last two already finds the new list.
TEST(KeyPairItem, EmptyAccountsObserveAnEmptyAccountInSignalOrder) {
  const auto item = keypair("0xk", {account("0xa1")});
  // Watches the account list inside the item, which has to keep the model contract too when the
  // item empties it.
  QAbstractItemModelTester tester(item->getAccountsModel().get(), kFatal);
  QStringList order;
  QObject::connect(item->getAccountsModel().get(), &KeyPairAccountModel::countChanged, [&] { order << "count"; });
  QObject::connect(item.get(), &KeyPairItem::observedAccountChanged, [&] { order << "observed"; });
  QObject::connect(item.get(), &KeyPairItem::operabilityChanged, [&] { order << "operability"; });
  // Takes the only account away. Instead of going back to null, the item observes a new empty
  // account, so bindings to its fields keep an object to read.
  item->setAccounts({});
  EXPECT_EQ(order, QStringList({"count", "observed", "operability"}));
  ASSERT_NE(item->observedAccount(), nullptr);
  EXPECT_EQ(item->observedAccount()->getOperability(), "fully");
  EXPECT_TRUE(item->observedAccount()->getAddress().isEmpty());
}

TEST(KeyPairItem, RemovingOutsideTheRowsStillObservesTheLastAccount) {
  const auto second = account("0xa2");
  const auto item = keypair("0xk", {account("0xa1"), second});
  QAbstractItemModelTester tester(item->getAccountsModel().get(), kFatal);
  QSignalSpy observed(item.get(), &KeyPairItem::observedAccountChanged);
  QSignalSpy operability(item.get(), &KeyPairItem::operabilityChanged);
  // Two accounts take rows 0 and 1, so nothing is removed. The item still observes its last
  // account again and sends both signals, so a signal is no proof that a row went away.
  item->removeAccountAtIndex(5);
  EXPECT_EQ(item->getAccountsModel()->getCount(), 2);
  EXPECT_EQ(observed.count(), 1);
  EXPECT_EQ(operability.count(), 1);
  EXPECT_EQ(item->observedAccount(), second);
}

TEST(KeyPairItem, RemovingByAddressTakesTheFirstMatchOnlyIgnoringCase) {
  // Kept under a name so that a pointer comparison can tell it from the first account with the
  // same address.
  const auto twin = account("0xabcdef");
  const auto item = keypair("0xk", {account("0xabcdef"), account("0x1234"), twin});
  QAbstractItemModelTester tester(item->getAccountsModel().get(), kFatal);
  QSignalSpy observed(item.get(), &KeyPairItem::observedAccountChanged);
  QSignalSpy operability(item.get(), &KeyPairItem::operabilityChanged);
  // Matches row 0 and twin at row 2, and stops after the first. The rows left are 0x1234 and twin.
  item->removeAccountByAddress("0xABcDeF");
  ASSERT_EQ(item->getAccountsModel()->getCount(), 2);
  EXPECT_EQ(item->getAccountsModel()->items()[0]->getAddress(), "0x1234");
  EXPECT_EQ(item->getAccountsModel()->items()[1], twin) << "the second row of that address stays";
  // No account matches, yet both signals are sent again. With the removal before it, that gives
  // the count of 2 for each spy.
  item->removeAccountByAddress("0xnone");
  EXPECT_EQ(item->getAccountsModel()->getCount(), 2);
  EXPECT_EQ(observed.count(), 2) << "also when nothing matched";
  EXPECT_EQ(operability.count(), 2);
  // Addresses are compared without case but paths exactly: the upper-case address finds twin,
  // while a path that begins with "M" finds nothing.
  EXPECT_TRUE(item->containsAccountAddress("0xABCDEF"));
  EXPECT_FALSE(item->containsAccountPath("M/44'/60'/0'/0/0"));
  EXPECT_TRUE(item->containsAccountPath("m/44'/60'/0'/0/0"));
}

// A path is inside only as m/44'/60'/0'/0/ plus one last index. A further level (/7/1), a hardened
// step (0'), another branch (1) or the bare root "m" puts it outside.
TEST(KeyPairItem, PathsOutsideTheDefaultTree) {
  struct Case {
    QString path;
    bool outside;
  };
  for (const Case& c : {Case{"m/44'/60'/0'/0/7", false}, Case{"m/44'/60'/0'/0/7/1", true},
                        Case{"m/44'/60'/0'/0'/7", true}, Case{"m/44'/60'/0'/1/7", true}, Case{"m", true}}) {
    SCOPED_TRACE(c.path.toStdString());
    // The first account is inside in all five cases, so the result hangs on the second: one path
    // outside is enough for the whole keypair.
    EXPECT_EQ(keypair("0xk", {account("0xa1", "fully", "m/44'/60'/0'/0/0"), account("0xa2", "fully", c.path)})
                  ->containsPathOutOfTheDefaultVeltrixDerivationTree(),
              c.outside);
  }
  // Without accounts there is no path to be outside, so the answer is false.
  EXPECT_FALSE(keypair("0xk")->containsPathOutOfTheDefaultVeltrixDerivationTree());
}

TEST(KeyPairItem, SetItemCopiesAllButSyncedFromAndSharesTheAccounts) {
  // The values differ from those of an empty item, so a field that was not copied shows up: type
  // PrivateKeyImport (2), index 4, both flags true and "desktop" as syncedFrom.
  auto source = newKeyPairItem("0xsrc", "0x04", "Source", "img", "objects", PrivateKeyImport, "0xd", 4, true, true,
                               "desktop");
  source->setLocked(true);
  source->setOwnershipVerified(true);
  source->addAccount(account("0xa1"));
  source->addAccount(account("0xa2"));
  const auto target = newEmptyKeyPairItem();
  // Watches the target alone; the source is already filled and its signals don't matter here.
  SignalOrder order(target.get());
  target->setItem(*source);
  // observedAccountChanged comes twice: first together with operabilityChanged when the accounts
  // are set, then at the end when the observed account itself is copied. syncedFromChanged is
  // missing because that value is left out. Listeners must cope with a half-copied item in
  // between, as the signals come one by one during the copy.
  EXPECT_EQ(order.take(),
            QStringList({"keyUidChanged", "pubKeyChanged", "lockedChanged", "nameChanged", "imageChanged",
                         "iconChanged", "pairTypeChanged", "derivedFromChanged", "migratedToColdWalletChanged",
                         "derivesFromXpubChanged", "lastUsedDerivationIndexChanged", "observedAccountChanged",
                         "operabilityChanged", "ownershipVerifiedChanged", "observedAccountChanged"}));
  EXPECT_EQ(target->getKeyUid(), "0xsrc");
  EXPECT_TRUE(target->getLocked());
  EXPECT_EQ(target->getPairType(), 2);
  EXPECT_EQ(target->getLastUsedDerivationIndex(), 4);
  EXPECT_TRUE(target->getOwnershipVerified());
  EXPECT_TRUE(target->getSyncedFrom().isEmpty()) << "syncedFrom is not copied";
  // The observed account is the very object in the source's last row, not a copy of it.
  EXPECT_EQ(target->observedAccount(), source->getAccountsModel()->items()[1]);

  // The target has a list of its own, so a row removed from the source stays in the target.
  source->removeAccountAtIndex(0);
  EXPECT_EQ(target->getAccountsModel()->getCount(), 2) << "rows are the target's own";
  // After the removal the source's row 0 is the account that was at row 1, which still stands at
  // row 1 in the target. A rename through one keypair therefore shows in both.
  source->getAccountsModel()->items()[0]->setName("Renamed");
  EXPECT_EQ(target->getAccountsModel()->items()[1]->getName(), "Renamed") << "account objects are shared";
}

TEST(KeyPairModel, RowsAnswerTheirItemAndLookupsAreExact) {
  KeyPairModel model;
  // Attached to the empty model, so that it also follows the reset in setItems.
  QAbstractItemModelTester tester(&model, kFatal);
  QSignalSpy count(&model, &KeyPairModel::countChanged);
  const auto first = keypair("0xAbc", {account("0xa1")});
  const auto second = keypair("0xdef", {account("0xa2")});
  model.setItems({first, second});
  EXPECT_EQ(count.count(), 1);
  EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{257, "keyPair"}}));
  EXPECT_EQ(model.data(model.index(1), 257).value<QObject*>(), second.get());
  // Role 258 is one past the only role and row 2 one past the last row; both give an invalid
  // value.
  EXPECT_FALSE(model.data(model.index(1), 258).isValid());
  EXPECT_FALSE(model.data(model.index(2), 257).isValid());
  // Key UIDs and keypair names keep their case in lookups, unlike account addresses. A caller has
  // to pass the key UID exactly as stored.
  EXPECT_EQ(model.findItemByKeyUid("0xAbc"), first);
  EXPECT_EQ(model.findItemByKeyUid("0xabc"), nullptr) << "key UIDs compare exactly";
  EXPECT_TRUE(model.keypairNameExists("Keys 0xdef"));
  EXPECT_FALSE(model.keypairNameExists("keys 0xdef"));

  QSignalSpy renamed(second.get(), &KeyPairItem::nameChanged);
  QSignalSpy verified(second.get(), &KeyPairItem::ownershipVerifiedChanged);
  model.updateKeypairName("0xdef", "Savings");
  // No keypair has this key UID, so the call does nothing; the single rename signal belongs to the
  // line before.
  model.updateKeypairName("0xnone", "Nothing");
  model.setOwnershipVerifiedForKeypair("0xdef");
  // Repeats the call on purpose: the flag is already set, but the signal is sent again.
  model.setOwnershipVerifiedForKeypair("0xdef");
  EXPECT_EQ(second->getName(), "Savings");
  EXPECT_EQ(renamed.count(), 1);
  EXPECT_EQ(verified.count(), 2) << "said again when it already was";
  EXPECT_TRUE(second->getOwnershipVerified());
  EXPECT_FALSE(first->getOwnershipVerified());
}

TEST(KeyPairModel, AccountDetailsChangeOnlyTheValuesGiven) {
  KeyPairModel model;
  QAbstractItemModelTester tester(&model, kFatal);
  // Both accounts have the same address under different keypairs, so only the key UID tells them
  // apart.
  const auto target = account("0xabcd");
  const auto elsewhere = account("0xabcd");
  model.setItems({keypair("0xk1", {target}), keypair("0xk2", {elsewhere})});
  // Records everything the account announces, which shows that the values not given are neither
  // written nor announced.
  SignalOrder order(target.get());
  // The address comes in upper case and still finds 0xabcd. Only a colour is given, so the name
  // stays "Account 0xabcd".
  model.updateAccountDetails("0xk1", "0xABCD", "", "red", "");
  EXPECT_EQ(order.take(), QStringList({"colorIdChanged"}));
  EXPECT_EQ(target->getColorId(), "red");
  EXPECT_EQ(target->getName(), "Account 0xabcd");
  EXPECT_EQ(elsewhere->getColorId(), "blue") << "other keypairs are not searched";
}

TEST(KeyPairModel, BalancesOperabilityAndHidingReachEveryMatchingAccount) {
  KeyPairModel model;
  QAbstractItemModelTester tester(&model, kFatal);
  // The same address in two spellings under two keypairs: a balance goes to both, as it belongs to
  // the address and not to the keypair.
  const auto inFirst = account("0xabcd");
  const auto inSecond = account("0xABCD");
  const auto other = account("0x9999", "no");
  const auto first = keypair("0xk1", {inFirst, other});
  model.setItems({first, keypair("0xk2", {inSecond})});
  const auto amount = wallet_common::newCurrencyAmount(2.0, "ETH", "ETH", 2, true);
  // A third spelling, which equals neither stored text. The pointer comparisons below show that
  // both accounts share this one amount object.
  model.setBalanceForAddress("0xAbCd", amount);
  EXPECT_EQ(inFirst->balance(), amount);
  EXPECT_EQ(inSecond->balance(), amount);
  EXPECT_NE(other->balance(), amount);

  QSignalSpy keypairOperability(first.get(), &KeyPairItem::operabilityChanged);
  QSignalSpy accountOperability(other.get(), &KeyPairAccountItem::operabilityChanged);
  // The starting state: the account 0x9999 is "no", and that alone makes the whole keypair "no".
  EXPECT_EQ(first->getOperability(), "no");
  // Sets both accounts of the keypair. The keypair computes its operability from them, so it has
  // to announce the change itself, and it does so once, not once per account.
  model.setOperabilityForKeypair("0xk1", "fully");
  EXPECT_EQ(keypairOperability.count(), 1);
  EXPECT_EQ(accountOperability.count(), 1);
  EXPECT_EQ(first->getOperability(), "fully");

  // The address is spelled as in the second keypair, but the key UID picks the first. A search by
  // address over all keypairs, or an exact comparison, would hide the wrong account or none.
  model.setHideFromTotalBalanceForAccount("0xk1", "0xABCD", true);
  EXPECT_TRUE(inFirst->hideFromTotalBalance());
  EXPECT_FALSE(inSecond->hideFromTotalBalance()) << "only the keypair of that key UID";
}

// The keypairs that sign a community's shared addresses: accounts not shared are taken
// out one by one, and the keypair's ownership is marked once it signed.
TEST(KeyPairModel, AccountsGoByAddressWithoutCaseAndOwnershipIsMarked) {
  const auto profile = keypair("0xuid1", {account("0xAbC1"), account("0xdef2"), account("0x0003")});
  const auto other = keypair("0xuid2", {account("0x0004")});
  KeyPairModel model;
  QAbstractItemModelTester tester(&model, kFatal);
  // The account list is a model of its own with its own row signals, so it needs a second tester.
  QAbstractItemModelTester accountsTester(profile->getAccountsModel().get(), kFatal);
  // One list for both signals, so that their order is checked: the rows are in place before the
  // count is announced.
  QStringList log;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { log << "reset"; });
  QObject::connect(&model, &KeyPairModel::countChanged, [&] { log << "count"; });
  model.setItems({profile, other});
  EXPECT_EQ(log, QStringList({"reset", "count"}));
  EXPECT_EQ(model.data(model.index(0), 257).value<QObject*>(), profile.get());

  QSignalSpy observed(profile.get(), &KeyPairItem::observedAccountChanged);
  QSignalSpy operability(profile.get(), &KeyPairItem::operabilityChanged);
  // Takes out 0xAbC1 despite the other case, and the last account, 0x0003, becomes the observed
  // one. Removing that one next leaves 0xdef2 as the last, so the observed account moves on and
  // never points to a removed row.
  profile->removeAccountByAddress("0xabc1");
  profile->removeAccountByAddress("0x0003");
  // Guards the access to row 0 below, which would read past the end if both matches had taken too
  // much.
  ASSERT_EQ(profile->getAccountsModel()->getCount(), 1);
  EXPECT_EQ(profile->getAccountsModel()->items()[0]->getAddress(), "0xdef2");
  ASSERT_NE(profile->observedAccount(), nullptr);
  EXPECT_EQ(profile->observedAccount()->getAddress(), "0xdef2") << "the last account left";
  EXPECT_EQ(observed.count(), 2);
  EXPECT_EQ(operability.count(), 2);
  // The shorter address is a prefix of the longer one, so lengths have to agree as well.
  EXPECT_FALSE(sameAddress("0xabc1", "0xabc10"));
  EXPECT_TRUE(sameAddress("0xABCDEF", "0xabcdef"));
  // The two letters are the upper and lower case of one another, but only A to Z are folded, so
  // the addresses count as different.
  EXPECT_FALSE(sameAddress(QString::fromUtf8("0x\u00C4"), QString::fromUtf8("0x\u00E4"))) << "ASCII letters only";

  QSignalSpy verified(other.get(), &KeyPairItem::ownershipVerifiedChanged);
  model.setOwnershipVerifiedForKeypair("0xuid2");
  model.setOwnershipVerifiedForKeypair("0xuid2");
  // An unknown key UID marks nothing and sends nothing: three calls give two signals, both from
  // the repeated marking of 0xuid2.
  model.setOwnershipVerifiedForKeypair("0xnone");
  EXPECT_TRUE(other->getOwnershipVerified());
  EXPECT_EQ(verified.count(), 2) << "said again when it already was";
  // Marking one keypair must not spill over to the others in the list.
  EXPECT_FALSE(profile->getOwnershipVerified());
}

}  // namespace
