// The sync, network and about pages through the fake backend: the history nodes
// switch saves only a change, each backup direction's states, errors and completion
// signals, the peer count from the node's peers object, and the about page's versions
// and release check, which fetches until the next answer.
#include <QSignalSpy>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/profile_section/about/module.h"
#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/network/module.h"
#include "modules/profile_section/sync/mailservers_model.h"
#include "modules/profile_section/sync/module.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/guard_check.h"
#include "records/accounts/account_events.h"
#include "records/devices/device_events.h"
#include "records/settings/settings_dto.h"
#include "services/about/about_events.h"
#include "services/about/service.h"
#include "services/devices/service.h"
#include "services/general/service.h"
#include "services/global/qml_engine.h"
#include "services/settings/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"

#include <QAbstractItemModelTester>
#include <QQmlContext>
#include <QQmlApplicationEngine>
#include <QQmlEngine>

namespace {

using Json = nlohmann::ordered_json;

// Stands in for the section that holds the pages and counts each page's load report, so a test can
// tell one report from none or from two. Only these three reports are overridden; the struct can
// be created all the same because the interface has bodies for its other reports.
struct SectionProbe : profile_section::AccessInterface {
  int syncLoaded = 0, networkLoaded = 0, aboutLoaded = 0;
  void syncModuleDidLoad() override { ++syncLoaded; }
  void orvaneNetworkModuleDidLoad() override { ++networkLoaded; }
  void aboutModuleDidLoad() override { ++aboutLoaded; }
};

// What the page tests share: the section's counters, one emitter, one pool and the two services
// that the pages are built on. LogCapture underneath collects the log output, which
// consoleLinesWith then searches.
class SystemPagesTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    // The fake backend is reached through free functions, so its scripts and recorded requests
    // belong to the process and not to a test. Clearing them here keeps the request counts below
    // exact.
    fake_backend::reset();
  }
  void TearDown() override {
    // The pool stops before the backend is cleared. A task that ran after the reset could use up a
    // script or leave a request behind for the next test.
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  SectionProbe section;
  // Order matters here: members are initialised from top to bottom, and the initialisers of
  // settingsService and general read events and pool.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<settings::Service> settingsService = std::make_shared<settings::Service>(events);
  std::shared_ptr<general::Service> general = std::make_shared<general::Service>(events, pool);
};

// --- sync -----------------------------------------------------------------------

class SyncPageTest : public SystemPagesTest {
 protected:
  void SetUp() override {
    SystemPagesTest::SetUp();
    // Loading waits for the base's SetUp, so that whatever the load asks for meets a cleared
    // backend.
    module.load();
  }
  void TearDown() override {
    // The page lets go of its handlers while the emitter and the services are still alive and the
    // pool still runs.
    module.destroy();
    SystemPagesTest::TearDown();
  }
  profile_section::sync::View* view() { return module.view(); }

  std::shared_ptr<devices::Service> devicesService =
      std::make_shared<devices::Service>(events, pool, settingsService, nullptr, nullptr);
  // Declared after devicesService, which it takes, and therefore destroyed before it.
  profile_section::sync::Module module{section, events, settingsService, general, devicesService};
};

TEST_F(SyncPageTest, LoadsWithAnEmptyHistoryNodesModel) {
  EXPECT_EQ(section.syncLoaded, 1);
  EXPECT_TRUE(module.isLoaded());
  EXPECT_EQ(bridge::unguardedEntries(*view()), QStringList());
  auto* model = qobject_cast<profile_section::sync::MailserversModel*>(view()->getModel().value<QObject*>());
  ASSERT_NE(model, nullptr);
  // In Fatal mode a broken model rule ends the run through qFatal, so the tester needs no
  // expectation of its own.
  QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(model->rowCount(), 0);
  // There is no row 0 to read, so data must answer with an invalid variant and not touch the empty
  // list.
  EXPECT_FALSE(model->data(model->index(0, 0), 257).isValid());
  // The role numbers are written out, so renumbering the roles would fail here even if the names
  // stayed the same.
  EXPECT_EQ(model->roleNames().value(257), QByteArray("name"));
  EXPECT_EQ(model->roleNames().value(258), QByteArray("nodeAddress"));
}

TEST_F(SyncPageTest, TheHistoryNodesSwitchSavesOnlyAChangeTheBackendTook) {
  QSignalSpy changed(view(), &profile_section::sync::View::useMailserversChanged);
  // The switch starts off, so false is no change: no request goes out and nothing is announced.
  view()->setProperty("useMailservers", false);
  EXPECT_TRUE(fake_backend::requests("zephelext_toggleUseMailservers").empty());
  EXPECT_EQ(changed.count(), 0);

  fake_backend::scriptError("zephelext_toggleUseMailservers", -32000, "node stopped");
  // Through the property, as QML would write it. The backend refuses, so the old value stays, no
  // signal fires and the reason appears in exactly one console line.
  view()->setProperty("useMailservers", true);
  EXPECT_FALSE(view()->getUseMailservers());
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(consoleLinesWith("saving use mailservers error: ").size(), 1u);

  // This reply takes the place of the scripted error for the requests that follow.
  fake_backend::script("zephelext_toggleUseMailservers", "null");
  view()->setUseMailservers(true);
  EXPECT_TRUE(view()->getUseMailservers());
  EXPECT_EQ(changed.count(), 1);
  const auto sent = fake_backend::requests("zephelext_toggleUseMailservers");
  // Two requests for three writes: the first false was never sent, the refused true is sent[0] and
  // the accepted true is sent[1].
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Json::parse(sent[1])["params"].dump(), "[true]");
}

// A backup import restores the use of history nodes: the switch shows the restored value
// without a new start, and an unchanged value announces nothing.
TEST_F(SyncPageTest, TheHistoryNodesSwitchShowsARestoredValue) {
  QSignalSpy changed(view(), &profile_section::sync::View::useMailserversChanged);
  records::settings::SettingsFieldDto restored;
  restored.name = "use-mailservers?";
  // The value arrives as text, and the page has to show it as a bool.
  restored.value = "true";
  // Enters at the settings service and not at the view, so the page must pick the new value up by
  // itself.
  settingsService->onSettingChanged(restored);
  EXPECT_TRUE(view()->getUseMailservers());
  EXPECT_EQ(changed.count(), 1);
  settingsService->onSettingChanged(restored);
  EXPECT_EQ(changed.count(), 1);
  restored.value = "false";
  settingsService->onSettingChanged(restored);
  EXPECT_FALSE(view()->getUseMailservers());
  EXPECT_EQ(changed.count(), 2);
}

// Each reply of the backup export: its error text (empty on success) and the signals,
// starting from a failed export so that the error changes both ways.
TEST_F(SyncPageTest, AnExportEndsCompletedWithItsErrorWithinTheCall) {
  using V = profile_section::sync::View;
  // A "?" is not a text to match: it asks for some non-empty error and leaves the wording open.
  // Only a string under "error" counts as one, so {"error":5} and {} end as successes, while an
  // empty reply or no reply at all is a failure.
  struct Case {
    fake_backend::Reply reply;
    QString error;
  } cases[] = {{std::string(R"({"error":"disk full"})"), "disk full"},
               {std::string(R"({"error":""})"), ""},
               {std::string(R"({"error":5})"), ""},
               {std::string(""), "?"},
               {std::string("{}"), ""},
               {std::nullopt, "?"}};
  QSignalSpy state(view(), &V::backupDataStateChanged);
  QSignalSpy error(view(), &V::backupDataErrorChanged);
  QSignalSpy done(view(), &V::localBackupExportCompleted);
  QString previous;
  for (const Case& c : cases) {
    state.clear();
    error.clear();
    done.clear();
    // The reply serves a single call, so each round scripts its own.
    fake_backend::scriptExportOnce("PerformLocalBackup", c.reply);
    // The export is over when this call returns, which is why everything below is read at once,
    // without waiting.
    view()->performLocalBackup();
    const QString shown = view()->getBackupDataError();
    // True when the shown text is what the case expects: any text for "?", otherwise exactly
    // c.error, which is empty for a success.
    const bool failed = c.error == "?" ? !shown.isEmpty() : shown == c.error;
    EXPECT_TRUE(failed) << shown.toStdString();
    // State 2 only means ended. A failed export reaches it too; the outcome is in the error text
    // and in the completion signal.
    EXPECT_EQ(view()->getBackupDataState(), 2);
    EXPECT_EQ(state.count(), 2);  // to running, to ended
    ASSERT_EQ(done.count(), 1);
    // The signal's argument is the success flag, true exactly when no error is shown.
    EXPECT_EQ(done[0][0].toBool(), shown.isEmpty());
    // The error goes to empty when the export starts, then to its own text.
    EXPECT_EQ(error.count(), (previous.isEmpty() ? 0 : 1) + (shown.isEmpty() ? 0 : 1)) << shown.toStdString();
    // Kept for the next round's count of error signals. The first case gives 0 + 1, the second 1 +
    // 0 because "disk full" is cleared, and the third 0 + 0 because it goes from empty to empty.
    previous = shown;
  }
  // The reset returns the state it leaves behind. Repeated below on a state that is already 0, it
  // returns the same and announces nothing.
  EXPECT_EQ(view()->resetBackupDataState(), 0);
  EXPECT_EQ(view()->getBackupDataState(), 0);
  state.clear();
  EXPECT_EQ(view()->resetBackupDataState(), 0);
  EXPECT_EQ(state.count(), 0);
}

TEST_F(SyncPageTest, AnImportEndsWhenTheBackendAnswered) {
  using V = profile_section::sync::View;
  QSignalSpy state(view(), &V::backupImportStateChanged);
  QSignalSpy done(view(), &V::localBackupImportCompleted);
  fake_backend::scriptExportOnce("LoadLocalBackup", std::string(R"({"error":"not a backup"})"));
  view()->importLocalBackupFile("file:///tmp/backup%20one.bkp");
  // Unlike the export, the import is still running when the call returns, so state 1 can be seen
  // here and the end has to be waited for.
  EXPECT_EQ(view()->getBackupImportState(), 1);
  // An ASSERT, because done[0] on the next line does not exist until the signal has come.
  ASSERT_EVENTUALLY_EQ(done.count(), 1);
  EXPECT_FALSE(done[0][0].toBool());
  EXPECT_EQ(view()->getBackupImportError(), QString("not a backup"));
  const auto calls = fake_backend::calls("LoadLocalBackup");
  ASSERT_EQ(calls.size(), 1u);
  // The file URL becomes a local path before it is sent: the scheme is dropped and %20 turns into
  // a space.
  EXPECT_EQ(Json::parse(calls[0].args.at(0))["filePath"], "/tmp/backup one.bkp");

  fake_backend::scriptExportOnce("LoadLocalBackup", std::string(R"({"error":""})"));
  // A plain path is taken as well, without the file scheme.
  view()->importLocalBackupFile("/tmp/backup.bkp");
  ASSERT_EVENTUALLY_EQ(done.count(), 2);
  EXPECT_TRUE(done[1][0].toBool());
  EXPECT_EQ(view()->getBackupImportError(), QString());
  EXPECT_EQ(view()->getBackupImportState(), 2);
  // Two imports with two changes each, to running and to ended; the second starts from state 2
  // without a reset in between.
  EXPECT_EQ(state.count(), 4);
}

// --- network ----------------------------------------------------------------------

TEST_F(SystemPagesTest, ThePeerCountIsTheNumberOfPeersAndMinusOneWhenUnknown) {
  profile_section::orvane_network::Module module(section, general);
  module.load();
  auto* view = module.view();
  EXPECT_EQ(section.networkLoaded, 1);
  EXPECT_EQ(bridge::unguardedEntries(*view), QStringList());
  // Loading asks for no count, so the page starts at -1, unknown, which differs from 0 peers.
  EXPECT_EQ(view->property("peerCount").toLongLong(), -1);
  EXPECT_FALSE(view->property("peerCountLoading").toBool());
  // Only a JSON object is counted, by its keys. An array, a string, null or an error all mean
  // unknown, so [] gives -1 and not 0. The two-peer reply comes twice in a row to show a refresh
  // that changes nothing.
  struct Case {
    const char* result;  // nullptr: an error reply
    qlonglong count;
  } cases[] = {{"{}", 0},     {R"({"a":{},"b":{}})", 2}, {R"({"a":{},"b":{}})", 2}, {"[]", -1},
               {R"("x")", -1}, {nullptr, -1},           {"null", -1},              {R"({"c":1})", 1}};
  qlonglong previous = -1;
  int errors = 0;
  for (const Case& c : cases) {
    if (c.result) fake_backend::script("zephelext_peers", c.result);
    else fake_backend::scriptError("zephelext_peers", -32000, "node down");
    // New spies in each round, so their counts belong to one refresh.
    QSignalSpy count(view, &profile_section::orvane_network::View::peerCountChanged);
    QSignalSpy loading(view, &profile_section::orvane_network::View::peerCountLoadingChanged);
    view->refreshPeerCount();
    const std::string label = c.result ? c.result : "error";
    EXPECT_EQ(view->getPeerCount(), c.count) << label;
    // The first case goes from -1 to 0 and signals once; "x" follows [] and stays at -1, so it
    // signals nothing.
    EXPECT_EQ(count.count(), c.count == previous ? 0 : 1) << label;
    // Loading goes on and off again within the call, also when the backend answers with an error.
    EXPECT_EQ(loading.count(), 2) << label;
    EXPECT_FALSE(view->getPeerCountLoading()) << label;
    // The error property stays empty even when the count is unknown; the failure is told only in
    // the log.
    EXPECT_EQ(view->getPeerCountError(), QString()) << label;
    if (c.count < 0) ++errors;
    // The captured lines add up over the rounds, so they are compared with a running total, which
    // ends at 4 after the null reply.
    EXPECT_EQ(consoleLinesWith("getZephelPeerCount").size(), static_cast<std::size_t>(errors)) << label;
    previous = c.count;
  }
  EXPECT_EQ(Json::parse(fake_backend::requests("zephelext_peers").back())["params"].dump(), "[]");
  module.destroy();
}

// --- about ------------------------------------------------------------------------

class AboutPageTest : public SystemPagesTest {
 protected:
  void SetUp() override {
    SystemPagesTest::SetUp();
    // Built here and not in an initialiser, so that the page is created only after the backend has
    // been cleared.
    module = std::make_unique<profile_section::about::Module>(section, events, aboutService);
    module->load();
  }
  void TearDown() override {
    // The page goes before the service it was built with: first its handlers, then the object,
    // then the service.
    module->destroy();
    module.reset();
    aboutService->destroy();
    SystemPagesTest::TearDown();
  }
  profile_section::about::View* view() { return module->view(); }
  // Plays the end of a release check by emitting the event itself, so a test decides when the
  // answer comes and what it says.
  void answer(bool available, const std::string& version, const std::string& url) {
    about::VersionArgs args;
    args.available = available;
    args.version = version;
    args.url = url;
    events->emitEvent(about::kVersionFetched, args);
  }

  std::shared_ptr<about::Service> aboutService = std::make_shared<about::Service>(events, pool);
  std::unique_ptr<profile_section::about::Module> module;
};

TEST_F(AboutPageTest, ShowsTheBuildsVersionsAndAsksTheNodeEachTime) {
  EXPECT_EQ(section.aboutLoaded, 1);
  EXPECT_EQ(bridge::unguardedEntries(*view()), QStringList());
  // The view is registered with the process's QML engine as aboutModule. The pointers are
  // compared, so it has to be this very page and not one left by an earlier test.
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("aboutModule").value<QObject*>(), static_cast<QObject*>(view()));
  EXPECT_FALSE(view()->getCurrentVersion().isEmpty());
  EXPECT_EQ(view()->getCurrentVersion(), view()->getCurrentVersion());
  EXPECT_FALSE(view()->getVeltrixdVersion().isEmpty());
  const QString commit = view()->getGitCommit();
  // A build that does not know its commit says "unknown"; otherwise at least seven characters are
  // expected, git's usual short form.
  EXPECT_TRUE(commit == "unknown" || commit.size() >= 7) << commit.toStdString();
  // Neither the load nor the getters above asked the backend, so the three requests counted below
  // all come from nodeVersion.
  EXPECT_TRUE(fake_backend::requests().empty());

  // One-time replies are used in the order they were scripted: the first call gets the text, the
  // second gets 42, which is no string and reads as empty.
  fake_backend::scriptOnce("web3_clientVersion", R"("veltrix-local/0.1")");
  fake_backend::scriptOnce("web3_clientVersion", "42");
  EXPECT_EQ(view()->nodeVersion(), QString("veltrix-local/0.1"));
  EXPECT_EQ(view()->nodeVersion(), QString());
  EXPECT_EQ(view()->nodeVersion(), QString());  // no script: an error reply
  // Three calls make three requests: the version is not kept between them, not even the good first
  // answer.
  EXPECT_EQ(fake_backend::requests("web3_clientVersion").size(), 3u);
}

TEST_F(AboutPageTest, ACheckFetchesUntilItsAnswer) {
  using V = profile_section::about::View;
  // This null only accepts the request. The result comes separately as kVersionFetched, which
  // answer() emits.
  fake_backend::script("updates_check", "null");
  QSignalSpy fetching(view(), &V::fetchingChanged);
  QSignalSpy fetched(view(), &V::appVersionFetched);
  EXPECT_FALSE(view()->property("fetching").toBool());
  view()->checkForUpdates();
  view()->checkForUpdates();
  EXPECT_TRUE(view()->getFetching());
  // The second check announces fetching again although it was already on, hence two signals and
  // not one.
  EXPECT_EQ(fetching.count(), 2);
  answer(false, "", "");
  EXPECT_FALSE(view()->getFetching());
  // The third signal is the one that turns fetching off.
  EXPECT_EQ(fetching.count(), 3);
  ASSERT_EQ(fetched.count(), 1);
  EXPECT_EQ(fetched[0], (QList<QVariant>{false, QString(), QString()}));
  // An answer nobody asked for is shown as well.
  answer(true, "2.1.0", "https://veltrix.example/download");
  // Fetching was already off, yet this answer announces it once more.
  EXPECT_EQ(fetching.count(), 4);
  ASSERT_EQ(fetched.count(), 2);
  EXPECT_EQ(fetched[1], (QList<QVariant>{true, QString("2.1.0"), QString("https://veltrix.example/download")}));
}

}  // namespace

namespace {

// The sync and about pages' handlers go with them.
TEST_F(SystemPagesTest, DestroyLetsGoOfTheSyncAndAboutHandlers) {
  auto devicesService = std::make_shared<devices::Service>(events, pool, settingsService, nullptr, nullptr);
  auto aboutService = std::make_shared<about::Service>(events, pool);
  profile_section::sync::Module sync(section, events, settingsService, general, devicesService);
  profile_section::about::Module about(section, events, aboutService);
  // Reads the three counts anew at each stage; the first two events belong to the sync page and
  // the third to the about page.
  const auto counts = [this] {
    return std::vector<std::size_t>{events->handlerCount(devices::kBackupCompleted),
                                    events->handlerCount(records::accounts::kLocalBackupImportCompletedEvent),
                                    events->handlerCount(about::kVersionFetched)};
  };
  // Both pages exist already, so this shows that building them or their services registers nothing
  // for these events; load does.
  EXPECT_EQ(counts(), (std::vector<std::size_t>{0, 0, 0}));
  sync.load();
  about.load();
  EXPECT_EQ(counts(), (std::vector<std::size_t>{1, 1, 1}));
  sync.destroy();
  // Only destroy has run; both page objects live on to the end of the test. The zeros below are
  // therefore the work of destroy and not of the destructors.
  about.destroy();
  EXPECT_EQ(counts(), (std::vector<std::size_t>{0, 0, 0}));
  // Nothing reaches a page that is gone.
  events->emitEvent(devices::kBackupCompleted, devices::BackupCompletedArgs{});
  about::VersionArgs version;
  events->emitEvent(about::kVersionFetched, version);
}

}  // namespace
