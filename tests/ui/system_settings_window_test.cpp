// Settings → Advanced, Sync, Network and About in the logged-in window on the local
// backend: debug logging and the log-backup count reach the node configuration (0 and
// 100 kept as 1 and 50), old logs are cleared, storage statistics show their sizes and
// write their snapshot, the archive mode changes, a fleet change asks first and
// cancelling keeps the fleet; a backup is written and read back; the peer count shows;
// About shows the versions and "no update". Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/config/process_state.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "modules/main_module/view.h"
#include "platform/backend/veltrix_backend.h"
#include "services/about/about_events.h"
#include "services/about/service.h"
#include "services/advanced/service.h"
#include "services/devices/service.h"
#include "services/general/service.h"
#include "services/global/qml_engine.h"
#include "services/node_configuration/service.h"
#include "services/settings/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/eventually.h"
#include "tests/ui/logged_in_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using local_backend_test::take;

json nodeConfig() { return json::parse(take(GetNodeConfig())); }
json storedSetting(const char* key) {
  return callPrivateRPC("settings_getSettings", json::array()).result.value(key, json());
}

class SystemSettingsWindow : public ui_test::LoggedInWindow {
 protected:
  SystemSettingsWindow() : LoggedInWindow("veltrix-system-settings", "0x" + std::string(64, 'e'), "system-settings") {}

  void addServices(main_module::Services& services) override {
    m_settings = std::make_shared<settings::Service>(m_events);
    m_settings->init();
    m_node = std::make_shared<node_configuration::Service>(m_events);
    m_node->init();
    m_advanced = std::make_shared<advanced::Service>(m_events, m_pool);
    m_advanced->init();
    m_about = std::make_shared<about::Service>(m_events, m_pool);
    m_about->init();
    services.settings = m_settings;
    services.nodeConfiguration = m_node;
    services.advanced = m_advanced;
    services.about = m_about;
    services.general = std::make_shared<general::Service>(m_events, m_pool);
    services.devices = std::make_shared<devices::Service>(m_events, m_pool, m_settings, nullptr, nullptr);
  }

  void SetUp() override {
    LoggedInWindow::SetUp();
    if (HasFatalFailure()) return;
    m_window->resize(1024, 720);
    QQmlContext* root = m_window->rootContext();
    for (const char* name : {"profileSectionModule", "aboutModule"})
      root->setContextProperty(name, global::getEngine().rootContext()->contextProperty(name));
    root->setContextProperty("appSettings", QVariant::fromValue(static_cast<QObject*>(m_settings.get())));
    m_module->view()->setActiveSectionById("profileSettings");
    ASSERT_NE(waitFor("settingsPageEntry_advanced"), nullptr);
  }
  void TearDown() override {
    LoggedInWindow::TearDown();
    if (m_advanced) m_advanced->destroy();
    if (m_about) m_about->destroy();
    if (m_settings) m_settings->destroy();
  }

  void openPage(const QString& key) {
    QQuickItem* entry = waitFor("settingsPageEntry_" + key);
    ASSERT_NE(entry, nullptr) << key.toStdString();
    // The list scrolls the entry that takes the focus into view.
    entry->forceActiveFocus();
    ASSERT_EVENTUALLY(entry->hasActiveFocus());
    click(entry);
    ASSERT_EVENTUALLY(entry->property("highlighted").toBool());
  }
  void press(QQuickItem* target, Qt::Key key) {
    ASSERT_NE(target, nullptr);
    target->forceActiveFocus();
    ASSERT_EVENTUALLY(target->hasActiveFocus());
    QTest::keyClick(m_window.get(), key);
  }
  QString text(const char* objectName) {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  // A control of a page, brought into view by taking the focus first (the page scrolls
  // to the focused control), then clicked.
  void reachAndClick(const char* objectName) {
    QQuickItem* target = waitFor(objectName);
    ASSERT_NE(target, nullptr) << objectName;
    target->forceActiveFocus();
    ASSERT_EVENTUALLY(target->hasActiveFocus());
    ASSERT_TRUE(settled(target));
    click(target);
  }
  void setBackups(const QString& value) {
    QQuickItem* field = waitFor("logBackupsField");
    ASSERT_NE(field, nullptr);
    field->setProperty("text", QString());
    typeInto("logBackupsField", value);
    reachAndClick("applyLogBackupsButton");
  }

  std::shared_ptr<settings::Service> m_settings;
  std::shared_ptr<node_configuration::Service> m_node;
  std::shared_ptr<advanced::Service> m_advanced;
  std::shared_ptr<about::Service> m_about;
};

TEST_F(SystemSettingsWindow, AdvancedSettingsReachTheNodeAndTheLogFiles) {
  openPage("advanced");
  ASSERT_NE(waitFor("debugLoggingSwitch"), nullptr);

  // Debug logging on, then the log files kept per kind, brought into 1..50.
  press(item("debugLoggingSwitch"), Qt::Key_Space);
  ASSERT_EVENTUALLY(item("debugLoggingSwitch")->property("checked").toBool());
  EXPECT_EQ(nodeConfig()["LogLevel"], "DEBUG");
  for (const auto& backups : {std::pair{"0", 1}, std::pair{"100", 50}, std::pair{"7", 7}}) {
    // Named copies: a waiting check's lambda cannot take a structured binding (clang).
    const char* typed = backups.first;
    const int kept = backups.second;
    setBackups(QString::fromLatin1(typed));
    ASSERT_EVENTUALLY_EQ(text("logBackupsField"), QString::number(kept));
    EXPECT_EQ(nodeConfig()["LogMaxBackups"], kept) << typed;
  }

  // An old log file of an earlier run goes; the line says how many.
  const fs::path logs = startup::folders().logsFolder;
  fs::create_directories(logs);
  const fs::path old = logs / "app_20240101_120000.log";
  std::ofstream(old) << std::string(64, 'x');
  fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  reachAndClick("clearOldLogsButton");
  ASSERT_EVENTUALLY(text("oldLogsCleanupText").startsWith("1 old log files deleted"));
  EXPECT_FALSE(fs::exists(old));
  ASSERT_EVENTUALLY(item("clearOldLogsButton")->isEnabled());

  // Storage statistics: the database's size and the tables' rows, and the snapshot.
  reachAndClick("collectStorageStatsButton");
  ASSERT_EVENTUALLY(text("storageStatsText").startsWith("Database: "));
  EXPECT_TRUE(text("storageStatsText").contains(" rows")) << text("storageStatsText").toStdString();
  const QString snapshot = text("storageStatsSnapshotText");
  ASSERT_TRUE(snapshot.startsWith("Saved as ")) << snapshot.toStdString();
  EXPECT_TRUE(fs::exists(snapshot.mid(9).toStdString()));
  ASSERT_EVENTUALLY(item("collectStorageStatsButton")->isEnabled());
  shot("advanced-settings");

  // The archive mode moves to the next choice: storage, kept by the node.
  EXPECT_EQ(m_node->configuration().OrvaneStorageConfig.Enabled, false);
  press(waitFor("archiveModeSettingBox"), Qt::Key_Down);
  ASSERT_EVENTUALLY(nodeConfig()["OrvaneStorageConfig"]["Enabled"] == true);
  EXPECT_EQ(nodeConfig()["TorrentConfig"]["Enabled"], false);
  ASSERT_EVENTUALLY_EQ(item("archiveModeSettingBox")->property("currentIndex").toInt(), 1);

  // A fleet change asks first; Escape keeps the fleet and the program.
  const json stored = storedSetting("fleet");
  const std::string fleet = stored.is_string() ? stored.get<std::string>() : std::string();
  press(waitFor("fleetSettingBox"), Qt::Key_Down);
  ASSERT_NE(waitFor("confirmQuitChange"), nullptr);
  EXPECT_TRUE(text("quitQuestionText").contains("quits"));
  ASSERT_EVENTUALLY(item("confirmQuitChange")->hasActiveFocus());
  ASSERT_EVENTUALLY(centredInWindow("confirmQuitChange"));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!item("confirmQuitChange") || !item("confirmQuitChange")->isVisible());
  EXPECT_EQ(storedSetting("fleet"), stored);
  EXPECT_EQ(item("advancedSettings")->property("advanced").value<QObject*>()->property("fleet").toString().toStdString(), fleet);
  ASSERT_EVENTUALLY_EQ(item("fleetSettingBox")->property("currentText").toString(), QString::fromStdString(fleet));

  // The light client asks as well; Cancel leaves the switch and the node as they were.
  press(item("lightClientSwitch"), Qt::Key_Space);
  ASSERT_NE(waitFor("cancelQuitChange"), nullptr);
  press(item("cancelQuitChange"), Qt::Key_Space);
  ASSERT_EVENTUALLY(!item("cancelQuitChange") || !item("cancelQuitChange")->isVisible());
  EXPECT_FALSE(item("lightClientSwitch")->property("checked").toBool());
  EXPECT_EQ(nodeConfig()["ZephelV2Config"]["LightClient"], false);

  // Enter in the field applies the count as the button does.
  QQuickItem* field = item("logBackupsField");
  field->setProperty("text", QString());
  typeInto("logBackupsField", "12");
  press(field, Qt::Key_Return);
  ASSERT_EVENTUALLY(nodeConfig()["LogMaxBackups"] == 12);

  // The proxy switch says that it lasts until the program quits.
  EXPECT_TRUE(text("brevikProxySwitch").contains("until Veltrix quits"));
}

TEST_F(SystemSettingsWindow, ABackupIsWrittenThenReadBack) {
  openPage("sync");
  ASSERT_NE(waitFor("exportBackupButton"), nullptr);
  // History nodes on before the backup.
  if (!item("useMailserversSwitch")->property("checked").toBool()) press(item("useMailserversSwitch"), Qt::Key_Space);
  ASSERT_EVENTUALLY(storedSetting("use-mailservers?") == true);
  reachAndClick("exportBackupButton");
  ASSERT_EVENTUALLY_EQ(text("exportBackupStateText"), QString("Backup written."));
  fs::path written;
  for (const auto& entry : fs::recursive_directory_iterator(m_dir))
    if (entry.path().filename().string().rfind("veltrix-backup-", 0) == 0) written = entry.path();
  ASSERT_FALSE(written.empty());

  // A change after the backup, then the backup read back undoes it.
  press(item("useMailserversSwitch"), Qt::Key_Space);
  ASSERT_EVENTUALLY(storedSetting("use-mailservers?") == false);
  EXPECT_FALSE(item("useMailserversSwitch")->property("checked").toBool());
  typeInto("importBackupPathField", QString::fromStdString(written.string()));
  reachAndClick("importBackupButton");
  ASSERT_EVENTUALLY_EQ(text("importBackupStateText"), QString("Backup imported."));
  EXPECT_EQ(storedSetting("use-mailservers?"), true);
  // The switch shows the restored value at once.
  ASSERT_EVENTUALLY(item("useMailserversSwitch")->property("checked").toBool());

  // A file that is no backup says so.
  const fs::path other = m_dir / "not-a-backup.json";
  std::ofstream(other) << "[]";
  item("importBackupPathField")->setProperty("text", QString());
  typeInto("importBackupPathField", QString::fromStdString(other.string()));
  reachAndClick("importBackupButton");
  ASSERT_EVENTUALLY(text("importBackupStateText").startsWith("Import failed: "));
  shot("sync-settings");
}

// Enter in the backup-file field imports as the button does, and only when the button
// would: with no file named nothing is imported and no failure is shown.
TEST_F(SystemSettingsWindow, EnterWithNoBackupFileImportsNothing) {
  openPage("sync");
  QQuickItem* field = waitFor("importBackupPathField");
  ASSERT_NE(field, nullptr);
  QObject* sync = item("syncSettings")->property("sync").value<QObject*>();
  ASSERT_NE(sync, nullptr);
  QSignalSpy imports(sync, SIGNAL(backupImportStateChanged()));
  // An import starts within the key's handling, so none has started once it returns.
  press(field, Qt::Key_Return);
  EXPECT_EQ(imports.count(), 0);
  EXPECT_EQ(sync->property("backupImportState").toLongLong(), 0);
  EXPECT_EQ(text("importBackupStateText"), QString());

  // A file named, the same key imports it.
  const fs::path other = m_dir / "not-a-backup.json";
  std::ofstream(other) << "[]";
  typeInto("importBackupPathField", QString::fromStdString(other.string()));
  press(field, Qt::Key_Return);
  ASSERT_EVENTUALLY_EQ(text("importBackupStateText"), QString("Import failed: not a backup file"));
}

TEST_F(SystemSettingsWindow, NetworkAndAboutShowWhatTheNodeSays) {
  openPage("network");
  ASSERT_NE(waitFor("peerCountText"), nullptr);
  ASSERT_EVENTUALLY_EQ(text("peerCountText"), QString("Connected peers: 0"));
  reachAndClick("refreshPeerCountButton");
  ASSERT_EVENTUALLY_EQ(text("peerCountText"), QString("Connected peers: 0"));
  shot("network-settings");

  openPage("about");
  ASSERT_NE(waitFor("appVersionText"), nullptr);
  EXPECT_FALSE(text("appVersionText").isEmpty());
  EXPECT_FALSE(text("gitCommitText").isEmpty());
  EXPECT_FALSE(text("backendVersionText").isEmpty());
  EXPECT_EQ(text("nodeVersionText"), QString("veltrix-local/0.1"));
  EXPECT_EQ(text("updateCheckText"), QString());
  reachAndClick("checkForUpdatesButton");
  ASSERT_EVENTUALLY_EQ(text("updateCheckText"), QString("no update"));
  ASSERT_EVENTUALLY(item("checkForUpdatesButton")->isEnabled());
  EXPECT_FALSE(item("openReleaseButton")->isVisible());
  shot("about-settings");
}

// A check whose answer never comes (here the service no longer relays the backend's
// answers) reads "Checking…" until one comes, and the button stays usable meanwhile:
// the check can be asked for again. A later answer ends it.
TEST_F(SystemSettingsWindow, ACheckWithoutAnswerLeavesTheButtonUsable) {
  m_about->destroy();
  openPage("about");
  ASSERT_NE(waitFor("checkForUpdatesButton"), nullptr);
  ASSERT_EVENTUALLY_EQ(text("checkForUpdatesButton"), QString("Check for updates"));
  reachAndClick("checkForUpdatesButton");
  ASSERT_EVENTUALLY_EQ(text("checkForUpdatesButton"), QString("Checking…"));
  EXPECT_TRUE(item("checkForUpdatesButton")->isEnabled());
  reachAndClick("checkForUpdatesButton");
  EXPECT_EQ(text("checkForUpdatesButton"), QString("Checking…"));
  EXPECT_TRUE(item("checkForUpdatesButton")->isEnabled());
  shot("about-checking");

  about::VersionArgs late;
  late.available = false;
  m_events->emitEvent(about::kVersionFetched, late);
  ASSERT_EVENTUALLY_EQ(text("updateCheckText"), QString("no update"));
  EXPECT_EQ(text("checkForUpdatesButton"), QString("Check for updates"));
}

}  // namespace
