// The wallet account items and the accounts model: what each builder takes from the
// record (operability and whether an account can send above all), the setters'
// signals, and the model's rows, roles and notifications under Qt's model tester.
#include "modules/wallet_section/accounts/model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "services/wallet_common/currency_amount.h"
#include "tests/qml_bridge/notification_log.h"

namespace {

using records::accounts::WalletAccountDto;
using records::wallet::CurrencyFormatDto;
using namespace wallet_section::accounts;

// Type and operability are left to the caller because they decide whether the account can send.
// The mixed-case address gets a prefix of its own, so a test can tell it from the plain address.
WalletAccountDto record(const std::string& address, const std::string& type, const std::string& operable) {
  WalletAccountDto account;
  account.name = "Name " + address;
  account.address = address;
  account.mixedcaseAddress = "Mixed" + address;
  account.keyUid = "0xkey";
  account.path = "m/44'/60'/0'/0/1";
  account.colorId = "primary";
  account.walletType = type;
  account.emoji = "🦊";
  account.operable = operable;
  account.createdAt = 1700000000;
  account.position = 3;
  account.isWallet = true;
  return account;
}

// In order: token key, symbol, shown decimals and whether trailing zeroes are stripped.
const CurrencyFormatDto kUsd{"USD", "$", 2, false};

// A record's type and operability with the expected answer to whether its row can send.
struct OperableCase {
  const char* type;
  const char* operable;
  bool canSend;
};

class CanSendTest : public ::testing::TestWithParam<OperableCase> {};

// A row reads operability "fully" whatever the record says, and can send only when
// it is not watch-only and its keys are there.
TEST_P(CanSendTest, FollowsTypeAndOperability) {
  const OperableCase c = GetParam();
  // After the record come the cold wallet flag, the balance, its format, the test networks flag
  // and whether token data is still loading.
  const ItemRef item = newWalletAccountsItem(record("0xa", c.type, c.operable), false, 0, kUsd, false, false);
  EXPECT_EQ(item->canSend, c.canSend);
  EXPECT_EQ(item->getOperability(), "fully");
}

// Sending needs "fully" or "partially" and a type other than "watch". Both texts are compared
// exactly: "Fully" counts as not operable, while "Watch" is not taken for watch-only and may send.
// An empty operability cannot send.
INSTANTIATE_TEST_SUITE_P(Accounts, CanSendTest,
                         ::testing::Values(OperableCase{"watch", "fully", false},
                                           OperableCase{"generated", "fully", true},
                                           OperableCase{"seed", "partially", true},
                                           OperableCase{"key", "no", false}, OperableCase{"generated", "", false},
                                           OperableCase{"generated", "Fully", false},
                                           OperableCase{"Watch", "fully", true}));

TEST(WalletAccountsItem, TakesTheRecordsFieldsAndTheBalanceInTheFormat) {
  WalletAccountDto account = record("0xAb", "generated", "fully");
  account.hideFromTotalBalance = true;
  // The cold wallet and test network flags come from the arguments, not from the record, while the
  // hide flag set above comes from the record.
  const ItemRef item = newWalletAccountsItem(account, true, 12.5, kUsd, true, false);
  const WalletAccountItem::Fields& f = item->fields();
  EXPECT_EQ(f.name, "Name 0xAb");
  EXPECT_EQ(f.mixedcaseAddress, "Mixed0xAb");
  EXPECT_EQ(f.keyUid, "0xkey");
  EXPECT_TRUE(f.migratedToColdWallet);
  EXPECT_TRUE(f.areTestNetworksEnabled);
  EXPECT_TRUE(f.hideFromTotalBalance);
  EXPECT_EQ(f.position, 3);
  EXPECT_EQ(item->createdAt, 1700000000);
  EXPECT_TRUE(item->isWallet);
  const auto& amount = *item->currencyBalance();
  EXPECT_EQ(amount.amount(), 12.5);
  EXPECT_EQ(amount.tokenKey(), "USD");
  EXPECT_EQ(amount.symbol(), "$");
  EXPECT_EQ(amount.displayDecimals(), 2);
  EXPECT_FALSE(amount.stripTrailingZeroes());
  // The variant given to QML points to the item's own amount object, not to a second one with
  // equal values.
  EXPECT_EQ(item->getCurrencyBalanceAsQVariant().value<QObject*>(), item->currencyBalance().get());
}

// Either source is enough: the record's own flag or the last argument. The row stops loading only
// when both are false.
TEST(WalletAccountsItem, LoadsWhileTheRecordOrTheTokenDataDoes) {
  WalletAccountDto account = record("0xa", "generated", "fully");
  EXPECT_FALSE(newWalletAccountsItem(account, false, 0, kUsd, false, false)->assetsLoading);
  EXPECT_TRUE(newWalletAccountsItem(account, false, 0, kUsd, false, true)->assetsLoading);
  account.assetsLoading = true;
  EXPECT_TRUE(newWalletAccountsItem(account, false, 0, kUsd, false, false)->assetsLoading);
}

TEST(WalletAccountItem, OfARecordOrOfNone) {
  WalletAccountDto account = record("0xa", "seed", "partially");
  // Unlike the row item, which reads "fully" for any record, this item keeps the record's
  // operability.
  const auto item = walletAccountToItem(&account, true, true);
  EXPECT_EQ(item->getOperability(), "partially");
  EXPECT_TRUE(item->migratedToColdWallet());
  EXPECT_TRUE(item->areTestNetworksEnabled());
  // The record does have a mixed-case address, "Mixed0xa", but this builder does not carry it
  // over.
  EXPECT_EQ(item->mixedcaseAddress(), "");
  EXPECT_EQ(item->name(), "Name 0xa");
  EXPECT_EQ(item->position(), 3);

  // Without a record both flags passed as true are ignored and read false. Operability falls back
  // to "fully", and the account counts as hidden from the total balance.
  const auto none = walletAccountToItem(nullptr, true, true);
  EXPECT_EQ(none->getOperability(), "fully");
  EXPECT_FALSE(none->migratedToColdWallet());
  EXPECT_FALSE(none->areTestNetworksEnabled());
  EXPECT_TRUE(none->hideFromTotalBalance());
  EXPECT_EQ(none->name(), "");
  EXPECT_EQ(none->address(), "");
  EXPECT_EQ(none->getPosition(), 0);
}

// The setters do not compare with the old value, so a handler must expect a signal that brings no
// change.
TEST(WalletAccountItem, SettersAnnounceEveryTime) {
  const auto item = walletAccountToItem(nullptr, false, false);
  QSignalSpy position(item.get(), &WalletAccountItem::positionChanged);
  QSignalSpy operability(item.get(), &WalletAccountItem::operabilityChanged);
  QSignalSpy name(item.get(), &WalletAccountItem::nameChanged);
  // The position is 0 from the start, yet both calls are announced.
  item->setPosition(0);
  item->setPosition(0);
  item->setOperability("no");
  item->setName("");
  EXPECT_EQ(position.count(), 2);
  EXPECT_EQ(operability.count(), 1);
  EXPECT_EQ(name.count(), 1);
  // QML writes the two writable properties through the same slots.
  EXPECT_TRUE(item->setProperty("position", 7));
  EXPECT_EQ(item->getPosition(), 7);
  EXPECT_EQ(position.count(), 3);
}

// The model is declared before the tester and the log, so it is built first and destroyed last,
// after the two that follow it. The tester aborts the run when the model's notifications and its
// rows disagree.
class AccountsModelTest : public ::testing::Test {
 protected:
  void SetUp() override { log.follow(model, "accounts"); }
  ItemRef item(const std::string& address) {
    return newWalletAccountsItem(record(address, "generated", "fully"), false, 1.0, kUsd, false, false);
  }
  // A row or role outside the model passes through as an invalid value, which the range checks
  // below rely on.
  QVariant value(int row, int role) const { return model.data(model.index(row, 0), role); }

  Model model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  bridge_test::Log log;
};

// Qt's own roles end below Qt::UserRole, which is 256, so the model's sixteen begin one above it
// and run to 272. QML finds them by name, C++ code by number; both must stay matched.
TEST_F(AccountsModelTest, RolesFrom257InTheirOrder) {
  const QHash<int, QByteArray> names = model.roleNames();
  const QList<QByteArray> expected{"name",     "address",   "mixedcaseAddress",     "path",
                                   "colorId",  "walletType", "currencyBalance",     "emoji",
                                   "keyUid",   "createdAt", "position",             "migratedToColdWallet",
                                   "assetsLoading", "isWallet", "hideFromTotalBalance", "canSend"};
  ASSERT_EQ(names.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(names.value(257 + i), expected[i]) << 257 + i;
}

TEST_F(AccountsModelTest, DataOfEachRoleAndOutsideTheRows) {
  // A watch record that is fully operable keeps canSend false while the other flags are true, so a
  // mix-up with its neighbour role would show.
  WalletAccountDto account = record("0xAb", "watch", "fully");
  account.hideFromTotalBalance = true;
  const ItemRef watched = newWalletAccountsItem(account, true, 4.5, kUsd, false, true);
  model.insertItem(watched, 0);
  EXPECT_EQ(value(0, 257), "Name 0xAb");
  EXPECT_EQ(value(0, 258), "0xAb");
  EXPECT_EQ(value(0, 259), "Mixed0xAb");
  EXPECT_EQ(value(0, 260), "m/44'/60'/0'/0/1");
  EXPECT_EQ(value(0, 261), "primary");
  EXPECT_EQ(value(0, 262), "watch");
  EXPECT_EQ(value(0, 263).value<QObject*>(), watched->getCurrencyBalanceAsQVariant().value<QObject*>());
  EXPECT_EQ(value(0, 264), QString::fromUtf8("🦊"));
  EXPECT_EQ(value(0, 265), "0xkey");
  // Creation time and position must come as 64-bit integers.
  EXPECT_EQ(value(0, 266), qlonglong(1700000000));
  EXPECT_EQ(value(0, 267), qlonglong(3));
  EXPECT_EQ(value(0, 268), true);
  EXPECT_EQ(value(0, 269), true);
  EXPECT_EQ(value(0, 270), true);
  EXPECT_EQ(value(0, 271), true);
  EXPECT_EQ(value(0, 272), false);
  // One below the first role, one above the last, one row past the end and the invalid index all
  // give an invalid value.
  EXPECT_FALSE(value(0, 256).isValid());
  EXPECT_FALSE(value(0, 273).isValid());
  EXPECT_FALSE(value(1, 257).isValid());
  EXPECT_FALSE(model.data(QModelIndex(), 257).isValid());
}

TEST_F(AccountsModelTest, InsertsAndRemovesOnlyWithinTheRows) {
  model.insertItem(item("0xa"), 0);
  model.insertItem(item("0xc"), 1);
  // Inserting at 1 moves 0xc down, so the rows are 0xa, 0xb, 0xc.
  model.insertItem(item("0xb"), 1);
  // With three rows, 3 would still append, but 4 would leave a gap. It is ignored, as is -1.
  model.insertItem(item("0xd"), 4);
  model.insertItem(item("0xd"), -1);
  model.removeItem(-1);
  // For a removal the last valid row is 2; the row count itself is already outside.
  model.removeItem(3);
  // The four refused calls leave no line: a notice without a matching row change would break the
  // views.
  EXPECT_EQ(log.take(), (QStringList{"accounts insert 0-0", "accounts insert 1-1", "accounts insert 1-1"}));
  EXPECT_EQ(model.getCount(), 3);
  EXPECT_EQ(value(1, 258), "0xb");
  model.removeItem(0);
  EXPECT_EQ(log.take(), (QStringList{"accounts remove 0-0"}));
  EXPECT_EQ(value(0, 258), "0xb");
}

TEST_F(AccountsModelTest, FindsAnAddressIgnoringAsciiCaseOnly) {
  model.insertItem(item("0xAbC"), 0);
  model.insertItem(item("0xabc"), 1);
  model.insertItem(item("0xÄ1"), 2);
  // Both rows match regardless of case, and the topmost wins, even in the next check, where row 1
  // has the exact spelling.
  EXPECT_EQ(model.findIndexForAddress("0XABC"), 0);
  EXPECT_EQ(model.findIndexForAddress("0xabc"), 0);
  // Folding covers A to Z only, so ä does not find Ä, while the exact spelling does.
  EXPECT_EQ(model.findIndexForAddress("0xä1"), -1);
  EXPECT_EQ(model.findIndexForAddress("0xÄ1"), 2);
  // The whole address must match; a beginning of one is not enough, and an empty text finds
  // nothing.
  EXPECT_EQ(model.findIndexForAddress("0xab"), -1);
  EXPECT_EQ(model.findIndexForAddress(""), -1);
}

}  // namespace
