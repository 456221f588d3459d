// The onboarding screens on the local backend, offscreen, driven through the
// same signals a click or a key sends: create a profile, quit, start again and log
// in (a wrong password first), restore from a recovery phrase, log in with a card
// (its wait for a card given up from the window-wide prompt). Any QML warning or
// error fails the test.
// The simulated card first: its members are named like Qt's keywords.
#include "platform/card/simulated_card.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QClipboard>
#include <QGuiApplication>
#include <QJSValue>
#include <QSet>
#include <QQuickItem>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QResource>
#include <QTemporaryDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QUrl>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/app_controller/app_controller.h"
#include "app/foundation/app_foundation.h"
#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/signals/signal_receivers.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "qml_bridge/guard_check.h"
#include "services/quillet/service.h"
#include "services/signals/signals_manager.h"
#include "services/global/key_conversions.h"
#include "services/global/process_objects.h"
#include "services/global/utils.h"
#include "services/global/qml_engine.h"
#include "tests/support/environment.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/qml_problems.h"
#include "tests/support/window_shot.h"

namespace {

// The recovery phrase of the public BIP39 test vectors ("abandon" x 11 + "about").
const QString kAbout = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

bool waitFor(const std::function<bool()>& condition, int milliseconds = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // No event loop runs here, so screens a Loader let go are deleted by hand: a
    // search by name must not find a screen that is already gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// One run of the program: foundation, controller, window.
class ProgramRun {
 public:
  explicit ProgramRun(const QString& dataDir) {
    std::ostringstream out;
    startup::initProcessState({"-d=" + dataDir.toStdString()}, config::MapEnvironment({}, "/tmp"),
                              {"veltrix", out});
    m_foundation = newAppFoundation();
    m_controller = newAppController(m_foundation);
    setSignalReceivers(m_foundation->signalsManager.get(), m_controller->quilletService().get());
    installBackendCallbacks();
    m_controller->start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ~ProgramRun() {
    // An engine that goes while it still makes items (a screen loading asynchronously)
    // warns about each; the run lets them finish first, as the window would.
    ui_test::waitUntilNothingIncubates(global::getEngine());
    clearSignalReceivers();
    m_controller->destroy();
    m_controller.reset();
    deleteAppFoundation(*m_foundation);
  }

  QQuickWindow* window() const {
    const QList<QObject*> roots = global::getEngine().rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.front());
  }
  QObject* find(const char* name) const {
    QQuickWindow* w = window();
    return w ? w->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
  }
  // Waits for the object, which screens create as they come up.
  QObject* need(const char* name) const {
    QObject* object = nullptr;
    waitFor([&] { return (object = find(name)) != nullptr; });
    return object;
  }
  void type(const char* field, const QString& text) const {
    QObject* object = need(field);
    ASSERT_NE(object, nullptr) << field;
    object->setProperty("text", text);
  }
  // A press of the button once it is enabled: a screen that has just come up enables
  // its buttons when what they need is in, as a person waits for them.
  void click(const char* button) const {
    QPointer<QObject> object = need(button);
    ASSERT_FALSE(object.isNull()) << button;
    ASSERT_TRUE(waitFor([&] { return object && object->property("enabled").toBool(); }))
        << button << (object ? " stays disabled" : " went away");
    // The click is the button's own signal, but a screen still being made may not yet
    // hold the state its bindings give the button.
    if (auto* item = qobject_cast<QQuickItem*>(object.data())) ui_test::waitUntilSettled(global::getEngine(), item);
    ASSERT_FALSE(object.isNull()) << button << " went away";
    QMetaObject::invokeMethod(object, "clicked");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  QString text(const char* name) const {
    QObject* object = find(name);
    return object ? object->property("text").toString() : QString();
  }
  bool loggedIn() const { return find("mainView") != nullptr; }
  // A press of the bar's Home button, once the bar has made it.
  void openHome() const {
    QQuickItem* homeButton = nullptr;
    ASSERT_TRUE(waitFor([&] {
      return (homeButton = ui_test::findItem(window()->contentItem(), "sectionButton_homePage")) != nullptr;
    }));
    QMetaObject::invokeMethod(homeButton, "clicked");
  }
  // With pictures asked for, keeps one of the window for a person to look at.
  void shot(const char* name) const {
    if (window()) keepShot(*window(), name, 50);
  }
  // The same picture at the two window sizes people use most, each once laid out anew.
  void shots(const char* name) const {
    QQuickWindow* w = window();
    if (shotFolder().isEmpty() || !w) return;
    const QSize before = w->size();
    for (const QSize size : {QSize(1280, 800), QSize(1024, 720)}) {
      w->resize(size);
      waitFor([&] { return w->size() == size; }, 5000);
      if (QQuickItem* content = qobject_cast<QQuickItem*>(find("contentLoader")))
        ui_test::waitUntilSettled(global::getEngine(), content);
      keepShot(*w, QStringLiteral("%1_%2x%3").arg(name).arg(size.width()).arg(size.height()), 50);
    }
    w->resize(before);
  }

 private:
  std::shared_ptr<AppFoundation> m_foundation;
  std::shared_ptr<AppController> m_controller;
};

// A list a QML `var` property holds, as C++ reads it.
QVariantList listOf(const QVariant& value) {
  return value.userType() == qMetaTypeId<QJSValue>() ? value.value<QJSValue>().toVariant().toList() : value.toList();
}

// The positions (from 0) the phrase quiz asks for, once it shows them.
QList<int> askedPositions(const ProgramRun& run) {
  QList<int> out;
  QObject* backup = run.need("recoveryPhraseBackup");
  if (!backup) return out;
  for (const QVariant& position : listOf(backup->property("asked"))) out.append(position.toInt());
  return out;
}

// Types the words the quiz asks for; the slot `wrong` (or none: -1) gets another word.
void answerQuiz(const ProgramRun& run, const QStringList& words, int wrong = -1) {
  const QList<int> asked = askedPositions(run);
  ASSERT_EQ(asked.size(), 3);
  for (int slot = 0; slot < 3; ++slot) {
    const QString field = QStringLiteral("phraseQuizField_%1").arg(slot);
    const QString word = words.value(asked[slot]);
    run.type(field.toLatin1().constData(), slot == wrong ? (word == "zoo" ? "abandon" : "zoo") : word);
  }
}

// A card holding the test-vector phrase under the PIN 123456, in the reader.
std::optional<quillet::CardScenario> cardHoldingTheTestPhrase() {
  return quillet::CardScenario::fromText(R"({"reader":true,"card":{"present":true,
      "instanceUID":"0123456789abcdef0123456789abcdef","initialized":true,"phrase":")" + kAbout.toStdString() + R"(",
      "pin":"123456","puk":"123456789012","pinAttempts":3,"pukAttempts":5,"slots":4,"name":"Card"},"delayMs":0})");
}

// Restores the profile of the test-vector phrase from the welcome screen; true once
// it is logged in.
bool restoreTheTestPhrase(const ProgramRun& run) {
  run.click("restoreProfileButton");
  run.type("seedPhraseField", kAbout);
  run.type("newPasswordField", "restored pass 7");
  run.type("confirmPasswordField", "restored pass 7");
  run.click("restoreButton");
  return waitFor([&] { return run.loggedIn(); });
}

class OnboardingFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc")));
    ui_test::QmlProblems::install();
  }
  void TearDown() override {
    const QStringList problems = ui_test::QmlProblems::take();
    ui_test::QmlProblems::uninstall();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
  }
  QTemporaryDir m_dir;
};

TEST_F(OnboardingFlow, CreateQuitRestartAndLogIn) {
  QString phrase;
  {
    ProgramRun run(m_dir.path());
    ASSERT_NE(run.window(), nullptr);
    run.click("createProfileButton");
    // The name the screen starts with is the one the profile goes by when kept.
    ASSERT_NE(run.need("createDisplayNameField"), nullptr);
    const QString generated = run.text("createDisplayNameField");
    EXPECT_FALSE(generated.isEmpty());
    run.type("newPasswordField", "correct horse 42");
    EXPECT_FALSE(run.text("passwordStrengthText").isEmpty());
    run.type("confirmPasswordField", "correct horse 4");
    EXPECT_FALSE(run.text("passwordMismatchText").isEmpty());
    EXPECT_FALSE(run.find("createButton")->property("enabled").toBool());
    run.shot("create_mismatch");
    run.type("confirmPasswordField", "correct horse 42");
    run.click("createButton");
    ASSERT_TRUE(waitFor([&] { return run.loggedIn(); })) << run.text("createErrorText").toStdString();

    EXPECT_FALSE(run.text("profileNameText").isEmpty());
    // The home shows the short chat key others start a chat with.
    QObject* profile = global::getEngine().rootContext()->contextProperty("userProfile").value<QObject*>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->property("displayName").toString(), generated);
    const std::string chatKey = global::toCompressedPk(profile->property("pubKey").toString().toStdString());
    EXPECT_TRUE(QString::fromStdString(chatKey).startsWith("zQ3sh")) << chatKey;
    EXPECT_EQ(run.text("profileChatKeyText").toStdString(), chatKey);
    // The phrase waits on Home, made once Home shows.
    run.openHome();
    ASSERT_TRUE(waitFor([&] { return run.find("recoveryPhraseText") != nullptr; }));
    phrase = run.text("recoveryPhraseText");
    // Every QML-facing object of the logged-in window runs its slots guarded.
    EXPECT_EQ(bridge::unguardedEntriesOfLiveObjects(), QStringList());
    run.shot("logged_in_phrase");
    EXPECT_EQ(phrase.split(' ').size(), 12) << phrase.toStdString();
    QObject* settings = nullptr;
    settings = global::getEngine().rootContext()->contextProperty("localAccountSettings").value<QObject*>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->property("freshProfile").toBool());
    QObject* appSettings = global::getEngine().rootContext()->contextProperty("appSettings").value<QObject*>();
    ASSERT_NE(appSettings, nullptr);
    appSettings->setProperty("volume", 20);
    run.click("phraseWrittenDownButton");
    answerQuiz(run, phrase.split(' '));
    run.click("phraseQuizConfirmButton");
    EXPECT_TRUE(waitFor([&] { return !run.find("recoveryPhraseText") || run.text("recoveryPhraseText").isEmpty(); }));
  }
  {
    ProgramRun run(m_dir.path());
    ASSERT_NE(run.need("profileList"), nullptr);
    // The screen is found while it still loads: its list counts the profile once made.
    EXPECT_TRUE(waitFor([&] { return run.find("profileList")->property("count").toInt() == 1; }))
        << run.find("profileList")->property("count").toInt();
    EXPECT_EQ(bridge::unguardedEntriesOfLiveObjects(), QStringList());
    run.type("loginPasswordField", "wrong password");
    run.click("loginButton");
    ASSERT_TRUE(waitFor([&] { return !run.text("loginErrorText").isEmpty(); }));
    EXPECT_EQ(run.text("loginErrorText"), "Wrong password. Please try again.");
    run.shot("login_wrong_password");
    EXPECT_FALSE(run.loggedIn());

    run.type("loginPasswordField", "correct horse 42");
    run.click("loginButton");
    ASSERT_TRUE(waitFor([&] { return run.loggedIn(); }));
    EXPECT_FALSE(run.text("profileNameText").isEmpty());
    // The profile opens with the settings it saved.
    QObject* appSettings = global::getEngine().rootContext()->contextProperty("appSettings").value<QObject*>();
    ASSERT_NE(appSettings, nullptr);
    EXPECT_EQ(appSettings->property("volume").toLongLong(), 20);
    // The phrase was written down: it is not shown again.
    QObject* phraseText = run.find("recoveryPhraseText");
    EXPECT_TRUE(phraseText == nullptr || phraseText->property("text").toString().isEmpty());
  }
}

// The create screen asks for a display name and starts with a generated one, three
// words (two adjectives and an animal, as the backend names keys); emptied, the hint
// says the profile goes by the name generated from its keys. The name typed instead,
// without the spaces around it, is the profile's name: on its home, in its own record
// (which Settings -> Profile and peers read) and in the list of profiles after a
// restart.
TEST_F(OnboardingFlow, TheDisplayNameChosenOnTheCreateScreenIsTheProfilesName) {
  {
    ProgramRun run(m_dir.path());
    ASSERT_NE(run.window(), nullptr);
    run.click("createProfileButton");
    ASSERT_NE(run.need("createDisplayNameField"), nullptr);
    const QString generated = run.text("createDisplayNameField");
    const QStringList words = generated.split(' ');
    ASSERT_EQ(words.size(), 3) << generated.toStdString();
    for (const QString& word : words) EXPECT_TRUE(!word.isEmpty() && word[0].isUpper()) << generated.toStdString();
    EXPECT_TRUE(global::getUtils()->isAlias(generated)) << generated.toStdString() << " is no generated name";
    EXPECT_EQ(run.text("createDisplayNameHint"), "You can change it in Settings.");
    run.type("createDisplayNameField", "");
    EXPECT_TRUE(run.text("createDisplayNameHint").contains("generated")) << run.text("createDisplayNameHint").toStdString();
    run.type("createDisplayNameField", "  Ann Example ");
    run.type("newPasswordField", "correct horse 42");
    run.type("confirmPasswordField", "correct horse 42");
    run.shot("create_with_name");
    run.click("createButton");
    ASSERT_TRUE(waitFor([&] { return run.loggedIn(); })) << run.text("createErrorText").toStdString();
    QObject* profile = global::getEngine().rootContext()->contextProperty("userProfile").value<QObject*>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->property("displayName").toString(), "Ann Example");
    ASSERT_TRUE(waitFor([&] { return run.text("profileNameText") == "Ann Example"; }))
        << run.text("profileNameText").toStdString();
  }
  {
    ProgramRun run(m_dir.path());
    QObject* list = run.need("profileList");
    ASSERT_NE(list, nullptr);
    // The name the first row shows.
    const auto rowName = [&] {
      QQuickItem* row = nullptr;
      QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
      if (!row) return QString();
      for (QQuickItem* child : row->childItems())
        if (!child->property("text").toString().isEmpty()) return child->property("text").toString();
      return QString();
    };
    EXPECT_TRUE(waitFor([&] { return rowName() == "Ann Example"; })) << rowName().toStdString();
  }
}

TEST_F(OnboardingFlow, RestoreRefusesABadPhraseThenRestores) {
  ProgramRun run(m_dir.path());
  run.click("restoreProfileButton");
  run.type("newPasswordField", "restored pass 7");
  run.type("confirmPasswordField", "restored pass 7");
  QObject* button = run.need("restoreButton");
  ASSERT_NE(button, nullptr);
  // The phrase is checked as it is typed: beside the field, what is wrong with it, and
  // "Restore profile" enabled only for a phrase that can restore.
  const QString abandon11 = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon";
  const struct {
    QString typed;
    const char* check;
    bool enabled;
  } steps[] = {
      {"abandon", "1 word. A phrase has 12, 18 or 24 words.", false},
      {abandon11, "11 words. A phrase has 12, 18 or 24 words.", false},
      {abandon11 + " abandon", "12 words. These words do not form a valid phrase: check each one.", false},
      {abandon11 + " Abuot abandn", "13 words. Not on the word list: abuot, abandn", false},
      {"  " + kAbout.toUpper() + "\n", "12 words. A valid phrase.", true},
  };
  for (const auto& step : steps) {
    run.type("seedPhraseField", step.typed);
    EXPECT_TRUE(waitFor([&] { return run.text("restorePhraseCheckText") == step.check; }))
        << step.typed.toStdString() << ": " << run.text("restorePhraseCheckText").toStdString();
    EXPECT_EQ(button->property("enabled").toBool(), step.enabled) << step.typed.toStdString();
  }
  run.shots("restore_checked_phrase");

  // Enter in the last password field still asks the backend, which refuses a phrase
  // with a wrong checksum before anything is created.
  run.type("seedPhraseField", abandon11 + " abandon");
  QMetaObject::invokeMethod(run.need("confirmPasswordField"), "accepted");
  EXPECT_TRUE(waitFor([&] { return run.text("restoreErrorText") == "This is not a valid recovery phrase."; }))
      << run.text("restoreErrorText").toStdString();
  EXPECT_FALSE(run.loggedIn());
  run.shot("restore_bad_phrase");

  run.type("seedPhraseField", "  " + kAbout + "\n");
  run.click("restoreButton");
  ASSERT_TRUE(waitFor([&] { return run.loggedIn(); })) << run.text("restoreErrorText").toStdString();
  EXPECT_FALSE(run.text("profileNameText").isEmpty());
  // A restored profile's phrase is the user's already: nothing to back up.
  QObject* phraseText = run.find("recoveryPhraseText");
  EXPECT_TRUE(phraseText == nullptr || phraseText->property("text").toString().isEmpty());
}

// The screens work from the keyboard: Tab moves on, Enter presses (in a field: goes on
// to the next), Escape goes back.
TEST_F(OnboardingFlow, KeyboardReachesTheCreateScreenAndBack) {
  ProgramRun run(m_dir.path());
  QQuickWindow* window = run.window();
  ASSERT_NE(window, nullptr);
  window->requestActivate();
  const auto press = [&](int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &down);
    QCoreApplication::sendEvent(window, &up);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  // The screen loads a few frames after the window shows; the focus then lands on its
  // first button.
  ASSERT_TRUE(run.need("createProfileButton"));
  ASSERT_TRUE(waitFor([&] { return window->activeFocusItem() != nullptr; }, 5000));
  EXPECT_EQ(window->activeFocusItem()->objectName(), "createProfileButton");
  press(Qt::Key_Tab);
  EXPECT_EQ(window->activeFocusItem()->objectName(), "restoreProfileButton");
  press(Qt::Key_Tab);
  EXPECT_EQ(window->activeFocusItem()->objectName(), "syncFromDeviceButton");
  press(Qt::Key_Tab);
  EXPECT_EQ(window->activeFocusItem()->objectName(), "cardLoginEntryButton");
  press(Qt::Key_Tab);
  EXPECT_EQ(window->activeFocusItem()->objectName(), "createProfileButton");
  press(Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return run.find("newPasswordField") != nullptr; }, 5000));
  ASSERT_TRUE(waitFor([&] { return window->activeFocusItem() != nullptr; }, 5000));
  // The display name comes first; Enter in it goes on to the password.
  EXPECT_EQ(window->activeFocusItem()->objectName(), "createDisplayNameField");
  press(Qt::Key_Return);
  EXPECT_EQ(window->activeFocusItem()->objectName(), "newPasswordField");
  // Enter in the first password field goes on to the second, as Tab does.
  press(Qt::Key_Return);
  EXPECT_EQ(window->activeFocusItem()->objectName(), "confirmPasswordField");
  press(Qt::Key_Escape);
  EXPECT_TRUE(waitFor([&] { return run.find("createProfileButton") != nullptr; }, 5000));
}

// The line under the two password fields says what keeps the pair from being taken,
// a password too short among them: its only hint was the placeholder, gone once typed.
TEST_F(OnboardingFlow, ThePasswordLineSaysWhyCreateIsDisabled) {
  ProgramRun run(m_dir.path());
  run.click("createProfileButton");
  const struct {
    const char* password;
    const char* again;
    const char* said;
    bool creates;
  } cases[] = {
      {"abc", "abc", "The password needs at least 6 characters.", false},
      {"abcde", "abcdef", "The password needs at least 6 characters.", false},
      {"abcdef", "abcdeg", "The passwords do not match.", false},
      {"abcdef", "", "", false},
      {"abcdef", "abcdef", "", true},
  };
  for (const auto& c : cases) {
    run.type("newPasswordField", c.password);
    run.type("confirmPasswordField", c.again);
    EXPECT_EQ(run.text("passwordMismatchText").toStdString(), c.said) << c.password << " / " << c.again;
    EXPECT_EQ(run.find("createButton")->property("enabled").toBool(), c.creates) << c.password << " / " << c.again;
  }
}

// Deleting asks first (Escape cancels), then removes the row and the profile's
// files; its phrase is then free to restore again.
TEST_F(OnboardingFlow, DeleteAStoredProfile) {
  {
    ProgramRun run(m_dir.path());
    ASSERT_TRUE(restoreTheTestPhrase(run));
  }
  // The backend keeps a profile's files beside the list of profiles.
  const auto profileFiles = [&] {
    QStringList files = QDir(m_dir.path() + "/data/standin").entryList(QDir::Files);
    files.removeIf([](const QString& name) { return name.startsWith("profiles.sqlite"); });
    return files;
  };
  ASSERT_FALSE(profileFiles().isEmpty());
  const QStringList before = profileFiles();

  ProgramRun run(m_dir.path());
  ASSERT_NE(run.need("profileList"), nullptr);
  QObject* onboarding = global::getEngine().rootContext()->contextProperty("onboardingModule").value<QObject*>();
  ASSERT_NE(onboarding, nullptr);
  QString answer;
  QMetaObject::invokeMethod(onboarding, "requestDeleteMultiaccount", Q_RETURN_ARG(QString, answer),
                            Q_ARG(QString, QStringLiteral("../..")));
  EXPECT_EQ(answer, "deleteMultiaccount failed: invalid key uid");
  EXPECT_EQ(profileFiles(), before);
  bool duplicate = false;
  QMetaObject::invokeMethod(onboarding, "isMnemonicDuplicate", Q_RETURN_ARG(bool, duplicate), Q_ARG(QString, kAbout));
  EXPECT_TRUE(duplicate);

  run.click("deleteProfileButton");
  QObject* dialog = run.need("deleteProfileDialog");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }, 5000));
  QMetaObject::invokeMethod(dialog, "close");
  ASSERT_TRUE(waitFor([&] { return !dialog->property("visible").toBool(); }, 5000));
  EXPECT_TRUE(waitFor([&] { return run.find("profileList")->property("count").toInt() == 1; }));

  run.click("deleteProfileButton");
  ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }, 5000));
  run.click("confirmDeleteButton");
  ASSERT_TRUE(waitFor([&] { return run.find("createProfileButton") != nullptr; }, 5000));
  EXPECT_TRUE(profileFiles().isEmpty()) << profileFiles().join(",").toStdString();
  QMetaObject::invokeMethod(onboarding, "isMnemonicDuplicate", Q_RETURN_ARG(bool, duplicate), Q_ARG(QString, kAbout));
  EXPECT_FALSE(duplicate);
}

// Inserts a card holding the test-vector phrase (PIN 123456) into the running program
// and opens the welcome screen's card login, once the screen knows the card: its hint
// then starts with `hint`.
void openCardLogin(const ProgramRun& run, const QString& hint = QStringLiteral("The card holds a profile")) {
  const auto card = cardHoldingTheTestPhrase();
  ASSERT_TRUE(card.has_value());
  QQuickWindow* window = run.window();
  ASSERT_NE(window, nullptr);
  window->requestActivate();
  // The card goes in once the program follows the reader.
  quillet::SimulatedCard::instance().useScenario(card);
  run.click("cardLoginEntryButton");
  ASSERT_TRUE(waitFor([&] { return run.text("cardLoginHintText").startsWith(hint); }))
      << run.text("cardLoginHintText").toStdString();
}

// A profile kept on a Quillet card (the simulated card, holding the test-vector
// phrase): it logs in with the card's PIN, a wrong PIN is a wrong password; after
// the card is lost, its recovery phrase moves the profile into the app under a new
// password, with which it then logs in.
TEST_F(OnboardingFlow, CardProfileLogsInWithThePinAndMovesOffALostCard) {
  {
    // The card's profile comes onto this device through the welcome screen's card
    // login, as a person brings it: the card in, its PIN typed, Log in.
    ProgramRun run(m_dir.path());
    ASSERT_NE(run.need("createProfileButton"), nullptr);
    ASSERT_NO_FATAL_FAILURE(openCardLogin(run));
    run.type("cardLoginPinField", "123456");
    run.click("cardLoginButton");
    ASSERT_TRUE(waitFor([&] { return run.loggedIn(); })) << run.text("cardLoginErrorText").toStdString();
  }
  {
    ProgramRun run(m_dir.path());
    ASSERT_NE(run.need("profileList"), nullptr);
    QObject* field = run.need("loginPasswordField");
    ASSERT_NE(field, nullptr);
    // The screen is found while it still loads: its texts follow once it is complete.
    EXPECT_TRUE(waitFor([&] { return field->property("label").toString().startsWith("PIN of the card"); }))
        << field->property("label").toString().toStdString();
    ASSERT_NE(run.need("lostCardButton"), nullptr);
    EXPECT_TRUE(waitFor([&] { return run.find("lostCardButton")->property("visible").toBool(); }));
    run.type("loginPasswordField", "000000");
    run.click("loginButton");
    ASSERT_TRUE(waitFor([&] { return !run.text("loginErrorText").isEmpty(); }));
    EXPECT_EQ(run.text("loginErrorText"), "Wrong PIN. Please try again.");
    run.shot("card_pin_wrong");
    run.type("loginPasswordField", "123456");
    run.click("loginButton");
    ASSERT_TRUE(waitFor([&] { return run.loggedIn(); })) << run.text("loginErrorText").toStdString();
  }
  quillet::SimulatedCard::instance().useScenario(std::nullopt);
  {
    ProgramRun run(m_dir.path());
    ASSERT_NE(run.need("profileList"), nullptr);
    run.click("lostCardButton");
    run.type("lostCardPhraseField", kAbout);
    run.type("newPasswordField", "no card needed 9");
    run.type("confirmPasswordField", "no card needed 9");
    run.shot("lost_card");
    run.click("lostCardContinueButton");
    ASSERT_TRUE(waitFor([&] { return !run.text("conversionStateText").isEmpty(); }))
        << run.text("lostCardErrorText").toStdString();
    EXPECT_EQ(run.text("conversionStateText"), "The profile no longer needs its card. Log in with the new password.");
    EXPECT_FALSE(run.loggedIn());
    ASSERT_TRUE(waitFor([&] { return run.find("lostCardButton") && !run.find("lostCardButton")->property("visible").toBool(); }));
    run.type("loginPasswordField", "no card needed 9");
    run.click("loginButton");
    ASSERT_TRUE(waitFor([&] { return run.loggedIn(); })) << run.text("loginErrorText").toStdString();
  }
}

// A Quillet card that holds a profile this app has never stored: the welcome screen's
// card login asks for the card's PIN in a masked field, and Enter submits it. A wrong
// PIN says so with the attempts the card has left; the right one sets the card's
// profile up here and logs it in, and the next start lists it as a card profile,
// which the card login then leaves to the stored profiles.
TEST_F(OnboardingFlow, CardLoginAsksThePinAndLogsTheCardsProfileIn) {
  {
    ProgramRun run(m_dir.path());
    ASSERT_NO_FATAL_FAILURE(openCardLogin(run));
    QQuickWindow* window = run.window();
    QObject* field = run.need("cardLoginPinField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("echoMode").toInt(), 2);  // TextInput.Password
    run.type("cardLoginPinField", "000000");
    ASSERT_TRUE(waitFor([&] { return window->activeFocusItem() == field; }, 5000));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &down);
    QCoreApplication::sendEvent(window, &up);
    ASSERT_TRUE(waitFor([&] { return run.text("cardLoginErrorText") == "Wrong PIN. 2 attempts left."; }))
        << run.text("cardLoginErrorText").toStdString();
    run.shot("card_login_wrong_pin");
    EXPECT_FALSE(run.loggedIn());
    run.type("cardLoginPinField", "123456");
    run.click("cardLoginButton");
    ASSERT_TRUE(waitFor([&] { return run.loggedIn(); })) << run.text("cardLoginErrorText").toStdString();
  }
  quillet::SimulatedCard::instance().useScenario(std::nullopt);
  {
    ProgramRun run(m_dir.path());
    QObject* field = run.need("loginPasswordField");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(waitFor([&] { return field->property("label").toString().startsWith("PIN of the card"); }))
        << field->property("label").toString().toStdString();
    run.click("newProfileButton");
    ASSERT_NO_FATAL_FAILURE(openCardLogin(run, "The profile on this card is already on this device."));
    run.type("cardLoginPinField", "123456");
    QObject* login = run.need("cardLoginButton");
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->property("enabled").toBool());
  }
  quillet::SimulatedCard::instance().useScenario(std::nullopt);
}

// Each wrong PIN on the card login screen says how many tries the card has left, the
// last one that the card blocks its PIN now; Escape then leaves the screen and lets
// the card module go.
TEST_F(OnboardingFlow, CardLoginCountsThePinAttemptsDownToTheBlock) {
  ProgramRun run(m_dir.path());
  ASSERT_NO_FATAL_FAILURE(openCardLogin(run));
  QQuickWindow* window = run.window();
  const char* const answers[] = {"Wrong PIN. 2 attempts left.", "Wrong PIN. 1 attempt left before the card blocks its PIN.",
                                 "The card's PIN is blocked. Unblock it with its PUK before logging in."};
  for (const char* answer : answers) {
    run.type("cardLoginPinField", "000000");
    run.click("cardLoginButton");
    ASSERT_TRUE(waitFor([&] { return run.text("cardLoginErrorText") == answer; }))
        << answer << " / " << run.text("cardLoginErrorText").toStdString();
  }
  EXPECT_FALSE(run.loggedIn());
  QObject* onboarding = global::getEngine().rootContext()->contextProperty("onboardingModule").value<QObject*>();
  ASSERT_NE(onboarding, nullptr);
  EXPECT_TRUE(onboarding->property("quilletModule").isValid());
  ASSERT_TRUE(waitFor([&] { return window->activeFocusItem() && window->activeFocusItem()->objectName() == "cardLoginPinField"; }, 5000));
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &down);
  QCoreApplication::sendEvent(window, &up);
  EXPECT_TRUE(waitFor([&] { return run.find("createProfileButton") != nullptr; }, 5000));
  EXPECT_TRUE(waitFor([&] { return !onboarding->property("quilletModule").isValid(); }, 5000));
  quillet::SimulatedCard::instance().useScenario(std::nullopt);
}

// The card is pulled out just as its PIN is given: the login waits in the card
// library for a card, and the window-wide prompt asks for it over the card login,
// which stays under it. Dismiss gives the login up: the prompt goes, the screen says
// so in plain words, logs nobody in and can be left; with the card back in, the same
// screen logs the card's profile in.
TEST_F(OnboardingFlow, CardLoginWaitingForTheCardAsksForItAndDismissGivesItUp) {
  ProgramRun run(m_dir.path());
  ASSERT_NO_FATAL_FAILURE(openCardLogin(run));
  // The card is waited for as long as a person takes, not cut short as elsewhere in tests.
  test_env::set("VELTRIX_STANDIN_SPEED", "1");
  run.type("cardLoginPinField", "123456");
  QPointer<QObject> login = run.need("cardLoginButton");
  ASSERT_FALSE(login.isNull());
  ASSERT_TRUE(waitFor([&] { return login && login->property("enabled").toBool(); }));
  if (auto* item = qobject_cast<QQuickItem*>(login.data())) ui_test::waitUntilSettled(global::getEngine(), item);
  // Out of the reader before the program hears of it: the login already asked for
  // goes to the library, which waits for a card.
  auto removed = cardHoldingTheTestPhrase();
  ASSERT_TRUE(removed.has_value());
  removed->present = false;
  quillet::SimulatedCard::instance().useScenario(removed);
  QMetaObject::invokeMethod(login, "clicked");

  const auto promptShown = [&] {
    QObject* prompt = run.find("cardPrompt");
    return prompt && prompt->property("opened").toBool();
  };
  ASSERT_TRUE(waitFor(promptShown)) << "no card prompt";
  EXPECT_EQ(run.text("cardPromptText"), "Put the card in the reader to go on.");
  EXPECT_EQ(run.text("cardLoginButton"), "Waiting for the card...");
  EXPECT_NE(run.find("cardLoginPinField"), nullptr) << "the card login waits under the prompt";
  run.shot("card_login_prompt");

  run.click("cardPromptDismissButton");
  ASSERT_TRUE(waitFor([&] { return run.text("cardLoginErrorText") ==
                                   "The card login was given up. Put the card in and log in again."; }))
      << run.text("cardLoginErrorText").toStdString();
  EXPECT_TRUE(waitFor([&] { return !promptShown(); }, 5000)) << "the prompt stays";
  EXPECT_EQ(run.text("cardLoginButton"), "Log in");
  EXPECT_TRUE(run.text("cardLoginHintText").startsWith("Insert the Quillet card")) << run.text("cardLoginHintText").toStdString();
  EXPECT_TRUE(run.find("cardLoginBackButton")->property("enabled").toBool());
  EXPECT_FALSE(run.loggedIn());
  run.shot("card_login_dismissed");

  // The card back in: the screen knows it again and logs its profile in.
  quillet::SimulatedCard::instance().useScenario(cardHoldingTheTestPhrase());
  ASSERT_TRUE(waitFor([&] { return run.text("cardLoginHintText").startsWith("The card holds a profile"); }))
      << run.text("cardLoginHintText").toStdString();
  run.type("cardLoginPinField", "123456");
  run.click("cardLoginButton");
  ASSERT_TRUE(waitFor([&] { return run.loggedIn(); })) << run.text("cardLoginErrorText").toStdString();
  test_env::clear("VELTRIX_STANDIN_SPEED");
  quillet::SimulatedCard::instance().useScenario(std::nullopt);
}

// A stored card profile logged in while its card is out: the prompt asks for the card
// over the profiles screen, and Dismiss gives the login up, which the screen tells as
// such, not as a wrong PIN. With the card in, the same PIN logs the profile in.
TEST_F(OnboardingFlow, AStoredCardProfilesLoginWithoutItsCardIsGivenUpNotAWrongPin) {
  {
    ProgramRun run(m_dir.path());
    ASSERT_NO_FATAL_FAILURE(openCardLogin(run));
    run.type("cardLoginPinField", "123456");
    run.click("cardLoginButton");
    ASSERT_TRUE(waitFor([&] { return run.loggedIn(); })) << run.text("cardLoginErrorText").toStdString();
  }
  quillet::SimulatedCard::instance().useScenario(std::nullopt);
  test_env::set("VELTRIX_STANDIN_SPEED", "1");
  {
    ProgramRun run(m_dir.path());
    QObject* field = run.need("loginPasswordField");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(waitFor([&] { return field->property("label").toString().startsWith("PIN of the card"); }));
    run.type("loginPasswordField", "123456");
    run.click("loginButton");
    const auto promptShown = [&] {
      QObject* prompt = run.find("cardPrompt");
      return prompt && prompt->property("opened").toBool();
    };
    ASSERT_TRUE(waitFor(promptShown)) << "no card prompt";
    run.shot("stored_card_login_prompt");
    run.click("cardPromptDismissButton");
    ASSERT_TRUE(waitFor([&] { return !run.text("loginErrorText").isEmpty(); }));
    EXPECT_EQ(run.text("loginErrorText").toStdString(), "The card login was given up. Put the card in and log in again.");
    EXPECT_TRUE(waitFor([&] { return !promptShown(); }, 5000)) << "the prompt stays";
    EXPECT_FALSE(run.loggedIn());

    quillet::SimulatedCard::instance().useScenario(cardHoldingTheTestPhrase());
    run.type("loginPasswordField", "123456");
    run.click("loginButton");
    ASSERT_TRUE(waitFor([&] { return run.loggedIn(); })) << run.text("loginErrorText").toStdString();
  }
  test_env::clear("VELTRIX_STANDIN_SPEED");
  quillet::SimulatedCard::instance().useScenario(std::nullopt);
}

// The recovery phrase of a new profile: twelve numbered words in three columns, with
// Copy; before it goes, three of its words asked at random, and a wrong one named. Once
// it goes, the keyboard focus lands on the home's Copy of the chat key, not on nothing.
TEST_F(OnboardingFlow, PhraseQuizAsksThreeWordsAndNamesAWrongOne) {
  ProgramRun run(m_dir.path());
  run.shots("welcome_first_start");
  run.click("createProfileButton");
  run.type("newPasswordField", "correct horse 42");
  run.type("confirmPasswordField", "correct horse 42");
  run.shots("create_profile");
  run.click("createButton");
  ASSERT_TRUE(waitFor([&] { return run.loggedIn(); })) << run.text("createErrorText").toStdString();
  // The home page, where the phrase shows.
  run.openHome();
  ASSERT_TRUE(waitFor([&] { QObject* home = run.find("profileHome"); return home && home->property("visible").toBool(); }));
  ASSERT_TRUE(waitFor([&] { return !run.text("recoveryPhraseText").isEmpty(); }));
  const QString phrase = run.text("recoveryPhraseText");
  const QStringList words = phrase.split(' ');
  ASSERT_EQ(words.size(), 12);

  // Numbered 1 to 12, row by row in three columns.
  QList<QQuickItem*> cells;
  for (int i = 0; i < 12; ++i) {
    // Items a Repeater makes are found among the visual children only.
    QQuickItem* cell = nullptr;
    waitFor([&] { return (cell = ui_test::findItem(run.window()->contentItem(), QStringLiteral("recoveryPhraseWord_%1").arg(i))); });
    ASSERT_NE(cell, nullptr) << i;
    cells.append(cell);
  }
  ui_test::waitUntilSettled(global::getEngine(), cells.back());
  for (int i = 0; i < 12; ++i) {
    const QPointF at = cells[i]->mapToScene(QPointF(0, 0));
    const QPointF first = cells[i % 3]->mapToScene(QPointF(0, 0));
    const QPointF rowStart = cells[i - i % 3]->mapToScene(QPointF(0, 0));
    EXPECT_EQ(at.x(), first.x()) << i;
    EXPECT_EQ(at.y(), rowStart.y()) << i;
    if (i >= 3) EXPECT_GT(at.y(), cells[i - 3]->mapToScene(QPointF(0, 0)).y()) << i;
  }
  QStringList shown;
  for (QQuickItem* cell : cells) {
    QStringList texts;
    for (QQuickItem* label : cell->findChildren<QQuickItem*>())
      if (label->metaObject()->indexOfProperty("text") >= 0) texts.append(label->property("text").toString());
    shown.append(texts.join(". "));
  }
  QStringList expected;
  for (int i = 0; i < 12; ++i) expected.append(QStringLiteral("%1. %2").arg(i + 1).arg(words[i]));
  EXPECT_EQ(shown, expected);

  run.click("copyPhraseButton");
  EXPECT_TRUE(waitFor([&] { return QGuiApplication::clipboard()->text() == phrase; }, 5000));
  QGuiApplication::clipboard()->clear();
  run.shots("recovery_phrase");

  // Three different words, asked at random: going back and again asks other ones.
  QSet<QString> askedSets;
  for (int round = 0; round < 8; ++round) {
    run.click("phraseWrittenDownButton");
    const QList<int> asked = askedPositions(run);
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked[0] < asked[1] && asked[1] < asked[2] && asked[0] >= 0 && asked[2] < 12);
    for (int slot = 0; slot < 3; ++slot)
      EXPECT_EQ(run.find(QStringLiteral("phraseQuizField_%1").arg(slot).toLatin1().constData())->property("label"),
                QStringLiteral("Word %1").arg(asked[slot] + 1));
    askedSets.insert(QStringLiteral("%1 %2 %3").arg(asked[0]).arg(asked[1]).arg(asked[2]));
    run.click("phraseQuizBackButton");
  }
  EXPECT_GT(askedSets.size(), 1);

  // One wrong word: named by its number, selected for retyping; the phrase stays.
  run.click("phraseWrittenDownButton");
  const QList<int> asked = askedPositions(run);
  ASSERT_EQ(asked.size(), 3);
  answerQuiz(run, words, 1);
  run.click("phraseQuizConfirmButton");
  EXPECT_TRUE(waitFor([&] { return run.text("phraseQuizErrorText") == QStringLiteral("Word %1 is not right.").arg(asked[1] + 1); }))
      << run.text("phraseQuizErrorText").toStdString();
  QQuickItem* wrongField = qobject_cast<QQuickItem*>(run.find("phraseQuizField_1"));
  ASSERT_NE(wrongField, nullptr);
  EXPECT_TRUE(waitFor([&] { return wrongField->hasActiveFocus(); }, 5000));
  EXPECT_EQ(wrongField->property("selectedText"), wrongField->property("text"));
  run.shots("phrase_quiz_wrong_word");
  EXPECT_EQ(run.text("recoveryPhraseText"), phrase);

  // Two wrong words are both named.
  answerQuiz(run, words, 0);
  run.type("phraseQuizField_2", "zoo" == words[asked[2]] ? "abandon" : "zoo");
  run.click("phraseQuizConfirmButton");
  EXPECT_TRUE(waitFor([&] {
    return run.text("phraseQuizErrorText") == QStringLiteral("Words %1, %2 are not right.").arg(asked[0] + 1).arg(asked[2] + 1);
  })) << run.text("phraseQuizErrorText").toStdString();

  // All three right, in any letter case: the phrase is removed, and the keyboard focus
  // the quiz held moves on to the home's Copy of the chat key.
  answerQuiz(run, words);
  run.type("phraseQuizField_0", words[asked[0]].toUpper());
  run.click("phraseQuizConfirmButton");
  EXPECT_TRUE(waitFor([&] { return !run.find("recoveryPhraseText") || run.text("recoveryPhraseText").isEmpty(); }));
  QQuickWindow* window = run.window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(waitFor([&] {
    return window->activeFocusItem() && window->activeFocusItem()->objectName() == "copyChatKeyButton";
  }, 5000)) << (window->activeFocusItem() ? window->activeFocusItem()->objectName().toStdString() : "nothing");
  run.shots("phrase_confirmed");
  QObject* privacy = global::getEngine().rootContext()->contextProperty("profileSectionModule").value<QObject*>();
  ASSERT_NE(privacy, nullptr);
  privacy = privacy->property("privacyModule").value<QObject*>();
  ASSERT_NE(privacy, nullptr);
  EXPECT_TRUE(privacy->property("mnemonicBackedUp").toBool());
}

// The welcome screen offers "or log in" only with a stored profile, and does not sit
// under the window's own welcome line; the login screen has the cursor in Password,
// selects a wrong password for retyping, and keeps "Delete" apart from "Log in".
TEST_F(OnboardingFlow, WelcomeAndLoginAsAPersonMeetsThem) {
  {
    ProgramRun run(m_dir.path());
    ASSERT_TRUE(waitFor([&] { return run.text("welcomeHintText") == "Create or restore a profile"; }))
        << run.text("welcomeHintText").toStdString();
    EXPECT_FALSE(run.find("stateText")->property("visible").toBool());
    ASSERT_TRUE(restoreTheTestPhrase(run));
  }
  ProgramRun run(m_dir.path());
  QQuickWindow* window = run.window();
  ASSERT_NE(window, nullptr);
  window->requestActivate();
  ASSERT_NE(run.need("loginPasswordField"), nullptr);
  EXPECT_TRUE(waitFor([&] {
    return window->activeFocusItem() && window->activeFocusItem()->objectName() == "loginPasswordField";
  }, 5000)) << (window->activeFocusItem() ? window->activeFocusItem()->objectName().toStdString() : "nothing");
  run.shots("login");

  // Typed as a person types, a wrong password is refused and selected.
  const auto typeKeys = [&](const QString& text) {
    for (const QChar c : text) {
      QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(window, &down);
      QCoreApplication::sendEvent(window, &up);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  QObject* field = run.find("loginPasswordField");
  typeKeys("wrong password");
  EXPECT_EQ(field->property("text").toString(), "wrong password");
  run.click("loginButton");
  ASSERT_TRUE(waitFor([&] { return run.text("loginErrorText") == "Wrong password. Please try again."; }));
  EXPECT_TRUE(waitFor([&] {
    return window->activeFocusItem() == field && field->property("selectedText").toString() == "wrong password";
  }, 5000)) << field->property("selectedText").toString().toStdString();
  run.shots("login_wrong_password");
  typeKeys("r");
  EXPECT_EQ(field->property("text").toString(), "r");

  // "Delete" sits below the row of "Log in", in the danger style, and asks first.
  auto* login = qobject_cast<QQuickItem*>(run.find("loginButton"));
  auto* del = qobject_cast<QQuickItem*>(run.find("deleteProfileButton"));
  ASSERT_TRUE(login && del);
  EXPECT_TRUE(del->property("destructive").toBool());
  EXPECT_GT(del->mapToScene(QPointF(0, 0)).y(), login->mapToScene(QPointF(0, login->height())).y() + 8);
  run.click("deleteProfileButton");
  QObject* dialog = run.need("deleteProfileDialog");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }, 5000));
  run.shots("login_delete_asks");
  QMetaObject::invokeMethod(dialog, "close");
  ASSERT_TRUE(waitFor([&] { return !dialog->property("visible").toBool(); }, 5000));
  EXPECT_TRUE(waitFor([&] { return window->activeFocusItem() == del; }, 5000));

  // From the stored profiles, the welcome screen offers the way back to them.
  run.click("newProfileButton");
  EXPECT_TRUE(waitFor([&] { return run.text("welcomeHintText") == "Create or restore a profile, or log in"; }))
      << run.text("welcomeHintText").toStdString();
  EXPECT_FALSE(run.find("stateText")->property("visible").toBool());
  // The keyboard goes on from the new screen's first button.
  EXPECT_TRUE(waitFor([&] {
    return window->activeFocusItem() && window->activeFocusItem()->objectName() == "createProfileButton";
  }, 5000)) << (window->activeFocusItem() ? window->activeFocusItem()->objectName().toStdString() : "nothing");
  run.shots("welcome_with_profiles");
}

// Another device's profile taken over from the welcome screen: a text that is no
// connection string is refused in plain words; a string that no device answers says
// the other device could not be reached and offers to try again, a second try too; a
// string whose token was altered says it is wrong or expired; the string the other device shows, pasted,
// brings that profile with its picture, and the onboarding logs in with it. No file of
// either device holds the string, its token, or the password and chat key sent.
TEST_F(OnboardingFlow, SyncFromAnotherDeviceLogsInWithTheProfileItSent) {
  const QString picture = m_dir.path() + "/picture.png";
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(picture));
  QProcess other;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("VELTRIX_STANDIN_SPEED", "0");
  environment.insert("VELTRIX_STANDIN_ECHO", "0");
  other.setProcessEnvironment(environment);
  other.start(QStringLiteral(PAIRING_PEER), {"send", m_dir.path() + "/other-device", picture});
  ASSERT_TRUE(waitFor([&] { return other.canReadLine() || other.state() == QProcess::NotRunning; }, 60000));
  const QString connection = QString::fromUtf8(other.readLine()).trimmed();
  ASSERT_TRUE(connection.startsWith("vxp1:")) << connection.toStdString();
  // A third device's string with its token altered: what that device sends does not
  // open with it.
  QProcess third;
  third.setProcessEnvironment(environment);
  third.start(QStringLiteral(PAIRING_PEER), {"send", m_dir.path() + "/third-device", picture});
  ASSERT_TRUE(waitFor([&] { return third.canReadLine() || third.state() == QProcess::NotRunning; }, 60000));
  const QString thirdString = QString::fromUtf8(third.readLine()).trimmed();
  auto thirdPayload = nlohmann::ordered_json::parse(
      QByteArray::fromBase64(thirdString.mid(5).toLatin1(), QByteArray::Base64UrlEncoding).toStdString(), nullptr, false);
  ASSERT_TRUE(thirdPayload.is_object() && thirdPayload.contains("token")) << thirdString.toStdString();
  thirdPayload["token"] = std::string(64, 'f');
  const QString tampered =
      "vxp1:" + QString::fromLatin1(QByteArray::fromStdString(thirdPayload.dump())
                                        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));

  const QString notAString =
      "This is not a connection string from another Veltrix device. Copy the whole string the other device shows "
      "and paste it here.";
  const QString wrongString =
      "This connection string is wrong or has expired. On the other device, open the connection string again, copy "
      "all of it, paste it here and try again.";
  const QString unreachable =
      "The other device could not be reached. Keep it on, with its connection string open and on the same network as "
      "this one, then try again.";
  {
    ProgramRun run(m_dir.path() + "/this-device");
    QQuickWindow* window = run.window();
    ASSERT_NE(window, nullptr);
    window->requestActivate();
    ASSERT_NE(run.need("syncFromDeviceButton"), nullptr);
    run.shots("sync_welcome");
    run.click("syncFromDeviceButton");
    ASSERT_NE(run.need("syncConnectionStringField"), nullptr);
    EXPECT_TRUE(waitFor([&] {
      return window->activeFocusItem() && window->activeFocusItem()->objectName() == "syncConnectionStringField";
    }, 5000));
    EXPECT_FALSE(run.find("startSyncButton")->property("enabled").toBool()) << "nothing to sync with yet";
    // Escape goes back to the welcome screen.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &escape);
    ASSERT_TRUE(waitFor([&] { return run.find("syncConnectionStringField") == nullptr; }, 5000));
    run.click("syncFromDeviceButton");

    run.type("syncConnectionStringField", "vxp1:nonsense");
    QMetaObject::invokeMethod(run.need("syncConnectionStringField"), "accepted");
    EXPECT_EQ(run.text("syncErrorText"), notAString);

    // Nothing listens on port 1 of this machine.
    const QByteArray nobody = R"({"host":"127.0.0.1","port":1,"token":"t0k"})";
    const QString unanswered =
        "vxp1:" + QString::fromLatin1(nobody.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    run.type("syncConnectionStringField", unanswered);
    EXPECT_EQ(run.text("startSyncButton"), "Sync");
    for (int attempt = 1; attempt <= 2; ++attempt) {
      run.click("startSyncButton");
      ASSERT_TRUE(waitFor([&] { return run.text("syncErrorText") == unreachable; }))
          << "attempt " << attempt << ": " << run.text("syncErrorText").toStdString();
      EXPECT_EQ(run.text("startSyncButton"), "Try again");
      EXPECT_TRUE(run.find("startSyncButton")->property("enabled").toBool());
      EXPECT_FALSE(run.loggedIn());
    }
    run.shots("sync_not_received");

    run.type("syncConnectionStringField", tampered);
    EXPECT_EQ(run.text("startSyncButton"), "Sync") << "a new string is a new sync";
    run.click("startSyncButton");
    ASSERT_TRUE(waitFor([&] { return run.text("syncErrorText") == wrongString; }))
        << run.text("syncErrorText").toStdString();
    EXPECT_EQ(run.text("startSyncButton"), "Try again");
    EXPECT_FALSE(run.loggedIn());
    run.shots("sync_wrong_string");

    QGuiApplication::clipboard()->setText(connection);
    run.click("syncPasteButton");
    EXPECT_EQ(run.text("syncConnectionStringField"), connection);
    EXPECT_EQ(run.text("syncErrorText"), "");
    run.shots("sync_string_entered");
    run.click("startSyncButton");
    ASSERT_TRUE(waitFor([&] { return run.loggedIn(); }, 60000)) << run.text("syncErrorText").toStdString();
    EXPECT_EQ(run.text("profileNameText"), "Sender");
    QObject* profile = global::getEngine().rootContext()->contextProperty("userProfile").value<QObject*>();
    ASSERT_NE(profile, nullptr);
    const QString ownImages = "file://" + m_dir.path() + "/this-device/data/standin/images/";
    for (const char* property : {"thumbnailImage", "largeImage"}) {
      const QString url = profile->property(property).toString();
      EXPECT_TRUE(url.startsWith(ownImages)) << property << ": " << url.toStdString();
      EXPECT_TRUE(QFile::exists(QUrl(url).toLocalFile())) << property << ": " << url.toStdString();
    }
    run.shots("sync_logged_in");
  }

  ASSERT_TRUE(waitFor([&] { return third.state() == QProcess::NotRunning; }, 60000));
  ASSERT_TRUE(waitFor([&] { return other.state() == QProcess::NotRunning; }, 60000));
  QString last;
  for (const QString& line : QString::fromUtf8(other.readAll()).split('\n', Qt::SkipEmptyParts)) last = line;
  const auto told = nlohmann::ordered_json::parse(last.toStdString(), nullptr, false);
  ASSERT_TRUE(told.is_object() && told.contains("paired")) << last.toStdString();
  EXPECT_EQ(told["paired"], true);

  const auto payload = nlohmann::ordered_json::parse(
      QByteArray::fromBase64(connection.mid(5).toLatin1(), QByteArray::Base64UrlEncoding).toStdString(), nullptr, false);
  ASSERT_TRUE(payload.is_object() && payload.contains("token"));
  const QByteArray token = QByteArray::fromStdString(payload["token"].get<std::string>());
  // Neither device keeps the string, its token, or the profile's password and chat key
  // that travelled with it, in the clear: not in a database or any other file.
  // The peer's profile password, as it is sent: the hash of its text.
  const QByteArray password =
      QByteArray::fromStdString("0x" + keykit::toHex(keykit::keccak256(std::string_view("pw-send"))));
  const QByteArray secrets[] = {token, connection.mid(5).toLatin1(), password, "chat-key-of-the-test"};
  int scanned = 0;
  for (const QString& device : {QStringLiteral("/this-device"), QStringLiteral("/other-device")}) {
    for (QDirIterator it(m_dir.path() + device, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
      QFile file(it.next());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
      ++scanned;
      const QByteArray bytes = file.readAll();
      for (const QByteArray& secret : secrets)
        EXPECT_FALSE(bytes.contains(secret)) << file.fileName().toStdString() << ": " << secret.toStdString();
    }
  }
  EXPECT_GT(scanned, 0) << "no file was looked at";
}

}  // namespace
