// The application controller on the fake backend: the logged-in check, the two
// start paths, load after login, the debug-log switch and tear-down.
#include "app/app_controller/app_controller.h"
#include "qml_bridge/recent_emojis.h"
#include "records/accounts/account_events.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QPointer>
#include <QSettings>
#include <QQuickWindow>
#include <QTimer>
#include <string>
#include <vector>

#include "controller_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "core/events/event_emitter.h"
#include "app/foundation/app_foundation.h"
#include "core/log/log_outputs.h"
#include "core/config/process_state.h"
#include "modules/onboarding/module.h"
#include "modules/onboarding/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/accounts/service.h"
#include "records/advanced/node_log_level_args.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/local_account_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "modules/main_module/main_module_events.h"

namespace controller_test {
namespace {

// Name and key-uid are both present, which is what makes skipOnboarding() true. The tests below
// read "Ada" and "0xk1" back from the services that load it.
constexpr const char* kAccount =
    R"({"name":"Ada","key-uid":"0xk1","timestamp":1,"colorId":2,"kdfIterations":3200,"images":[],"quillet-pairing":""})";
// The name "Ada" and the display name "Ada L" differ, so an expectation can tell which of the two
// was used. The syncing entry is present, so a load with these settings has nothing to save.
constexpr const char* kSettings =
    R"({"public-key":"0x04ab","name":"Ada","display-name":"Ada L","preferred-name":"","backup-path":"/backups",)"
    R"("current-user-status":{"statusType":1,"clock":0,"text":""},"syncing-on-mobile-network?":true})";

// Qt gives an invalid QVariant for a name that was not set. isValid() therefore tells "never set",
// while value<QObject*>() is null both for that and for a property without an object.
QVariant contextProperty(const char* name) {
  return global::getEngine().rootContext()->contextProperty(QString::fromLatin1(name));
}

// Searches every root object for the child named "stateText". Without a window the result is an
// empty string, so a comparison fails with a message instead of reading through a null pointer.
QString stateText() {
  for (QObject* root : global::getEngine().rootObjects()) {
    if (auto* text = root->findChild<QObject*>(QStringLiteral("stateText")))
      return text->property("text").toString();
  }
  return {};
}

using AppControllerTest = ControllerTest;

TEST_F(AppControllerTest, OnlyAnAccountWithNameAndKeyUidSkipsOnboarding) {
  struct Case {
    const char* account;
    bool skip;
  };
  // Half an account is refused like none at all: {"name":"Ada"} lacks the key-uid and
  // {"key-uid":"0xk1"} lacks the name. Text that is not JSON has to end in onboarding too, without
  // an exception reaching the test.
  for (const Case& c :
       {Case{"{}", false}, Case{R"({"name":"Ada"})", false}, Case{R"({"key-uid":"0xk1"})", false},
        Case{kAccount, true}, Case{"not json", false}}) {
    // Scripted before the controller is built, so the reply is in place whether the constructor or
    // skipOnboarding() asks for it.
    fake_backend::scriptExport("GetActiveAccount", c.account);
    auto controller = newAppController(m_foundation);
    EXPECT_EQ(controller->skipOnboarding(), c.skip) << c.account;
    // A refused account must not stay behind in the accounts service: for {"key-uid":"0xk1"} the
    // stored keyUid is still empty.
    EXPECT_EQ(controller->accountsService()->loggedInAccount().keyUid, c.skip ? "0xk1" : "") << c.account;
    // All rounds share one foundation, so each controller is torn down before the next one is
    // built on it.
    controller->destroy();
  }
}

TEST_F(AppControllerTest, OnboardingPathShowsTheOnboardingViewAndTheWindow) {
  auto controller = newAppController(m_foundation);
  // Until the window's typed view of the root objects takes the observer over.
  std::vector<std::string> named;
  // Installed after the constructor and before start(), so the list holds only the names set from
  // start() on, in the order they were set.
  global::setContextPropertyObserver([&](const char* name) { named.emplace_back(name); });
  controller->start();
  processEvents();
  // The window's set-up sets its four in their order, the window's own objects after them.
  EXPECT_EQ(named, (std::vector<std::string>{"onboardingModule", "localAppSettings", "localAccountSettings",
                                             "globalUtils", "skipOnboardingContextProperty", "appearanceSettings",
                                             "systemKeychain"}));

  EXPECT_TRUE(QDir(QString::fromStdString(startup::folders().keystoreFolder)).exists());
  EXPECT_TRUE(contextProperty("onboardingModule").value<QObject*>() != nullptr);
  EXPECT_EQ(contextProperty("skipOnboardingContextProperty"), QVariant(false));
  EXPECT_TRUE(contextProperty("quilletChannelModule").value<QObject*>() != nullptr);
  ASSERT_EQ(global::getEngine().rootObjects().size(), 1);
  EXPECT_TRUE(stateText().startsWith("Welcome")) << stateText().toStdString();
  // Both subscriptions belong to the wait for a login. The two hand-over tests below expect these
  // counts to fall to 0 once the messenger has started.
  EXPECT_EQ(m_foundation->events->handlerCount("messengerStartedSignal"), 1u);
  EXPECT_EQ(m_foundation->events->handlerCount("signal:node.login"), 1u);
  // Nobody has logged in yet, so the profile's settings must not have been asked for.
  EXPECT_TRUE(fake_backend::requests("settings_getSettings").empty());
  EXPECT_TRUE(qtProblems().isEmpty()) << qtProblems().join("\n").toStdString();
  controller->destroy();
}

TEST_F(AppControllerTest, MessengerStartHandsOverToLoadAndReleasesOnboarding) {
  auto controller = newAppController(m_foundation);
  controller->start();
  // Scripted only after start(), when the controller has already taken the onboarding path. The
  // same reply given before the controller was built would make it skip onboarding.
  scriptLoggedIn(kAccount, kSettings);
  // Plays the login by hand: the account is stored in the service first, because the event that
  // follows carries only default arguments.
  controller->accountsService()->setLoggedInAccount(controller->accountsService()->fetchLoggedInAccount());
  m_foundation->events->emitEvent(records::accounts::kMessengerStartedEvent, records::accounts::MessengerStartedArgs());
  processEvents();
  // The window gets the logged-in view on a later turn than load's.
  ASSERT_TRUE(runEventsUntil([&] { return contextProperty("mainModule").value<QObject*>() != nullptr; }));

  EXPECT_EQ(controller->onboardingModule(), nullptr);
  // With the handler gone, a second messenger start cannot run the load again; the single settings
  // request below shows that it ran once.
  EXPECT_EQ(m_foundation->events->handlerCount("messengerStartedSignal"), 0u);
  EXPECT_EQ(fake_backend::requests("settings_getSettings").size(), 1u);
  EXPECT_EQ(global::getUserProfile()->getDisplayName(), "Ada L");
  EXPECT_EQ(stateText(), "Loading Ada L...");
  EXPECT_TRUE(qtProblems().isEmpty()) << qtProblems().join("\n").toStdString();
  controller->destroy();
}

// The main window loads its chats after the hand-over: the onboarding view is still
// there to say so, and goes only when QML cleans it up.
TEST_F(AppControllerTest, OnboardingViewHearsThatTheMainWindowLoaded) {
  auto controller = newAppController(m_foundation);
  controller->start();
  // QPointer turns null by itself when the view is deleted, so the checks below can tell a living
  // view from a deleted one without touching freed memory.
  QPointer<onboarding::View> view = qobject_cast<onboarding::View*>(contextProperty("onboardingModule").value<QObject*>());
  ASSERT_FALSE(view.isNull());
  int appLoaded = 0;
  QObject::connect(view.data(), &onboarding::View::appLoaded, [&] { ++appLoaded; });
  scriptLoggedIn(kAccount, kSettings);
  controller->accountsService()->setLoggedInAccount(controller->accountsService()->fetchLoggedInAccount());
  m_foundation->events->emitEvent(records::accounts::kMessengerStartedEvent, records::accounts::MessengerStartedArgs());
  processEvents();
  // The hand-over has released the login handler, yet the view has to outlive it: the main window
  // has still to report that it loaded.
  ASSERT_FALSE(view.isNull());
  EXPECT_EQ(m_foundation->events->handlerCount("signal:node.login"), 0u);

  m_foundation->events->emitEvent(main_module::kMainLoaded, Args());
  EXPECT_EQ(appLoaded, 1);
  // Called by name through the meta-object system, the way QML reaches it, so the method must stay
  // invokable under this name.
  QMetaObject::invokeMethod(view.data(), "cleanupAfterMainTransition");
  // Outside a running event loop processEvents() holds back deletions asked for with
  // deleteLater(). Sending the DeferredDelete events explicitly carries them out before the next
  // check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(view.isNull());
  EXPECT_FALSE(contextProperty("onboardingModule").value<QObject*>());
  // Emitted once more with the view gone: a handler that still held the deleted view would be run
  // here.
  m_foundation->events->emitEvent(main_module::kMainLoaded, Args());
  EXPECT_TRUE(qtProblems().isEmpty()) << qtProblems().join("\n").toStdString();
  controller->destroy();
}

TEST_F(AppControllerTest, SkipPathLoadsTheProfileWithoutOnboarding) {
  // Two images of different type, so a mix-up shows: "thumbnail" must end as ":///t" and "large"
  // as ":///l". The pairing text "pair" is what getMigratedToColdWallet() is expected to report as
  // true.
  scriptLoggedIn(
      R"({"name":"Ada","key-uid":"0xk1","quillet-pairing":"pair","images":[{"type":"thumbnail","localUrl":"file:///t"},{"type":"large","localUrl":"file:///l"}]})",
      kSettings);
  auto controller = newAppController(m_foundation);
  ASSERT_TRUE(controller->skipOnboarding());
  controller->start();
  processEvents();
  // The window gets the logged-in view on a later turn than load's.
  ASSERT_TRUE(runEventsUntil([&] { return contextProperty("mainModule").value<QObject*>() != nullptr; }));

  // Checks isValid() and not just for null: on this path the property is never set at all. Nor is
  // there a messenger handler, since start() loads directly instead of waiting for the event.
  EXPECT_FALSE(contextProperty("onboardingModule").isValid());
  EXPECT_EQ(contextProperty("skipOnboardingContextProperty"), QVariant(true));
  EXPECT_EQ(m_foundation->events->handlerCount("messengerStartedSignal"), 0u);
  EXPECT_EQ(controller->onboardingModule(), nullptr);
  for (const char* name : {"userProfile", "appSettings", "globalUtils", "localAppSettings",
                           "localAccountSettings", "localAccountSensitiveSettings", "mainModule"}) {
    EXPECT_TRUE(contextProperty(name).value<QObject*>() != nullptr) << name;
  }

  const global::UserProfile* profile = global::getUserProfile();
  EXPECT_EQ(profile->getUsername(), "Ada");
  EXPECT_EQ(profile->getKeyUid(), "0xk1");
  EXPECT_EQ(profile->getPubKey(), "0x04ab");
  EXPECT_TRUE(profile->getMigratedToColdWallet());
  EXPECT_EQ(profile->getThumbnailImage(), "file:///t");
  EXPECT_EQ(profile->getLargeImage(), "file:///l");
  EXPECT_EQ(profile->getCurrentUserStatus(), 1);

  const global::LocalAccountSensitiveSettings* sensitive = global::getLocalAccountSensitiveSettings();
  // The file is named after the public key, here "0x04ab", which comes with the backend's
  // settings. The settings must therefore be fetched before this file can be opened.
  EXPECT_EQ(sensitive->fileName().toStdString(), startup::folders().dataFolder + "qt/0x04ab");
  // This profile had chosen no backup path, so the load takes over the backend's "/backups". The
  // next test covers a path that was already chosen.
  EXPECT_EQ(sensitive->getLocalBackupChosenPath(), "/backups");
  // The emoji pickers' recent row is kept beside the profile's settings, not in them.
  bridge::RecentEmojis::instance().use(QStringLiteral("😀"));
  const QString emojis = QString::fromStdString(startup::folders().dataFolder + "qt/.recent-emojis/0x04ab");
  EXPECT_EQ(QSettings(emojis, QSettings::IniFormat).value("emojis").toStringList(), QStringList{"😀"});
  EXPECT_FALSE(QSettings(sensitive->fileName(), QSettings::IniFormat).contains("recentEmojis"));
  // The profile's own settings file is named after the profile.
  EXPECT_EQ(global::getLocalAccountSettings()->fileName().toStdString(),
            startup::folders().dataFolder + "qt/Ada");
  // kSettings already answers the question of syncing on mobile networks, so the load must not
  // write that setting.
  EXPECT_TRUE(fake_backend::requests("settings_saveSetting").empty());
  EXPECT_EQ(stateText(), "Loading Ada L...");
  EXPECT_TRUE(qtProblems().isEmpty()) << qtProblems().join("\n").toStdString();
  ASSERT_EQ(m_foundation->events->handlerCount("signal:community.found"), 1u);
  controller->destroy();
  // Tear-down deletes its own list of services; the community service is not among
  // them and goes with the controller.
  EXPECT_EQ(m_foundation->events->handlerCount("signal:community.found"), 1u);
}

TEST_F(AppControllerTest, LoadKeepsAChosenBackupPathAndTurnsOnMobileSyncing) {
  // A profile that never chose about syncing on mobile networks.
  scriptLoggedIn(kAccount, R"({"public-key":"0x04cd","backup-path":"/other"})");
  // The key selects the settings file, so it is set before the path is stored. It must equal the
  // "public-key" scripted above, or the load would open another file and not find "/mine".
  global::getLocalAccountSensitiveSettings()->setPublicKey("0x04cd");
  global::getLocalAccountSensitiveSettings()->setLocalBackupChosenPath("/mine");
  auto controller = newAppController(m_foundation);
  controller->start();

  // The path chosen on this device wins over the backend's "/other".
  EXPECT_EQ(global::getLocalAccountSensitiveSettings()->getLocalBackupChosenPath(), "/mine");
  const auto saves = fake_backend::requests("settings_saveSetting");
  // Exactly one save: the missing syncing entry is written as true, and the kept backup path is
  // not sent to the backend.
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_NE(saves.front().find(R"(["syncing-on-mobile-network?",true])"), std::string::npos) << saves.front();
  controller->destroy();
}

TEST_F(AppControllerTest, FailingSettingsFetchStillLoads) {
  fake_backend::scriptExport("GetActiveAccount", kAccount);
  fake_backend::scriptError("settings_getSettings", -32000, "no settings");
  auto controller = newAppController(m_foundation);
  controller->start();

  EXPECT_TRUE(runEventsUntil([&] { return contextProperty("mainModule").value<QObject*>() != nullptr; }));
  // The main module still appears, but the profile has no public key, and the news feed settings
  // are not asked for.
  EXPECT_TRUE(global::getUserProfile()->getPubKey().isEmpty());
  EXPECT_TRUE(fake_backend::requests("newsfeed_enabled").empty());
  controller->destroy();
}

TEST_F(AppControllerTest, DebugSwitchSetsBothLogLevels) {
  auto controller = newAppController(m_foundation);
  // start() is not called here: the subscription is made by the constructor.
  ASSERT_EQ(m_foundation->events->handlerCount(records::advanced::kNodeLogLevelUpdatedEvent), 1u);
  // The levels belong to the whole process, so they are kept here and put back at the end, or
  // later tests would log differently. The checks in between are EXPECTs, which do not return
  // early and so cannot skip the restoring.
  const vlog::Level consoleBefore = vlog::consoleLevel();
  const vlog::Level fileBefore = vlog::fileLevel();
  struct Case {
    vlog::Level emitted;
    vlog::Level expected;
  };
  // The event works as a switch with two positions: Debug gives Debug, while both the finer Trace
  // and the coarser Error give Info. The emitted level is thus not simply copied.
  for (const Case& c :
       {Case{vlog::Level::Debug, vlog::Level::Debug}, Case{vlog::Level::Trace, vlog::Level::Info},
        Case{vlog::Level::Error, vlog::Level::Info}}) {
    m_foundation->events->emitEvent(records::advanced::kNodeLogLevelUpdatedEvent,
                                    records::advanced::NodeLogLevelArgs(c.emitted));
    EXPECT_EQ(vlog::consoleLevel(), c.expected);
    EXPECT_EQ(vlog::fileLevel(), c.expected);
  }
  vlog::exchangeConsoleLevel(consoleBefore);
  vlog::exchangeFileLevel(fileBefore);
  controller->destroy();
}

TEST_F(AppControllerTest, LogLevelGivenForTheRunIsNotOverridden) {
  // Replaces the process state from SetUp before the controller is built, because the constructor
  // decides whether to subscribe to the level event.
  startProcessState(m_dataDir, {"--log-level=DEBUG"});
  auto controller = newAppController(m_foundation);
  EXPECT_EQ(m_foundation->events->handlerCount(records::advanced::kNodeLogLevelUpdatedEvent), 0u);
  controller->destroy();
}

TEST_F(AppControllerTest, PostOnboardingTasksAfterReleaseDoNothing) {
  scriptLoggedIn(kAccount, kSettings);
  auto controller = newAppController(m_foundation);
  controller->start();
  ASSERT_EQ(controller->onboardingModule(), nullptr);
  // The onboarding module is already released, so the call has to cope with a null module. Getting
  // past this line is the test; there is no further expectation.
  controller->mainDidLoad();
  controller->destroy();
}

TEST_F(AppControllerTest, TearDownLogsOutAndDropsTheInterface) {
  auto controller = newAppController(m_foundation);
  controller->start();
  // Shows that there was an interface to drop; otherwise the empty list after destroy() would
  // prove nothing.
  ASSERT_FALSE(global::getEngine().rootObjects().isEmpty());
  controller->destroy();

  // Logout is sent once even though no account was logged in during this test.
  EXPECT_EQ(fake_backend::calls("Logout").size(), 1u);
  EXPECT_EQ(controller->onboardingModule(), nullptr);
  EXPECT_EQ(controller->quilletChannelModule(), nullptr);
  EXPECT_EQ(controller->notificationsManager(), nullptr);
  EXPECT_TRUE(global::getEngine().rootObjects().isEmpty());
}

// A process that ends without the teardown still keeps the chat opened just before:
// it waits in memory for a moment, and the closing for the exit writes it.
TEST_F(AppControllerTest, TheClosingForTheExitWritesTheChatOpenedJustBefore) {
  scriptLoggedIn(kAccount, kSettings);
  auto controller = newAppController(m_foundation);
  controller->start();
  global::LocalAccountSensitiveSettings* sensitive = global::getLocalAccountSensitiveSettings();
  const QString file = sensitive->fileName();
  ASSERT_FALSE(file.isEmpty());
  sensitive->setSectionLastOpenChat(QStringLiteral("section-1"), QStringLiteral("chat-1"));
  controller->closeForExit();
  // Read before destroy(), so only closeForExit() can have written the value. The key is
  // "LastSectionChat/" followed by the section id.
  EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("LastSectionChat/section-1")).toString(),
            "chat-1");
  controller->destroy();
}

// Tear-down releases the interface before the objects it shows: QML that runs while
// its objects are destroyed still reads the local application settings.
TEST_F(AppControllerTest, TearDownReleasesTheInterfaceBeforeTheObjectsItShows) {
  auto controller = newAppController(m_foundation);
  controller->start();
  // Lives on the test's stack and not in the engine, so the value QML writes while it is being
  // destroyed can still be read afterwards.
  QQmlPropertyMap probe;
  // The start value tells the failures apart: -2 left in place means the destruction handler never
  // ran, -1 means localAppSettings was already gone, and the expected 2 was read from the living
  // settings.
  probe.insert(QStringLiteral("visibility"), QVariant(-2));
  // Set before loadData(), so the name "probe" resolves in the object created there.
  global::getEngine().rootContext()->setContextProperty(QStringLiteral("probe"), &probe);
  global::getEngine().loadData(R"(
    import QtQuick
    QtObject {
      Component.onDestruction: probe.visibility = localAppSettings ? localAppSettings.visibility : -1
    })",
                               QUrl(QStringLiteral("qrc:/tear_down_test.qml")));
  controller->destroy();
  EXPECT_EQ(probe.value(QStringLiteral("visibility")).toLongLong(), 2);
}

// A profile that cannot be opened (its keypair is gone) ends the running program with
// exit code 1 and tells why on the standard error stream.
TEST_F(AppControllerTest, AQuitForAFailureEndsTheEventLoopWithExitCodeOne) {
  auto controller = newAppController(m_foundation);
  testing::internal::CaptureStderr();
  // Queued so that it runs inside exec(): a request to quit made before the event loop runs has no
  // effect, and exec() would then not return.
  QTimer::singleShot(0, [&] { controller->quitWithFailure(QStringLiteral("The profile's keypair cannot be found")); });
  const int exitCode = QCoreApplication::exec();
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(exitCode, 1);
  EXPECT_NE(told.find("The profile's keypair cannot be found"), std::string::npos) << told;
  controller->destroy();
}

}  // namespace
}  // namespace controller_test
