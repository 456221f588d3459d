// Adding an account in the whole program on the local backend: a new profile opens
// Wallet → Add account, which offers the profile keypair first (under the profile's
// name, and chosen), then importing, a new recovery phrase and a watch-only address,
// with the suggested path m/44'/60'/0'/0/1. A wrong password keeps the popup open,
// saying "Wrong password", and stores nothing; the right one stores "Account 2" at
// the key kit's address of that path, which the Wallet lists and lists again after
// the program starts over. A watch-only address added the same way, its option taken by the
// keyboard, stays out of the total balance. Then the new keypairs: the standard test
// phrase imported as "Imported" gives its standard address at m/44'/60'/0'/0/0, a
// private key its address at "m", and a new phrase walks its six steps; an edit of a
// name survives the restart. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "modules/main_module/services.h"
#include "platform/keykit/byte_codec.h"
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
  // The address of the profile's first wallet account.
  QString defaultAddress() const {
    const auto accounts = m_controller->services().walletAccount->getWalletAccounts();
    return accounts.empty() ? QString() : QString::fromStdString(accounts.front()->address);
  }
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
  // The address list's row of that order, once the list has made it. Answered rows move
  // to the top in the order their answers came, and the list makes only the rows near
  // its view, so the list is moved along its rows, as a person scrolls, until it is there.
  QQuickItem* addressRow(int order) {
    const QString name = QStringLiteral("addAccountDerived_%1").arg(order);
    QQuickItem* list = item("addAccountAddressList");
    if (!list || item(name)) return item(name);
    const int rows = list->property("count").toInt();
    for (int row = 0; row < rows && !item(name); ++row)
      QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 2));  // ListView.Contain
    return item(name);
  }
  // The account of that name is listed at that address (any letter case).
  bool listsAccount(const std::string& address, const QString& name) {
    return until([&] {
      const auto account = m_controller->services().walletAccount->getAccountByAddress(address);
      return account && QString::fromStdString(account->name) == name;
    }, 30000);
  }
};

const std::string kTestPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
const std::string kTestPhraseAddress = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
const std::string kTestKey = "0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";

TEST_F(AddAccountWalk, NewKeypairsFromAPhraseAKeyAndANewPhraseAndAnEditStay) {
  start();
  createProfile();
  openWallet();

  // A path ending in "/": after the password, the addresses of its free indexes to
  // pick from (index 0 holds the profile's account); the one picked sets the path.
  openPopup();
  typeInto("addAccountPathField", "m/44'/60'/0'/0/");
  item("addAccountPathField")->forceActiveFocus();
  QTest::keyClick(window(), Qt::Key_Return);
  click(waitFor("addAccountShowAddressesButton"));
  ASSERT_NE(waitFor("addAccountPasswordField"), nullptr);
  typeInto("addAccountPasswordField", ui_test::kPassword);
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_NE(waitFor("addAccountDerived_3", 30000), nullptr);
  EXPECT_EQ(item("addAccountDerived_0"), nullptr);
  shot("add_account_address_list");
  // Their activity, asked for every listed address; each row says what came back.
  click(waitFor("addAccountScanButton"));
  EXPECT_TRUE(until([&] { return text("addAccountScanStatus") == "19 of 19 checked"; }, 30000))
      << text("addAccountScanStatus").toStdString();
  EXPECT_TRUE(until([&] { return addressRow(3) && text("addAccountDerived_3").contains("(no activity)"); }))
      << text("addAccountDerived_3").toStdString();
  shot("add_account_address_list_checked");
  // The list's current row stays where the rows' moves left it, not where the list
  // shows; taking the focus, as a Tab gives it, it comes into view all the same. The
  // list is turned to its far end from that row first, as a person may have scrolled it.
  QQuickItem* list = item("addAccountAddressList");
  ASSERT_NE(list, nullptr);
  // The list takes in the rows' last moves as it draws: until then its current row is
  // one that has gone.
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), list));
  const int current = list->property("currentIndex").toInt();
  const auto* currentRow = list->property("currentItem").value<QQuickItem*>();
  ASSERT_NE(currentRow, nullptr) << current;
  const QString currentName = currentRow->objectName();
  QMetaObject::invokeMethod(
      list, 2 * current < list->property("count").toInt() ? "positionViewAtEnd" : "positionViewAtBeginning");
  reach(currentName);
  EXPECT_TRUE(showsText("addAccountPathField", "m/44'/60'/0'/0/" + currentName.section('_', 1)))
      << currentName.toStdString() << ": " << text("addAccountPathField").toStdString();
  // The picked address is asked about again, and its answer moves its row once more.
  EXPECT_TRUE(until([&] { return text("addAccountScanStatus") == "19 of 19 checked"; }, 30000))
      << text("addAccountScanStatus").toStdString();
  // The answered rows have moved: the row is brought into view before the click.
  ASSERT_NE(addressRow(3), nullptr);
  // The rows the model puts in from here on: the picked row's, as its answers move it.
  auto* rows = qobject_cast<QAbstractItemModel*>(list->property("model").value<QObject*>());
  ASSERT_NE(rows, nullptr);
  int rowsPutIn = 0;
  const QMetaObject::Connection counting =
      QObject::connect(rows, &QAbstractItemModel::rowsInserted, [&rowsPutIn] { ++rowsPutIn; });
  reach("addAccountDerived_3");
  EXPECT_TRUE(showsText("addAccountPathField", "m/44'/60'/0'/0/3")) << text("addAccountPathField").toStdString();
  EXPECT_TRUE(showsText("addAccountAddressActivity", "It has no activity yet.", 30000))
      << text("addAccountAddressActivity").toStdString();
  // Each of the pick's two answers (whether the address is an account already, then its
  // activity) moves its row: once both have, the keys are still on it, not on the row that
  // took its place.
  EXPECT_TRUE(until([&] { return rowsPutIn == 2; }, 30000)) << rowsPutIn;
  QObject::disconnect(counting);
  // The list lays the moved rows out, and gives its focus away, as it draws.
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), list));
  const auto focusedName = [&] {
    return window()->activeFocusItem() ? window()->activeFocusItem()->objectName() : QString();
  };
  EXPECT_TRUE(until([&] { return focusedName() == "addAccountDerived_3"; })) << focusedName().toStdString();
  shot("add_account_address_picked");
  // The addresses, the picked one's activity and the fields and buttons under them are
  // taller than the window leaves the popup: its page scrolls, and a control that takes
  // the focus comes into view (the confirm button, disabled until there is a name, stands
  // beside Cancel).
  for (const char* control : {"addAccountEmojiField", "addAccountCancelButton", "addAccountPathField"}) {
    QQuickItem* target = waitFor(control);
    ASSERT_NE(target, nullptr) << control;
    target->forceActiveFocus();
    EXPECT_TRUE(until([&] { return inView(target); })) << control << " stays out of view";
  }
  QTest::keyClick(window(), Qt::Key_Escape);
  EXPECT_TRUE(until([&] { return !shown("addAccountNameField"); }));

  // The standard test phrase as "Imported": its standard first address. The popup makes
  // the page of its step alone; the name typed on the first page is there again when the
  // import's pages lead back to it.
  openPopup();
  EXPECT_EQ(item("addAccountEnterPhrasePage"), nullptr) << "the phrase's page is made beside the first one";
  typeInto("addAccountNameField", "Imported 1");
  click(waitFor("addAccountOrigin_LABEL-IMPORT-NEW"));
  ASSERT_NE(waitFor("addAccountImportPhraseButton"), nullptr);
  EXPECT_TRUE(until([&] { return item("addAccountMainPage") == nullptr; })) << "the first page stays beside the next";
  shot("add_account_select_master_key");
  click(waitFor("addAccountImportPhraseButton"));
  typeInto("addAccountPhraseField", QString::fromStdString(kTestPhrase));
  typeInto("addAccountPhraseNameField", "Imported");
  ASSERT_TRUE(until([&] { return item("addAccountPhraseContinueButton")->isEnabled(); }));
  shot("add_account_enter_phrase");
  click(waitFor("addAccountPhraseContinueButton"));
  ASSERT_NE(waitFor("addAccountMainPage"), nullptr);
  ASSERT_TRUE(showsText("addAccountPathField", "m/44'/60'/0'/0/0")) << text("addAccountPathField").toStdString();
  // Its address is derived with the password, and stored with it.
  EXPECT_TRUE(showsText("addAccountAddress", "The address is derived once you give your password."))
      << text("addAccountAddress").toStdString();
  EXPECT_EQ(text("addAccountNameField"), "Imported 1");
  confirmWithPassword(ui_test::kPassword);
  ASSERT_TRUE(listsAccount(kTestPhraseAddress, "Imported 1")) << text("addAccountError").toStdString();
  const auto imported = m_controller->services().walletAccount->getAccountByAddress(kTestPhraseAddress);
  EXPECT_EQ(imported->path, "m/44'/60'/0'/0/0");
  EXPECT_TRUE(until([&] { return !shown("addAccountNameField"); }));

  // A private key: its address at "m".
  const auto keyRing = keykit::KeyRing::fromPrivateKey(*keykit::fromHex(kTestKey.substr(2)));
  ASSERT_TRUE(keyRing);
  const std::string keyAddress = keyRing->address();
  openPopup();
  click(waitFor("addAccountOrigin_LABEL-IMPORT-NEW"));
  click(waitFor("addAccountImportKeyButton"));
  typeInto("addAccountKeyField", QString::fromStdString(kTestKey));
  ASSERT_TRUE(until([&] { return text("addAccountKeyAddress").toLower() == QString::fromStdString(keyAddress).toLower(); }))
      << text("addAccountKeyAddress").toStdString();
  typeInto("addAccountKeyNameField", "Key");
  shot("add_account_enter_key");
  click(waitFor("addAccountKeyContinueButton"));
  ASSERT_NE(waitFor("addAccountMainPage"), nullptr);
  typeInto("addAccountNameField", "Key 1");
  confirmWithPassword(ui_test::kPassword);
  ASSERT_TRUE(listsAccount(keyAddress, "Key 1")) << text("addAccountError").toStdString();
  EXPECT_EQ(m_controller->services().walletAccount->getAccountByAddress(keyAddress)->path, "m");
  EXPECT_TRUE(until([&] { return !shown("addAccountNameField"); }));

  // A new phrase, in six steps.
  openPopup();
  click(waitFor("addAccountOrigin_LABEL-OPTION-ADD-NEW-MASTER-KEY"));
  ASSERT_NE(waitFor("addAccountNewPhraseContinueButton"), nullptr);
  shot("add_account_confirm_new_phrase");
  click(waitFor("addAccountNewPhraseContinueButton"));
  ASSERT_NE(waitFor("addAccountPhraseWord_12"), nullptr);
  std::vector<QString> words;
  for (int i = 1; i <= 12; ++i) words.push_back(text("addAccountPhraseWord_" + QString::number(i)).section(' ', 1));
  shot("add_account_new_phrase");
  click(waitFor("addAccountPhraseShownButton"));
  // Back returns the phrase shown; forward again.
  click(waitFor("addAccountBackButton"));
  ASSERT_NE(waitFor("addAccountPhraseShownButton"), nullptr);
  click(waitFor("addAccountPhraseShownButton"));
  typeInto("addAccountWord1Field", words[3]);
  shot("add_account_word1");
  click(waitFor("addAccountWord1Button"));
  typeInto("addAccountWord2Field", words[8]);
  shot("add_account_word2");
  click(waitFor("addAccountWord2Button"));
  ASSERT_NE(waitFor("addAccountBackupButton"), nullptr);
  shot("add_account_backup");
  click(waitFor("addAccountBackupButton"));
  typeInto("addAccountKeypairNameField", "Fresh");
  shot("add_account_keypair_name");
  click(waitFor("addAccountKeypairNameButton"));
  ASSERT_NE(waitFor("addAccountMainPage"), nullptr);
  QStringList phrase;
  for (const auto& word : words) phrase << word;
  auto freshRing = keykit::KeyRing::fromPhrase(phrase.join(' ').toStdString());
  ASSERT_TRUE(freshRing) << "the words shown make no phrase";
  const std::string freshAddress = freshRing->derive("m/44'/60'/0'/0/0")->address;
  typeInto("addAccountNameField", "Fresh 1");
  confirmWithPassword(ui_test::kPassword);
  ASSERT_TRUE(listsAccount(freshAddress, "Fresh 1")) << text("addAccountError").toStdString();
  EXPECT_TRUE(until([&] { return !shown("addAccountNameField"); }));

  // An edit of a name.
  const QString importedRow = QString::fromStdString(imported->address);
  click(waitFor("accountEdit_" + importedRow));
  typeInto("accountNameField", "Renamed");
  click(waitFor("accountSaveButton"));
  ASSERT_TRUE(listsAccount(kTestPhraseAddress, "Renamed"));

  stop();
  start();
  logIn();
  openWallet();
  EXPECT_TRUE(listsAccount(kTestPhraseAddress, "Renamed"));
  EXPECT_TRUE(listsAccount(keyAddress, "Key 1"));
  EXPECT_TRUE(listsAccount(freshAddress, "Fresh 1"));
  EXPECT_TRUE(showsText("accountName_" + importedRow, "Renamed"));
}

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
  // The profile keypair is offered under the profile's name, and it is the one chosen.
  const QString profileOrigin = "addAccountOrigin_" + QString::fromStdString(keyUid);
  const QString watchOrigin = QStringLiteral("addAccountOrigin_LABEL-OPTION-ADD-WATCH-ONLY-ACC");
  const QString profileName = userProfile()->property("name").toString();
  ASSERT_FALSE(profileName.isEmpty());
  EXPECT_TRUE(showsText(profileOrigin, profileName)) << text(profileOrigin).toStdString();
  EXPECT_TRUE(until([&] { return item(profileOrigin)->property("primary").toBool(); }));
  EXPECT_FALSE(item(watchOrigin)->property("primary").toBool());
  ASSERT_TRUE(showsText("addAccountPathField", kSecondPath)) << text("addAccountPathField").toStdString();
  typeInto("addAccountNameField", "Account 2");
  shot("add_account_popup");

  // A wrong password: the popup stays and says so in plain words, nothing is stored.
  confirmWithPassword("not the password");
  ASSERT_TRUE(until([&] { return !text("addAccountError").isEmpty(); }, 30000));
  EXPECT_EQ(text("addAccountError").toStdString(), "Wrong password");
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

  // A watch-only address, its option taken by the keyboard: listed, out of the total.
  openPopup();
  QQuickItem* watchOption = waitFor(watchOrigin);
  ASSERT_NE(watchOption, nullptr);
  watchOption->forceActiveFocus();
  ASSERT_TRUE(until([&] { return watchOption->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_NE(waitFor("addAccountWatchField"), nullptr);
  // The chosen option is marked, the profile keypair no longer.
  EXPECT_TRUE(until([&] {
    return item(watchOrigin)->property("primary").toBool() && !item(profileOrigin)->property("primary").toBool();
  }));
  EXPECT_TRUE(showsText("addAccountWatchCapacity", "20 more addresses can be watched"))
      << text("addAccountWatchCapacity").toStdString();
  // The default account's own address is one the wallet holds already.
  typeInto("addAccountWatchField", defaultAddress());
  EXPECT_TRUE(showsText("addAccountAddressActivity", "This address is in the wallet already."))
      << text("addAccountAddressActivity").toStdString();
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
