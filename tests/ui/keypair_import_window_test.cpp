// Bringing a keypair's keys to this device in the whole program on the local backend:
// Echo syncs the keypair "Old" of the standard test phrase as a paired device would,
// without its keys, so that the Wallet lists its account but cannot sign with it. The
// account's header offers to import its keys; the popup takes the keypair's own
// recovery phrase and refuses another one, a wrong password keeps it open with the
// keypair as it was, and the right one makes the keypair fully operable and closes it.
// Any QML warning fails the test.
#include <gtest/gtest.h>

#include "modules/main_module/services.h"
#include "records/accounts/keypair_operability.h"
#include "services/wallet_account/service.h"
#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

const std::string kTestPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
const std::string kTestPhraseAddress = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
const std::string kOtherPhrase = "legal winner thank year wave sausage worth useful legal winner thank yellow";

class KeypairImportWalk : public ui_test::ProgramWindow {
 protected:
  // The operability of the keypair holding that account: "fully", "partially" or "no".
  std::string operabilityOf(const std::string& address) const {
    const auto keypair = m_controller->services().walletAccount->getKeypairByAccountAddress(address);
    return keypair ? records::accounts::keypairOperability(*keypair) : std::string();
  }
  // The account's row as the accounts list names it.
  QString rowOf(const std::string& address) const {
    const auto account = m_controller->services().walletAccount->getAccountByAddress(address);
    return account ? "accountRow_" + QString::fromStdString(account->address) : QString();
  }
};

TEST_F(KeypairImportWalk, AKeypairSyncedWithoutItsKeysBecomesOperableFromItsOwnPhrase) {
  start();
  createProfile();
  startChatWithEcho();
  send(QString::fromStdString("/syncedKeypair Old " + kTestPhrase));
  openWallet();
  ASSERT_TRUE(until([&] { return !rowOf(kTestPhraseAddress).isEmpty(); }, 30000)) << "the synced account is listed";
  EXPECT_EQ(operabilityOf(kTestPhraseAddress), "no");
  click(waitFor(rowOf(kTestPhraseAddress), 30000));
  click(waitFor("walletImportKeysButton"));
  ASSERT_NE(waitFor("keypairImportOwnSecretButton"), nullptr);
  shot("keypair_import_method");

  // Another keypair's phrase is marked and cannot go on.
  click(waitFor("keypairImportOwnSecretButton"));
  typeInto("keypairImportPhraseField", QString::fromStdString(kOtherPhrase));
  EXPECT_TRUE(showsText("keypairImportPhraseMatch", "This recovery phrase is not this keypair's."));
  EXPECT_FALSE(item("keypairImportPhraseContinueButton")->isEnabled());
  shot("keypair_import_other_phrase");

  // Its own phrase, then a wrong password: the popup stays and nothing changes.
  typeInto("keypairImportPhraseField", QString::fromStdString(kTestPhrase));
  EXPECT_TRUE(showsText("keypairImportPhraseMatch", "This is the keypair's recovery phrase."));
  click(waitFor("keypairImportPhraseContinueButton"));
  typeInto("keypairImportPasswordField", "not the password");
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(until([&] { return !shown("keypairImportPasswordField"); }));
  EXPECT_TRUE(shown("keypairImportPhraseField")) << "a refused password keeps the popup";
  EXPECT_TRUE(until([&] { return text("keypairImportError").contains("invalid password"); }))
      << text("keypairImportError").toStdString();
  shot("keypair_import_wrong_password");
  EXPECT_EQ(operabilityOf(kTestPhraseAddress), "no");

  // The right password: the keys are in and the offer goes.
  click(waitFor("keypairImportPhraseContinueButton"));
  typeInto("keypairImportPasswordField", ui_test::kPassword);
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(until([&] { return operabilityOf(kTestPhraseAddress) == "fully"; }, 30000))
      << operabilityOf(kTestPhraseAddress);
  EXPECT_TRUE(until([&] { return !shown("keypairImportPhraseField"); })) << "the popup closes";
  EXPECT_TRUE(until([&] { return !shown("walletImportKeysButton"); }));
  shot("keypair_import_done");
}

}  // namespace
