// Settings → ENS usernames walked in the whole program on the local backend: the
// profile's name added before a restart is listed; "bob" reads available; once the
// default account owns "carol" it reads owned and Connect lists it; chosen as the
// preferred name it is the profile's name, also after another restart; removing a
// name asks first, and Escape or Cancel keeps it. A free name is registered through
// the send flow: the router's fee shows, the password signs, the name is listed as
// pending and then as the user's. When the paying account's keypair lives on the card,
// the registration is signed with the card's PIN instead. A check's answer that comes
// after the field was edited, or after a later check, leaves the page as it stands.
// Any QML warning or error fails the test.
#include <gtest/gtest.h>

#include "tests/ui/card_keypair_window.h"

#include <QAbstractItemModel>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "modules/profile_section/ens_usernames/view.h"
#include "tests/ui/community_window.h"
#include "tests/ui/program_window.h"

namespace {

using json = nlohmann::ordered_json;
using ui_test::until;

class EnsUsernamesWalk : public ui_test::CardKeypairWindow {
 protected:
  void openEnsUsernames() {
    click(waitFor("sectionButton_profileSettings"));
    click(waitFor("settingsPageEntry_ensUsernames"));
    ASSERT_NE(waitFor("ensUsernamesSettings"), nullptr);
  }
  void check(const QString& name) {
    typeInto("ensNameField", name);
    reachLaidOut("ensCheckButton");
  }
  // A control that has just come up is placed in its column when the next frame is
  // made: the page scrolls to it only once it stands where it will be.
  void reachLaidOut(const QString& objectName) {
    QQuickItem* target = waitFor(objectName);
    ASSERT_NE(target, nullptr) << objectName.toStdString();
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), target)) << objectName.toStdString();
    reach(objectName);
  }
  // The row that shows the name, or -1.
  int rowOf(const QString& name) const {
    for (int row = 0; row < 20; ++row)
      if (shown(QStringLiteral("ensUsername_%1").arg(row)) && text(QStringLiteral("ensUsername_%1").arg(row)) == name)
        return row;
    return -1;
  }
  bool listed(const QString& name) const {
    return until([&] { return rowOf(name) >= 0; });
  }
  QString preferredName() const { return userProfile()->property("preferredName").toString(); }
  ens_usernames::View* ensView() const {
    auto* section = global::getEngine().rootContext()->contextProperty("profileSectionModule").value<QObject*>();
    return section ? qobject_cast<ens_usernames::View*>(section->property("ensUsernamesModule").value<QObject*>())
                   : nullptr;
  }
};

TEST_F(EnsUsernamesWalk, ListCheckConnectPreferRestartRemove) {
  start();
  createProfile();
  // A name the profile holds already, as the backend keeps it.
  callPrivateRPC("ens_add", json::array({1, "ada.veltrix.eth"}));
  stop();
  start();
  logIn();
  openEnsUsernames();
  ASSERT_TRUE(listed("ada.veltrix.eth"));
  EXPECT_FALSE(shown("ensNoUsernames"));

  // Enter in the field checks the name.
  typeInto("ensNameField", "bob");
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(showsText("ensAvailability", "available"));
  EXPECT_FALSE(shown("ensConnectButton"));

  ui_test::runActionNow({{"do", "ensOwned"}, {"name", "carol"}});
  ASSERT_TRUE(until([] {
    return callPrivateRPC("ens_ownerOf", json::array({1, "carol.veltrix.eth"})).result !=
           "0x0000000000000000000000000000000000000000";
  }));
  check("carol");
  EXPECT_TRUE(showsText("ensAvailability", "owned"));
  reachLaidOut("ensConnectButton");
  ASSERT_TRUE(listed("carol.veltrix.eth"));
  EXPECT_TRUE(showsText("ensAvailability", "already one of your names"));
  // A check of a connected name is answered at once.
  check("carol");
  EXPECT_TRUE(showsText("ensAvailability", "already one of your names"));

  reachLaidOut(QStringLiteral("ensPrefer_%1").arg(rowOf("carol.veltrix.eth")));
  EXPECT_TRUE(until([&] { return preferredName() == "carol.veltrix.eth"; }));
  EXPECT_TRUE(showsText("ensPreferredName", "Shown as carol.veltrix.eth"));
  EXPECT_TRUE(until([&] { return window()->title() == "Veltrix - carol.veltrix.eth"; })) << window()->title().toStdString();
  shot("ens_usernames");

  reachLaidOut(QStringLiteral("ensDetails_%1").arg(rowOf("carol.veltrix.eth")));
  EXPECT_TRUE(until([&] { return text("ensDetailsText").startsWith("carol on chain 1\n"); }))
      << text("ensDetailsText").toStdString();

  stop();
  start();
  logIn();
  EXPECT_EQ(preferredName(), "carol.veltrix.eth");
  EXPECT_TRUE(until([&] { return window()->title() == "Veltrix - carol.veltrix.eth"; })) << window()->title().toStdString();
  openEnsUsernames();
  ASSERT_TRUE(listed("carol.veltrix.eth"));
  ASSERT_TRUE(listed("ada.veltrix.eth"));

  // Removing asks first: cancelled, the name stays; confirmed, it goes.
  reachLaidOut(QStringLiteral("ensRemove_%1").arg(rowOf("ada.veltrix.eth")));
  ASSERT_TRUE(showsText("ensRemoveQuestion", "Remove ada.veltrix.eth from your ENS usernames?"));
  click(waitFor("ensCancelRemove"));
  EXPECT_TRUE(until([&] { return !shown("ensRemoveQuestion"); }));
  EXPECT_GE(rowOf("ada.veltrix.eth"), 0);
  // Escape gives up too; the remove button has the keyboard when the question opens.
  reachLaidOut(QStringLiteral("ensRemove_%1").arg(rowOf("ada.veltrix.eth")));
  ASSERT_TRUE(showsText("ensRemoveQuestion", "Remove ada.veltrix.eth from your ENS usernames?"));
  ASSERT_TRUE(until([&] { return item("ensConfirmRemove") && item("ensConfirmRemove")->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Escape);
  EXPECT_TRUE(until([&] { return !shown("ensRemoveQuestion"); }));
  EXPECT_GE(rowOf("ada.veltrix.eth"), 0);
  reachLaidOut(QStringLiteral("ensRemove_%1").arg(rowOf("ada.veltrix.eth")));
  click(waitFor("ensConfirmRemove"));
  EXPECT_TRUE(until([&] { return rowOf("ada.veltrix.eth") < 0; }));
  EXPECT_TRUE(listed("carol.veltrix.eth"));
  EXPECT_EQ(callPrivateRPC("ens_getEnsUsernames", json::array()).result,
            (json{{{"chainId", 1}, {"username", "carol.veltrix.eth"}}}));
  EXPECT_EQ(preferredName(), "carol.veltrix.eth");
}

// Checks answer as they finish. The page shows an answer only when it is for the name
// last checked: one that comes after an edit of the field, or after the answer of a
// later check, shows no status and no Register or Connect button for another name.
TEST_F(EnsUsernamesWalk, AnAnswerShowsOnlyForTheNameLastChecked) {
  start();
  createProfile();
  // bob is one of the profile's names: its check is answered inside the call.
  callPrivateRPC("ens_add", json::array({1, "bob.veltrix.eth"}));
  openEnsUsernames();
  ens_usernames::View* ens = ensView();
  ASSERT_NE(ens, nullptr);
  QSignalSpy answers(ens, &ens_usernames::View::usernameAvailabilityChecked);
  QQuickItem* page = waitFor("ensUsernamesSettings");
  QQuickItem* field = waitFor("ensNameField");
  ASSERT_NE(page, nullptr);
  ASSERT_NE(field, nullptr);
  // The page's own check, as its Check button and Enter run it, and an edit as typing
  // reports it. No event loop runs between these steps, so a check's task answers the
  // page only once the test waits: later than every step before the wait.
  const auto checkName = [&](const QString& name) {
    field->setProperty("text", name);
    ASSERT_TRUE(QMetaObject::invokeMethod(page, "check"));
  };
  const auto edit = [&](const QString& text) {
    field->setProperty("text", text);
    ASSERT_TRUE(QMetaObject::invokeMethod(field, "textEdited"));
  };

  // dave's answer comes after the field was edited: nothing shows.
  checkName("dave");
  edit("davi");
  ASSERT_TRUE(until([&] { return answers.count() == 1; }));
  ASSERT_EQ(answers.at(0).at(0).toString(), "available");
  EXPECT_FALSE(shown("ensAvailability")) << text("ensAvailability").toStdString();
  EXPECT_FALSE(shown("ensRegisterButton")) << text("ensRegisterButton").toStdString();

  // dave is checked again, then bob, whose answer comes first: bob's status stays.
  checkName("dave");
  edit("bob");
  checkName("bob");
  ASSERT_EQ(answers.count(), 2);
  ASSERT_TRUE(until([&] { return answers.count() == 3; }));
  ASSERT_EQ(answers.at(2).at(0).toString(), "available");
  EXPECT_TRUE(showsText("ensAvailability", "already one of your names")) << text("ensAvailability").toStdString();
  EXPECT_FALSE(shown("ensRegisterButton")) << text("ensRegisterButton").toStdString();
  EXPECT_FALSE(shown("ensConnectButton")) << text("ensConnectButton").toStdString();

  // A check asked after all that shows its own answer.
  check("erin");
  EXPECT_TRUE(showsText("ensAvailability", "available"));
  EXPECT_TRUE(showsText("ensRegisterButton", "Register erin"));
}

// Each username row as "name" or "name pending", from the ENS view's model.
std::vector<std::string> ensRows(QObject* view) {
  std::vector<std::string> out;
  auto* model = qobject_cast<QAbstractItemModel*>(view->property("model").value<QObject*>());
  if (!model) return out;
  for (int row = 0; row < model->rowCount(); ++row) {
    const QModelIndex index = model->index(row, 0);
    out.push_back(model->data(index, 257).toString().toStdString() + (model->data(index, 258).toBool() ? " pending" : ""));
  }
  return out;
}

TEST_F(EnsUsernamesWalk, AFreeNameIsRegisteredThroughTheSendFlow) {
  start();
  createProfile();
  openEnsUsernames();
  ens_usernames::View* ens = ensView();
  ASSERT_NE(ens, nullptr);
  // The rows as they stand when the send is reported and when its outcome is.
  std::vector<std::string> rowsWhenSent;
  std::vector<std::string> rowsWhenConfirmed;
  QString sentError = QStringLiteral("none");
  bool confirmed = false;
  QObject::connect(ens, &ens_usernames::View::transactionWasSent, window(),
                   [&](const QString& type, qlonglong, const QString& hash, const QString& username, const QString& error) {
                     rowsWhenSent = ensRows(ens);
                     sentError = type + " " + username + (hash.isEmpty() ? " nohash" : "") + error;
                   });
  QObject::connect(ens, &ens_usernames::View::transactionCompleted, window(),
                   [&](bool success, const QString&, const QString&, const QString&) {
                     rowsWhenConfirmed = ensRows(ens);
                     confirmed = success;
                   });
  ASSERT_TRUE(until([&] { return !ens->getEnsRegisteredAddress().isEmpty(); }));

  check("dave");
  ASSERT_TRUE(showsText("ensAvailability", "available"));
  reachLaidOut("ensRegisterButton");
  ASSERT_TRUE(showsText("ensRegisterStatus", "Register dave.veltrix.eth for the fee below:"));
  // The router's fixed fee: 21,000 gas at 2 gwei.
  EXPECT_TRUE(until([&] { return text("ensRegisterFee_0").startsWith("Fee on Mainnet: 0.000042 ETH"); }))
      << text("ensRegisterFee_0").toStdString();
  EXPECT_FALSE(shown("ensRegisterButton"));
  shot("ens_register_fee");
  reachLaidOut("ensRegisterConfirmButton");
  ASSERT_NE(waitFor("sendPasswordField", 30000), nullptr);
  typeKeys("sendPasswordField", ui_test::kPassword);
  click(waitFor("sendPasswordConfirmButton"));

  ASSERT_TRUE(until([&] { return !rowsWhenSent.empty(); }, 30000));
  // The send names the full name, as the router was asked for it.
  EXPECT_EQ(sentError, "RegisterENS dave.veltrix.eth");
  EXPECT_EQ(rowsWhenSent, std::vector<std::string>{"dave.veltrix.eth pending"});
  ASSERT_TRUE(until([&] { return !rowsWhenConfirmed.empty(); }, 30000));
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(rowsWhenConfirmed, std::vector<std::string>{"dave.veltrix.eth"});
  EXPECT_TRUE(showsText("ensRegisterStatus", "dave.veltrix.eth is yours."));
  // Checked again, the name reads as one of the user's.
  EXPECT_TRUE(showsText("ensAvailability", "already one of your names")) << text("ensAvailability").toStdString();
  ASSERT_TRUE(listed("dave.veltrix.eth"));
  // The profile's first name becomes the name it shows.
  EXPECT_TRUE(showsText(QStringLiteral("ensPrefer_%1").arg(rowOf("dave.veltrix.eth")), "Preferred"))
      << text(QStringLiteral("ensPrefer_%1").arg(rowOf("dave.veltrix.eth"))).toStdString();
  EXPECT_TRUE(until([&] { return preferredName() == "dave.veltrix.eth"; })) << preferredName().toStdString();
  shot("ens_registered");
  EXPECT_EQ(callPrivateRPC("ens_getEnsUsernames", json::array()).result,
            (json{{{"chainId", 1}, {"username", "dave.veltrix.eth"}}}));
  EXPECT_NE(callPrivateRPC("ens_ownerOf", json::array({1, "dave.veltrix.eth"})).result,
            "0x0000000000000000000000000000000000000000");
}

// The card's account pays: the registration's signature comes from the card with its
// PIN through the signing dialog, never from the password.
TEST_F(EnsUsernamesWalk, TheCardSignsTheRegistrationOfItsAccountWithThePin) {
  start();
  createProfile();
  putKeypairOnCard({.payFirst = true});
  if (HasFatalFailure()) return;
  insertCard();
  openEnsUsernames();
  ens_usernames::View* ens = ensView();
  ASSERT_NE(ens, nullptr);
  ASSERT_EQ(ens->getWalletDefaultAddress().toLower(), m_card.toLower()) << "the card's account pays";
  bool confirmed = false;
  QObject::connect(ens, &ens_usernames::View::transactionCompleted, window(),
                   [&](bool success, const QString&, const QString&, const QString&) { confirmed = success; });
  ASSERT_TRUE(until([&] { return !ens->getEnsRegisteredAddress().isEmpty(); }));

  check("erin");
  ASSERT_TRUE(showsText("ensAvailability", "available"));
  reachLaidOut("ensRegisterButton");
  EXPECT_TRUE(until([&] { return text("ensRegisterFee_0").startsWith("Fee on Mainnet: 0.000042 ETH"); }))
      << text("ensRegisterFee_0").toStdString();
  reachLaidOut("ensRegisterConfirmButton");
  ASSERT_NE(waitFor("signingSecretField", 30000), nullptr);
  EXPECT_FALSE(shown("sendPasswordField")) << "the card's keypair asks for the PIN";
  EXPECT_TRUE(showsText("signingCardState", "PIN attempts left: 3")) << text("signingCardState").toStdString();
  shot("ens_register_card_pin");
  typeKeys("signingSecretField", "123456");
  QTest::keyClick(window(), Qt::Key_Return);

  ASSERT_TRUE(until([&] { return confirmed; }, 30000));
  EXPECT_TRUE(showsText("ensRegisterStatus", "erin.veltrix.eth is yours.")) << text("ensRegisterStatus").toStdString();
  ASSERT_TRUE(listed("erin.veltrix.eth"));
  // The card's account owns the name now.
  EXPECT_EQ(QString::fromStdString(callPrivateRPC("ens_ownerOf", json::array({1, "erin.veltrix.eth"})).result.get<std::string>())
                .toLower(),
            m_card.toLower());
}

}  // namespace
