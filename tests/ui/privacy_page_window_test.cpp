// The privacy page of Settings in the logged-in window on the local backend, on a
// profile made with a password: a wrong current password says so and changes nothing;
// after a change and a new start only the new password logs in; the recovery phrase
// shows after a question (and the backend keeps that it was shown); the two switches
// are kept over a new start. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "core/events/event_subscriptions.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/keccak.h"
#include "modules/main_module/view.h"
#include "modules/profile_section/privacy/view.h"
#include "platform/backend/local/backend.h"
#include "records/accounts/account_dto.h"
#include "records/signals/node_signals.h"
#include "records/signals/signal_events.h"
#include "services/accounts/service.h"
#include "services/general/service.h"
#include "services/global/local_account_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/privacy/service.h"
#include "services/settings/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/eventually.h"
#include "tests/ui/logged_in_window_fixture.h"
#include "tests/ui/password_profile.h"

namespace {

using json = nlohmann::ordered_json;
using local_backend_test::take;

const std::string kFirst = "first Pass 1";
const std::string kSecond = "Second horse staple 42";

class PrivacyPageWindow : public ui_test::PasswordSettingsWindow {
 protected:
  // The profile is made with a password, as the onboarding makes one, so that the
  // backend checks and reseals it.
  PrivacyPageWindow()
      : PasswordSettingsWindow("veltrix-privacy-page", "0x" + std::string(64, 'd'), "privacy-page", kFirst) {}

  void addServices(main_module::Services& services) override {
    PasswordSettingsWindow::addServices(services);
    services.general = std::make_shared<general::Service>(m_events, m_pool);
    services.privacy = std::make_shared<privacy::Service>(m_events, m_pool, m_settings, m_accounts);
  }

  void addContextProperties(QQmlContext& context) override {
    context.setContextProperty("localAccountSettings", QVariant::fromValue(global::getLocalAccountSettings()));
  }

  void SetUp() override {
    LoggedInWindow::SetUp();
    if (HasFatalFailure()) return;
    m_logins.on(signal_records::kNodeLoginSignal, [this](const signal_records::NodeSignal& signal) {
      std::lock_guard lock(m_loginMutex);
      m_loginErrors << QString::fromStdString(signal.error);
    });
    showPrivacyPage();
  }
  void TearDown() override {
    LoggedInWindow::TearDown();
    if (m_settings) m_settings->destroy();
  }

  void showPrivacyPage() { showSettingsPage("privacy", "changePasswordButton"); }

  // The program ends; `between` runs while it is not there; then it starts again on
  // the same data with the profile open.
  template <class F>
  void restart(F between) {
    m_window.reset();
    m_module->destroy();
    m_module.reset();
    m_settings->destroy();
    between();
    if (HasFatalFailure()) return;
    startMainModule();
    openWindow();
    if (HasFatalFailure()) return;
    showPrivacyPage();
  }
  void restart() { restart([this] { reopen(); }); }

  // A login with the password; the error of the login it led to ("" when it let in).
  QString loginWith(const std::string& password) {
    std::size_t before = 0;
    {
      std::lock_guard lock(m_loginMutex);
      before = m_loginErrors.size();
    }
    std::string request = json{{"password", hashPassword(password)}, {"dek", ""}, {"keyUid", m_keyUid},
                               {"kdfIterations", 4000}, {"mnemonic", ""}}
                              .dump();
    EXPECT_EQ(take(LoginAccount(request.data())), R"({"error":""})");
    const bool arrived = runEventsUntil([&] {
      std::lock_guard lock(m_loginMutex);
      return std::size_t(m_loginErrors.size()) > before;
    });
    if (!arrived) return QStringLiteral("no login signal");
    std::lock_guard lock(m_loginMutex);
    return m_loginErrors.at(qsizetype(before));
  }
  bool verifies(const std::string& password) {
    const auto reply = callPrivateRPC("accounts_verifyPassword", json::array({hashPassword(password)}));
    return reply.result.is_boolean() && reply.result.get<bool>();
  }
  QString shown(const char* objectName) {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  // A dialog is open while one of its controls is shown.
  bool dialogShown(const char* control) {
    QQuickItem* found = item(control);
    return found && found->isVisible();
  }
  bool checked(const char* objectName) {
    QQuickItem* found = item(objectName);
    return found && found->property("checked").toBool();
  }
  void press(QQuickItem* target, Qt::Key key) {
    ASSERT_NE(target, nullptr);
    target->forceActiveFocus();
    ASSERT_EVENTUALLY(target->hasActiveFocus());
    QTest::keyClick(m_window.get(), key);
  }
  void fillPasswordDialog(const std::string& current, const std::string& next) {
    for (const char* field : {"currentPasswordField", "newPasswordField", "confirmPasswordField"}) {
      QQuickItem* input = waitFor(field);
      ASSERT_NE(input, nullptr) << field;
      input->setProperty("text", QString());
    }
    typeInto("currentPasswordField", QString::fromStdString(current));
    typeInto("newPasswordField", QString::fromStdString(next));
    typeInto("confirmPasswordField", QString::fromStdString(next));
  }

  EventSubscriptions m_logins{m_events};
  std::mutex m_loginMutex;
  QStringList m_loginErrors;
};

TEST_F(PrivacyPageWindow, AWrongPasswordChangesNothingAndOnlyTheNewOneLogsInAfterAChange) {
  // Escape closes the dialog, and what was typed does not stay in it.
  click(item("changePasswordButton"));
  ASSERT_NE(waitFor("currentPasswordField"), nullptr);
  ASSERT_EVENTUALLY(item("currentPasswordField")->hasActiveFocus());
  ASSERT_EVENTUALLY(centredInWindow("currentPasswordField"));
  typeInto("currentPasswordField", "typed then dropped");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!dialogShown("currentPasswordField"));
  click(item("changePasswordButton"));
  ASSERT_EVENTUALLY(dialogShown("currentPasswordField") && item("currentPasswordField")->hasActiveFocus());
  EXPECT_TRUE(shown("currentPasswordField").isEmpty());

  fillPasswordDialog("not my password", kSecond);
  ASSERT_EVENTUALLY(!shown("passwordStrengthText").isEmpty());
  EXPECT_TRUE(shown("passwordStrengthText").startsWith("Strength: ")) << shown("passwordStrengthText").toStdString();

  // A second password that differs is not sent.
  typeInto("confirmPasswordField", "x");
  ASSERT_EVENTUALLY_EQ(shown("passwordChangeErrorText"), QStringLiteral("The new passwords do not match."));
  EXPECT_FALSE(item("confirmChangePasswordButton")->isEnabled());

  fillPasswordDialog("not my password", kSecond);
  click(item("confirmChangePasswordButton"));
  ASSERT_EVENTUALLY_EQ(shown("passwordChangeErrorText"), QStringLiteral("The current password is wrong."));
  EXPECT_TRUE(dialogShown("currentPasswordField"));
  shot("privacy-wrong-password");
  EXPECT_TRUE(verifies(kFirst));
  EXPECT_FALSE(verifies(kSecond));

  // The right one, sent by Enter in the last field.
  fillPasswordDialog(kFirst, kSecond);
  press(item("confirmPasswordField"), Qt::Key_Return);
  ASSERT_EVENTUALLY(item("passwordChangedText") && item("passwordChangedText")->isVisible());
  ASSERT_EVENTUALLY(!dialogShown("currentPasswordField"));

  restart([this] {
    take(Logout());
    EXPECT_EQ(loginWith(kFirst).toStdString(), "incorrect password provided");
    take(Logout());
    EXPECT_EQ(loginWith(kSecond).toStdString(), "");
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(verifies(kSecond));
  EXPECT_FALSE(verifies(kFirst));
}

TEST_F(PrivacyPageWindow, ThePhraseShowsAfterAQuestionAndTheSwitchesAreKept) {
  const std::string phrase = m_settings->settings().mnemonic;
  ASSERT_FALSE(phrase.empty());
  EXPECT_TRUE(shown("privacyRecoveryPhraseText").isEmpty());

  // Cancel shows nothing; Show shows the phrase and tells the backend.
  click(waitFor("showRecoveryPhraseButton"));
  ASSERT_NE(waitFor("cancelShowRecoveryPhrase"), nullptr);
  ASSERT_EVENTUALLY(centredInWindow("cancelShowRecoveryPhrase"));
  click(waitFor("cancelShowRecoveryPhrase"));
  ASSERT_EVENTUALLY(!dialogShown("cancelShowRecoveryPhrase"));
  EXPECT_TRUE(shown("privacyRecoveryPhraseText").isEmpty());
  EXPECT_TRUE(storedSetting("mnemonic-was-shown?").is_null());
  click(waitFor("showRecoveryPhraseButton"));
  click(waitFor("confirmShowRecoveryPhrase"));
  ASSERT_EVENTUALLY_EQ(shown("privacyRecoveryPhraseText").toStdString(), phrase);
  EXPECT_EQ(storedSetting("mnemonic-was-shown?"), true);
  shot("privacy-phrase");

  const bool contactsOnly = checked("messagesFromContactsOnlySwitch");
  const bool mobileSync = checked("syncingOnMobileNetworkSwitch");
  press(item("messagesFromContactsOnlySwitch"), Qt::Key_Space);
  ASSERT_EVENTUALLY(checked("messagesFromContactsOnlySwitch") == !contactsOnly);
  press(item("syncingOnMobileNetworkSwitch"), Qt::Key_Space);
  ASSERT_EVENTUALLY(checked("syncingOnMobileNetworkSwitch") == !mobileSync);

  restart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(checked("messagesFromContactsOnlySwitch"), !contactsOnly);
  EXPECT_EQ(checked("syncingOnMobileNetworkSwitch"), !mobileSync);
  EXPECT_EQ(storedSetting("mnemonic-was-shown?"), true);
  EXPECT_TRUE(shown("privacyRecoveryPhraseText").isEmpty()) << "the phrase shows only after the question";
}

// A login kept in the keychain shows as kept; stopping it asks first, then the answer
// is "notNow" and the window is asked to delete the profile's credential.
TEST_F(PrivacyPageWindow, StoppingTheKeychainLoginAsksAndDeletesTheCredential) {
  auto* privacyView = qobject_cast<profile_section::privacy::View*>(
      item("privacySettings")->property("privacy").value<QObject*>());
  ASSERT_NE(privacyView, nullptr);
  QSignalSpy deleted(privacyView, &profile_section::privacy::View::deleteBiometricsRequested);
  EXPECT_TRUE(shown("keychainLoginStateText").startsWith("Your login is not kept"));
  EXPECT_FALSE(item("stopKeychainLoginButton")->isVisible());

  global::getLocalAccountSettings()->setStoreToKeychainValue("store");
  ASSERT_EVENTUALLY(shown("keychainLoginStateText").startsWith("Your login is kept"));
  click(waitFor("stopKeychainLoginButton"));
  click(waitFor("cancelStopKeychainLogin"));
  ASSERT_EVENTUALLY(!dialogShown("cancelStopKeychainLogin"));
  EXPECT_EQ(global::getLocalAccountSettings()->getStoreToKeychainValue(), "store");
  EXPECT_EQ(deleted.count(), 0);

  click(waitFor("stopKeychainLoginButton"));
  ASSERT_NE(waitFor("confirmStopKeychainLogin"), nullptr);
  shot("privacy-keychain-question");
  press(item("confirmStopKeychainLogin"), Qt::Key_Return);
  ASSERT_EVENTUALLY(deleted.count() == 1);
  EXPECT_EQ(deleted.at(0).at(0).toString().toStdString(), m_keyUid);
  EXPECT_EQ(global::getLocalAccountSettings()->getStoreToKeychainValue(), "notNow");
  ASSERT_EVENTUALLY(shown("keychainLoginStateText").startsWith("Your login is not kept"));
  EXPECT_FALSE(item("stopKeychainLoginButton")->isVisible());
}

// A dialog closed by Escape or by its answer hands the focus back to the button where its
// opener stood, so that the keyboard goes on from there: the password dialog to "Change
// password"; the phrase's question, cancelled, to "Show", answered, to "Hide", and
// "Hide" to "Show" again.
TEST_F(PrivacyPageWindow, AClosedDialogGivesTheFocusBackToItsButton) {
  QQuickItem* change = waitFor("changePasswordButton");
  press(change, Qt::Key_Return);
  ASSERT_EVENTUALLY(dialogShown("currentPasswordField") && item("currentPasswordField")->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!dialogShown("currentPasswordField"));
  ASSERT_EVENTUALLY(change->hasActiveFocus());

  QQuickItem* show = waitFor("showRecoveryPhraseButton");
  press(show, Qt::Key_Return);
  ASSERT_EVENTUALLY(dialogShown("cancelShowRecoveryPhrase"));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!dialogShown("cancelShowRecoveryPhrase"));
  ASSERT_EVENTUALLY(show->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(dialogShown("confirmShowRecoveryPhrase"));
  press(item("confirmShowRecoveryPhrase"), Qt::Key_Return);
  ASSERT_EVENTUALLY(!dialogShown("confirmShowRecoveryPhrase"));
  QQuickItem* hide = waitFor("hideRecoveryPhraseButton");
  ASSERT_NE(hide, nullptr);
  ASSERT_EVENTUALLY(hide->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Space);
  ASSERT_EVENTUALLY(!hide->isVisible() && show->hasActiveFocus());
}

}  // namespace
