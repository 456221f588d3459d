// Settings → Cards in the whole program on the local backend with the simulated card:
// the page lists the profile's keypairs, each marked as living in the app or on a card.
// A seed keypair (its phrase imported through the backend) is put onto an empty card
// from the card dialog and the page marks it as on a card; stopping the use of the card
// brings it back into the app, and the page says so. A wrong phrase is refused in plain
// words and moves nothing. A card filled elsewhere gives its keypair to the app, marked
// as on a card, and its row opens the stop page from the keyboard. A blocked card is
// unblocked with its own recovery phrase and a new PIN, never with another phrase. The
// profile's own keypair goes onto an empty card and back, and onto a card that holds
// its keys already with that card's PIN. A new recovery phrase, made by the app or typed
// in, goes onto an empty card under the PIN and PUK chosen, and the keypair then lives
// on the card; a card put in before the dialog opens shows its state at once. Without a
// card a flow asks for it over the whole window, and Dismiss gives the flow up.
// Any QML warning fails the test.
#include <gtest/gtest.h>

// The simulated card before Qt, whose keyword macros its member names would meet.
#include "platform/card/card_scenario.h"
#include "platform/card/simulated_card.h"

#include <QQuickItem>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/rpc/rpc_core.h"
#include "core/utils/keccak.h"
#include "records/quillet/quillet_records.h"
#include "tests/support/environment.h"
#include "tests/ui/program_window.h"

namespace {

using json = nlohmann::ordered_json;
using ui_test::until;

const std::string kSeedPhrase = "legal winner thank year wave sausage worth useful legal winner thank yellow";
const QString kOtherPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

class CardsKeypairsWalk : public ui_test::ProgramWindow {
 protected:
  void TearDown() override {
    ProgramWindow::TearDown();
    quillet::SimulatedCard::instance().useScenario(std::nullopt);
  }

  // A watched address stored through the backend; the program reads it at its next start.
  void addWatchedAccount() {
    callPrivateRPC("accounts_addAccount",
                   json::array({"", {{"address", "0x5a7e000000000000000000000000000000000001"}, {"key-uid", ""},
                                     {"name", "Watched"}, {"type", "watch"}, {"colorId", "army"}, {"emoji", ""},
                                     {"path", ""}, {"position", 1}, {"wallet", false}, {"chat", false},
                                     {"hidden", false}}}));
  }
  // The seed keypair "Savings" imported through the backend, then the program again,
  // which reads the keypairs at login.
  void importSeedKeypair() {
    const std::string password = hashPassword(ui_test::kPassword.toStdString());
    callPrivateRPC("accounts_addKeypairViaSeedPhrase",
                   json::array({kSeedPhrase, password, "Savings", "",
                                {{"name", "Savings 1"}, {"path", "m/44'/60'/0'/0/0"}, {"emoji", ""}, {"colorId", "army"}}}));
    for (const json& keypair : callPrivateRPC("accounts_getKeypairs", json::array()).result)
      if (keypair.value("name", std::string()) == "Savings") m_keyUid = QString::fromStdString(keypair["key-uid"]);
    ASSERT_FALSE(m_keyUid.isEmpty());
    stop();
    start();
    logIn();
  }
  void insertEmptyCard() {
    quillet::SimulatedCard::instance().useScenario(quillet::CardScenario::fromText(
        R"({"reader":true,"card":{"present":true,"instanceUID":"0123456789abcdef0123456789abcdef",
            "initialized":false,"pinAttempts":3,"pukAttempts":5,"slots":4},"delayMs":0})"));
  }
  // A card that holds the seed phrase's keys, named and with one account, as another
  // device leaves it.
  void insertFilledCard() {
    quillet::SimulatedCard::instance().useScenario(quillet::CardScenario::fromText(
        R"({"reader":true,"card":{"present":true,"instanceUID":"00112233445566778899aabbccddeeff",
            "initialized":true,"phrase":")" + kSeedPhrase + R"(","pin":"123456","puk":"123456789012",
            "pinAttempts":3,"pukAttempts":5,"slots":4,"name":"Travel card"},"delayMs":0})"));
    ASSERT_TRUE(showsText("cardStateText", "Ready"));
    cardRequest(R"({"pin":"123456","name":"Travel card","paths":["m/44'/60'/0'/0/0"]})", "StoreQuilletMetadata");
  }
  // One request straight to the card in the reader, as another program would send it;
  // its result.
  static json cardRequest(const std::string& params, const std::string& action) {
    return json::parse(quillet::SimulatedCard::instance().handle(R"({"id":7,"method":"quillet.)" + action +
                                                                 R"(","params":[)" + params + "]}"))["result"];
  }
  // The account paths the card lists.
  static std::vector<std::string> cardPaths() {
    std::vector<std::string> paths;
    for (const json& wallet : cardRequest("{}", "GetQuilletMetadata").value("wallets", json::array()))
      paths.push_back(wallet.value("path", std::string()));
    return paths;
  }
  QObject* management() const {
    QObject* main = global::getEngine().rootContext()->contextProperty("mainModule").value<QObject*>();
    return main ? main->property("quilletManagementModule").value<QObject*>() : nullptr;
  }
  void openCardsPage() {
    click(waitFor("sectionButton_profileSettings"));
    reach("settingsPageEntry_cards");
    ASSERT_NE(waitFor("cardsSettings"), nullptr);
  }
  // A new profile's Cards page with the card dialog open.
  void manageCardOfANewProfile() {
    start();
    createProfile();
    openCardsPage();
    click(waitFor("manageCardButton"));
    ASSERT_NE(waitFor("cardChangePinButton"), nullptr);
  }
  // The same, with the filled card in the reader.
  void manageFilledCard() {
    manageCardOfANewProfile();
    insertFilledCard();
  }
  QString place() const { return text("cardsKeypairPlace_" + m_keyUid); }
  // Until the card service has the card's report of that state.
  bool cardServiceSees(const char* state) const {
    return until([&] {
      const auto status = m_controller->quilletService()->lastQuilletStatus();
      return status && records::quillet::quilletStateText(status->state) == state;
    });
  }
  // The import page filled for a phrase typed in.
  void fillImport(const QString& phrase, const QString& pin = "111111", const QString& puk = "222233334444") {
    click(waitFor("cardImportButton"));
    click(waitFor("cardImportEnterButton"));
    typeInto("cardImportPhraseField", phrase);
    fillImportSecrets(pin, puk);
  }
  void fillImportSecrets(const QString& pin, const QString& puk) {
    typeInto("cardImportNameField", "Cold keys");
    typeInto("cardImportPinField", pin);
    typeInto("cardImportPinAgainField", pin);
    typeInto("cardImportPukField", puk);
    typeInto("cardImportPukAgainField", puk);
  }
  void backToOverview() {
    click(waitFor("cardResultBackButton"));
    ASSERT_NE(waitFor("cardChangePinButton"), nullptr);
  }
  // The move page with that keypair chosen and the fields filled.
  void fillMove(const QString& phrase, const QString& keyUid = {}, const QString& pin = "123456") {
    click(waitFor("cardMoveKeypairButton"));
    click(waitFor("cardMoveKeypair_" + (keyUid.isEmpty() ? m_keyUid : keyUid)));
    typeInto("cardMovePhraseField", phrase);
    typeInto("cardMovePasswordField", ui_test::kPassword);
    typeInto("cardMovePinField", pin);
  }

  QString m_keyUid;
};

TEST_F(CardsKeypairsWalk, ASeedKeypairGoesOntoTheEmptyCardAndBack) {
  start();
  createProfile();
  addWatchedAccount();
  importSeedKeypair();
  openCardsPage();

  // Both keypairs are listed by name, neither on a card yet; the watched address, which
  // has no keys to keep, is not listed.
  const QString profileUid = userProfile()->property("keyUid").toString();
  EXPECT_TRUE(showsText("cardsKeypairName_" + m_keyUid, "Savings"));
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + m_keyUid, "In the app"));
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + profileUid, "In the app"));
  EXPECT_TRUE(showsText("cardsKeypairsText", "Some keypairs live in the app, not on a card."));
  EXPECT_FALSE(shown("cardsKeypair_"));
  EXPECT_FALSE(shown("cardsStopUsingButton_" + m_keyUid));

  // The card goes in once the dialog follows the reader.
  click(waitFor("manageCardButton"));
  ASSERT_NE(waitFor("cardChangePinButton"), nullptr);
  insertEmptyCard();
  ASSERT_TRUE(showsText("cardStateText", "Empty: no keys on the card"));
  shot("cards_manage_overview");

  // A phrase that is none, and another keypair's: refused, nothing goes onto the card.
  const std::pair<QString, QString> refused[] = {
      {"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon",
       "The recovery phrase is not valid."},
      {kOtherPhrase, "The recovery phrase is not the chosen keypair's."}};
  for (const auto& [phrase, said] : refused) {
    fillMove(phrase);
    EXPECT_EQ(item("cardMovePhraseField")->property("echoMode").toInt(), 2);  // TextInput.Password
    EXPECT_EQ(item("cardMovePasswordField")->property("echoMode").toInt(), 2);
    EXPECT_EQ(item("cardMovePinField")->property("echoMode").toInt(), 2);
    click(waitFor("cardSubmitMoveButton"));
    EXPECT_TRUE(showsText("cardResultText", said)) << text("cardResultText").toStdString();
    EXPECT_EQ(text("cardStateText"), "Empty: no keys on the card");
    backToOverview();
  }

  fillMove(QString::fromStdString(kSeedPhrase));
  shot("cards_move_keypair");
  click(waitFor("cardSubmitMoveButton"));
  EXPECT_TRUE(showsText("cardResultText", "The keypair now lives on the card.")) << text("cardResultText").toStdString();
  EXPECT_TRUE(showsText("cardStateText", "Ready"));
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + m_keyUid, "On a card")) << place().toStdString();
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + profileUid, "In the app"));
  EXPECT_TRUE(showsText("cardsKeypairsText", "Every keypair besides the profile's lives on a card."));
  shot("cards_keypair_on_card");
  backToOverview();

  // The card holds the keypair the app keeps on it: the card can be given up for it.
  click(waitFor("cardStopUsingButton"));
  EXPECT_TRUE(showsText("cardStopKeypairText", "Keypair: Savings"));
  typeInto("cardStopPhraseField", QString::fromStdString(kSeedPhrase));
  typeInto("cardStopPasswordField", ui_test::kPassword);
  EXPECT_EQ(item("cardStopPhraseField")->property("echoMode").toInt(), 2);
  click(waitFor("cardSubmitStopButton"));
  EXPECT_TRUE(showsText("cardResultText", "The keypair lives in the app again, not on a card."))
      << text("cardResultText").toStdString();
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + m_keyUid, "In the app")) << place().toStdString();
  EXPECT_TRUE(showsText("cardsKeypairsText", "Some keypairs live in the app, not on a card."));
}

TEST_F(CardsKeypairsWalk, TheCardsKeypairIsAddedToTheAppAndItsRowOpensTheStopPage) {
  manageFilledCard();
  if (HasFatalFailure()) return;
  const QString cardUid = management()->property("keyUid").toString();
  ASSERT_FALSE(cardUid.isEmpty());
  EXPECT_FALSE(item("cardStopUsingButton")->isEnabled()) << "the app does not keep this keypair on a card yet";
  EXPECT_FALSE(item("cardImportButton")->isEnabled()) << "a card with keys takes no new ones";

  click(waitFor("cardAddKeypairButton"));
  EXPECT_EQ(text("cardAddNameField"), "Travel card");
  EXPECT_EQ(item("cardAddPinField")->property("echoMode").toInt(), 2);  // TextInput.Password
  typeInto("cardAddPinField", "123456");
  shot("cards_add_keypair");
  click(waitFor("cardSubmitAddButton"));
  EXPECT_TRUE(showsText("cardResultText", "The card's keypair was added to the app.")) << text("cardResultText").toStdString();
  EXPECT_TRUE(showsText("cardsKeypairName_" + cardUid, "Travel card"));
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + cardUid, "On a card"));
  backToOverview();
  EXPECT_TRUE(until([&] { return item("cardStopUsingButton")->isEnabled(); }));
  EXPECT_FALSE(item("cardAddKeypairButton")->isEnabled()) << "the app knows the card's keypair now";

  // The row's button opens the stop page for its keypair with the phrase field focused;
  // a phrase of another keypair takes nothing off the card, and Escape closes.
  QTest::keyClick(window(), Qt::Key_Escape);
  ASSERT_TRUE(until([&] { return !shown("cardChangePinButton"); }));
  // The keypair list is made again as the added keypair's figures come in: its row is
  // looked up afresh if it went before the click.
  clickFound([&] { return waitFor("cardsStopUsingButton_" + cardUid); });
  ASSERT_TRUE(showsText("cardStopKeypairText", "Keypair: Travel card"));
  EXPECT_TRUE(until([&] { return item("cardStopPhraseField")->hasActiveFocus(); }));
  typeKeys("cardStopPhraseField", kOtherPhrase);
  QTest::keyClick(window(), Qt::Key_Tab);
  ASSERT_TRUE(until([&] { return item("cardStopPasswordField")->hasActiveFocus(); }));
  typeKeys("cardStopPasswordField", ui_test::kPassword);
  shot("cards_stop_using");
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(showsText("cardResultText", "The recovery phrase is not the keypair's.")) << text("cardResultText").toStdString();
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + cardUid, "On a card"));
  QTest::keyClick(window(), Qt::Key_Escape);
  EXPECT_TRUE(until([&] { return !shown("cardResultText") && management() == nullptr; }));
}

TEST_F(CardsKeypairsWalk, ABlockedCardIsUnblockedWithItsOwnRecoveryPhrase) {
  manageFilledCard();
  if (HasFatalFailure()) return;
  for (int i = 0; i < 3; ++i) cardRequest(R"({"pin":"000000","newPin":"111111"})", "ChangeQuilletPIN");
  ASSERT_TRUE(showsText("cardStateText", "PIN blocked"));

  const std::pair<QString, QString> tries[] = {
      {kOtherPhrase, "The recovery phrase is not the card's."},
      {QString::fromStdString(kSeedPhrase), "The card is unblocked."}};
  for (const auto& [phrase, said] : tries) {
    click(waitFor("cardUnblockPhraseButton"));
    typeInto("cardRecoverPhraseField", phrase);
    typeInto("cardRecoverPinField", "222222");
    EXPECT_EQ(item("cardRecoverPhraseField")->property("echoMode").toInt(), 2);  // TextInput.Password
    EXPECT_EQ(item("cardRecoverPinField")->property("echoMode").toInt(), 2);
    shot("cards_recover");
    click(waitFor("cardSubmitRecoverButton"));
    EXPECT_TRUE(showsText("cardResultText", said)) << text("cardResultText").toStdString();
    backToOverview();
  }
  EXPECT_TRUE(showsText("cardStateText", "Ready"));
  EXPECT_TRUE(showsText("cardPinAttemptsText", "3"));
  EXPECT_TRUE(showsText("cardNameText", "Travel card"));
  EXPECT_EQ(cardPaths(), std::vector<std::string>{"m/44'/60'/0'/0/0"}) << "the card keeps its account";

  // The new PIN is the card's; a new name keeps the account too.
  click(waitFor("cardChangePinButton"));
  typeInto("cardCurrentPinField", "222222");
  typeInto("cardNewPinField", "333333");
  click(waitFor("cardSubmitPinButton"));
  EXPECT_TRUE(showsText("cardResultText", "The PIN was changed.")) << text("cardResultText").toStdString();
  backToOverview();
  click(waitFor("cardRenameButton"));
  typeInto("cardRenamePinField", "333333");
  typeInto("cardNewNameField", "Holiday card");
  click(waitFor("cardSubmitRenameButton"));
  EXPECT_TRUE(showsText("cardResultText", "The card was renamed.")) << text("cardResultText").toStdString();
  EXPECT_TRUE(showsText("cardNameText", "Holiday card"));
  EXPECT_EQ(cardPaths(), std::vector<std::string>{"m/44'/60'/0'/0/0"});
}

// Before a card answers, the dialog says in plain words what it waits for and that the
// attempts and slots are not known yet (they read 0, as for a blocked card); every
// flow's name shows whole at both window sizes. A card put in then shows its counts.
TEST_F(CardsKeypairsWalk, BeforeACardAnswersTheDialogSaysWhatItWaitsFor) {
  manageCardOfANewProfile();
  // Waiting for a card, or no report of the reader yet in this run.
  EXPECT_TRUE(until([&] { return shown("cardStateText") && (text("cardStateText") == "Waiting for a card"
                                                            || text("cardStateText") == "not known yet"); }))
      << text("cardStateText").toStdString();
  for (const char* count : {"cardPinAttemptsText", "cardPukAttemptsText", "cardSlotsText"})
    EXPECT_TRUE(showsText(count, "not known yet")) << count << ": " << text(count).toStdString();
  for (const QSize size : {QSize(1280, 800), QSize(1000, 700)}) {
    window()->resize(size);
    ASSERT_TRUE(until([&] { return window()->size() == size; }));
    QQuickItem* grid = waitFor("cardFlowButtons");
    ASSERT_NE(grid, nullptr);
    const auto cut = [&] {
      QStringList names;
      for (QQuickItem* button : grid->childItems()) {
        QObject* label = button->property("contentItem").value<QObject*>();
        if (button->isVisible() && label && label->property("truncated").toBool())
          names << button->property("text").toString();
      }
      return names;
    };
    EXPECT_TRUE(until([&] { return cut().isEmpty(); })) << size.width() << "x" << size.height() << ": "
                                                         << cut().join(", ").toStdString();
  }
  insertEmptyCard();
  ASSERT_TRUE(showsText("cardStateText", "Empty: no keys on the card"));
  EXPECT_TRUE(showsText("cardPinAttemptsText", "3"));
  EXPECT_TRUE(showsText("cardSlotsText", "4")) << text("cardSlotsText").toStdString();
}

// The profile's own keypair goes onto the empty card with its phrase, the password and
// a new PIN, and the page marks it as on a card; its phrase brings it back under a new
// password. With no other keypair, the page's line says where the profile's one lives.
TEST_F(CardsKeypairsWalk, TheProfileKeypairGoesOntoTheEmptyCardAndBack) {
  start();
  createProfile();
  openCardsPage();
  const QString profileUid = userProfile()->property("keyUid").toString();
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + profileUid, "In the app"));
  // The profile's keypair alone: the page speaks of it, not of others besides it.
  const QString aloneInTheApp = "Only the profile's keypair is here, and it lives in the app: no keypair is on a card yet.";
  EXPECT_TRUE(showsText("cardsKeypairsText", aloneInTheApp)) << text("cardsKeypairsText").toStdString();
  shot("cards_profile_keypair_alone");
  click(waitFor("manageCardButton"));
  ASSERT_NE(waitFor("cardChangePinButton"), nullptr);
  insertEmptyCard();
  ASSERT_TRUE(showsText("cardStateText", "Empty: no keys on the card"));
  QString phrase;
  ASSERT_TRUE(QMetaObject::invokeMethod(management(), "getMnemonic", Q_RETURN_ARG(QString, phrase)));
  ASSERT_FALSE(phrase.isEmpty());

  fillMove(phrase, profileUid, "123456");
  click(waitFor("cardSubmitMoveButton"));
  EXPECT_TRUE(showsText("cardResultText", "The profile's keypair now lives on the card."))
      << text("cardResultText").toStdString();
  EXPECT_TRUE(showsText("cardStateText", "Ready"));
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + profileUid, "On a card")) << text("cardsKeypairPlace_" + profileUid).toStdString();
  EXPECT_TRUE(showsText("cardsKeypairsText", "Only the profile's keypair is here, and it lives on a card."))
      << text("cardsKeypairsText").toStdString();
  backToOverview();

  // Back into the app with the phrase, under a new password.
  click(waitFor("cardStopUsingButton"));
  EXPECT_EQ(item("cardStopPasswordField")->property("placeholderText").toString(), "New password");
  typeInto("cardStopPhraseField", phrase);
  typeInto("cardStopPasswordField", "a new password 7");
  click(waitFor("cardSubmitStopButton"));
  EXPECT_TRUE(showsText("cardResultText", "The profile's keypair lives in the app again, not on a card."))
      << text("cardResultText").toStdString();
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + profileUid, "In the app")) << text("cardsKeypairPlace_" + profileUid).toStdString();
  EXPECT_TRUE(showsText("cardsKeypairsText", aloneInTheApp)) << text("cardsKeypairsText").toStdString();
}

// A card that holds the profile's keys already takes the profile's keypair with its
// current PIN: the card is logged in to, not loaded again, and keeps its PIN.
TEST_F(CardsKeypairsWalk, ACardHoldingTheProfileKeysTakesTheProfileKeypairWithItsPin) {
  start();
  createProfile();
  openCardsPage();
  const QString profileUid = userProfile()->property("keyUid").toString();
  click(waitFor("manageCardButton"));
  ASSERT_NE(waitFor("cardChangePinButton"), nullptr);
  QString phrase;
  ASSERT_TRUE(QMetaObject::invokeMethod(management(), "getMnemonic", Q_RETURN_ARG(QString, phrase)));
  ASSERT_FALSE(phrase.isEmpty());
  quillet::SimulatedCard::instance().useScenario(quillet::CardScenario::fromText(
      R"({"reader":true,"card":{"present":true,"instanceUID":"00112233445566778899aabbccddeeff",
          "initialized":true,"phrase":")" + phrase.toStdString() + R"(","pin":"246810","puk":"123456789012",
          "pinAttempts":3,"pukAttempts":5,"slots":4,"name":"Profile card"},"delayMs":0})"));
  ASSERT_TRUE(showsText("cardStateText", "Ready"));
  ASSERT_TRUE(until([&] { return management()->property("keyUid").toString() == profileUid; }));

  fillMove(phrase, profileUid, "246810");
  click(waitFor("cardSubmitMoveButton"));
  EXPECT_TRUE(showsText("cardResultText", "The profile's keypair now lives on the card."))
      << text("cardResultText").toStdString();
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + profileUid, "On a card"));
  EXPECT_EQ(text("cardNameText"), "Profile card") << "the card was not loaded again";
  EXPECT_EQ(cardRequest(R"({"pin":"246810","newPin":"246810"})", "ChangeQuilletPIN"), json(true)) << "its PIN stays";
}

// The card is in before the dialog opens. A phrase the app holds already and one that is
// none are refused before anything reaches the card; a new phrase made by the app goes
// onto the card once its words are written down, with the PIN and the PUK typed twice.
TEST_F(CardsKeypairsWalk, ANewRecoveryPhraseGoesOntoTheEmptyCardWithThePinAndPukChosen) {
  start();
  createProfile();
  importSeedKeypair();
  openCardsPage();
  insertEmptyCard();
  ASSERT_TRUE(cardServiceSees("empty-quillet"));
  click(waitFor("manageCardButton"));
  ASSERT_NE(waitFor("cardChangePinButton"), nullptr);
  EXPECT_TRUE(showsText("cardStateText", "Empty: no keys on the card"));
  EXPECT_TRUE(showsText("cardPinAttemptsText", "3"));
  EXPECT_TRUE(showsText("cardSlotsText", "4"));

  const std::pair<QString, QString> refused[] = {
      {QString::fromStdString(kSeedPhrase),
       "The app holds this keypair already: put it onto the card with \u201cPut a keypair onto the card\u201d."},
      {"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon",
       "The recovery phrase is not valid."}};
  for (const auto& [phrase, said] : refused) {
    fillImport(phrase);
    EXPECT_EQ(item("cardImportPhraseField")->property("echoMode").toInt(), 2);  // TextInput.Password
    EXPECT_EQ(item("cardImportPinField")->property("echoMode").toInt(), 2);
    EXPECT_EQ(item("cardImportPukField")->property("echoMode").toInt(), 2);
    click(waitFor("cardSubmitImportButton"));
    EXPECT_TRUE(showsText("cardResultText", said)) << text("cardResultText").toStdString();
    EXPECT_EQ(text("cardStateText"), "Empty: no keys on the card") << "nothing went onto the card";
    backToOverview();
  }

  click(waitFor("cardImportButton"));
  click(waitFor("cardImportGenerateButton"));
  // The words, numbered in order.
  QStringList words;
  auto numbered = QRegularExpression("(\\d+)\\. ([a-z]+)").globalMatch(text("cardImportPhraseText"));
  while (numbered.hasNext()) {
    const auto match = numbered.next();
    EXPECT_EQ(match.captured(1).toInt(), words.size() + 1);
    words.push_back(match.captured(2));
  }
  ASSERT_EQ(words.size(), 12) << text("cardImportPhraseText").toStdString();
  const QString phrase = words.join(' ');
  QString phraseKeyUid;
  ASSERT_TRUE(QMetaObject::invokeMethod(management(), "getKeyUidForSeedPhrase", Q_RETURN_ARG(QString, phraseKeyUid),
                                        Q_ARG(QString, phrase)));
  ASSERT_FALSE(phraseKeyUid.isEmpty()) << "the phrase shown is a valid one";

  // Two PINs that differ are said so and keep the button off; so do words not yet written down.
  fillImportSecrets("111111", "222233334444");
  typeInto("cardImportPinAgainField", "111112");
  EXPECT_TRUE(showsText("cardImportHint", "The two PINs differ."));
  EXPECT_FALSE(item("cardSubmitImportButton")->isEnabled());
  typeInto("cardImportPinAgainField", "111111");
  EXPECT_FALSE(item("cardSubmitImportButton")->isEnabled()) << "the words are not written down yet";
  click(waitFor("cardImportWrittenCheck"));
  ASSERT_TRUE(until([&] { return item("cardSubmitImportButton")->isEnabled(); }));
  shot("cards_import_new_phrase");
  click(waitFor("cardSubmitImportButton"));
  EXPECT_TRUE(showsText("cardResultText", "The new keypair now lives on the card, with the PIN and the PUK you chose."))
      << text("cardResultText").toStdString();
  EXPECT_TRUE(showsText("cardNameText", "Cold keys"));
  EXPECT_EQ(management()->property("keyUid").toString(), phraseKeyUid);
  EXPECT_TRUE(showsText("cardsKeypairName_" + phraseKeyUid, "Cold keys"));
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + phraseKeyUid, "On a card"));
  EXPECT_EQ(cardPaths(), std::vector<std::string>{"m/44'/60'/0'/0/0"});
  shot("cards_import_done");
  backToOverview();
  EXPECT_TRUE(until([&] { return item("cardStopUsingButton")->isEnabled(); })) << "the app keeps the keypair on the card";

  // The card answers to the PIN chosen and is unblocked with the PUK chosen.
  EXPECT_EQ(cardRequest(R"({"pin":"111111","newPin":"111111"})", "ChangeQuilletPIN"), json(true));
  EXPECT_EQ(cardRequest(R"({"puk":"222233334444","newPin":"333333"})", "UnblockUsingPUK"), json(true));
  // The keypair's one account is the phrase's first.
  std::string coldWallet;
  std::vector<std::string> paths;
  for (const json& keypair : callPrivateRPC("accounts_getKeypairs", json::array()).result)
    if (keypair.value("key-uid", std::string()) == phraseKeyUid.toStdString()) {
      coldWallet = keypair.value("cold-wallet", std::string());
      for (const json& account : keypair.value("accounts", json::array())) paths.push_back(account.value("path", std::string()));
    }
  EXPECT_EQ(coldWallet, "veltrix-quillet");
  EXPECT_EQ(paths, std::vector<std::string>{"m/44'/60'/0'/0/0"});
}

// With no card in the reader a flow of the card dialog waits for one: the prompt asks
// for it over the whole window, above the dialog, and Dismiss gives the flow up; a card
// put in while the prompt shows takes the flow on and the prompt goes.
TEST_F(CardsKeypairsWalk, WithoutACardAFlowAsksForItOverTheWindow) {
  manageCardOfANewProfile();
  // The card is waited for as long as a person takes, not cut short as elsewhere in tests.
  test_env::set("VELTRIX_STANDIN_SPEED", "1");
  const auto changePin = [&] {
    click(waitFor("cardChangePinButton"));
    typeInto("cardCurrentPinField", "123456");
    typeInto("cardNewPinField", "654321");
    click(waitFor("cardSubmitPinButton"));
  };
  changePin();
  ASSERT_NE(waitFor("cardPromptDismissButton"), nullptr);
  EXPECT_EQ(text("cardPromptText"), "Put the card in the reader to go on.");
  QQuickItem* loader = item("cardPromptLoader");
  ASSERT_NE(loader, nullptr);
  QObject* prompt = loader->property("item").value<QObject*>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->property("parent").value<QQuickItem*>(), window()->contentItem()) << "over the window, not a page";
  shot("cards_prompt");
  click(waitFor("cardPromptDismissButton"));  // a prompt under the dialog would not take the click
  EXPECT_TRUE(showsText("cardResultText", "The card operation was cancelled.")) << text("cardResultText").toStdString();
  EXPECT_TRUE(until([&] { return !shown("cardPromptDismissButton"); }));
  backToOverview();

  changePin();
  ASSERT_NE(waitFor("cardPromptDismissButton"), nullptr);
  quillet::SimulatedCard::instance().useScenario(quillet::CardScenario::fromText(
      R"({"reader":true,"card":{"present":true,"instanceUID":"00112233445566778899aabbccddeeff",
          "initialized":true,"phrase":")" + kSeedPhrase + R"(","pin":"123456","puk":"123456789012",
          "pinAttempts":3,"pukAttempts":5,"slots":4,"name":"Travel card"},"delayMs":0})"));
  EXPECT_TRUE(showsText("cardResultText", "The PIN was changed.")) << text("cardResultText").toStdString();
  EXPECT_TRUE(until([&] { return !shown("cardPromptDismissButton"); }));
}

}  // namespace
