// Settings → Cards in the whole program on the local backend with the simulated card:
// the page lists the profile's keypairs, each marked as living in the app or on a card.
// A seed keypair (its phrase imported through the backend) is put onto an empty card
// from the card dialog and the page marks it as on a card; stopping the use of the card
// brings it back into the app, and the page says so. A wrong phrase is refused in plain
// words and moves nothing. Any QML warning fails the test.
#include <gtest/gtest.h>

// The simulated card before Qt, whose keyword macros its member names would meet.
#include "platform/card/card_scenario.h"
#include "platform/card/simulated_card.h"

#include <QQuickItem>

#include <nlohmann/json.hpp>

#include <string>

#include "core/rpc/rpc_core.h"
#include "core/utils/keccak.h"
#include "tests/ui/program_window.h"

namespace {

using json = nlohmann::ordered_json;
using ui_test::until;

const std::string kSeedPhrase = "legal winner thank year wave sausage worth useful legal winner thank yellow";

class CardsKeypairsWalk : public ui_test::ProgramWindow {
 protected:
  void TearDown() override {
    ProgramWindow::TearDown();
    quillet::SimulatedCard::instance().useScenario(std::nullopt);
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
  void openCardsPage() {
    click(waitFor("sectionButton_profileSettings"));
    reach("settingsPageEntry_cards");
    ASSERT_NE(waitFor("cardsSettings"), nullptr);
  }
  QString place() const { return text("cardsKeypairPlace_" + m_keyUid); }
  void backToOverview() {
    click(waitFor("cardResultBackButton"));
    ASSERT_NE(waitFor("cardChangePinButton"), nullptr);
  }
  // The move page with the seed keypair chosen and the fields filled.
  void fillMove(const QString& phrase) {
    click(waitFor("cardMoveKeypairButton"));
    click(waitFor("cardMoveKeypair_" + m_keyUid));
    typeInto("cardMovePhraseField", phrase);
    typeInto("cardMovePasswordField", ui_test::kPassword);
    typeInto("cardMovePinField", "123456");
  }

  QString m_keyUid;
};

TEST_F(CardsKeypairsWalk, ASeedKeypairGoesOntoTheEmptyCardAndBack) {
  start();
  createProfile();
  importSeedKeypair();
  openCardsPage();

  // Both keypairs are listed by name, neither on a card yet.
  const QString profileUid = userProfile()->property("keyUid").toString();
  EXPECT_TRUE(showsText("cardsKeypairName_" + m_keyUid, "Savings"));
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + m_keyUid, "In the app"));
  EXPECT_TRUE(showsText("cardsKeypairPlace_" + profileUid, "In the app"));
  EXPECT_TRUE(showsText("cardsKeypairsText", "Some keypairs live in the app, not on a card."));
  EXPECT_FALSE(shown("cardsStopUsingButton_" + m_keyUid));

  // The card goes in once the dialog follows the reader.
  click(waitFor("manageCardButton"));
  ASSERT_NE(waitFor("cardChangePinButton"), nullptr);
  insertEmptyCard();
  ASSERT_TRUE(showsText("cardStateText", "empty-quillet"));
  shot("cards_manage_overview");

  // A phrase that is none, and another keypair's: refused, nothing goes onto the card.
  const std::pair<QString, QString> refused[] = {
      {"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon",
       "The recovery phrase is not valid."},
      {"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about",
       "The recovery phrase is not the chosen keypair's."}};
  for (const auto& [phrase, said] : refused) {
    fillMove(phrase);
    EXPECT_EQ(item("cardMovePhraseField")->property("echoMode").toInt(), 2);  // TextInput.Password
    EXPECT_EQ(item("cardMovePasswordField")->property("echoMode").toInt(), 2);
    EXPECT_EQ(item("cardMovePinField")->property("echoMode").toInt(), 2);
    click(waitFor("cardSubmitMoveButton"));
    EXPECT_TRUE(showsText("cardResultText", said)) << text("cardResultText").toStdString();
    EXPECT_EQ(text("cardStateText"), "empty-quillet");
    backToOverview();
  }

  fillMove(QString::fromStdString(kSeedPhrase));
  shot("cards_move_keypair");
  click(waitFor("cardSubmitMoveButton"));
  EXPECT_TRUE(showsText("cardResultText", "The keypair now lives on the card.")) << text("cardResultText").toStdString();
  EXPECT_TRUE(showsText("cardStateText", "ready"));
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

}  // namespace
