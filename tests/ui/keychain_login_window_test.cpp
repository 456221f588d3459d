// The login kept in the system keychain, walked in the whole program against a stand-in
// Secret Service on a private session bus: a password login that keeps the login stores
// it there; the next start logs in from the keychain without typing; stopping it on the
// privacy page deletes it, and the keychain login is no longer offered. A profile
// created with the choice keeps its login too. Without a keychain on the bus the
// screens offer neither. Any QML warning fails the test.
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
  start();
  awaitLoginScreen();
  QQuickItem* fromKeychain = waitFor("keychainLoginButton");
  ASSERT_NE(fromKeychain, nullptr);
  EXPECT_FALSE(shown("keepLoginBox"));
  EXPECT_TRUE(text("loginPasswordField").isEmpty());
  shot("keychain_login_button");
  click(fromKeychain);
  ASSERT_NE(waitFor("mainView", 30000), nullptr);
  EXPECT_EQ(userProfile()->property("keyUid").toString(), keyUid);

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
}

}  // namespace
