// Bringing a keypair's keys to this device in the whole program on the local backend:
// Echo syncs the keypair "Old" of the standard test phrase as a paired device would,
// without its keys, so that the Wallet lists its account but cannot sign with it. The
// account's header offers to import its keys; the popup explains how another device
// makes a connection string, takes the keypair's own recovery phrase and refuses
// another one, a wrong password keeps it open with the keypair as it was, and the
// right one makes the keypair fully operable and closes it.
// Its keys can also come from another profile on this machine (another process): the
// other profile added the keypair from the phrase and shows a connection string, which
// the popup takes; then this profile signs with the keypair. Any QML warning fails the
// test.
#include <gtest/gtest.h>

#include <QProcess>
#include <QScopeGuard>

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/utils/keccak.h"
#include "modules/main_module/services.h"
#include "platform/backend/local/transfer_signing.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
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
  // A new profile to which Echo syncs the keypair "Old" of the test phrase without its
  // keys; the Wallet shows, listing its account.
  void syncKeypairWithoutKeys() {
    start();
    createProfile();
    startChatWithEcho();
    send(QString::fromStdString("/syncedKeypair Old " + kTestPhrase));
    openWallet();
    ASSERT_TRUE(until([&] { return !rowOf(kTestPhraseAddress).isEmpty(); }, 30000)) << "the synced account is listed";
  }
  // The account's row as the accounts list names it.
  QString rowOf(const std::string& address) const {
    const auto account = m_controller->services().walletAccount->getAccountByAddress(address);
    return account ? "accountRow_" + QString::fromStdString(account->address) : QString();
  }
};

TEST_F(KeypairImportWalk, AKeypairSyncedWithoutItsKeysBecomesOperableFromItsOwnPhrase) {
  syncKeypairWithoutKeys();
  if (HasFatalFailure()) return;
  EXPECT_EQ(operabilityOf(kTestPhraseAddress), "no");
  click(waitFor(rowOf(kTestPhraseAddress), 30000));
  click(waitFor("walletImportKeysButton"));
  ASSERT_NE(waitFor("keypairImportOwnSecretButton"), nullptr);
  shot("keypair_import_method");

  // From another device: how to get its connection string, and back with the string
  // typed so far gone, then back to the choice.
  click(waitFor("keypairImportFromDeviceButton"));
  typeInto("keypairImportConnectionField", "vxp1:half");
  click(waitFor("keypairImportInstructionsButton"));
  ASSERT_TRUE(until([&] { return shown("keypairImportInstructionsPage"); }));
  EXPECT_TRUE(showsText("keypairImportInstructionsTitle", "How to bring the keys from another device"));
  EXPECT_TRUE(showsText("keypairImportInstruction_2",
                        "2. There, choose \"Export keypairs to another device\", then \"Show the connection string\", "
                        "and give your password."))
      << text("keypairImportInstruction_2").toStdString();
  EXPECT_FALSE(shown("keypairImportConnectionField"));
  shot("keypair_import_instructions");
  click(waitFor("keypairImportBackButton"));
  ASSERT_NE(waitFor("keypairImportConnectionField"), nullptr);
  EXPECT_FALSE(shown("keypairImportInstructionsPage"));
  EXPECT_EQ(text("keypairImportConnectionField"), "");
  click(waitFor("keypairImportBackButton"));
  ASSERT_NE(waitFor("keypairImportOwnSecretButton"), nullptr);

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

// The keys come from the other profile by its connection string; the keypair then signs
// here, and the string once taken brings nothing again.
TEST_F(KeypairImportWalk, KeysFromAnotherProfileByConnectionStringLetThisProfileSign) {
  syncKeypairWithoutKeys();
  if (HasFatalFailure()) return;

  QProcess other;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("VELTRIX_STANDIN_SPEED", "0");
  environment.insert("VELTRIX_STANDIN_ECHO", "0");
  other.setProcessEnvironment(environment);
  // However the test ends, the other profile's offer ends with it.
  const auto endOther = qScopeGuard([&] {
    other.closeWriteChannel();
    if (!other.waitForFinished(30000)) other.kill();
  });
  other.start(QStringLiteral(PAIRING_PEER),
              {"keystores", m_data.filePath("other-profile"), QString::fromStdString(kTestPhrase)});
  ASSERT_TRUE(until([&] { return other.canReadLine() || other.state() == QProcess::NotRunning; }, 60000));
  const QString connection = QString::fromUtf8(other.readLine()).trimmed();
  ASSERT_TRUE(connection.startsWith("vxp1:")) << connection.toStdString();

  click(waitFor(rowOf(kTestPhraseAddress), 30000));
  click(waitFor("walletImportKeysButton"));
  click(waitFor("keypairImportFromDeviceButton"));
  typeInto("keypairImportConnectionField", connection);
  click(waitFor("keypairImportConnectionContinueButton"));
  typeInto("keypairImportPasswordField", ui_test::kPassword);
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(until([&] { return operabilityOf(kTestPhraseAddress) == "fully"; }, 30000))
      << operabilityOf(kTestPhraseAddress) << " " << text("keypairImportError").toStdString();
  EXPECT_TRUE(until([&] { return !shown("keypairImportConnectionField"); })) << "the popup closes";
  shot("keypair_import_from_other_profile");
  other.closeWriteChannel();
  EXPECT_TRUE(until([&] { return other.state() == QProcess::NotRunning; }, 30000));
  EXPECT_EQ(other.exitCode(), 0) << other.readAll().toStdString();

  // The account signs with the keys that came, under this profile's password.
  using json = nlohmann::ordered_json;
  const auto digest = keykit::keccak256(std::string_view("a transfer to sign"));
  const keykit::Bytes hash(digest.begin(), digest.end());
  const json reply = json::parse(callPrivateRPCNoDecode(
      "wallet_signMessage",
      json::array({"0x" + keykit::toHex(hash), kTestPhraseAddress, hashPassword(ui_test::kPassword.toStdString())})));
  const auto result = reply.find("result");
  ASSERT_TRUE(result != reply.end() && result->is_string()) << reply.dump();
  const std::string signature = result->get<std::string>();
  ASSERT_EQ(signature.size(), 132u) << signature;
  EXPECT_EQ(local_backend::transfer_signing::recoverAddress(hash, signature.substr(2, 64), signature.substr(66, 64),
                                                            signature.substr(130, 2)),
            kTestPhraseAddress);
}

}  // namespace
