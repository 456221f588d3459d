// The advanced settings page through the fake backend: the fleet (any name) and the
// light client quit after a stored change, debug logging and the proxy switch,
// the archive protocol's switching order, the section switches, the log-backup clamp,
// the old-log clean-up and the storage statistics, a collection without answer included.
#include "modules/profile_section/advanced/module.h"

#include <QSignalSpy>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/profile_section/advanced/view.h"
#include "modules/profile_section/io_interface.h"
#include "qml_bridge/guard_check.h"
#include "records/advanced/node_log_level_args.h"
#include "records/advanced/node_log_max_backups_args.h"
#include "records/notifications/notification_events.h"
#include "records/settings/settings_dto.h"
#include "records/signals/signal_events.h"
#include "services/node_configuration/service.h"
#include "services/settings/service.h"
#include "tests/services/advanced/advanced_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
using profile_section::advanced::Module;
using profile_section::advanced::View;

// The tests act on the page through its View and check three outlets: the view's properties and
// signals, the requests recorded by the fake backend, and the quits or events that follow. A
// backend answer has to be scripted before the call it is meant for. Calling makeModule replaces
// the node service, the module and with it the view, so spies made earlier watch a view that is
// gone. Log sizes and clean-ups are awaited with the EVENTUALLY checks, while the other effects
// are expected as soon as the call returns.
struct SectionProbe : profile_section::AccessInterface {
  int advancedLoaded = 0;
  void advancedModuleDidLoad() override { ++advancedLoaded; }
};

// Reads the method name out of each recorded request, in the order the requests were made. It
// covers the whole record since the start of the test, including what was sent while a module
// loaded. A request without a textual method makes the JSON conversion throw and so fails the
// test.
std::vector<std::string> methodsCalled() {
  std::vector<std::string> out;
  for (const auto& request : fake_backend::requests()) out.push_back(Json::parse(request)["method"]);
  return out;
}

class AdvancedModuleTest : public AdvancedServiceFixture {
 protected:
  // Gives the write methods a null result as their standing answer, so a test has to script only
  // the refusals it wants. The scripts are in place before the first module is built.
  void SetUp() override {
    AdvancedServiceFixture::SetUp();
    fake_backend::script("settings_saveSetting", "null");
    for (const char* method : {"zephelext_setLightClient", "zephelext_setLogLevel",
                               "zephelext_enableCommunityHistoryArchiveProtocol",
                               "zephelext_enableOrvaneStorageCommunityHistoryArchiveProtocol",
                               "zephelext_disableCommunityHistoryArchiveProtocol"})
      fake_backend::script(method, "null");
    service->init();
    makeModule(Json::object());
  }
  void TearDown() override {
    // The check for null covers a test that has already destroyed and released the module itself.
    // The module goes before the base fixture is torn down, because it was built over that
    // fixture's events and service.
    if (m_module) m_module->destroy();
    m_module.reset();
    AdvancedServiceFixture::TearDown();
  }
  // A module over a node configuration read from `config`.
  void makeModule(const Json& config) {
    // make_unique builds the new module before the assignment deletes the old one. Destroying the
    // old one here lets go of its event handlers before its successor loads, so the two never
    // answer the same event.
    if (m_module) m_module->destroy();
    // Must come before the init of the node service below, which is to start from this
    // configuration.
    fake_backend::scriptExport("GetNodeConfig", config.dump());
    m_node = std::make_shared<node_configuration::Service>(events);
    m_node->init();
    m_module = std::make_unique<Module>(m_section, events, m_settings, m_node, service);
    // Counts the requests to quit instead of ending the test program. The counter is not reset
    // here, so it runs on across modules within one test.
    m_module->setQuit([this] { ++m_quits; });
    m_module->load();
  }
  View* view() const { return m_module->view(); }
  void clearRequests() {
    // Keeps the scripts: only the record of calls starts anew.
    m_seenRequests = fake_backend::requests().size();
  }
  // Returns the methods called since the last clearRequests. With 5 requests seen then and 7
  // recorded now, it gives the last two. The record must not have been emptied in between, or the
  // start of the range would lie behind its end.
  std::vector<std::string> newMethods() const {
    const auto all = methodsCalled();
    return {all.begin() + static_cast<std::ptrdiff_t>(m_seenRequests), all.end()};
  }

  // Members are destroyed in reverse order, so the section and the services declared above
  // m_module outlive it.
  SectionProbe m_section;
  // This initializer runs while the fixture is constructed, before SetUp, so it relies on the base
  // class having its events ready by then.
  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(events);
  std::shared_ptr<node_configuration::Service> m_node;
  std::unique_ptr<Module> m_module;
  int m_quits = 0;
  std::size_t m_seenRequests = 0;
};

TEST_F(AdvancedModuleTest, LoadsReportsAndEveryEntryIsGuarded) {
  EXPECT_TRUE(m_module->isLoaded());
  EXPECT_EQ(m_section.advancedLoaded, 1);
  // The variant has to carry the pointer to this very view, not to some other object.
  EXPECT_EQ(m_module->getModuleAsVariant().value<QObject*>(), view());
  EXPECT_EQ(bridge::unguardedEntries(*view()), QStringList());
  EXPECT_EQ(view()->logDir().toStdString(), m_logs.string());
  EXPECT_EQ(view()->property("isRuntimeLogLevelSet").toBool(), false);
}

// Any fleet is saved as given and ends the program, also when it is the current one
// or one the page does not offer; a failed save leaves the fleet and the program as
// they are.
TEST_F(AdvancedModuleTest, AFleetChangeSavesTheNameAsGivenAndQuits) {
  // Six rows with one refusal end at 5 quits. The second row repeats the first to show that the
  // current fleet is saved again and quits again. After the refused third row the fleet still
  // reads "veltrix.staging" and the count stays at 2.
  struct Case {
    const char* fleet;
    bool saveFails;
  } cases[] = {{"veltrix.staging", false}, {"veltrix.staging", false}, {"zephel.test", true},
               {"nowhere.prod", false},    {"", false},                {"veltrix.prod; drop", false}};
  QSignalSpy fleetChanged(view(), &View::fleetChanged);
  std::string expected;
  int quits = 0;
  for (const Case& c : cases) {
    if (c.saveFails) fake_backend::scriptError("settings_saveSetting", -32000, "disk full");
    const std::size_t before = fake_backend::requests("settings_saveSetting").size();
    view()->setFleet(QString::fromLatin1(c.fleet));
    const auto saves = fake_backend::requests("settings_saveSetting");
    // Exactly one more request in each row, the refused one included: the save is attempted once
    // and not repeated.
    ASSERT_EQ(saves.size(), before + 1) << c.fleet;
    EXPECT_EQ(Json::parse(saves.back())["params"], Json::array({"fleet", c.fleet})) << c.fleet;
    if (!c.saveFails) {
      expected = c.fleet;
      ++quits;
    }
    EXPECT_EQ(view()->getFleet().toStdString(), expected) << c.fleet;
    EXPECT_EQ(m_quits, quits) << c.fleet;
    // Puts the standing answer back, so the refusal concerns this row alone.
    if (c.saveFails) fake_backend::script("settings_saveSetting", "null");
  }
  // The getter follows each stored fleet, but the change signal stays silent throughout. Code that
  // needs the new value has to read it, not wait for the signal.
  EXPECT_EQ(fleetChanged.count(), 0);
  EXPECT_EQ(view()->knownFleets().size(), 6);
}

TEST_F(AdvancedModuleTest, TheLightClientIsSentEvenUnchangedAndQuitsOnlyWhenStored) {
  EXPECT_FALSE(view()->getZephelV2LightClientEnabled());
  // The value is already false. The request is still sent and the quit still follows, which is why
  // the count is 1 here.
  view()->setZephelV2LightClientEnabled(false);
  EXPECT_EQ(m_quits, 1);
  fake_backend::scriptError("zephelext_setLightClient", -32000, "node busy");
  view()->setZephelV2LightClientEnabled(true);
  // The refused request adds no quit, and the switch keeps reading false although true was asked
  // for.
  EXPECT_EQ(m_quits, 1);
  EXPECT_FALSE(view()->getZephelV2LightClientEnabled());
  const auto sent = fake_backend::requests("zephelext_setLightClient");
  ASSERT_EQ(sent.size(), 2u);
  // Comparing the dumped text also fixes the shape of the parameters: one object in an array, with
  // a boolean and not a text.
  EXPECT_EQ(Json::parse(sent[0])["params"].dump(), R"([{"enabled":false}])");
  EXPECT_EQ(Json::parse(sent[1])["params"].dump(), R"([{"enabled":true}])");
}

TEST_F(AdvancedModuleTest, DebugLoggingTogglesTheNodeLevelAndTheProxyOnlyTheCopy) {
  std::vector<std::string> levels;
  events->on(records::advanced::kNodeLogLevelUpdatedEvent, [&](const Args&) { levels.push_back("updated"); });
  QSignalSpy debugChanged(view(), &View::isDebugEnabledChanged);
  view()->toggleDebug();
  EXPECT_TRUE(view()->property("isDebugEnabled").toBool());
  view()->toggleDebug();
  EXPECT_FALSE(view()->property("isDebugEnabled").toBool());
  // The third toggle is refused. It still sends DEBUG, so there are three requests below, but only
  // two property changes and two update events.
  fake_backend::scriptError("zephelext_setLogLevel", -32000, "refused");
  view()->toggleDebug();
  EXPECT_FALSE(view()->property("isDebugEnabled").toBool());
  std::vector<std::string> sent;
  for (const auto& r : fake_backend::requests("zephelext_setLogLevel")) sent.push_back(Json::parse(r)["params"].dump());
  EXPECT_EQ(sent, (std::vector<std::string>{R"([{"logLevel":"DEBUG"}])", R"([{"logLevel":"INFO"}])",
                                            R"([{"logLevel":"DEBUG"}])"}));
  EXPECT_EQ(debugChanged.count(), 2);
  EXPECT_EQ(levels.size(), 2u);

  // A trace level set elsewhere counts as debug: the toggle turns it off.
  makeModule(Json{{"LogLevel", "TRACE"}});
  fake_backend::script("zephelext_setLogLevel", "null");
  EXPECT_TRUE(view()->getIsDebugEnabled());
  view()->toggleDebug();
  EXPECT_EQ(Json::parse(fake_backend::requests("zephelext_setLogLevel").back())["params"].dump(),
            R"([{"logLevel":"INFO"}])");

  // Starts the record anew so that the empty list at the end speaks only for the two proxy
  // toggles, not for the log level requests above.
  clearRequests();
  QSignalSpy proxyChanged(view(), &View::isBrevikProxyEnabledChanged);
  view()->toggleBrevikProxy();
  EXPECT_TRUE(view()->property("isBrevikProxyEnabled").toBool());
  view()->toggleBrevikProxy();
  EXPECT_FALSE(view()->property("isBrevikProxyEnabled").toBool());
  EXPECT_EQ(proxyChanged.count(), 2);
  EXPECT_TRUE(newMethods().empty());
}

// From each start (torrent flag, storage flag) to each mode: the calls in order, the
// answer and the mode read afterwards.
TEST_F(AdvancedModuleTest, TheArchiveModeSwitchesThroughTheBackendInOrder) {
  const std::string kDisable = "zephelext_disableCommunityHistoryArchiveProtocol";
  const std::string kTorrent = "zephelext_enableCommunityHistoryArchiveProtocol";
  const std::string kStorage = "zephelext_enableOrvaneStorageCommunityHistoryArchiveProtocol";
  // The rows also show how the flags read as a mode: neither is 0, storage is 1, torrent alone is
  // 2. With both set, storage wins, so asking for 1 needs no call, while asking for 2 first
  // disables and then enables torrent. If that second call fails, the disabling has already taken
  // effect and the mode reads 0. If the disabling itself fails, no enabling is tried and the mode
  // stays 1.
  struct Case {
    bool torrent, storage;
    std::int64_t mode;
    std::vector<std::string> calls;
    std::string failing;  // the method that answers an error
    bool result;
    std::int64_t after;
  } cases[] = {
      {false, false, 0, {}, "", true, 0},
      {false, false, 2, {kTorrent}, "", true, 2},
      {false, false, 1, {kStorage}, "", true, 1},
      {false, true, 2, {kDisable, kTorrent}, "", true, 2},
      {true, false, 1, {kDisable, kStorage}, "", true, 1},
      {true, true, 2, {kDisable, kTorrent}, "", true, 2},
      {true, true, 1, {}, "", true, 1},
      {true, false, 0, {kDisable}, "", true, 0},
      {false, true, 2, {kDisable, kTorrent}, kTorrent, false, 0},
      {false, true, 2, {kDisable}, kDisable, false, 1},
      {false, false, -1, {}, "", false, 0},
      {false, false, 3, {}, "", false, 0},
  };
  for (const Case& c : cases) {
    // Reads as the two flags and the target, such as "01->2" for storage on and torrent asked for.
    const std::string label = std::to_string(c.torrent) + std::to_string(c.storage) + "->" + std::to_string(c.mode);
    makeModule(Json{{"TorrentConfig", {{"Enabled", c.torrent}}}, {"OrvaneStorageConfig", {{"Enabled", c.storage}}}});
    // Scripted anew for each row, since an error set for an earlier row must not reach this one.
    // The row's own failure follows, because it has to replace the null answer.
    for (const std::string& m : {kDisable, kTorrent, kStorage}) fake_backend::script(m, "null");
    if (!c.failing.empty()) fake_backend::scriptError(c.failing, -32000, "archive refused");
    // Comes after makeModule, so that requests made while loading do not count among the row's
    // calls.
    clearRequests();
    QSignalSpy changed(view(), &View::archiveProtocolModeChanged);
    EXPECT_EQ(view()->setCommunityHistoryArchiveProtocolMode(c.mode), c.result) << label;
    EXPECT_EQ(newMethods(), c.calls) << label;
    EXPECT_EQ(view()->property("archiveProtocolMode").toLongLong(), c.after) << label;
    // The signal follows the answer, not the mode. It is sent for a request that changes nothing,
    // such as 0 to 0, and not sent when enabling fails, although the mode has then moved from 1 to
    // 0.
    EXPECT_EQ(changed.count(), c.result ? 1 : 0) << label;
  }
  // One line each for the modes -1 and 3, which are turned down before any call is made.
  EXPECT_EQ(consoleLinesWith("invalid archive protocol mode").size(), 2u);
}

TEST_F(AdvancedModuleTest, EachSectionSwitchAsksForItsSection) {
  // Expected are 1 for the wallet, 10 for the browser, 3 for the community and 6 for the
  // communities portal. The wallet is asked for twice and must appear twice: each call emits its
  // own event.
  std::vector<int> types;
  events->on(notifications::kToggleSection,
             [&](const notifications::ToggleSectionArgs& a) { types.push_back(a.sectionType); });
  view()->toggleWalletSection();
  view()->toggleBrowserSection();
  view()->toggleCommunitySection();
  view()->toggleCommunitiesPortalSection();
  view()->toggleWalletSection();
  EXPECT_EQ(types, (std::vector<int>{1, 10, 3, 6, 1}));
}

// The cap is brought into 1..50 before it is stored; a refusal keeps the old value.
TEST_F(AdvancedModuleTest, LogBackupsAreClampedToOneToFiftyAndTrimTheFamilies) {
  // The configuration of this module has no cap, so the default is read.
  EXPECT_EQ(view()->property("logMaxBackups").toLongLong(), 10);
  struct Case {
    qlonglong value, stored;
  } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {7, 7}, {50, 50}, {51, 50}, {100, 50}, {1000, 50}};
  QSignalSpy changed(view(), &View::logMaxBackupsChanged);
  int changes = 0;
  for (const Case& c : cases) {
    view()->setMaxLogBackups(c.value);
    const auto calls = fake_backend::calls("SetProfileLogMaxBackups");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().args.at(0), (Json{{"maxLogBackups", c.stored}}.dump())) << c.value;
    EXPECT_EQ(view()->getLogMaxBackups(), c.stored) << c.value;
    // Each accepted call announces a change, even when the stored value stays the same: the last
    // four rows all store 50 and still raise the count by four.
    EXPECT_EQ(changed.count(), ++changes) << c.value;
  }
  // Three kinds of refusal: a reported error, an empty reply and one that is not JSON. Each is
  // scripted for one call only.
  for (const char* reply : {R"({"error":"read-only profile"})", "", "not json"}) {
    fake_backend::scriptExportOnce("SetProfileLogMaxBackups", std::string(reply));
    // 20 lies within the range and differs from the 50 stored last, so reading 50 afterwards
    // proves that the refused value was dropped and not clamped.
    view()->setMaxLogBackups(20);
    EXPECT_EQ(view()->getLogMaxBackups(), 50) << reply;
    EXPECT_EQ(changed.count(), changes) << reply;
  }
  EXPECT_EQ(consoleLinesWith("we couldn't set the Max Log Backups").size(), 3u);

  // A stored value beyond the range reads as the range's end, an unset one as 10.
  makeModule(Json{{"LogMaxBackups", 80}});
  EXPECT_EQ(view()->getLogMaxBackups(), 50);
  // A negative value in the configuration counts as unset and reads as 10. This differs from the
  // setter, where -5 becomes 1.
  makeModule(Json{{"LogMaxBackups", -3}});
  EXPECT_EQ(view()->getLogMaxBackups(), 10);
}

TEST_F(AdvancedModuleTest, ASetCapTrimsTheLogFamiliesOfEarlierRuns) {
  // Four files of one family, 10 bytes each and with times one second apart. A cap of 2 should
  // leave two of them, 20 bytes in all.
  for (int day = 1; day <= 4; ++day) {
    const auto path = m_logs / ("geth-2024-01-0" + std::to_string(day) + "T10-00-00Z.log");
    write(path, 10);
    age(path, 1'700'000'000 + day);
  }
  // Waits for the first measurement before the spy is created, so the size change awaited below
  // belongs to the trimming.
  ASSERT_EVENTUALLY(sizeUpdates >= 1);
  QSignalSpy sizeChanged(view(), &View::logsFolderSizeBytesChanged);
  view()->setMaxLogBackups(2);
  ASSERT_EVENTUALLY(sizeChanged.count() >= 1);
  std::size_t left = 0;
  // Only regular files count, so a directory inside the log folder would not disturb the result.
  for (const auto& entry : std::filesystem::directory_iterator(m_logs)) left += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(left, 2u);
  ASSERT_EVENTUALLY_EQ(view()->getLogsFolderSizeBytes(), 20.0);
}

TEST_F(AdvancedModuleTest, ClearingOldLogsRunsOnceAtATimeAndReportsItsCounts) {
  write(m_logs / "app_20240101_120000.log", 100);
  write(m_data / "geth.log.gz", 50);
  QSignalSpy clearing(view(), &View::isClearingOldLogsChanged);
  QSignalSpy finishedSpy(view(), &View::oldLogsCleanupFinished);
  view()->clearOldLogs();
  // Called while the first clean-up is still under way. It must start nothing, hence one change of
  // the flag and later a single finished signal.
  view()->clearOldLogs();
  EXPECT_TRUE(view()->property("isClearingOldLogs").toBool());
  EXPECT_EQ(clearing.count(), 1);
  ASSERT_EVENTUALLY_EQ(finishedSpy.count(), 1);
  // One change when the clean-up began and one when it ended.
  EXPECT_EQ(clearing.count(), 2);
  EXPECT_FALSE(view()->property("isClearingOldLogs").toBool());
  // Two files are counted: the one in the log folder and the compressed one in the data folder, so
  // both places are covered.
  EXPECT_EQ(finishedSpy[0][0].toLongLong(), 2);
  EXPECT_EQ(finishedSpy[0][1].toLongLong(), 0);
  EXPECT_EQ(finishedSpy[0][2].toString(), QString());
  EXPECT_FALSE(std::filesystem::exists(m_logs / "app_20240101_120000.log"));
}

TEST_F(AdvancedModuleTest, StorageStatisticsAreRelayedAndKeptAfterTheirCollection) {
  // Before the first collection the age reads -1, which keeps it apart from a fresh result, whose
  // age may be 0.
  EXPECT_EQ(view()->lastStorageStatsAgeSeconds(), -1);
  EXPECT_EQ(view()->lastStorageStatsData(), QString());
  QSignalSpy collecting(view(), &View::isCollectingStorageStatsChanged);
  QSignalSpy progressSpy(view(), &View::storageStatsProgress);
  QSignalSpy finishedSpy(view(), &View::storageStatsFinished);
  // Answers a single call with the request id. The signals emitted below carry the same id, which
  // ties them to this collection.
  fake_backend::scriptOnce("storagestats_collect", R"("req-7")");
  view()->collectStorageStats();
  // A second request during a collection is dropped: only one reaches the backend and the flag
  // changes once.
  view()->collectStorageStats();
  EXPECT_EQ(fake_backend::requests("storagestats_collect").size(), 1u);
  EXPECT_EQ(collecting.count(), 1);
  EXPECT_TRUE(view()->property("isCollectingStorageStats").toBool());
  signal_records::StorageStatsProgressSignal progress;
  progress.requestId = "req-7";
  progress.step = 1;
  progress.total = 2;
  // The test emits the node's signals itself. The spies are read right after, without waiting, so
  // the relay has to happen within emitEvent.
  events->emitEvent(signal_records::kStorageStatsProgressSignal, progress);
  signal_records::StorageStatsResultSignal result;
  result.requestId = "req-7";
  result.data = Json{{"databaseBytes", 4096}};
  events->emitEvent(signal_records::kStorageStatsResultSignal, result);
  ASSERT_EQ(progressSpy.count(), 1);
  EXPECT_EQ(progressSpy[0][0].toLongLong(), 1);
  EXPECT_EQ(progressSpy[0][1].toLongLong(), 2);
  ASSERT_EQ(finishedSpy.count(), 1);
  EXPECT_EQ(collecting.count(), 2);
  // The data reaches the page as indented JSON text, two blanks to a level, and not as an object.
  EXPECT_EQ(finishedSpy[0][0].toString(), QString("{\n  \"databaseBytes\": 4096\n}"));
  EXPECT_FALSE(finishedSpy[0][1].toString().isEmpty());
  EXPECT_EQ(view()->lastStorageStatsData(), finishedSpy[0][0].toString());
  EXPECT_EQ(view()->lastStorageStatsSnapshotPath(), finishedSpy[0][1].toString());
  EXPECT_GE(view()->lastStorageStatsAgeSeconds(), 0);

  // A reply without a request id ends at once, with one change and the error.
  fake_backend::scriptOnce("storagestats_collect", "7");
  view()->collectStorageStats();
  EXPECT_EQ(collecting.count(), 3);
  ASSERT_EQ(finishedSpy.count(), 2);
  EXPECT_EQ(finishedSpy[1][2].toString(), QString("veltrixd did not return a request id"));
  EXPECT_FALSE(view()->getIsCollectingStorageStats());
}

}  // namespace

namespace {

// The page's handlers go with the page: none of the five events keeps one after destroy.
TEST_F(AdvancedModuleTest, DestroyLetsGoOfEveryHandler) {
  // The handlers are counted twice by the same lambda, so an index stands for the same event in
  // both lists.
  const auto counts = [this] {
    return std::vector<std::size_t>{events->handlerCount(advanced::kAdvancedLogsCleanupFinished),
                                    events->handlerCount(records::advanced::kNodeLogMaxBackupsUpdatedEvent),
                                    events->handlerCount(advanced::kAdvancedLogsSizeUpdated),
                                    events->handlerCount(advanced::kStorageStatsProgress),
                                    events->handlerCount(advanced::kStorageStatsFinished)};
  };
  const std::vector<std::size_t> loaded = counts();
  m_module->destroy();
  const std::vector<std::size_t> destroyed = counts();
  // Compares a difference and not zero, because others may listen to the same events. Exactly one
  // handler must go for each event.
  for (std::size_t i = 0; i < loaded.size(); ++i) EXPECT_EQ(destroyed[i] + 1, loaded[i]) << i;
  // Released here so that TearDown finds no module and does not destroy it a second time.
  m_module.reset();
}

}  // namespace
