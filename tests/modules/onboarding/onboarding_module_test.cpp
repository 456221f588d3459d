// The onboarding module through the fake backend: flows and logins as QML calls
// them on the view, the login completion and the post-login tasks.
// The simulated card first: its members are named like Qt's keywords.
#include "platform/card/simulated_card.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/keccak.h"
#include "modules/onboarding/delegate.h"
#include "modules/onboarding/login_accounts_model.h"
#include "modules/onboarding/module.h"
#include "modules/onboarding/sync_failure.h"
#include "modules/onboarding/view.h"
#include "modules/quillet_management/module.h"
#include "modules/quillet_management/view.h"
#include "core/signals/signal_receivers.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/accounts/account_events.h"
#include "records/signals/local_pairing_signal.h"
#include "records/signals/node_signals.h"
#include "services/accounts/service.h"
#include "services/devices/service.h"
#include "services/general/service.h"
#include "records/devices/local_pairing_status.h"
#include "services/quillet/service.h"
#include "records/quillet/quillet_records.h"
#include "services/global/local_account_settings.h"
#include "services/global/process_objects.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/services/signal_count.h"
#include "modules/main_module/main_module_events.h"
#include "records/chat/chat_events.h"
#include "records/signals/signal_events.h"

namespace {

using nlohmann::ordered_json;

// 66 characters in all. It is the key UID of the stored profile "Ann", so tests use it where a
// profile has to be known to the app.
const std::string kUid = "0x" + std::string(64, 'c');

// The texts of every accountLoginError, with its wrongPassword flag.
struct LoginErrors {
  explicit LoginErrors(onboarding::View* view) {
    // The lambda holds a pointer to this object and the connection has no receiver to end it. The
    // object therefore must not be copied or moved, and the view must not report a login error
    // once it is gone.
    QObject::connect(view, &onboarding::View::accountLoginError,
                     [this](const QString& error, bool wrong) { list.emplace_back(error, wrong); });
  }
  std::vector<std::pair<QString, bool>> list;
};

// Stands in for the owner of the onboarding module and counts what it is asked to do. A rise in
// loads means that the hand-over to the main window has begun; starts counts the requests to start
// the messenger.
struct RecordingDelegate : onboarding::Delegate {
  void onboardingDidLoad() override { ++didLoad; }
  void load() override { ++loads; }
  void activatePendingUrl() override {}
  std::string startMessenger() override {
    ++starts;
    return startFailure;
  }
  int didLoad = 0;
  int loads = 0;
  int starts = 0;
  // The answer of startMessenger(): empty means that the start was accepted, any other text is the
  // reason it was not.
  std::string startFailure;
};

// Builds the JSON text a screen passes to finishOnboardingFlow(). The defaults are a complete set
// of members, so a test names just what matters to it; flowData({{"password", 5}}) differs from
// the default in that one member.
QString flowData(ordered_json overrides = ordered_json::object()) {
  ordered_json data{{"password", "pw 123456"}, {"seedphrase", ""},          {"quilletPin", ""},
                    {"keyUid", ""},            {"enableBiometrics", false}, {"backupImportFileUrl", ""},
                    {"thirdpartyServicesEnabled", false}};
  // Merges at the top level: a known key is replaced, a new one such as quilletPayload is added,
  // and a nested object is taken whole.
  for (auto it = overrides.begin(); it != overrides.end(); ++it) data[it.key()] = it.value();
  return QString::fromStdString(data.dump());
}

// A card in the reader that holds the test-vector phrase under the PIN given.
std::optional<quillet::CardScenario> cardHoldingTheTestPhrase(const std::string& pin) {
  // The PIN is pasted into the JSON text as it is, so it must hold no character that JSON would
  // need escaped. A text that cannot be read gives no scenario, which is why callers assert
  // has_value().
  return quillet::CardScenario::fromText(R"({"reader":true,"card":{"present":true,
      "instanceUID":"0123456789abcdef0123456789abcdef","initialized":true,
      "phrase":"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about",
      "pin":")" + pin + R"(","puk":"123456789012","pinAttempts":3,"pukAttempts":5,"slots":4,"name":"Card"},"delayMs":0})");
}

// The log lines of every test are kept, so that a test can look for secrets in them.
class OnboardingModuleTest : public LogCapture {
 protected:
  // Builds a fresh process state and fake backend, then loads the module, so a test body starts
  // with a loaded view and two stored profiles. The order matters: load() reads the profile list
  // and needs the directory and the script in place.
  void SetUp() override {
    LogCapture::SetUp();
    ASSERT_TRUE(m_temp.isValid());
    std::ostringstream out;
    // TearDown leaves the process state standing, so the one of an earlier test is dropped here
    // before this test's own is made.
    startup::releaseProcessState();
    // The data directory is this test's temporary one and the environment is an empty map, so
    // neither files nor variables of the machine reach the test.
    startup::initProcessState({"-d=" + m_temp.path().toStdString()}, config::MapEnvironment({}, "/tmp"),
                              {"veltrix", out});
    fake_backend::reset();
    // The second profile has no key UID on purpose: the phrase checks use it to show that an empty
    // answer does not match an empty stored key, and the deletion test keeps it as the row that
    // stays.
    fake_backend::scriptExport("InitializeApplication",
                               R"({"accounts":[{"name":"Ann","key-uid":")" + kUid + R"("},{"name":"Nobody"}],"error":""})");
    m_module = std::make_shared<onboarding::Module>(m_delegate, m_events, m_general, m_accounts, nullptr, m_devices,
                                                    m_quillet);
    m_module->load();
  }
  // The module and the devices service end before the thread pool, and the pool before the fake
  // backend is reset. The calls have to bear repetition: one test has already shut the pool down,
  // and others have already run the module's cleanup.
  void TearDown() override {
    m_module->destroy();
    m_devices->destroy();
    m_threadpool->shutdown();
    global::destroyLocalAccountSettings();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  // Dereferences without a check. After cleanupAfterMainTransition() the module's view is null, so
  // a test must not call this again from then on.
  onboarding::View& view() { return *m_module->view(); }

  // One step of a pairing as the backend signals it.
  void pairingStep(const std::string& event) {
    // The event has to be a whole JSON object as text; it becomes the "event" member of the
    // signal. Decoding it with the real decoder keeps these tests tied to the backend's format and
    // not to a hand-built record.
    const auto signal = signal_records::decodeLocalPairingSignal(SignalType::LocalPairing,
                                                                 R"({"type":"localPairing","event":)" + event + "}");
    // The decoder returns a general signal pointer; the cast yields null for any other kind. The
    // assertion then leaves this helper, while the calling test goes on and is marked failed.
    const auto* pairing = dynamic_cast<const signal_records::LocalPairingSignal*>(signal.get());
    ASSERT_TRUE(pairing) << event;
    // Emitted directly on the shared emitter, past the fake backend. The handlers have run when
    // this returns, so tests read the sync state on the next line.
    m_events->emitEvent(signal_records::kLocalPairingSignal, *pairing);
  }
  // Runs the event loop until the condition holds or five seconds have passed, because results
  // from worker threads reach the view through that loop. The condition is asked again and again
  // and once more for the answer, so it must not change anything. If it holds at the start, no
  // event is processed.
  static bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
  }

  QTemporaryDir m_temp;
  // Declared before m_module, so it is built earlier and destroyed later than the module that was
  // given it.
  RecordingDelegate m_delegate;
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_threadpool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<general::Service> m_general = std::make_shared<general::Service>(m_events, m_threadpool);
  std::shared_ptr<accounts::Service> m_accounts = std::make_shared<accounts::Service>(m_events, m_threadpool);
  std::shared_ptr<quillet::Service> m_quillet = std::make_shared<quillet::Service>(m_events, m_threadpool);
  std::shared_ptr<devices::Service> m_devices =
      std::make_shared<devices::Service>(m_events, m_threadpool, nullptr, m_accounts, nullptr);
  // Last of the members, hence destroyed first, while the emitter and the services it was built
  // from still exist.
  std::shared_ptr<onboarding::Module> m_module;
};

TEST_F(OnboardingModuleTest, LoadListsTheStoredProfiles) {
  const onboarding::LoginAccountsModel& model = view().model();
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(0), onboarding::LoginAccountsModel::Username).toString(), "Ann");
  // The order is the position in the backend's list, counted from 0, so "Nobody" has 1.
  EXPECT_EQ(model.data(model.index(1), onboarding::LoginAccountsModel::Order).toLongLong(), 1);
  EXPECT_FALSE(model.data(model.index(0), onboarding::LoginAccountsModel::QuilletCreatedAccount).toBool());
  // 266 is one past the model's last role, and row 2 below is one past its last row; both have to
  // read as invalid.
  EXPECT_FALSE(model.data(model.index(0), 266).isValid());
  EXPECT_FALSE(model.data(model.index(2), onboarding::LoginAccountsModel::Username).isValid());
  EXPECT_EQ(m_delegate.didLoad, 1);
}

// What QML sees of onboardingModule, in declaration order: the screens' own members
// (the sync failure, the generated name, the phrase check) come after all the others.
TEST_F(OnboardingModuleTest, ViewMetaObjectInDeclarationOrder) {
  // The lists are compared whole, so adding, renaming or moving a member of the view fails here
  // until the lists follow.
  const QMetaObject& meta = onboarding::View::staticMetaObject;
  QStringList signalNames, slotNames, propertyNames;
  // Starting at the offset leaves out what the view inherits from QObject. Whatever is not a
  // signal lands in slotNames, plain invokable methods included.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    (method.methodType() == QMetaMethod::Signal ? signalNames : slotNames) << QString::fromLatin1(method.name());
  }
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    // QML may read these properties but not assign them; the view changes them on its own side.
    EXPECT_FALSE(property.isWritable()) << property.name();
    propertyNames << QString::fromLatin1(property.name());
  }
  // These 14 getters stand in the order of their properties below. The fifteenth property,
  // syncFailure, has its getter among the later members, so it is not in this list.
  const QStringList getters{"getSyncState",
                            "getQuilletState",
                            "getQuilletKeyUID",
                            "getQuilletUID",
                            "getQuilletRemainingPinAttempts",
                            "getQuilletRemainingPukAttempts",
                            "getQuilletStatusAvailable",
                            "getQuilletAvailableSlots",
                            "getQuilletCardMetadataName",
                            "getQuilletCardMetadataWalletAccountsJson",
                            "getLoginAccountsModel",
                            "getConvertQuilletAccountState",
                            "getConvertQuilletAccountRestartRequired",
                            "getQuilletModule"};
  EXPECT_EQ(slotNames, getters + QStringList({"getPasswordStrengthScore",
                                             "isProfileMigratedToDEKEncryption",
                                             "validMnemonic",
                                             "isMnemonicDuplicate",
                                             "validateLocalPairingConnectionString",
                                             "inputConnectionStringForBootstrapping",
                                             "finishOnboardingFlow",
                                             "loginRequested",
                                             "prepareQuilletModule",
                                             "destroyQuilletModule",
                                             "requestDeleteMultiaccount",
                                             "cleanupAfterMainTransition",
                                             "getSyncFailure",
                                             "generatedDisplayName",
                                             "checkPhrase"}));
  EXPECT_EQ(signalNames, (QStringList{"appShellReady", "appLoaded", "accountLoginError", "saveBiometricsRequested",
                                      "deleteBiometricsRequested", "syncStateChanged", "quilletEventChanged",
                                      "convertQuilletAccountStateChanged",
                                      "convertQuilletAccountRestartRequiredChanged", "quilletModuleChanged",
                                      "syncFailureChanged"}));
  EXPECT_EQ(propertyNames, (QStringList{"syncState", "quilletState", "quilletKeyUID", "quilletUID",
                                        "quilletRemainingPinAttempts", "quilletRemainingPukAttempts",
                                        "quilletStatusAvailable", "quilletAvailableSlots", "quilletCardMetadataName",
                                        "quilletCardMetadataWalletAccountsJson", "loginAccountsModel",
                                        "convertQuilletAccountState", "convertQuilletAccountRestartRequired",
                                        "quilletModule", "syncFailure"}));
}

// The data a flow or a login carries holds passwords and phrases: an unreadable
// text is refused by byte position, never quoted.
TEST_F(OnboardingModuleTest, UnreadableDataIsRefusedWithoutItsText) {
  // The text is valid up to the comma. Counting bytes from 1, the brace, the password member, the
  // comma and the space take 30, so the parser stops at the "o" of "oops", byte 31.
  const QString secret = R"({"password":"hunter2 secret", oops)";
  EXPECT_EQ(view().finishOnboardingFlow(1, secret), "invalid data JSON at byte 31");

  LoginErrors errors(&view());
  // loginRequested() returns nothing, so its refusal arrives as accountLoginError;
  // finishOnboardingFlow() hands the same text back as its result.
  view().loginRequested(QString::fromStdString(kUid), 1, secret);
  ASSERT_EQ(errors.list.size(), 1);
  EXPECT_EQ(errors.list[0].first, "invalid data JSON at byte 31");
  // A text that cannot be read says nothing about the password, so the wrong-password flag stays
  // off.
  EXPECT_FALSE(errors.list[0].second);
  EXPECT_TRUE(fake_backend::calls("CreateAccountAndLogin").empty());
  EXPECT_TRUE(fake_backend::calls("LoginAccount").empty());
}

TEST_F(OnboardingModuleTest, FlowDataAndValuesThatAreRefused) {
  struct Case {
    qlonglong flow;
    QString data;
    QString error;
  };
  // The flow number is checked first: 0, 13 and -1 fail although their data is complete. Then a
  // missing member, a member of the wrong type and a null one are each refused by name. An array
  // as quilletPayload counts as missing, just like none at all.
  for (const Case& c : {
           Case{0, flowData(), "Unknown onboarding flow: Unknown"},
           Case{13, flowData(), "Unknown onboarding flow: Unknown"},
           Case{-1, flowData(), "Unknown onboarding flow: Unknown"},
           Case{3, R"({"password":"","seedphrase":"","quilletPin":""})", "key not found: keyUid"},
           Case{1, flowData({{"password", 5}}), "member 'password' is not a string"},
           Case{1, flowData({{"seedphrase", nullptr}}), "member 'seedphrase' is not a string"},
           Case{10, flowData({{"quilletPayload", ordered_json::array()}}),
                "OnboardingLoginWithQuillet: missing quilletPayload"},
           Case{12, flowData(), "Onboarding import flow: missing quilletPayload"},
       }) {
    EXPECT_EQ(view().finishOnboardingFlow(c.flow, c.data), c.error) << c.flow << " " << c.data.toStdString();
  }
  // The refusals come before any account is created.
  EXPECT_TRUE(fake_backend::calls("CreateAccountAndLogin").empty());
  // Odd kinds of the flag and backup members read as their defaults.
  EXPECT_EQ(view().finishOnboardingFlow(3, flowData({{"enableBiometrics", "yes"},
                                                     {"backupImportFileUrl", 5},
                                                     {"thirdpartyServicesEnabled", 1}})),
            "");
  // The odd values did not switch anything on: a text is not taken for true and a number is not
  // taken for a file, so neither a biometrics task nor a backup task was queued.
  EXPECT_TRUE(m_module->postLoginTasks().empty());
}

TEST_F(OnboardingModuleTest, LoginMethodsOutsideTheEnumerationAreRefused) {
  LoginErrors errors(&view());
  // Methods 1, 2 and 3 are the ones other tests log in with; these lie just outside that range or
  // far from it. The data is a bare "{}", so an error about the method shows that it is looked at
  // before the data.
  for (qlonglong method : {0, 4, 255, -3}) view().loginRequested(QString::fromStdString(kUid), method, "{}");
  ASSERT_EQ(errors.list.size(), 4);
  for (const auto& error : errors.list) EXPECT_EQ(error.first, "Unknown login flow: Unknown");
  // With a valid method the data is checked next, and a number as password is refused, not
  // converted to text.
  view().loginRequested(QString::fromStdString(kUid), 1, R"({"password":7})");
  EXPECT_EQ(errors.list.back().first, "member 'password' is not a string");
  EXPECT_TRUE(fake_backend::calls("LoginAccount").empty());
}

TEST_F(OnboardingModuleTest, WrongPasswordIsToldApart) {
  LoginErrors errors(&view());
  struct Case {
    std::string error;
    bool wrongPassword;
  };
  // The first case shows that the known phrase is found inside a longer error, the second that its
  // letter case counts. An unrelated failure such as a full disk must not invite the user to type
  // the password again.
  for (const Case& c : {Case{"x: incorrect password provided", true}, Case{"Incorrect password provided", false},
                        Case{"file is not a database", true}, Case{"envelope: invalid key-encryption key", true},
                        Case{"disk full", false}}) {
    // A new script replaces the reply of the round before, so each login sees its own error.
    fake_backend::scriptExport("LoginAccount", ordered_json{{"error", c.error}}.dump());
    view().loginRequested(QString::fromStdString(kUid), 1, R"({"password":"pw"})");
    ASSERT_FALSE(errors.list.empty());
    // The backend's error is shown unchanged; the flag alone carries the judgement about the
    // password.
    EXPECT_EQ(errors.list.back().first.toStdString(), c.error);
    EXPECT_EQ(errors.list.back().second, c.wrongPassword) << c.error;
  }
}

// Only a phrase the backend maps to a key UID is valid; a check that failed as a
// whole answers two empty texts and is no valid phrase, nor a duplicate of a
// stored profile whose key UID is empty.
TEST_F(OnboardingModuleTest, PhraseChecks) {
  struct Case {
    fake_backend::Reply reply;
    bool valid;
    bool duplicate;
  };
  // The first reply names Ann's key UID, so it is valid and a duplicate; "0xnew" is valid and
  // unknown. The last has an empty key UID and would match the stored profile without one, if the
  // duplicate check compared before it tested for empty.
  for (const Case& c : {Case{R"({"keyUID":")" + kUid + R"("})", true, true}, Case{R"({"keyUID":"0xnew"})", true, false},
                        Case{R"({"error":"invalid mnemonic"})", false, false}, Case{R"({"error":""})", false, false},
                        Case{"garbage", false, false}, Case{R"({"keyUID":""})", false, false}}) {
    fake_backend::scriptExport("ValidateMnemonic", c.reply);
    // Both questions get the same scripted reply, so the two answers are read from identical
    // backend data.
    EXPECT_EQ(view().validMnemonic("some words"), c.valid) << *c.reply;
    EXPECT_EQ(view().isMnemonicDuplicate("some words"), c.duplicate) << *c.reply;
  }
}

TEST_F(OnboardingModuleTest, DeletingAProfile) {
  SignalCount counts(&view().model(), &onboarding::LoginAccountsModel::countChanged);
  // The key UID is checked before the backend is called. The single DeleteMultiaccount call
  // counted at the end belongs to the valid request, so this one never reached it.
  EXPECT_EQ(view().requestDeleteMultiaccount("../.."), "deleteMultiaccount failed: invalid key uid");
  EXPECT_EQ(view().model().rowCount(), 2);
  fake_backend::scriptExport("DeleteMultiaccount", R"({"error":""})");
  // An empty answer means success, and the row leaves the model without the list being read again.
  EXPECT_EQ(view().requestDeleteMultiaccount(QString::fromStdString(kUid)), "");
  ASSERT_EQ(view().model().rowCount(), 1);
  EXPECT_EQ(view().model().items()[0].username, "Nobody");
  // The profile that stays keeps its order 1 although it is now in row 0.
  EXPECT_EQ(view().model().items()[0].order, 1);
  EXPECT_EQ(counts.count(), 1);
  EXPECT_EQ(fake_backend::calls("DeleteMultiaccount").size(), 1u);
}

// A start that could not be queued ends the login: the user sees the failure and
// may log in again.
TEST_F(OnboardingModuleTest, MessengerStartThatFailsEndsTheLogin) {
  LoginErrors errors(&view());
  SignalCount ready(&view(), &onboarding::View::appShellReady);
  records::accounts::AccountDto account;
  account.name = "Ann";
  account.keyUid = kUid;
  // With this set, startMessenger() answers the text and onNodeLogin() has to report it, even
  // though the node login itself succeeded.
  m_delegate.startFailure = "task pool stopped";
  m_module->onNodeLogin("", account, {});
  ASSERT_EQ(errors.list.size(), 1);
  EXPECT_EQ(errors.list[0].first, "task pool stopped");

  // The second way to fail: the start was accepted but its outcome carries an error. It is
  // reported in the same manner.
  m_module->onMessengerStarted("node crashed");
  ASSERT_EQ(errors.list.size(), 2);
  EXPECT_EQ(errors.list[1].first, "node crashed");
  // Neither failure may lead on: the shell is not announced as ready and the delegate is not asked
  // to load the main window.
  EXPECT_EQ(ready.count(), 0);
  EXPECT_EQ(m_delegate.loads, 0);
}

TEST_F(OnboardingModuleTest, NodeLoginErrorReachesTheView) {
  LoginErrors errors(&view());
  auto signal = std::make_shared<signal_records::NodeSignal>(SignalType::NodeLogin);
  signal->error = "incorrect password provided";
  // Sent as an event and not by calling onNodeLogin(), so the test also covers the subscription
  // the module made while loading.
  m_events->emitEvent(signal_records::kNodeLoginSignal, *signal);
  ASSERT_EQ(errors.list.size(), 1);
  EXPECT_TRUE(errors.list[0].second);
  // A failed node login ends there; the messenger is not started for it.
  EXPECT_EQ(m_delegate.starts, 0);
}

// The create screen's display name reaches the creation request without the spaces
// around it; none, or only spaces, leaves it empty for the generated name.
TEST_F(OnboardingModuleTest, TheCreateFlowsDisplayNameGoesIntoTheRequest) {
  fake_backend::scriptExport("CreateAccountAndLogin", R"({"error":""})");
  const struct {
    ordered_json data;
    const char* sent;
  } cases[] = {
      {ordered_json::object(), ""},
      {{{"displayName", "  Ann Example "}}, "Ann Example"},
      {{{"displayName", "   "}}, ""},
  };
  for (const auto& c : cases) {
    // The fake backend keeps the calls of earlier rounds, so each round compares with the count
    // before its own request and reads the last entry.
    const std::size_t before = fake_backend::calls("CreateAccountAndLogin").size();
    ASSERT_EQ(view().finishOnboardingFlow(1, flowData(c.data)), "") << c.data.dump();
    const auto sent = fake_backend::calls("CreateAccountAndLogin");
    ASSERT_EQ(sent.size(), before + 1) << c.data.dump();
    // The fallback "(none)" tells a missing member from an empty one: without a name the request
    // must still carry displayName, as an empty text. For "  Ann Example " the outer spaces go and
    // the inner one stays.
    EXPECT_EQ(ordered_json::parse(sent.back().args.at(0)).value("displayName", "(none)"), c.sent) << c.data.dump();
  }
}

// The tasks run once, from a copy; then the list is empty and no secret stays.
TEST_F(OnboardingModuleTest, PostLoginTasksRunOnceAndLeaveNoSecret) {
  fake_backend::scriptExport("CreateAccountAndLogin", R"({"error":""})");
  fake_backend::scriptExport("LoadLocalBackup", R"({"error":""})");
  // For a profile that is not migrated, the credential saved for biometrics is the password
  // itself. The lost-card test scripts a migrated profile and gets a "dek:" credential instead.
  fake_backend::scriptExport("GetProfileEncryptionInfo", R"({"migrated":false,"error":""})");
  // Two options are set, biometrics and a backup file, and each queues one task, which gives the
  // two counted below.
  ASSERT_EQ(view().finishOnboardingFlow(1, flowData({{"enableBiometrics", true},
                                                      {"backupImportFileUrl", "/tmp/b.bak"}})),
            "");
  ASSERT_EQ(m_module->postLoginTasks().size(), 2u);
  // Keeps the task alive after the module has emptied its list, so that the test can look into it
  // later. The unchecked cast relies on the biometrics task being the first in the list.
  const auto biometrics = std::static_pointer_cast<onboarding::SaveBiometricsTask>(m_module->postLoginTasks()[0]);

  std::vector<QString> saves;
  QObject::connect(&view(), &onboarding::View::saveBiometricsRequested,
                   [&](const QString&, const QString& credential) { saves.push_back(credential); });
  SignalCount ready(&view(), &onboarding::View::appShellReady);
  // An empty error means that the messenger has started: this runs the tasks and then announces
  // the shell.
  m_module->onMessengerStarted("");
  ASSERT_EQ(saves.size(), 1);
  EXPECT_EQ(saves[0], "pw 123456");
  EXPECT_EQ(ready.count(), 1);
  EXPECT_TRUE(m_module->postLoginTasks().empty());
  // The credential is wiped in the task itself. Dropping the list would not be enough, since
  // another owner, like this test, may still hold the task.
  EXPECT_TRUE(biometrics->credential.empty());

  // A second report of the start finds no tasks, so nothing is saved or imported twice.
  m_module->onMessengerStarted("");
  EXPECT_EQ(saves.size(), 1);
  // The backup import runs on the pool; shutting it down and running the loop once settles that
  // work before the calls are counted.
  m_threadpool->shutdown();
  QCoreApplication::processEvents();
  EXPECT_EQ(fake_backend::calls("LoadLocalBackup").size(), 1u);
}

// Whatever the backend answers, no password, password hash, phrase or data key
// reaches a log line or an error the user is shown.
TEST_F(OnboardingModuleTest, NoSecretReachesALogLineOrAShownError) {
  // The secrets are unusual texts, so a hit in the log can hardly come from an ordinary message.
  const std::string password = "Pw-hunter-9071";
  const std::string phrase = "quartzy velvety mallow plinth ombre gusset tarn fjord kelp yodel wisp brisket";
  const std::string dek = "d3c0ded3c0de" + std::string(52, '7');
  // The hash starts with "0x"; the search uses the digits after it and so finds the hash with or
  // without the prefix.
  const std::string hash = hashPassword(password).substr(2);
  LoginErrors errors(&view());
  std::vector<std::string> shown;
  const QString uid = QString::fromStdString(kUid);
  const auto text = [](const ordered_json& data) { return QString::fromStdString(data.dump()); };
  // Five kinds of answer: a refusal, an object without the expected members, a text that is not
  // JSON, no answer at all, and success. Each takes the code down another path that might log
  // something.
  for (const fake_backend::Reply& reply : {fake_backend::Reply(R"({"error":"refused"})"), fake_backend::Reply(R"({"x":1})"),
                                           fake_backend::Reply("not json"), fake_backend::Reply(std::nullopt),
                                           fake_backend::Reply(R"({"error":""})")}) {
    for (const char* name : {"CreateAccountAndLogin", "RestoreAccountAndLogin", "LoginAccount", "ValidateMnemonic",
                             "CreateAccountFromMnemonicAndDeriveAccountsForPaths"})
      fake_backend::scriptExport(name, reply);
    // Each flow gets the password, the phrase and the key UID together, so a flow that logs its
    // whole input would show up whichever member it needs.
    for (qlonglong flow : {1, 2, 5, 8})
      shown.push_back(view().finishOnboardingFlow(flow, flowData({{"password", password}, {"seedphrase", phrase},
                                                                  {"keyUid", kUid}, {"enableBiometrics", true}}))
                          .toStdString());
    // The three logins carry a different secret each: the password, the dek and the phrase.
    view().loginRequested(uid, 1, text({{"password", password}, {"updateBiometrics", true}}));
    view().loginRequested(uid, 1, text({{"password", ""}, {"dek", dek}}));
    view().loginRequested(uid, 3, text({{"mnemonic", phrase}}));
    view().validMnemonic(QString::fromStdString(phrase));
    view().isMnemonicDuplicate(QString::fromStdString(phrase));
  }
  // Unreadable data that holds the secrets.
  for (const std::string& broken : {R"({"password":")" + password + R"(",, "seedphrase":")" + phrase + R"("})",
                                    R"({"mnemonic":)" + phrase + "}", R"({"dek":")" + dek + R"(" )" + password}) {
    // The broken texts hold secrets near the place where parsing fails, which is what a parser's
    // own message tends to quote.
    shown.push_back(view().finishOnboardingFlow(1, QString::fromStdString(broken)).toStdString());
    view().loginRequested(uid, 1, QString::fromStdString(broken));
  }
  for (const auto& error : errors.list) shown.push_back(error.first.toStdString());
  // Runs the tasks queued by the flows above, so that their log lines are searched too.
  m_module->onMessengerStarted("");
  const std::string logs = console();
  // Without any captured line the searches below would succeed and prove nothing.
  ASSERT_FALSE(logs.empty());
  // The first 7 characters of the phrase are its first word, "quartzy", so even a phrase that was
  // cut short in a message is found.
  for (const std::string& secret : {password, hash, phrase.substr(0, 7), dek}) {
    EXPECT_EQ(logs.find(secret), std::string::npos) << secret;
    for (const std::string& error : shown) EXPECT_EQ(error.find(secret), std::string::npos) << secret << " in " << error;
  }
}

TEST_F(OnboardingModuleTest, FreshProfileOnlyAfterAFlow) {
  global::LocalAccountSettings* settings = global::getLocalAccountSettings();
  records::accounts::AccountDto account;
  account.name = "Ann";
  account.keyUid = kUid;
  m_accounts->setLoggedInAccount(account);
  // An app load that no onboarding flow came before belongs to an existing profile, so the fresh
  // mark stays off.
  m_module->onAppLoaded(account);
  EXPECT_FALSE(settings->isFreshProfile());
  fake_backend::scriptExport("CreateAccountAndLogin", R"({"error":""})");
  // The finished flow is what turns the mark on: the same account and the same call give the other
  // answer afterwards.
  view().finishOnboardingFlow(1, flowData());
  m_module->onAppLoaded(account);
  EXPECT_TRUE(settings->isFreshProfile());
}

}  // namespace

namespace {

// A login signal whose account lacks a name or a key UID opens no settings file:
// none is ever named after an empty name.
TEST_F(OnboardingModuleTest, AccountWithoutNameOrKeyUidOpensNoSettingsFile) {
  // The answer is scripted so that a start request, should one reach the backend, does not fail
  // for lack of a reply.
  fake_backend::script("zephelext_startMessenger", "{}");
  global::LocalAccountSettings* settings = global::getLocalAccountSettings();
  records::accounts::AccountDto account;
  account.keyUid = kUid;
  m_module->onNodeLogin("", account, {});
  // An empty file name means that no settings file was opened. TearDown destroys the settings
  // object after each test, so no name is left over from another one.
  EXPECT_TRUE(settings->fileName().isEmpty()) << settings->fileName().toStdString();
  // The second half swaps the gap: now the name is there and the key UID is missing, so both are
  // needed.
  account.keyUid.clear();
  account.name = "Ann";
  m_module->onNodeLogin("", account, {});
  EXPECT_TRUE(settings->fileName().isEmpty()) << settings->fileName().toStdString();
}

}  // namespace

namespace {

// The card holds the keypair of the profile the user picked: log in with the keys
// derived from the card's phrase, or say why not.
TEST_F(OnboardingModuleTest, ImportFlowWithThePickedProfilesCard) {
  // The picked profile and the card have the same key UID, which is the condition for a login
  // instead of a restore.
  const QString data = flowData({{"selectedProfileKeyUid", kUid},
                                 {"quilletPayload", {{"keyUid", kUid}, {"seedPhrase", "card words"}}}});
  // The derivation succeeds but returns no keys. The flow has to stop with its own message, as
  // there is nothing to log in with.
  fake_backend::scriptExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths", R"({"derived":{}})");
  EXPECT_EQ(view().finishOnboardingFlow(12, data),
            "failed to derive encryption public key or whisper private key from seed phrase");
  EXPECT_TRUE(fake_backend::calls("LoginAccount").empty());

  fake_backend::scriptExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths",
                             R"({"derived":{"m/43'/60'/1581'/1'/0":{"publicKey":"0x04enc"},)"
                             R"("m/43'/60'/1581'/0'/0":{"privateKey":"0xchat"}}})");
  fake_backend::scriptExport("LoginAccount", R"({"error":""})");
  // Flow 11 here and flow 12 above take the same data down the same road.
  EXPECT_EQ(view().finishOnboardingFlow(11, data), "");
  const ordered_json sent = ordered_json::parse(fake_backend::calls("LoginAccount").at(0).args.at(0));
  // The card profile's password is the public key derived for the first path; the private key of
  // the second path is sent beside it as the chat key.
  EXPECT_EQ(sent["password"], "0x04enc");
  EXPECT_EQ(sent["quilletWhisperPrivateKey"], "0xchat");
  EXPECT_EQ(sent["keyUid"], kUid);
  // Index 1 is the successful derivation, since the failed attempt above was call 0. The arrays
  // are compared in order, encryption path first.
  EXPECT_EQ(ordered_json::parse(fake_backend::calls("CreateAccountFromMnemonicAndDeriveAccountsForPaths").at(1).args.at(0))["paths"],
            ordered_json::parse(R"(["m/43'/60'/1581'/1'/0","m/43'/60'/1581'/0'/0"])"));

  // Another profile picked, or none: the card's phrase restores with an empty password.
  fake_backend::scriptExport("RestoreAccountAndLogin", R"({"error":""})");
  // Without selectedProfileKeyUid there is no match with the card, even though kUid is a stored
  // profile, so the phrase is restored as an account. The card's quilletUid becomes
  // quilletInstanceUID.
  EXPECT_EQ(view().finishOnboardingFlow(11, flowData({{"quilletPayload", {{"keyUid", kUid}, {"seedPhrase", "card words"},
                                                                          {"quilletUid", "card-1"}}}})),
            "");
  const ordered_json restore = ordered_json::parse(fake_backend::calls("RestoreAccountAndLogin").at(0).args.at(0));
  EXPECT_EQ(restore["mnemonic"], "card words");
  EXPECT_EQ(restore["quilletInstanceUID"], "card-1");
}

// The lost-card flow: a login with the card's phrase, then after the messenger
// start the keypair comes back into the app under the new password, the profile is
// logged out and the list is read again; the hand-over waits for all that.
TEST_F(OnboardingModuleTest, LostCardFlowConvertsTheKeypairBeforeAnyHandOver) {
  fake_backend::scriptExport("LoginAccount", R"({"error":""})");
  // A migrated profile has its dek exported, and the credential saved for biometrics is then
  // "dek:" followed by it, not the new password.
  fake_backend::scriptExport("GetProfileEncryptionInfo", R"({"migrated":true,"error":""})");
  fake_backend::scriptExport("ExportProfileDEK", R"({"dek":"0xdek"})");
  // Only the encryption key is derived here; the conversion needs it as the keypair's old
  // password.
  fake_backend::scriptExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths",
                             R"({"keyUid":")" + kUid + R"(","derived":{"m/43'/60'/1581'/1'/0":{"publicKey":"0x04enc"}}})");
  fake_backend::scriptExport("ConvertToRegularAccount", R"({"error":""})");
  fake_backend::scriptExport("Logout", R"({"error":""})");
  SignalCount state(&view(), &onboarding::View::convertQuilletAccountStateChanged);
  ASSERT_EQ(view().finishOnboardingFlow(8, flowData({{"keyUid", kUid},
                                                     {"seedphrase", "card words"},
                                                     {"password", "new pw 1"},
                                                     {"enableBiometrics", true}})),
            "");
  // State 1 is set as soon as the flow is accepted, before the messenger has started, and is
  // announced once.
  EXPECT_EQ(view().getConvertQuilletAccountState(), 1);
  EXPECT_EQ(state.count(), 1);
  const auto login = fake_backend::calls("LoginAccount");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(ordered_json::parse(login[0].args.at(0))["mnemonic"], "card words");

  // Both signals write into one list, so the test sees their order and not just that they came.
  std::vector<std::string> order;
  QObject::connect(&view(), &onboarding::View::deleteBiometricsRequested,
                   [&](const QString& account) { order.push_back("delete " + account.toStdString()); });
  QObject::connect(&view(), &onboarding::View::saveBiometricsRequested,
                   [&](const QString&, const QString& credential) { order.push_back("save " + credential.toStdString()); });
  SignalCount ready(&view(), &onboarding::View::appShellReady);
  records::accounts::AccountDto account;
  account.name = "Ann";
  account.keyUid = kUid;
  m_accounts->setLoggedInAccount(account);
  m_module->onMessengerStarted("");
  // The old biometrics entry goes before the new one is saved; the other way round, the deletion
  // could take the new credential with it.
  EXPECT_EQ(order, (std::vector<std::string>{"delete " + kUid, "save dek:0xdek"}));
  // The tasks have run, but the conversion is still under way, so the shell must not be shown yet.
  EXPECT_EQ(ready.count(), 0);

  QElapsedTimer timer;
  timer.start();
  // The conversion finishes on the event loop. The loop leaves as soon as the state is no longer
  // 1, and after five seconds at the latest, so a hang fails the next line instead of blocking the
  // run.
  while (view().getConvertQuilletAccountState() == 1 && timer.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(view().getConvertQuilletAccountState(), 2);
  // This starts as true, as the card status test shows, and a conversion that went well turns it
  // off.
  EXPECT_FALSE(view().getConvertQuilletAccountRestartRequired());
  const auto convert = fake_backend::calls("ConvertToRegularAccount");
  ASSERT_EQ(convert.size(), 1u);
  // The arguments in order: the phrase, the old password, which is the card's encryption public
  // key, and the new password. The new one goes out hashed, the old one as it was derived.
  EXPECT_EQ(convert[0].args.at(0), "card words");
  EXPECT_EQ(convert[0].args.at(1), "0x04enc");
  EXPECT_EQ(convert[0].args.at(2), hashPassword("new pw 1"));
  EXPECT_EQ(fake_backend::calls("Logout").size(), 1u);
  // One read of the profiles came from load() in SetUp, the other follows the logout, when the
  // converted profile has to appear in the list.
  EXPECT_EQ(fake_backend::calls("InitializeApplication").size(), 2u);
  // The user is back at the login screen after the conversion, so this flow ends without a
  // hand-over.
  EXPECT_EQ(ready.count(), 0);
  EXPECT_EQ(m_delegate.loads, 0);
}

// The card's status reaches the view's properties as the card service reports it.
TEST_F(OnboardingModuleTest, CardStatusFillsTheViewsCardProperties) {
  // The values before any report: the wallet list is "[]" and not an empty text, so a screen can
  // parse it at once.
  EXPECT_EQ(view().getQuilletState(), 0);
  EXPECT_FALSE(view().getQuilletStatusAvailable());
  EXPECT_EQ(view().getQuilletCardMetadataWalletAccountsJson(), "[]");
  EXPECT_TRUE(view().getConvertQuilletAccountRestartRequired());
  EXPECT_FALSE(view().getQuilletModule().isValid());
  // Kept to compare at the end: card reports must not swap the accounts model for another object
  // under the views bound to it.
  const QVariant model = view().getLoginAccountsModel();
  SignalCount changed(&view(), &onboarding::View::quilletEventChanged);
  const QString signal = QString::fromStdString(R"({"type":"status-changed","event":{"state":"ready",
      "quilletInfo":{"instanceUID":"00ff","availableSlots":3,"keyUID":"abcd"},
      "quilletStatus":{"remainingAttemptsPIN":2,"remainingAttemptsPUK":5,"keyInitialized":true},
      "metadata":{"name":"My card","wallets":[{"path":"m/44'/60'/0'/0/0","address":"0xa1","publicKey":"04bb"}]}}})");
  m_quillet->receiveQuilletSignalV2(signal);
  // The same report again raises the change signal again; the view does not compare it with what
  // it already shows.
  m_quillet->receiveQuilletSignalV2(signal);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(view().property("quilletState").toLongLong(), 10);
  // The card reports its key UID without a prefix and the view adds "0x": "abcd" becomes "0xabcd".
  // The instance UID stays as sent.
  EXPECT_EQ(view().getQuilletKeyUID(), "0xabcd");
  EXPECT_EQ(view().getQuilletUID(), "00ff");
  EXPECT_EQ(view().getQuilletRemainingPinAttempts(), 2);
  EXPECT_EQ(view().getQuilletRemainingPukAttempts(), 5);
  EXPECT_TRUE(view().getQuilletStatusAvailable());
  EXPECT_EQ(view().getQuilletAvailableSlots(), 3);
  EXPECT_EQ(view().getQuilletCardMetadataName(), "My card");
  // The wallets come back as compact JSON with the members in the order sent. The public key gains
  // the "0x" prefix; the address had it already and is not prefixed twice.
  EXPECT_EQ(view().getQuilletCardMetadataWalletAccountsJson(),
            R"([{"path":"m/44'/60'/0'/0/0","address":"0xa1","publicKey":"0x04bb"}])");
  EXPECT_EQ(view().getLoginAccountsModel(), model);
}

// The card reports only its changes: an onboarding made after the card went in (as
// after a logout) shows the card service's last report from its start, before any
// new one arrives.
TEST_F(OnboardingModuleTest, AnOnboardingMadeAfterTheCardWentInShowsItAtOnce) {
  // Two reports with no equal values in the fields checked below, apart from the state, so a
  // module that picked up the first one would be caught.
  m_quillet->receiveQuilletSignalV2(R"({"type":"status-changed","event":{"state":"ready",
      "quilletInfo":{"instanceUID":"00aa","availableSlots":4,"keyUID":"abcd"},
      "quilletStatus":{"remainingAttemptsPIN":3,"remainingAttemptsPUK":5,"keyInitialized":true},
      "metadata":{"name":"Card","wallets":[]}}})");
  m_quillet->receiveQuilletSignalV2(R"({"type":"status-changed","event":{"state":"ready",
      "quilletInfo":{"instanceUID":"00bb","availableSlots":2,"keyUID":"ef01"},
      "quilletStatus":{"remainingAttemptsPIN":1,"remainingAttemptsPUK":4,"keyInitialized":true},
      "metadata":{"name":"Second card","wallets":[]}}})");
  // The emitter and the services live on while the module is replaced, which is the situation
  // after a logout.
  m_module->destroy();
  m_module = std::make_shared<onboarding::Module>(m_delegate, m_events, m_general, m_accounts, nullptr, m_devices,
                                                  m_quillet);
  m_module->load();
  EXPECT_EQ(view().getQuilletState(), 10);
  EXPECT_EQ(view().getQuilletKeyUID(), "0xef01");
  EXPECT_EQ(view().getQuilletUID(), "00bb");
  EXPECT_EQ(view().getQuilletRemainingPinAttempts(), 1);
  EXPECT_EQ(view().getQuilletRemainingPukAttempts(), 4);
  EXPECT_EQ(view().getQuilletAvailableSlots(), 2);
  EXPECT_EQ(view().getQuilletCardMetadataName(), "Second card");
  // Later reports go on reaching it.
  SignalCount changed(&view(), &onboarding::View::quilletEventChanged);
  // A report without card information clears what the card before it had filled in, so the key UID
  // is empty again.
  m_quillet->receiveQuilletSignalV2(R"({"type":"status-changed","event":{"state":"waiting-for-card"}})");
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(view().getQuilletState(), 3);
  EXPECT_EQ(view().getQuilletKeyUID(), "");
}

// The card screens' management module: made once however often it is asked for,
// fed by the simulated card's reports while it exists, and gone with its
// subscriptions once destroyed.
TEST_F(OnboardingModuleTest, CardManagementModuleFollowsTheCardWhileItExists) {
  SignalCount changed(&view(), &onboarding::View::quilletModuleChanged);
  // The onboarding module's own subscription is already in this number. The checks below are
  // relative to it: one more while the card module exists, the same again once it is destroyed.
  const std::size_t handlersBefore = m_events->handlerCount(records::quillet::kQuilletStateUpdatedEvent);
  // There is no card module yet, so this has to do nothing and announce nothing.
  m_module->destroyQuilletModule();
  EXPECT_EQ(changed.count(), 0);
  view().prepareQuilletModule();
  view().prepareQuilletModule();
  EXPECT_EQ(changed.count(), 1);
  ASSERT_NE(m_module->quilletModule(), nullptr);
  // QML gets the view as a plain QObject inside a QVariant. The cast gives null if the variant
  // holds an object of another type.
  auto* card = qobject_cast<quillet_management::View*>(view().getQuilletModule().value<QObject*>());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card, m_module->quilletModule()->view());
  EXPECT_EQ(card->getCardMetadataWalletAccountsJson(), "[]");
  EXPECT_EQ(m_events->handlerCount(records::quillet::kQuilletStateUpdatedEvent), handlersBefore + 1);

  // From here the simulated card's signals have a way in: the backend callbacks pass them to
  // m_quillet, which the test has to detach again before it ends.
  setSignalReceivers(nullptr, m_quillet.get());
  installBackendCallbacks();
  SignalCount uidChanged(card, &quillet_management::View::quilletUidChanged);
  SignalCount stateChanged(card, &quillet_management::View::quilletStateChanged);
  quillet::SimulatedCard::instance().useScenario(quillet::CardScenario::fromText(R"({"reader":true,"card":{
      "present":true,"instanceUID":"00112233445566778899aabbccddeeff","initialized":true,
      "phrase":"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about",
      "pin":"123456","puk":"123456789012","pinAttempts":3,"pukAttempts":5,"slots":4,"name":"Card"},"delayMs":0})"));
  EXPECT_TRUE(waitUntil([&] { return card->getQuilletState() == "ready"; }));
  EXPECT_EQ(card->getQuilletUid(), "00112233445566778899aabbccddeeff");
  EXPECT_EQ(card->getRemainingPinAttempts(), 3);
  EXPECT_EQ(card->getRemainingPukAttempts(), 5);
  EXPECT_EQ(card->getAvailableSlots(), 4);
  EXPECT_TRUE(card->getQuilletStatusAvailable());
  // The key UID is derived from the card's phrase, so the test checks its prefix and does not fix
  // the value.
  EXPECT_EQ(card->getKeyUid().left(2), "0x");
  EXPECT_EQ(card->getCardMetadataName(), "Card");
  // The state is announced on a change, the card's identity on every report.
  const int states = stateChanged.count();
  // How many reports came before "ready" is not fixed, so the next checks compare with these
  // counts and not with absolute numbers.
  const int uids = uidChanged.count();
  m_quillet->receiveQuilletSignalV2(R"({"type":"status-changed","event":{"state":"ready",
      "quilletInfo":{"instanceUID":"00112233445566778899aabbccddeeff","availableSlots":4}}})");
  EXPECT_EQ(stateChanged.count(), states);
  EXPECT_EQ(uidChanged.count(), uids + 1);

  // The second call finds nothing to destroy. The total of 2 is one change for making the module
  // and one for removing it.
  view().destroyQuilletModule();
  view().destroyQuilletModule();
  EXPECT_EQ(changed.count(), 2);
  EXPECT_FALSE(view().getQuilletModule().isValid());
  EXPECT_EQ(m_module->quilletModule(), nullptr);
  EXPECT_EQ(m_events->handlerCount(records::quillet::kQuilletStateUpdatedEvent), handlersBefore);
  // Reports after that reach no card module.
  quillet::SimulatedCard::instance().useScenario(std::nullopt);
  // Lets anything the removed card has queued arrive while m_quillet is still the receiver; the
  // receivers are cleared after that.
  QCoreApplication::processEvents();
  clearSignalReceivers();

  // The hand-over to the main window takes a card module along.
  view().prepareQuilletModule();
  m_module->cleanupAfterMainTransition();
  EXPECT_EQ(m_module->quilletModule(), nullptr);
  // One below the baseline: the hand-over ends the card module's subscription and also the
  // onboarding module's own.
  EXPECT_EQ(m_events->handlerCount(records::quillet::kQuilletStateUpdatedEvent), handlersBefore - 1);
  // Carries out deletions that were put off with deleteLater() now, so that they do not wait in
  // the queue for a later test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A card login on the simulated card: a wrong PIN is a wrong password; the right one
// logs the picked profile in with the card's encryption key and chat key.
TEST_F(OnboardingModuleTest, CardLoginWithTheCardsExportedKeys) {
  auto scenario = cardHoldingTheTestPhrase("123456");
  ASSERT_TRUE(scenario.has_value());
  quillet::SimulatedCard::instance().useScenario(scenario);
  fake_backend::scriptExport("LoginAccount", R"({"error":""})");
  LoginErrors errors(&view());
  const auto waitFor = [](const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
  };
  // The answer of the card comes later through the event loop, so the test waits for the error
  // instead of reading it at once.
  view().loginRequested(QString::fromStdString(kUid), 2, R"({"pin":"000000"})");
  ASSERT_TRUE(waitFor([&] { return !errors.list.empty(); }));
  EXPECT_EQ(errors.list[0].first, "login action quillet response error: wrong pin");
  EXPECT_TRUE(errors.list[0].second);
  // With a wrong PIN no keys are exported, so the backend is not asked to log in.
  EXPECT_TRUE(fake_backend::calls("LoginAccount").empty());

  view().loginRequested(QString::fromStdString(kUid), 2, R"({"pin":"123456","pairingPassword":"pairing"})");
  ASSERT_TRUE(waitFor([] { return !fake_backend::calls("LoginAccount").empty(); }));
  const ordered_json request = ordered_json::parse(fake_backend::calls("LoginAccount").at(0).args.at(0));
  EXPECT_EQ(request["keyUid"], kUid);
  // "0x04" is the start of an uncompressed public key in hex. The real values depend on the card's
  // phrase, so the checks look at shape.
  EXPECT_EQ(request["password"].get<std::string>().substr(0, 4), "0x04");
  // 66 characters are "0x" and 64 hex digits, the length of a 32-byte private key.
  EXPECT_EQ(request["quilletWhisperPrivateKey"].get<std::string>().size(), 66u);
  EXPECT_EQ(request["walletXPub"].get<std::string>().substr(0, 4), "xpub");
  EXPECT_EQ(errors.list.size(), 1u);
  quillet::SimulatedCard::instance().useScenario(std::nullopt);

  // Keys that arrive while no card login runs are not used.
  view().loginRequested(QString::fromStdString(kUid), 1, R"({"password":"pw"})");
  // The password login just before has made method 1 the current one, so exported keys no longer
  // belong to a running card login. The total of 2 is the card login and the password login; the
  // stray keys add none.
  m_module->onQuilletExportLoginKeysSuccess({});
  EXPECT_EQ(fake_backend::calls("LoginAccount").size(), 2u);
  // A missing PIN is refused from the data alone, before the card is asked.
  view().loginRequested(QString::fromStdString(kUid), 2, R"({"pairingPassword":"x"})");
  EXPECT_EQ(errors.list.back().first, "key not found: pin");
}

// A stored card profile's login that the card refuses: only a wrong PIN counts as a
// wrong password; no card in the reader, or a blocked PIN, reaches the screen as the
// card's own error, not as a PIN to type again.
TEST_F(OnboardingModuleTest, OnlyAWrongPinIsAWrongPasswordOfACardLogin) {
  auto blocked = cardHoldingTheTestPhrase("123456");
  ASSERT_TRUE(blocked.has_value());
  // With no attempts left, the card refuses before the PIN is compared, which is a different error
  // from a wrong PIN.
  blocked->pinAttempts = 0;
  const struct {
    std::optional<quillet::CardScenario> card;
    std::string error;
    bool wrongPassword;
  } cases[] = {
      {cardHoldingTheTestPhrase("123456"), "login action quillet response error: wrong pin", true},
      {std::nullopt, "login action quillet response error: no card inserted", false},
      {blocked, "login action quillet response error: pin blocked", false},
  };
  LoginErrors errors(&view());
  for (const auto& c : cases) {
    // Each case starts from its own scenario, so an attempt used up in one does not count in the
    // next. The same wrong PIN goes out each time, and what differs is the card.
    quillet::SimulatedCard::instance().useScenario(c.card);
    // Emptied before the request, or the wait below would be satisfied by the error of the case
    // before.
    errors.list.clear();
    view().loginRequested(QString::fromStdString(kUid), 2, R"({"pin":"000000"})");
    ASSERT_TRUE(waitUntil([&] { return !errors.list.empty(); })) << c.error;
    EXPECT_EQ(errors.list[0].first.toStdString(), c.error);
    EXPECT_EQ(errors.list[0].second, c.wrongPassword) << c.error;
  }
  quillet::SimulatedCard::instance().useScenario(std::nullopt);
}

// A login through the onboarding's card management module, on the simulated card,
// for a profile this app does not store: its answers are the card module's alone. A
// card login of a stored profile that failed before leaves the login method on the
// card, yet neither the card module's wrong PIN nor its keys reach that profile's
// login; the keys set the card's profile up through the card flow instead.
TEST_F(OnboardingModuleTest, CardModuleLoginSetsUpTheCardsProfileAndNotTheStoredOne) {
  // "482916" is the right PIN and "739105" the wrong one. The wrong one is typed twice before the
  // right one, which fits into the scenario's three attempts; a third wrong try would not.
  auto scenario = cardHoldingTheTestPhrase("482916");
  ASSERT_TRUE(scenario.has_value());
  setSignalReceivers(nullptr, m_quillet.get());
  installBackendCallbacks();
  // The card is in the reader before the card module is made.
  quillet::SimulatedCard::instance().useScenario(scenario);
  // Waits until the onboarding view has the card, because the key UID read on the next line comes
  // from that report.
  ASSERT_TRUE(waitUntil([&] { return view().getQuilletUID() == "0123456789abcdef0123456789abcdef"; }));
  const std::string cardUid = view().getQuilletKeyUID().toStdString();
  ASSERT_EQ(cardUid.substr(0, 2), "0x");
  fake_backend::scriptExport("LoginAccount", R"({"error":""})");
  fake_backend::scriptExport("RestoreAccountAndLogin", R"({"error":""})");
  // The card's wallet root key gives the default account.
  const std::string walletAddress = "0x" + std::string(40, 'e');
  // The card exports an extended public key for its wallet root; the backend derives the account
  // at "0/0" from it. The scripted result appears again in the restore request below.
  fake_backend::scriptExport("DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths",
                             R"({"jsonrpc":"2.0","id":0,"result":{"0/0":{"publicKey":"0x04wallet","address":")" +
                                 walletAddress + R"("}}})");
  LoginErrors errors(&view());
  view().loginRequested(QString::fromStdString(kUid), 2, R"({"pin":"739105"})");
  ASSERT_TRUE(waitUntil([&] { return !errors.list.empty(); }));
  // The precondition of the whole test: the failed login has left the card as the current method,
  // so a module that looked at the method alone would take the answers that follow for its own.
  ASSERT_EQ(m_module->loginFlow(), onboarding::LoginMethod::Quillet);

  view().prepareQuilletModule();
  ASSERT_NE(m_module->quilletModule(), nullptr);
  quillet_management::View* card = m_module->quilletModule()->view();
  std::vector<QString> cardErrors;
  std::vector<QString> cardLogins;
  QObject::connect(card, &quillet_management::View::quilletAsyncLoginError,
                   [&](const QString& error) { cardErrors.push_back(error); });
  QObject::connect(card, &quillet_management::View::quilletAsyncLoginSuccess,
                   [&](const QString& data) { cardLogins.push_back(data); });
  // The card module was made after the card had gone in, and it shows the card without a new
  // report.
  EXPECT_EQ(card->getQuilletUid(), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(card->getKeyUid().toStdString(), cardUid);

  card->startAsyncLogin(QString::fromStdString(cardUid), "739105", true, "");
  ASSERT_TRUE(waitUntil([&] { return !cardErrors.empty(); }));
  EXPECT_EQ(cardErrors[0], "login action quillet response error: wrong pin");
  // The same request with the right PIN; the earlier error does not block it, and the success
  // carries the payload for the flow.
  card->startAsyncLogin(QString::fromStdString(cardUid), "482916", true, "");
  ASSERT_TRUE(waitUntil([&] { return !cardLogins.empty(); })) << cardErrors.back().toStdString();
  // Whatever else the card's answers reach runs in the same turn; one more turn of
  // the loop lets anything queued behind them arrive too.
  QCoreApplication::processEvents();
  // Still the one error of the stored profile's login: the card module's wrong PIN was not
  // reported here, and its keys started no login.
  EXPECT_EQ(errors.list.size(), 1u);
  EXPECT_TRUE(fake_backend::calls("LoginAccount").empty());
  EXPECT_EQ(cardErrors.size(), 1u);

  const ordered_json payload = ordered_json::parse(cardLogins[0].toStdString());
  EXPECT_EQ(payload["flow"], "onboarding-login-with-quillet");
  // The success data of the card module goes into the flow unchanged, as quilletPayload. The
  // password is empty because the card's keys take its place.
  EXPECT_EQ(view().finishOnboardingFlow(10, flowData({{"password", ""}, {"quilletPayload", payload}})), "");
  ASSERT_EQ(fake_backend::calls("RestoreAccountAndLogin").size(), 1u);
  const ordered_json request = ordered_json::parse(fake_backend::calls("RestoreAccountAndLogin")[0].args.at(0));
  EXPECT_EQ(request["quilletInstanceUID"], "0123456789abcdef0123456789abcdef");
  const ordered_json& keys = request["quillet"];
  EXPECT_EQ(keys["keyUID"], cardUid);
  EXPECT_EQ(keys["whisperPrivateKey"].get<std::string>().size(), 66u);
  EXPECT_EQ(keys["encryptionPublicKey"].get<std::string>().substr(0, 4), "0x04");
  EXPECT_EQ(keys["walletXPub"].get<std::string>().substr(0, 4), "xpub");
  EXPECT_EQ(keys["walletAddress"], walletAddress);
  EXPECT_EQ(keys["walletPublicKey"], "0x04wallet");
  // The PINs typed never reach a log line.
  for (const char* pin : {"482916", "739105"}) EXPECT_EQ(console().find(pin), std::string::npos) << pin;
  // Order matters at the end: the card is removed, what that sends is processed, and then the
  // receivers are cleared.
  quillet::SimulatedCard::instance().useScenario(std::nullopt);
  QCoreApplication::processEvents();
  clearSignalReceivers();
}

// The card flow that restores a profile from the card's exported keys.
TEST_F(OnboardingModuleTest, CardRestoreSendsTheExportedKeysAsTheCardData) {
  fake_backend::scriptExport("RestoreAccountAndLogin", R"({"error":""})");
  // The values are short marks, different for each key, so a value that ended up under the wrong
  // name would show in the comparison below.
  const ordered_json payload{{"keyUid", kUid},
                             {"quilletUid", "00ff"},
                             {"exportedKeys",
                              {{"masterKey", {{"address", "0xm"}}},
                               {"whisperPrivateKey", {{"address", "0xw"}, {"publicKey", "04w"}, {"privateKey", "0xk"}}},
                               {"walletKey", {{"address", "0xwa"}, {"publicKey", "0x04wa"}}},
                               {"walletRootKey", {{"address", "0xr"}}},
                               {"eip1581", {{"address", "0xe"}}},
                               {"encryptionPrivateKey", {{"publicKey", "0x04enc"}}},
                               {"extendedPublicKey", {{"xpub", "xpub6"}}}}}};
  EXPECT_EQ(view().finishOnboardingFlow(10, flowData({{"quilletPayload", payload}})), "");
  ASSERT_EQ(fake_backend::calls("RestoreAccountAndLogin").size(), 1u);
  const ordered_json request = ordered_json::parse(fake_backend::calls("RestoreAccountAndLogin")[0].args.at(0));
  // There is no phrase in this flow; the restore rests on the "quillet" object alone.
  EXPECT_EQ(request["mnemonic"], "");
  // Comparing the text checks the order of the members as well as their values. The public key
  // "04w" gains "0x", while "0x04wa", which has the prefix already, stays as it is.
  EXPECT_EQ(request["quillet"].dump(),
            R"({"keyUID":")" + kUid + R"(","address":"0xm","whisperPrivateKey":"0xk","whisperPublicKey":"0x04w",)"
            R"("whisperAddress":"0xw","walletPublicKey":"0x04wa","walletAddress":"0xwa","walletRootAddress":"0xr",)"
            R"("eip1581Address":"0xe","encryptionPublicKey":"0x04enc","walletXPub":"xpub6","coldWallet":"veltrix-quillet"})");
  EXPECT_EQ(request["quilletInstanceUID"], "00ff");
  EXPECT_EQ(m_module->onboardingFlow(), onboarding::OnboardingFlow::OnboardingLoginWithQuillet);
}

// The events the module follows before a profile is open, and after the hand-over
// only the main window's outcome; QML's clean-up then drops those too.
TEST_F(OnboardingModuleTest, FollowsTheLoginRoadUntilTheHandOver) {
  const std::vector<const char*> road = {"signal:node.login", "quilletStateUpdated", "quilletLoginFinished",
                                         "errorWhileLogin", "signal:db.reEncryption.started",
                                         "signal:db.reEncryption.finished", "convertingProfileKeypair",
                                         "messengerStartedSignal"};
  const std::vector<const char*> mainWindow = {"signalMainLoaded", "chatsLoadingFailed"};
  // Exactly one handler each: none would leave an event unheard, and two would handle it twice.
  for (const char* event : road) EXPECT_EQ(m_events->handlerCount(event), 1u) << event;
  for (const char* event : mainWindow) EXPECT_EQ(m_events->handlerCount(event), 1u) << event;

  // A start without an error and without tasks leads straight to the hand-over, so the delegate's
  // load and the dropped subscriptions can be checked at once.
  m_module->onMessengerStarted("");
  EXPECT_EQ(m_delegate.loads, 1);
  for (const char* event : road) EXPECT_EQ(m_events->handlerCount(event), 0u) << event;
  for (const char* event : mainWindow) EXPECT_EQ(m_events->handlerCount(event), 1u) << event;
  SignalCount loaded(&view(), &onboarding::View::appLoaded);
  LoginErrors errors(&view());
  m_events->emitEvent(main_module::kMainLoaded, Args());
  // The two outcomes are emitted one after the other just to check both handlers: the first
  // announces the loaded app, the second becomes a login error with a fixed text.
  m_events->emitEvent(records::chat::kChatsLoadingFailed, Args());
  EXPECT_EQ(loaded.count(), 1);
  ASSERT_EQ(errors.list.size(), 1u);
  EXPECT_EQ(errors.list[0].first, "Failed to load main module, please restart the app and try again.");

  m_module->cleanupAfterMainTransition();
  // QML may ask for the clean-up more than once; the second call has to find nothing left to do.
  // After it there is no view, so the test asks the module and does not use view().
  m_module->cleanupAfterMainTransition();
  for (const char* event : mainWindow) EXPECT_EQ(m_events->handlerCount(event), 0u) << event;
  EXPECT_EQ(m_module->view(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The receiving call may return before the signal that carries the profile is in: the
// screen, which logs in once it hears the pairing finished, hears it only with the profile.
TEST_F(OnboardingModuleTest, ASyncFinishesForTheScreenOnlyOnceTheProfileIsIn) {
  // SetUp does not start the devices service, so the tests that follow a pairing do it themselves
  // before the first step.
  m_devices->init();
  fake_backend::scriptExport("InputConnectionStringForBootstrapping", R"({"error":null,"installationId":"inst-1"})");
  view().inputConnectionStringForBootstrapping("vxp1:abc");
  // Waits for the reply of the receiving call, which is the first thing here to move the state
  // away from 0.
  ASSERT_TRUE(waitUntil([&] { return view().getSyncState() != 0; }));
  EXPECT_EQ(view().getSyncState(), 1) << "the reply alone leaves nothing to log in with";
  // This step brings the profile. With the reply already in, it is the missing half, and the state
  // goes from 1 to 3.
  pairingStep(R"({"type":"received-account","action":2,"data":{"password":"0xsentpassword","chatKey":"0xchatkey",)"
              R"("account":{"name":"Ann","key-uid":")" + kUid + R"("}}})");
  ASSERT_TRUE(waitUntil([&] { return view().getSyncState() == 3; }));
  EXPECT_EQ(view().finishOnboardingFlow(6, flowData()), "");
}

// A profile received from another device, on the devices service: the pairing's
// progress shows as the sync state; the sync flow logs in with what the other device
// sent; a pairing that finished needs nothing after the login.
TEST_F(OnboardingModuleTest, SyncedProfileLogsInWithWhatTheOtherDeviceSent) {
  m_devices->init();
  // Flow 6 takes its credentials from the pairing and not from the data, so without a pairing it
  // is refused, complete data or not.
  EXPECT_EQ(view().finishOnboardingFlow(6, flowData()), "LoginWithSyncing: no profile was received from another device");
  // A step of a pairing that nobody here started is not followed.
  pairingStep(R"({"type":"connection-success","action":1})");
  EXPECT_EQ(view().getSyncState(), 0);

  fake_backend::scriptExport("InputConnectionStringForBootstrapping", R"({"error":null,"installationId":"inst-1"})");
  SignalCount sync(&view(), &onboarding::View::syncStateChanged);
  // Starting the receiving call is what makes the service follow the steps below; the same step
  // before it was ignored.
  view().inputConnectionStringForBootstrapping("vxp1:abc");
  pairingStep(R"({"type":"connection-success","action":1})");
  pairingStep(R"({"type":"transfer-success","action":2})");
  EXPECT_EQ(view().getSyncState(), 1);
  // Two steps but one change: both leave the state at 1, and an unchanged state is not announced
  // again.
  EXPECT_EQ(sync.count(), 1);
  // Nothing to log in with until the profile has arrived.
  EXPECT_EQ(view().finishOnboardingFlow(6, flowData()), "LoginWithSyncing: no profile was received from another device");
  pairingStep(R"({"type":"received-account","action":2,"data":{"password":"0xsentpassword","chatKey":"0xchatkey",)"
              R"("account":{"name":"Ann","key-uid":")" + kUid + R"("}}})");
  pairingStep(R"({"type":"received-installation","action":4,"data":{"id":"inst-1"}})");
  ASSERT_TRUE(waitUntil([&] { return view().getSyncState() == 3; }));
  // The two changes are 0 to 1 and 1 to 3; the arrival of the account and the installation did not
  // add others.
  EXPECT_EQ(sync.count(), 2);
  // The pairing has ended: its status keeps no secret, the onboarding has taken them.
  EXPECT_EQ(m_devices->localPairingStatus()->password, "");
  EXPECT_EQ(m_devices->localPairingStatus()->chatKey, "");

  ASSERT_EQ(fake_backend::calls("InputConnectionStringForBootstrapping").size(), 1u);
  const fake_backend::Call call = fake_backend::calls("InputConnectionStringForBootstrapping")[0];
  EXPECT_EQ(call.args.at(0), "vxp1:abc");
  const ordered_json config = ordered_json::parse(call.args.at(1));
  EXPECT_EQ(config["clientConfig"], ordered_json::object());
  EXPECT_EQ(config["receiverConfig"].size(), 1u);

  fake_backend::scriptExport("LoginAccount", R"({"error":""})");
  // The password in the data is a decoy: the login has to use the one received from the other
  // device.
  EXPECT_EQ(view().finishOnboardingFlow(6, flowData({{"password", "not this one"}})), "");
  ASSERT_EQ(fake_backend::calls("LoginAccount").size(), 1u);
  const ordered_json login = ordered_json::parse(fake_backend::calls("LoginAccount")[0].args.at(0));
  EXPECT_EQ(login["password"], "0xsentpassword");
  EXPECT_EQ(login["quilletWhisperPrivateKey"], "0xchatkey");
  EXPECT_EQ(login["keyUid"], kUid);
  // Used once, the received secrets are gone.
  EXPECT_EQ(m_devices->localPairingStatus()->password, "");
  EXPECT_EQ(m_devices->localPairingStatus()->chatKey, "");
  m_module->onMessengerStarted("");
  // The installation arrived and the pairing finished, so there is nothing to pair after the
  // login. The next test has the case where there is.
  EXPECT_TRUE(fake_backend::requests("zephelext_enableInstallationAndPair").empty());
}

// A sync that ended in an error after the installation arrived is paired once the
// profile is in through its recovery phrase; keypair syncs are not the onboarding's.
TEST_F(OnboardingModuleTest, AFailedSyncIsPairedAfterARecoveryPhraseLogin) {
  m_devices->init();
  SignalCount sync(&view(), &onboarding::View::syncStateChanged);
  // A keypair sync reports through the same event as a profile sync. The view has to tell them
  // apart by the pairing type, or its sync state would move here.
  devices::LocalPairingStatus keypairs(devices::PairingType::KeypairSync, devices::LocalPairingMode::Receiver);
  keypairs.state = devices::LocalPairingState::Transferring;
  m_events->emitEvent(devices::kLocalPairingStatusUpdateEvent, keypairs);
  EXPECT_EQ(sync.count(), 0);

  fake_backend::scriptExport("InputConnectionStringForBootstrapping", R"({"error":null,"installationId":"inst-2"})");
  int updates = 0;
  EventSubscriptions counted{m_events};
  counted.on(devices::kLocalPairingStatusUpdateEvent, [&](const Args&) { ++updates; });
  view().inputConnectionStringForBootstrapping("vxp1:abc");
  pairingStep(R"({"type":"received-installation","action":4,"data":{"id":"inst-2"}})");
  // The installation id had arrived before this error, and that is what makes pairing after the
  // login possible.
  pairingStep(R"({"type":"transfer-error","action":3,"error":"peer gone"})");
  EXPECT_EQ(view().getSyncState(), 2);
  // The call's success then does not undo the error, nor its reason.
  ASSERT_TRUE(waitUntil([&] { return updates == 3; }));
  EXPECT_EQ(view().getSyncState(), 2);
  EXPECT_EQ(m_devices->localPairingStatus()->error, "peer gone");

  fake_backend::script("zephelext_enableInstallationAndPair", "null");
  m_module->onMessengerStarted("");
  ASSERT_EQ(fake_backend::requests("zephelext_enableInstallationAndPair").size(), 1u);
  // The id is the one from the failed pairing, sent as the one parameter object of the request.
  EXPECT_EQ(ordered_json::parse(fake_backend::requests("zephelext_enableInstallationAndPair")[0])["params"],
            ordered_json::parse(R"([{"installationId":"inst-2"}])"));

  // This call answers plain text and not JSON: empty means valid, anything else is the reason for
  // the refusal.
  fake_backend::scriptExport("ValidateConnectionString", "");
  EXPECT_TRUE(view().validateLocalPairingConnectionString("vxp1:abc"));
  fake_backend::scriptExport("ValidateConnectionString", "invalid connection string");
  EXPECT_FALSE(view().validateLocalPairingConnectionString("abc"));
  EXPECT_FALSE(view().validateLocalPairingConnectionString(""));
}

// Each pairing starts from nothing: what the one before reached neither lets the sync
// flow log into the profile that one brought while the next runs, nor hides the next
// one's failure (a screen follows the state's changes).
TEST_F(OnboardingModuleTest, ANewPairingStartsFromNothing) {
  m_devices->init();
  int updates = 0;
  EventSubscriptions counted{m_events};
  counted.on(devices::kLocalPairingStatusUpdateEvent, [&](const Args&) { ++updates; });
  fake_backend::scriptExport("InputConnectionStringForBootstrapping", R"({"error":null,"installationId":"inst-1"})");
  view().inputConnectionStringForBootstrapping("vxp1:abc");
  pairingStep(R"({"type":"received-account","action":2,"data":{"password":"0xsentpassword","chatKey":"0xchatkey",)"
              R"("account":{"name":"Ann","key-uid":")" + kUid + R"("}}})");
  pairingStep(R"({"type":"received-installation","action":4,"data":{"id":"inst-1"}})");
  // Waits for the state and for all three updates: the account, the installation and the reply. A
  // reply still on its way would otherwise fall into the next pairing and spoil its count.
  ASSERT_TRUE(waitUntil([&] { return view().getSyncState() == 3 && updates == 3; }));

  fake_backend::scriptExport("InputConnectionStringForBootstrapping",
                             R"({"error":"no device answered this connection string"})");
  SignalCount sync(&view(), &onboarding::View::syncStateChanged);
  view().inputConnectionStringForBootstrapping("vxp1:def");
  // The new pairing resets the state at once, before its own reply. That reset is one change, from
  // 3 to 0.
  EXPECT_EQ(view().getSyncState(), 0);
  EXPECT_EQ(sync.count(), 1);
  // The profile received first is forgotten as well, so the flow cannot log into it while the
  // second pairing runs.
  EXPECT_EQ(view().finishOnboardingFlow(6, flowData()), "LoginWithSyncing: no profile was received from another device");
  EXPECT_TRUE(fake_backend::calls("LoginAccount").empty());
  ASSERT_TRUE(waitUntil([&] { return view().getSyncState() == 2 && updates == 4; }));
  // From 3 to 0 and from 0 to 2. Without the reset in between, a second failure would leave the
  // state at 2 and the screen would hear nothing.
  EXPECT_EQ(sync.count(), 2);

  // The same failure once more is a change again.
  view().inputConnectionStringForBootstrapping("vxp1:def");
  EXPECT_EQ(view().getSyncState(), 0);
  // Two more changes, from 2 to 0 and back to 2, bring the total to 4.
  ASSERT_TRUE(waitUntil([&] { return sync.count() == 4; }));
  EXPECT_EQ(view().getSyncState(), 2);
}

// Why a sync failed reaches the screen with the error state, already set when the state
// turns, from the receiving call's reply or from the pairing step that failed; a new
// pairing clears it.
TEST_F(OnboardingModuleTest, AFailedSyncTellsTheScreenWhy) {
  m_devices->init();
  struct Case {
    const char* reply;
    const char* stepError;  // a failing pairing step before the reply, or nullptr
    onboarding::SyncFailure why;
  };
  // The backend's error text decides the reason. "Timeout" with a capital letter still counts as
  // unreachable, and a text that fits no known reason becomes Other. In the last case the reply is
  // a success and the reason comes from the step.
  const std::vector<Case> cases{
      {R"({"error":"invalid connection string"})", nullptr, onboarding::SyncFailure::WrongOrExpiredString},
      {R"({"error":"what was sent does not open with this connection string"})", nullptr,
       onboarding::SyncFailure::WrongOrExpiredString},
      {R"({"error":"no device answered this connection string"})", nullptr, onboarding::SyncFailure::Unreachable},
      {R"({"error":"dial tcp 127.0.0.1:4444: i/o Timeout"})", nullptr, onboarding::SyncFailure::Unreachable},
      {R"({"error":"this profile is already on this device"})", nullptr, onboarding::SyncFailure::ProfileAlreadyHere},
      {R"({"error":"the profile sent is not whole"})", nullptr, onboarding::SyncFailure::Other},
      {R"({"error":null,"installationId":"inst-1"})", "this profile is already on this device",
       onboarding::SyncFailure::ProfileAlreadyHere},
  };
  int updates = 0;
  EventSubscriptions counted{m_events};
  counted.on(devices::kLocalPairingStatusUpdateEvent, [&](const Args&) { ++updates; });
  for (const Case& c : cases) {
    fake_backend::scriptExport("InputConnectionStringForBootstrapping", c.reply);
    std::vector<qlonglong> whenFailed;
    // The view is given as the receiver so that the disconnect below can find this connection; the
    // lambda refers to whenFailed, which ends with the round.
    QObject::connect(&view(), &onboarding::View::syncStateChanged, &view(), [&] {
      // The reason is read inside the state's signal. If the view set the reason after the state,
      // a wrong value would be recorded here.
      if (view().getSyncState() == 2) whenFailed.push_back(view().getSyncFailure());
    });
    view().inputConnectionStringForBootstrapping("vxp1:abc");
    // From the second round on, this also shows that the reason of the round before was cleared
    // when the new pairing started.
    EXPECT_EQ(view().getSyncFailure(), 0) << c.reply;
    if (c.stepError)
      pairingStep(std::string(R"({"type":"process-error","action":2,"error":")") + c.stepError + R"("})");
    ASSERT_TRUE(waitUntil([&] { return !whenFailed.empty(); })) << c.reply;
    // A single entry: the state turned to failed once, and the reason was already right at that
    // moment.
    EXPECT_EQ(whenFailed, std::vector<qlonglong>{qlonglong(c.why)}) << c.reply;
    QObject::disconnect(&view(), &onboarding::View::syncStateChanged, &view(), nullptr);
    // The call's own reply lands before the next case starts a pairing, and a reply
    // that succeeds after a failed step keeps the reason.
    ASSERT_TRUE(waitUntil([&] { return updates == (c.stepError ? 2 : 1); })) << c.reply;
    EXPECT_EQ(view().getSyncFailure(), qlonglong(c.why)) << c.reply;
    // Set back so that the next round counts its own updates, one for the reply and one more if a
    // step fails first.
    updates = 0;
  }
  fake_backend::scriptExport("InputConnectionStringForBootstrapping", R"({"error":null,"installationId":"inst-1"})");
  view().inputConnectionStringForBootstrapping("vxp1:abc");
  // The last case left a reason behind, and the start of this pairing clears it before any reply
  // has come.
  EXPECT_EQ(view().getSyncFailure(), 0);
}

}  // namespace
