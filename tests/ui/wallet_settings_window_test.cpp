// Settings → Wallet in the whole program on the local backend: Echo syncs the keypair
// "Old" as a paired device would, and the page lists it beside the profile keypair,
// each account with its balance as the Wallet writes it.
// The keypair is renamed and the first account moved down, both kept over a new start;
// a wrong password refuses to delete the keypair and says so, and the right one
// deletes it. The keypair import popup opens from the page on its keypair choice and
// for an export. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QStringList>

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "modules/main_module/services.h"
#include "services/wallet_account/service.h"
#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

const std::string kTestPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

class WalletSettingsWalk : public ui_test::ProgramWindow {
 protected:
  // The control of that name inside the keypair box of that row.
  QQuickItem* inKeypair(int row, const QString& objectName) {
    QQuickItem* box = waitFor("walletSettingsKeypair_" + QString::number(row), 30000);
    return box ? ui_test::findItem(box, objectName) : nullptr;
  }
  QQuickItem* inOrderRow(int row, const QString& objectName) {
    QQuickItem* line = waitFor("walletSettingsOrderRow_" + QString::number(row), 30000);
    return line ? ui_test::findItem(line, objectName) : nullptr;
  }
  QString keypairName(int row) {
    QQuickItem* label = inKeypair(row, "walletSettingsKeypairName");
    return label ? label->property("text").toString() : QString();
  }
  QString orderName(int row) {
    QQuickItem* label = inOrderRow(row, "walletSettingsOrderName");
    return label ? label->property("text").toString() : QString();
  }
  // The wallet accounts' names as the service orders them (by stored position).
  QStringList storedOrder() const {
    QStringList out;
    for (const auto& account : m_controller->services().walletAccount->getWalletAccounts())
      out << QString::fromStdString(account->name);
    return out;
  }
  std::string storedKeypairName(const std::string& keyUid) const {
    const auto keypairs = callPrivateRPC("accounts_getKeypairs", nlohmann::ordered_json::array()).result;
    for (const auto& keypair : keypairs)
      if (keypair.value("key-uid", "") == keyUid) return keypair.value("name", "");
    return {};
  }
};

TEST_F(WalletSettingsWalk, RenameMoveAndARefusedDelete) {
  start();
  createProfile();
  startChatWithEcho();
  send(QString::fromStdString("/syncedKeypair Old " + kTestPhrase));
  ASSERT_TRUE(until([&] { return m_controller->services().walletAccount->getWalletAccounts().size() == 2; }, 30000))
      << "the synced keypair's account is stored";

  click(waitFor("sectionButton_profileSettings"));
  reach("settingsPageEntry_wallet");
  ASSERT_NE(waitFor("walletSettings"), nullptr);
  ASSERT_TRUE(until([&] { return keypairName(1) == "Old"; })) << keypairName(1).toStdString();
  QString syncedUid;
  for (const auto& keypair : m_controller->services().walletAccount->getKnownKeypairs())
    if (keypair->name == "Old") syncedUid = QString::fromStdString(keypair->keyUid);
  ASSERT_FALSE(syncedUid.isEmpty());
  // Each account's balance as the Wallet writes it: its currency's sign, two decimals.
  EXPECT_TRUE(until([&] {
    QQuickItem* balance = inKeypair(0, "walletSettingsAccountBalance");
    return balance && balance->property("text").toString() == "$3,750.00";
  })) << inKeypair(0, "walletSettingsAccountBalance")->property("text").toString().toStdString();
  EXPECT_TRUE(until([&] {
    QQuickItem* balance = inKeypair(1, "walletSettingsAccountBalance");
    return balance && balance->property("text").toString() == "$0.00";
  })) << inKeypair(1, "walletSettingsAccountBalance")->property("text").toString().toStdString();
  shot("wallet_settings");

  // Rename: the page and the backend keep the new name.
  clickFound([&] { return inKeypair(1, "walletSettingsRenameKeypairButton"); });
  typeInto("walletSettingsKeypairNameField", "Savings");
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(until([&] { return keypairName(1) == "Savings"; })) << keypairName(1).toStdString();
  EXPECT_TRUE(until([&] { return !shown("walletSettingsKeypairNameField"); })) << "the dialog closes";
  EXPECT_EQ(storedKeypairName(syncedUid.toStdString()), "Savings");

  // Move the first account down: the list and the stored order follow.
  const QStringList before = storedOrder();
  ASSERT_EQ(before.size(), 2);
  ASSERT_TRUE(until([&] { return orderName(0) == before[0]; })) << orderName(0).toStdString();
  clickFound([&] { return inOrderRow(0, "walletSettingsMoveDownButton"); });
  EXPECT_TRUE(until([&] { return orderName(0) == before[1] && orderName(1) == before[0]; }))
      << orderName(0).toStdString();
  EXPECT_EQ(storedOrder(), (QStringList{before[1], before[0]}));
  EXPECT_FALSE(shown("walletSettingsOrderError"));

  // Both are kept over a new start.
  stop();
  start();
  logIn();
  click(waitFor("sectionButton_profileSettings"));
  reach("settingsPageEntry_wallet");
  EXPECT_TRUE(until([&] { return keypairName(1) == "Savings"; })) << keypairName(1).toStdString();
  EXPECT_TRUE(until([&] { return orderName(0) == before[1] && orderName(1) == before[0]; }))
      << orderName(0).toStdString();

  // A wrong password refuses the delete and says so; the keypair stays.
  clickFound([&] { return inKeypair(1, "walletSettingsDeleteKeypairButton"); });
  typeInto("walletSettingsDeletePasswordField", "not the password");
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(showsText("walletSettingsDeleteError", "Wrong password: the keypair was not deleted."));
  EXPECT_TRUE(shown("walletSettingsDeletePasswordField")) << "the dialog stays open";
  EXPECT_EQ(keypairName(1), "Savings");
  EXPECT_EQ(storedKeypairName(syncedUid.toStdString()), "Savings");
  shot("wallet_settings_wrong_password");

  // The right one deletes it.
  typeInto("walletSettingsDeletePasswordField", ui_test::kPassword);
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(until([&] { return !shown("walletSettingsDeletePasswordField"); })) << "the dialog closes";
  EXPECT_TRUE(until([&] { return item("walletSettingsKeypair_1") == nullptr; })) << "the keypair is gone";
  EXPECT_EQ(storedKeypairName(syncedUid.toStdString()), "");
  EXPECT_EQ(storedOrder().size(), 1);
}

// The keypair import popup opens from the page: on the keypair choice, and for an
// export, whose connection string shows once the password is given. Escape closes the
// page's dialogs without a change.
TEST_F(WalletSettingsWalk, ThePopupsOfThePage) {
  start();
  createProfile();
  // A keypair whose keys are here, which an export may send: synced, then given its phrase.
  startChatWithEcho();
  send(QString::fromStdString("/syncedKeypair Old " + kTestPhrase));
  const auto& wallet = m_controller->services().walletAccount;
  ASSERT_TRUE(until([&] { return wallet->getWalletAccounts().size() == 2; }, 30000));
  std::string syncedUid;
  for (const auto& keypair : wallet->getKnownKeypairs())
    if (keypair->name == "Old") syncedUid = keypair->keyUid;
  ASSERT_EQ(wallet->makeSeedPhraseKeypairFullyOperable(syncedUid, kTestPhrase, ui_test::kPassword.toStdString(), true),
            "");
  click(waitFor("sectionButton_profileSettings"));
  reach("settingsPageEntry_wallet");
  ASSERT_NE(waitFor("walletSettings"), nullptr);
  ASSERT_TRUE(until([&] { return !keypairName(0).isEmpty(); }));
  const QString name = keypairName(0);

  clickFound([&] { return inKeypair(0, "walletSettingsRenameKeypairButton"); });
  typeInto("walletSettingsKeypairNameField", "Not kept");
  QTest::keyClick(window(), Qt::Key_Escape);
  EXPECT_TRUE(until([&] { return !shown("walletSettingsKeypairNameField"); })) << "Escape closes the dialog";
  EXPECT_EQ(keypairName(0), name);

  click(waitFor("walletSettingsImportKeypairButton"));
  ASSERT_NE(waitFor("keypairImportChoice_0"), nullptr) << "the keypair choice";
  EXPECT_EQ(text("keypairImportChoice_0"), name);
  QTest::keyClick(window(), Qt::Key_Escape);
  EXPECT_TRUE(until([&] { return !shown("keypairImportChoice_0"); }));

  reach("walletSettingsExportKeypairsButton");
  click(waitFor("keypairExportShowStringButton"));
  typeInto("keypairImportPasswordField", ui_test::kPassword);
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(until([&] { return text("keypairExportConnectionString").startsWith("vxp1:"); }, 30000))
      << text("keypairExportConnectionString").toStdString() << " / " << text("keypairExportError").toStdString();
  shot("wallet_settings_export");
  click(waitFor("keypairExportDoneButton"));
  EXPECT_TRUE(until([&] { return !shown("keypairExportDoneButton"); })) << "the popup closes";
}

}  // namespace
