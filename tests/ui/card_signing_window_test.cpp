// The authentication and signing dialogs in the whole program on the local backend.
// The authentication dialog opens when the main module prepares its module: a wrong
// password says so and reports nothing, Escape closes it and lets the module go, the
// right password confirmed from the keyboard reports the password given. A transfer from an account whose
// keypair lives on the simulated card is signed by the card: the signing dialog asks
// for the PIN, a wrong PIN says so and nothing goes out, the right one signs and the
// transfer is confirmed and the balance moves. The card keypair is put on the card
// through the backend (its phrase imported, then marked as moved onto the card), not
// through the card screens. With the card out of the reader the card prompt asks for it
// over the signing dialog, Dismiss gives the signing up and nothing is sent, and the
// card put in afterwards signs. The same keypair put onto an empty card through the
// card screens instead signs its Send on the card with the PIN chosen there. Any QML
// warning fails the test.
#include <gtest/gtest.h>

#include "tests/ui/card_keypair_window.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include <string>

#include "core/events/event_emitter.h"
#include "records/wallet/wallet_event_args.h"
#include "tests/support/environment.h"

namespace {

using ui_test::kCardPhrase;
using ui_test::until;

class CardDialogsWalk : public ui_test::CardKeypairWindow {
 protected:
  QObject* mainModule() const {
    return global::getEngine().rootContext()->contextProperty("mainModule").value<QObject*>();
  }
  bool holdsModule(const char* name) const { return mainModule() && mainModule()->property(name).isValid(); }

  // The Send form from the card's account to the profile's own, 0.1 ETH on chain 1, confirmed.
  void sendFromTheCard() {
    click(waitFor("walletTabSend"));
    ASSERT_NE(waitFor("sendView"), nullptr);
    click(waitFor("sendFromAccount_" + m_card));
    reach("tokenSelectorRow_eth-native");
    typeKeys("sendRecipientField", m_own);
    typeKeys("sendAmountField", "0.1");
    ASSERT_TRUE(until([&] { return shown("sendRoute_1"); }, 30000)) << "no route on chain 1";
    reach("sendConfirmButton");
    ASSERT_NE(waitFor("signingSecretField", 30000), nullptr);
  }
  // In the open signing dialog of the Send from the card's account: a wrong PIN says
  // so, costs an attempt and sends nothing; the right one has the card sign, the
  // transfer is confirmed and the account's balance moves.
  void signWrongThenRightPin(const QString& wrongPin, const QString& pin, const char* shotName) {
    typeKeys("signingSecretField", wrongPin);
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_TRUE(showsText("signingError", "Wrong PIN: nothing was signed.")) << text("signingError").toStdString();
    EXPECT_TRUE(showsText("signingCardState", "PIN attempts left: 2")) << text("signingCardState").toStdString();
    EXPECT_NE(text("sendStatus"), "Sending");
    shot(shotName);

    typeKeys("signingSecretField", pin);
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_TRUE(showsText("sendStatus", "Confirmed")) << text("sendStatus").toStdString();
    click(waitFor("walletTabAccounts"));
    // 0.5 ETH less 0.1 and 42,000 gwei of fees: 0.399958 ETH.
    EXPECT_TRUE(showsText("accountBalance_" + m_card, "$799.92")) << text("accountBalance_" + m_card).toStdString();
  }
};

TEST_F(CardDialogsWalk, ThePasswordConfirmsOnlyWhenTheBackendAcceptsIt) {
  start();
  createProfile();
  std::vector<std::string> reported;
  m_foundation->events->on(records::wallet::kPasswordProvidedEvent, [&](const Args& args) {
    reported.push_back(static_cast<const records::wallet::PasswordProvidedArgs&>(args).keyUid);
  });
  const QString profileUid = userProfile()->property("keyUid").toString();

  QMetaObject::invokeMethod(mainModule(), "prepareAuthenticationModule");
  ASSERT_NE(waitFor("authenticationSecretField"), nullptr);
  typeKeys("authenticationSecretField", "not the password");
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(showsText("authenticationError", "Wrong password."));
  EXPECT_EQ(item("authenticationSecretField")->property("echoMode").toInt(), 2);  // masked
  shot("authentication_wrong_password");
  QTest::keyClick(window(), Qt::Key_Escape);
  ASSERT_TRUE(until([&] { return !holdsModule("authenticationModule"); }));
  EXPECT_TRUE(reported.empty());

  QMetaObject::invokeMethod(mainModule(), "prepareAuthenticationModule");
  ASSERT_NE(waitFor("authenticationSecretField"), nullptr);
  typeKeys("authenticationSecretField", ui_test::kPassword);
  // Tab reaches the confirm button, which Enter presses.
  QTest::keyClick(window(), Qt::Key_Tab);
  ASSERT_TRUE(until([&] { return item("authenticationConfirmButton")->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(until([&] { return !reported.empty(); }));
  EXPECT_EQ(reported, std::vector<std::string>{profileUid.toStdString()});
  ASSERT_TRUE(until([&] { return !holdsModule("authenticationModule"); }));
}

TEST_F(CardDialogsWalk, TheCardSignsASendFromItsAccountWithThePin) {
  start();
  createProfile();
  putKeypairOnCard();
  insertCard();
  openWallet();
  ASSERT_TRUE(showsText("accountName_" + m_card, "On card"));
  ASSERT_TRUE(showsText("accountBalance_" + m_card, "$1,000.00")) << text("accountBalance_" + m_card).toStdString();
  sendFromTheCard();
  if (HasFatalFailure()) return;
  EXPECT_FALSE(shown("sendPasswordField")) << "the card's keypair asks for the PIN";
  // The card went in before the dialog opened: its attempts show before any PIN is given.
  EXPECT_TRUE(showsText("signingCardState", "PIN attempts left: 3")) << text("signingCardState").toStdString();
  shot("card_signing_attempts_at_once");
  signWrongThenRightPin("000000", "123456", "card_signing_wrong_pin");
}

// The card is out when the PIN is given: the prompt asks for it over the signing
// dialog, and Dismiss gives the signing up with nothing sent. The card put in then
// signs the same transfer.
TEST_F(CardDialogsWalk, ACardThatIsNotInIsAskedForOverTheSigningDialog) {
  start();
  createProfile();
  putKeypairOnCard();
  openWallet();
  ASSERT_TRUE(showsText("accountName_" + m_card, "On card"));
  sendFromTheCard();
  if (HasFatalFailure()) return;
  // The card is waited for as long as a person takes, not cut short as elsewhere in tests.
  test_env::set("VELTRIX_STANDIN_SPEED", "1");
  typeKeys("signingSecretField", "123456");
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_NE(waitFor("cardPromptDismissButton"), nullptr);
  EXPECT_EQ(text("cardPromptText"), "Put the card in the reader to go on.");
  EXPECT_TRUE(shown("signingSecretField")) << "the signing dialog waits under the prompt";
  shot("card_signing_prompt");
  click(waitFor("cardPromptDismissButton"));
  EXPECT_TRUE(showsText("signingError", "The card operation was given up: nothing was signed."))
      << text("signingError").toStdString();
  EXPECT_TRUE(until([&] { return !shown("cardPromptDismissButton"); }));
  EXPECT_NE(text("sendStatus"), "Sending");

  insertCard();
  typeKeys("signingSecretField", "123456");
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(showsText("sendStatus", "Confirmed")) << text("sendStatus").toStdString();
  EXPECT_FALSE(shown("cardPromptDismissButton"));
}

// The whole road of a keypair onto a card through the window: the imported keypair is
// put onto an empty card from Settings → Cards → Manage card, with its recovery phrase,
// the profile's password and a new PIN. Its Send then asks for that PIN, not the
// password: a wrong PIN sends nothing, the right one has the card sign and the backend
// accepts the card's signature, and the balance moves.
TEST_F(CardDialogsWalk, AKeypairMovedOntoAnEmptyCardInTheWindowSignsItsSendOnTheCard) {
  start();
  createProfile();
  putKeypairOnCard({.markedOnCard = false});
  quillet::SimulatedCard::instance().useScenario(quillet::CardScenario::fromText(
      R"({"reader":true,"card":{"present":true,"instanceUID":"0123456789abcdef0123456789abcdef",
          "initialized":false,"pinAttempts":3,"pukAttempts":5,"slots":4},"delayMs":0})"));
  click(waitFor("sectionButton_profileSettings"));
  reach("settingsPageEntry_cards");
  ASSERT_NE(waitFor("cardsSettings"), nullptr);
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + m_keyUid, "In the app"));
  click(waitFor("manageCardButton"));
  ASSERT_NE(waitFor("cardChangePinButton"), nullptr);
  ASSERT_TRUE(showsText("cardStateText", "Empty: no keys on the card"));
  click(waitFor("cardMoveKeypairButton"));
  click(waitFor("cardMoveKeypair_" + m_keyUid));
  typeInto("cardMovePhraseField", QString::fromStdString(kCardPhrase));
  typeInto("cardMovePasswordField", ui_test::kPassword);
  typeInto("cardMovePinField", "246810");
  click(waitFor("cardSubmitMoveButton"));
  ASSERT_TRUE(showsText("cardResultText", "The keypair now lives on the card.")) << text("cardResultText").toStdString();
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + m_keyUid, "On a card"));
  click(waitFor("cardResultBackButton"));
  click(waitFor("cardCloseButton"));
  ASSERT_TRUE(until([&] { return !shown("cardManagementDialog"); }));

  openWallet();
  ASSERT_TRUE(showsText("accountBalance_" + m_card, "$1,000.00")) << text("accountBalance_" + m_card).toStdString();
  sendFromTheCard();
  if (HasFatalFailure()) return;
  EXPECT_FALSE(shown("sendPasswordField")) << "the card's keypair asks for the PIN";
  EXPECT_TRUE(showsText("signingCardState", "PIN attempts left: 3")) << text("signingCardState").toStdString();
  // The card's own PIN before the move is no longer its PIN.
  signWrongThenRightPin("123456", "246810", "moved_keypair_wrong_pin");
}

}  // namespace
