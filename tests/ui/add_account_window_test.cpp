// Adding an account in the whole program on the local backend: a new profile opens
// Wallet → Add account, which offers the profile keypair first, then importing, a new
// recovery phrase and a watch-only address, with the suggested path m/44'/60'/0'/0/1.
// A wrong password keeps the popup open with the error and stores nothing; the right
// one stores "Account 2" at the key kit's address of that path, which the Wallet lists
// and lists again after the program starts over. A watch-only address added the same
// way stays out of the total balance. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "modules/main_module/services.h"
#include "platform/keykit/key_ring.h"
#include "services/wallet_account/service.h"
#include "tests/ui/program_window.h"

namespace {

using json = nlohmann::ordered_json;
using ui_test::until;

const QString kSecondPath = QStringLiteral("m/44'/60'/0'/0/1");
const QString kWatched = QStringLiteral("0x5a7e00000000000000000000000000000000aa01");

class AddAccountWalk : public ui_test::ProgramWindow {
 protected:
  std::size_t walletAccounts() const { return m_controller->services().walletAccount->getWalletAccounts().size(); }
  // Wallet → Add account, with the popup's origins in place.
  void openPopup() {
    click(waitFor("walletAddAccountButton"));
    ASSERT_NE(waitFor("addAccountNameField"), nullptr);
    ASSERT_NE(waitFor("addAccountOrigin_LABEL-OPTION-ADD-WATCH-ONLY-ACC"), nullptr);
  }
  void confirmWithPassword(const QString& password) {
    click(waitFor("addAccountConfirmButton"));
    ASSERT_NE(waitFor("addAccountPasswordField"), nullptr);
    typeInto("addAccountPasswordField", password);
    QTest::keyClick(window(), Qt::Key_Return);
  }
};

TEST_F(AddAccountWalk, TheProfileKeypairsNextAccountNeedsTheRightPasswordAndStays) {
  start();
  createProfile();
  const std::string phrase = callPrivateRPC("settings_getSettings", json::array()).result.value("mnemonic", "");
  ASSERT_FALSE(phrase.empty());
  const std::string expected = keykit::KeyRing::fromPhrase(phrase)->derive(kSecondPath.toStdString())->address;
  const std::string keyUid = m_controller->services().walletAccount->getKnownKeypairs().front()->keyUid;
  openWallet();
  ASSERT_TRUE(showsText("walletHeaderBalance", "$3,750.00")) << text("walletHeaderBalance").toStdString();
  openPopup();
  for (const QString& origin : {QString::fromStdString(keyUid), QStringLiteral("LABEL-IMPORT-NEW"),
                                QStringLiteral("LABEL-OPTION-ADD-NEW-MASTER-KEY")})
    EXPECT_NE(item("addAccountOrigin_" + origin), nullptr) << origin.toStdString();
  ASSERT_TRUE(showsText("addAccountPathField", kSecondPath)) << text("addAccountPathField").toStdString();
  typeInto("addAccountNameField", "Account 2");
  shot("add_account_popup");

  // A wrong password: the popup stays with the error, nothing is stored.
  confirmWithPassword("not the password");
  ASSERT_TRUE(until([&] { return !text("addAccountError").isEmpty(); }, 30000));
  EXPECT_NE(text("addAccountError").indexOf("invalid password"), -1) << text("addAccountError").toStdString();
  EXPECT_TRUE(shown("addAccountNameField"));
  EXPECT_TRUE(item("addAccountConfirmButton")->isEnabled());
  EXPECT_EQ(walletAccounts(), 1u);
  shot("add_account_wrong_password");

  // The right one: the account at the key kit's address of the path.
  confirmWithPassword(ui_test::kPassword);
  const QString address = QString::fromStdString(expected);
  ASSERT_TRUE(showsText("accountName_" + address, "Account 2")) << text("addAccountError").toStdString();
  EXPECT_TRUE(until([&] { return !shown("addAccountNameField"); }));
  EXPECT_EQ(walletAccounts(), 2u);
  shot("add_account_stored");

  // A watch-only address: listed, out of the total.
  openPopup();
  click(waitFor("addAccountOrigin_LABEL-OPTION-ADD-WATCH-ONLY-ACC"));
  ASSERT_NE(waitFor("addAccountWatchField"), nullptr);
  typeInto("addAccountWatchField", kWatched);
  typeInto("addAccountNameField", "Watched");
  click(waitFor("addAccountConfirmButton"));
  ASSERT_TRUE(showsText("accountName_" + kWatched, "Watched"));
  const auto watched = m_controller->services().walletAccount->getAccountByAddress(kWatched.toStdString());
  ASSERT_NE(watched, nullptr);
  EXPECT_TRUE(watched->hideFromTotalBalance);
  EXPECT_EQ(watched->walletType, "watch");
  shot("add_account_watched");

  // Kept after the program starts over.
  stop();
  start();
  logIn();
  openWallet();
  ASSERT_TRUE(showsText("accountName_" + address, "Account 2"));
  EXPECT_TRUE(showsText("accountName_" + kWatched, "Watched"));
}

}  // namespace
