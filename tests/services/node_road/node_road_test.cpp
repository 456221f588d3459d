// The node and system services on the local backend, wired as the application
// controller wires them: the node settings changed after one login are those the next
// login reads, the node is online, an update check is answered, and a storage
// statistics collection ends with the profile's tables in a snapshot file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/signals/signal_receivers.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/veltrix_backend.h"
#include "records/advanced/node_log_max_backups_args.h"
#include "services/about/about_events.h"
#include "services/about/service.h"
#include "services/advanced/advanced_events.h"
#include "services/advanced/service.h"
#include "services/node/node_events.h"
#include "services/node/service.h"
#include "services/node_configuration/service.h"
#include "services/signals/signals_manager.h"
#include "tests/core/tasks/run_events.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

using local_backend_test::take;

// Joins the process state, the signal path and the services around one logged-in profile. The base
// class does the login, so what the login relies on is set up before its SetUp runs.
class NodeRoad : public local_backend_test::LoggedInProfile {
 protected:
  NodeRoad() : LoggedInProfile("veltrix-node-road", "0x" + std::string(64, 'c')) {}
  void SetUp() override {
    std::ostringstream out;
    // Drops any state left in this process before making a new one. The folder name carries the
    // process id, which keeps test processes running at the same time out of each other's files.
    startup::releaseProcessState();
    startup::initProcessState({"-d=" + (fs::temp_directory_path() / ("veltrix-node-road-app-" + std::to_string(::getpid()))).string()},
                              config::MapEnvironment({}, "/tmp"), {"veltrix", out});
    // The receiver and the callbacks are in place before the login below, so a signal raised
    // during it already has somewhere to go.
    setSignalReceivers(&manager, nullptr);
    installBackendCallbacks();
    LoggedInProfile::SetUp();
  }
  void TearDown() override {
    // The services stop first, while the receivers, the pool and the profile still exist; the pool
    // shuts down before the profile goes, so no task is left running on it.
    about->destroy();
    advanced->destroy();
    node->destroy();
    clearSignalReceivers();
    pool->shutdown();
    LoggedInProfile::TearDown();
    // Must come before releaseProcessState(), because the path to remove is read from that state.
    fs::remove_all(startup::folders().baseFolder);
    startup::releaseProcessState();
  }

  // The pool and the emitter come first because the members below are built from them.
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  SignalsManager manager{events};
  std::shared_ptr<node_configuration::Service> nodeConfiguration = std::make_shared<node_configuration::Service>(events);
  std::shared_ptr<node::Service> node = std::make_shared<node::Service>(events, nullptr, nodeConfiguration);
  std::shared_ptr<about::Service> about = std::make_shared<about::Service>(events, pool);
  std::shared_ptr<advanced::Service> advanced = std::make_shared<advanced::Service>(events, pool);
};

TEST_F(NodeRoad, NodeSettingsChangedInOneLoginAreReadByTheNext) {
  nodeConfiguration->init();
  EXPECT_FALSE(nodeConfiguration->isDebugEnabled());
  EXPECT_EQ(nodeConfiguration->logMaxBackups(), 10);
  std::int64_t announced = 0;
  events->on(records::advanced::kNodeLogMaxBackupsUpdatedEvent,
             [&](const records::advanced::NodeLogMaxBackupsArgs& a) { announced = a.maxLogBackups; });
  ASSERT_TRUE(nodeConfiguration->setLightClient(true));
  ASSERT_TRUE(nodeConfiguration->setLogLevel(vlog::Level::Debug));
  // 80 is above the upper bound of 50, so both the event and the value read after the next login
  // must be 50.
  ASSERT_TRUE(nodeConfiguration->setMaxLogBackups(80));
  EXPECT_EQ(announced, 50);
  // The three calls run through storage, none and torrent. Only the last may survive the
  // reopening, so a flag left over from storage would show as the wrong mode.
  ASSERT_TRUE(nodeConfiguration->enableOrvaneStorageCommunityHistoryArchiveSupport());
  ASSERT_TRUE(nodeConfiguration->disableCommunityHistoryArchiveSupport());
  ASSERT_TRUE(nodeConfiguration->enableTorrentCommunityHistoryArchiveSupport());

  reopen();
  // A new service holds no copy from the first login, so the values checked below must come from
  // what the backend stored. Checking nodeConfiguration again would prove nothing about storage.
  node_configuration::Service next(events);
  next.init();
  EXPECT_TRUE(next.isLightClient());
  EXPECT_TRUE(next.isDebugEnabled());
  EXPECT_EQ(next.logMaxBackups(), 50);
  EXPECT_EQ(next.archiveProtocolMode(), node_configuration::ArchiveProtocolMode::Torrent);
  EXPECT_EQ(next.configuration().DataDir, "./ethereum");
}

TEST_F(NodeRoad, TheNodeIsOnlineAndTheUpdateCheckIsAnswered) {
  int connected = 0;
  // Registered before init(), which emits connected before it returns; the count is checked
  // without running events.
  events->on(node::kMessagingNetworkConnected, [&](const Args&) { ++connected; });
  node->init();
  EXPECT_TRUE(node->isOnline());
  EXPECT_EQ(connected, 1);

  std::optional<about::VersionArgs> version;
  events->on(about::kVersionFetched, [&](const about::VersionArgs& a) { version = a; });
  about->init();
  // Unlike the node's state, the version arrives later as an event, so events must run until the
  // handler has set it. A timeout ends the test here, before the empty optional is read.
  ASSERT_TRUE(runEventsUntil([&] { return version.has_value(); }));
  EXPECT_FALSE(version->available);
  EXPECT_EQ(version->version, "");
  EXPECT_EQ(about->getNodeVersion(), "veltrix-local/0.1");
}

TEST_F(NodeRoad, AStorageStatisticsCollectionEndsWithTheProfilesTablesInASnapshot) {
  advanced->init();
  int steps = 0;
  std::optional<advanced::StorageStatsResultArgs> result;
  events->on(advanced::kStorageStatsProgress, [&](const advanced::StorageStatsProgressArgs&) { ++steps; });
  events->on(advanced::kStorageStatsFinished, [&](const advanced::StorageStatsResultArgs& a) { result = a; });
  ASSERT_TRUE(advanced->collectStorageStats());
  // The handlers run while events are processed here, so steps has its final count once the result
  // is set.
  ASSERT_TRUE(runEventsUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->error, "");
  EXPECT_GT(steps, 0);
  const json data = json::parse(result->data);
  // Progress is announced once per table, so the number of steps equals the number of tables in
  // the result.
  EXPECT_EQ(static_cast<int>(data["tables"].size()), steps);
  EXPECT_GT(data["databaseBytes"].get<long long>(), 0);
  // Opened as binary so that the comparison with the announced data is byte for byte, with no
  // line-end conversion.
  std::ifstream snapshot(result->snapshotPath, std::ios::binary);
  std::stringstream text;
  text << snapshot.rdbuf();
  EXPECT_EQ(text.str(), result->data);
  // parent_path() works on the text of the path: for a folder written with a trailing slash it
  // gives that same folder, and without one the folder above it.
  EXPECT_EQ(fs::path(result->snapshotPath).parent_path(), fs::path(startup::folders().logsFolder).parent_path());
  // The end of a collection clears the running state but keeps its data for later readers.
  EXPECT_FALSE(advanced->isCollectingStorageStats());
  EXPECT_EQ(advanced->lastStorageStatsData(), result->data);
}

}  // namespace
