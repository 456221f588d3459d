// The advanced settings service on a temporary data folder: its logs folder and data
// folder, files written there with a chosen age, and the service's events counted.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/advanced/advanced_events.h"
#include "services/advanced/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"
#include "tests/support/temp_data_folder.h"

// Gives each test a service wired to its own emitter and two-thread pool, and turns four of the
// service's events into plain members that tests compare: a counter and three vectors. SetUp
// resets the scripted backend and prepares the folders before it subscribes. TearDown destroys the
// service before it shuts the pool down, then resets the backend so that no scripted reply reaches
// the next test. Test bodies lay out files with write and age, then drive the service.
class AdvancedServiceFixture : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    ASSERT_TRUE(m_folder.start());
    m_logs = startup::folders().logsFolder;
    m_data = startup::folders().backendDataFolder;
    // An existing folder is not an error here, so this works whether or not the folder is already
    // there.
    std::filesystem::create_directories(m_logs);
    std::filesystem::create_directories(m_data);
    events->on(advanced::kAdvancedLogsSizeUpdated, [this](const Args&) { ++sizeUpdates; });
    events->on(advanced::kAdvancedLogsCleanupFinished,
               [this](const advanced::LogsCleanupArgs& a) { cleanups.push_back(a); });
    events->on(advanced::kStorageStatsProgress,
               [this](const advanced::StorageStatsProgressArgs& a) { progress.emplace_back(a.step, a.total); });
    events->on(advanced::kStorageStatsFinished,
               [this](const advanced::StorageStatsResultArgs& a) { finished.push_back(a); });
  }
  void TearDown() override {
    service->destroy();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  // Writes `bytes` bytes at the path below the folder; old files are dated 2020.
  void write(const std::filesystem::path& path, std::size_t bytes, bool old = true) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary and closes at the end of this statement, so no later flush can
    // replace the date set below.
    std::ofstream(path) << std::string(bytes, 'x');
    if (old) age(path, 1'577'880'000);
  }
  void age(const std::filesystem::path& path, long seconds) {
    // Access and modification time get the same second; with AT_SYMLINK_NOFOLLOW a link is dated
    // itself, not its target.
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
  }

  TempDataFolder m_folder;
  std::filesystem::path m_logs;
  std::filesystem::path m_data;
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<advanced::Service> service = std::make_shared<advanced::Service>(events, pool);
  int sizeUpdates = 0;
  std::vector<advanced::LogsCleanupArgs> cleanups;
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  std::vector<advanced::StorageStatsResultArgs> finished;
};
