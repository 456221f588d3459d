// The login kept in the system keychain, walked in the whole program against a stand-in
// Secret Service on a private session bus: a password login that keeps the login stores
// it there; the next start logs in from the keychain without typing; stopping it on the
// privacy page deletes it, and the keychain login is no longer offered. The privacy
// page can also start keeping it (after checking the password). A profile created with
// the choice keeps its login too, and a card profile set up from its card keeps the
// card's PIN, with which it then logs in through the card. Without a keychain on the bus the
// screens offer neither. Any QML warning fails the test.
// The simulated card first: its members are named like Qt's keywords.
#include "platform/card/simulated_card.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include "tests/platform/keychain/secret_service_fixture.h"
#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

class KeychainLoginWalk : public ui_test::ProgramWindow {
 protected:
  std::size_t keptItems() {
    QMutexLocker lock(&m_bus.service.mutex);
    return m_bus.service.items.size();
  }
  QByteArray keptSecret() {
    QMutexLocker lock(&m_bus.service.mutex);
    return m_bus.service.items.empty() ? QByteArray() : m_bus.service.items.begin()->second.secret;
  }
  QString keptKeyUid() {
    QMutexLocker lock(&m_bus.service.mutex);
    return m_bus.service.items.empty() ? QString()
                                       : m_bus.service.items.begin()->second.attributes.value("veltrix-key-uid");
  }
  // The login screen once it shows the stored profile.
  void awaitLoginScreen() {
    ASSERT_NE(waitFor("loginPasswordField", 30000), nullptr);
    ASSERT_NE(waitFor("profileRow_0"), nullptr);
  }

  // A new start: the login screen offers the login from the keychain (and no choice to
  // keep it), nothing typed, and it logs the profile of `keyUid` in.
  void logInFromTheKeychain(const QString& keyUid) {
    start();
    awaitLoginScreen();
    if (HasFatalFailure()) return;
    QQuickItem* fromKeychain = waitFor("keychainLoginButton");
    ASSERT_NE(fromKeychain, nullptr);
    EXPECT_FALSE(shown("keepLoginBox"));
    EXPECT_TRUE(text("loginPasswordField").isEmpty());
    shot("keychain_login_button");
    click(fromKeychain);
    ASSERT_NE(waitFor("mainView", 30000), nullptr) << text("loginErrorText").toStdString();
    EXPECT_EQ(userProfile()->property("keyUid").toString(), keyUid);
  }

  keychain_test::SecretServiceBus m_bus;
};

TEST_F(KeychainLoginWalk, KeepLogInFromTheKeychainThenStopKeepingIt) {
  ASSERT_TRUE(m_bus.start()) << "dbus-daemon (scripts/setup.sh installs it)";
  start();
  createProfile();
  const QString keyUid = userProfile()->property("keyUid").toString();
  ASSERT_FALSE(keyUid.isEmpty());
  EXPECT_EQ(keptItems(), 0u) << "nothing is kept unless the user asks";
  stop();

  // A password login that keeps the login.
  start();
  awaitLoginScreen();
  EXPECT_FALSE(shown("keychainLoginButton"));
  QQuickItem* keep = waitFor("keepLoginBox");
  ASSERT_NE(keep, nullptr);
  shot("keychain_keep_offer");
  click(keep);
  ASSERT_TRUE(until([&] { return keep->property("checked").toBool(); }));
  logIn();
  ASSERT_TRUE(until([&] { return keptItems() == 1; }, 30000)) << "the login is kept in the keychain";
  EXPECT_EQ(keptKeyUid(), keyUid);
  // The profile is not encrypted under a data-encryption key: its password is what is kept.
  const QByteArray secret = keptSecret();
  EXPECT_TRUE(secret == ui_test::kPassword.toUtf8() || secret.startsWith("dek:"));
  stop();

  // The next start logs in from the keychain, nothing typed.
  logInFromTheKeychain(keyUid);
  if (HasFatalFailure()) return;

  // The privacy page says the login is kept; stopping asks first, then deletes it.
  click(waitFor("sectionButton_profileSettings"));
  reach("settingsPageEntry_privacy");
  QQuickItem* stopButton = waitFor("stopKeychainLoginButton", 30000);
  ASSERT_NE(stopButton, nullptr);
  reach("stopKeychainLoginButton");
  QQuickItem* confirm = waitFor("confirmStopKeychainLogin");
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(keptItems(), 1u) << "nothing is deleted before the user confirms";
  click(confirm);
  ASSERT_TRUE(until([&] { return keptItems() == 0; })) << "the kept login is deleted from the keychain";
  ASSERT_TRUE(until([&] { return !shown("stopKeychainLoginButton"); }));
  shot("keychain_privacy_stopped");
  stop();

  // No longer offered: the screen asks for the password and offers to keep it again.
  start();
  awaitLoginScreen();
  ASSERT_NE(waitFor("keepLoginBox"), nullptr);
  EXPECT_FALSE(shown("keychainLoginButton"));
  shot("keychain_login_offer");
}

// A login not kept is kept from the privacy page once its password is checked: a wrong
// one keeps nothing; the page then reads it kept, and the next start offers the login
// from the keychain.
TEST_F(KeychainLoginWalk, ThePrivacyPageStartsKeepingTheLogin) {
  ASSERT_TRUE(m_bus.start());
  start();
  createProfile();
  const QString keyUid = userProfile()->property("keyUid").toString();
  click(waitFor("sectionButton_profileSettings"));
  reach("settingsPageEntry_privacy");
  ASSERT_NE(waitFor("startKeychainLoginButton", 30000), nullptr);
  EXPECT_FALSE(shown("stopKeychainLoginButton"));
  reach("startKeychainLoginButton");
  ASSERT_NE(waitFor("keepLoginPasswordField"), nullptr);
  shot("keychain_privacy_keep_dialog");

  typeInto("keepLoginPasswordField", "not the password");
  click(waitFor("confirmStartKeychainLogin"));
  ASSERT_TRUE(until([&] { return text("keepLoginErrorText") == "The password is wrong."; }));
  EXPECT_EQ(keptItems(), 0u) << "a wrong password keeps nothing";
  EXPECT_TRUE(shown("keepLoginPasswordField")) << "the dialog stays open";

  typeInto("keepLoginPasswordField", ui_test::kPassword);
  click(waitFor("confirmStartKeychainLogin"));
  ASSERT_TRUE(until([&] { return keptItems() == 1; })) << "the login is kept in the keychain";
  EXPECT_EQ(keptKeyUid(), keyUid);
  const QByteArray secret = keptSecret();
  EXPECT_TRUE(secret == ui_test::kPassword.toUtf8() || secret.startsWith("dek:"));
  ASSERT_TRUE(until([&] { return !shown("keepLoginPasswordField"); })) << "the dialog closes";
  ASSERT_NE(waitFor("stopKeychainLoginButton"), nullptr) << "the page reads the login kept";
  EXPECT_FALSE(shown("startKeychainLoginButton"));
  shot("keychain_privacy_kept");
  stop();
  logInFromTheKeychain(keyUid);
}

// A card profile brought onto this device from its card (the simulated card, PIN
// 123456) with the choice keeps the card's PIN; the next start logs in from the
// keychain through the card, nothing typed.
TEST_F(KeychainLoginWalk, ACardProfileKeepsItsPinAndLogsInThroughTheCard) {
  const auto card = quillet::CardScenario::fromText(R"({"reader":true,"card":{"present":true,
      "instanceUID":"0123456789abcdef0123456789abcdef","initialized":true,
      "phrase":"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about",
      "pin":"123456","puk":"123456789012","pinAttempts":3,"pukAttempts":5,"slots":4,"name":"Card"},"delayMs":0})");
  ASSERT_TRUE(card.has_value());
  ASSERT_TRUE(m_bus.start());
  start();
  ASSERT_NE(waitFor("cardLoginEntryButton", 30000), nullptr);
  // The card goes in once the program follows the reader.
  quillet::SimulatedCard::instance().useScenario(card);
  click(waitFor("cardLoginEntryButton"));
  ASSERT_TRUE(until([&] { return text("cardLoginHintText").startsWith("The card holds a profile"); }))
      << text("cardLoginHintText").toStdString();
  typeInto("cardLoginPinField", "123456");
  QQuickItem* keep = waitFor("keepLoginBox");
  ASSERT_NE(keep, nullptr);
  click(keep);
  ASSERT_TRUE(until([&] { return keep->property("checked").toBool(); }));
  shot("keychain_card_keep");
  click(waitFor("cardLoginButton"));
  ASSERT_NE(waitFor("mainView", 30000), nullptr) << text("cardLoginErrorText").toStdString();
  const QString keyUid = userProfile()->property("keyUid").toString();
  ASSERT_TRUE(until([&] { return keptItems() == 1; }, 30000)) << "the card's PIN is kept";
  EXPECT_EQ(keptKeyUid(), keyUid);
  EXPECT_EQ(keptSecret(), QByteArray("123456"));
  stop();
  logInFromTheKeychain(keyUid);
  quillet::SimulatedCard::instance().useScenario(std::nullopt);
}

// The choice made while creating the profile keeps its login once it is open.
TEST_F(KeychainLoginWalk, AProfileCreatedWithTheChoiceKeepsItsLogin) {
  ASSERT_TRUE(m_bus.start());
  start();
  click(waitFor("createProfileButton"));
  typeInto("newPasswordField", ui_test::kPassword);
  typeInto("confirmPasswordField", ui_test::kPassword);
  QQuickItem* keep = waitFor("keepLoginBox");
  ASSERT_NE(keep, nullptr);
  click(keep);
  ASSERT_TRUE(until([&] { return keep->property("checked").toBool(); }));
  click(waitFor("createButton"));
  ASSERT_NE(waitFor("mainView", 30000), nullptr);
  ASSERT_TRUE(until([&] { return keptItems() == 1; }, 30000));
  EXPECT_EQ(keptKeyUid(), userProfile()->property("keyUid").toString());
  stop();
  start();
  awaitLoginScreen();
  ASSERT_NE(waitFor("keychainLoginButton"), nullptr);
}

TEST_F(KeychainLoginWalk, WithoutAKeychainNothingIsOfferedAndThePasswordLogsIn) {
  ASSERT_TRUE(m_bus.start(/*withService=*/false));
  start();
  createProfile();
  stop();
  start();
  awaitLoginScreen();
  EXPECT_FALSE(shown("keepLoginBox"));
  EXPECT_FALSE(shown("keychainLoginButton"));
  logIn();
  // Nor does the privacy page offer to keep the login.
  click(waitFor("sectionButton_profileSettings"));
  reach("settingsPageEntry_privacy");
  ASSERT_NE(waitFor("keychainLoginStateText", 30000), nullptr);
  EXPECT_FALSE(shown("startKeychainLoginButton"));
  EXPECT_FALSE(shown("stopKeychainLoginButton"));
}

}  // namespace
