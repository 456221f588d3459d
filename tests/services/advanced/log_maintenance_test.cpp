// The advanced settings' log maintenance on a temporary folder: which files count
// towards the size, a size asked for during a computation (dropped), the clean-up of all old
// log files and the trim per family, and what unreadable task results give.
#include <filesystem>

#include "tests/services/advanced/advanced_fixture.h"

namespace {

namespace fs = std::filesystem;

class LogMaintenance : public AdvancedServiceFixture {};

TEST_F(LogMaintenance, TheSizeCountsLogFilesOfKnownFamiliesOnly) {
  write(m_logs / "app_20240101_120000.log", 10);
  write(m_logs / "geth.log", 20);
  write(m_logs / "archive.LOG.GZ", 5);
  write(m_logs / "notes.txt", 7);
  write(m_logs / "geth.log.1", 3);
  write(m_logs / "sub" / "deep.log", 11);           // the logs folder is not walked down
  write(m_data / "geth.log", 30);
  write(m_data / "profile" / "nested.log", 40);     // the data folder is
  write(m_data / "0xabc" / "000003.log", 50);       // a database's own journal
  write(m_data / "keystore" / "key.log", 60);       // never looked into
  fs::create_symlink(m_logs / "geth.log", m_data / "link.log");
  fs::create_directories(m_data / "folder.log");
  service->asyncComputeLogsSize();
  ASSERT_EVENTUALLY_EQ(sizeUpdates, 1);
  EXPECT_EQ(service->logsFolderSizeBytes(), 105.0);
}

// A size asked for while one is computed is dropped: the running computation's result
// serves, and only one new size is announced.
TEST_F(LogMaintenance, ASizeAskedForDuringAComputationIsDropped) {
  write(m_logs / "geth.log", 20);
  service->asyncComputeLogsSize();
  service->asyncComputeLogsSize();
  service->asyncComputeLogsSize();
  ASSERT_EVENTUALLY_EQ(sizeUpdates, 1);
  EXPECT_EQ(service->logsFolderSizeBytes(), 20.0);
  pool->shutdown();
  QCoreApplication::processEvents();
  EXPECT_EQ(sizeUpdates, 1);
  EXPECT_EQ(fake_backend::calls().size(), 0u);
}

TEST_F(LogMaintenance, ClearingDeletesOldLogFilesOnlyAndIsOneAtATime) {
  write(m_logs / "app_20240101_120000.log", 1);
  write(m_logs / "geth-2024-01-01T10-00-00Z.log", 1);
  write(m_data / "geth.log.gz", 1);
  write(m_logs / "notes.txt", 1);
  write(m_data / "000003.log", 1);
  write(m_logs / "app_20991231_235959.log", 1, false);  // this run's
  ASSERT_TRUE(service->clearOldLogs());
  EXPECT_TRUE(service->isClearingOldLogs());
  EXPECT_FALSE(service->clearOldLogs());
  ASSERT_EVENTUALLY_EQ(cleanups.size(), 1u);
  EXPECT_EQ(cleanups[0].deletedCount, 3);
  EXPECT_EQ(cleanups[0].failedCount, 0);
  EXPECT_EQ(cleanups[0].error, "");
  EXPECT_FALSE(service->isClearingOldLogs());
  EXPECT_FALSE(fs::exists(m_logs / "app_20240101_120000.log"));
  EXPECT_FALSE(fs::exists(m_logs / "geth-2024-01-01T10-00-00Z.log"));
  EXPECT_FALSE(fs::exists(m_data / "geth.log.gz"));
  for (const fs::path& kept : {m_logs / "notes.txt", m_data / "000003.log", m_logs / "app_20991231_235959.log"})
    EXPECT_TRUE(fs::exists(kept)) << kept;
  // A new size follows the clean-up.
  ASSERT_EVENTUALLY_EQ(sizeUpdates, 1);
  EXPECT_EQ(service->logsFolderSizeBytes(), 1.0);
  ASSERT_TRUE(service->clearOldLogs());
  ASSERT_EVENTUALLY_EQ(cleanups.size(), 2u);
  EXPECT_EQ(cleanups[1].deletedCount, 0);
}

TEST_F(LogMaintenance, TheFamilyCapKeepsTheNewestOfEachFamilyAndAnnouncesOnlyTheSize) {
  for (int day = 1; day <= 3; ++day) {
    const std::string stamp = "2024-01-0" + std::to_string(day) + "T10-00-00Z";
    write(m_logs / ("geth-" + stamp + ".log"), 1);
    age(m_logs / ("geth-" + stamp + ".log"), 1'700'000'000 + day);
    write(m_logs / ("app_2024010" + std::to_string(day) + "_100000.log"), 1);
    age(m_logs / ("app_2024010" + std::to_string(day) + "_100000.log"), 1'700'000'000 + day);
  }
  service->asyncApplyLogFamilyCap(0);  // below 1: one per family
  ASSERT_EVENTUALLY_EQ(sizeUpdates, 1);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(m_logs)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"app_20240103_100000.log", "geth-2024-01-03T10-00-00Z.log"}));
  EXPECT_TRUE(cleanups.empty());
}

TEST_F(LogMaintenance, UnreadableTaskResults) {
  service->onLogsSizeComputed(QStringLiteral(R"({"sizeBytes":42})"));
  EXPECT_EQ(service->logsFolderSizeBytes(), 42.0);
  service->onLogsSizeComputed(QStringLiteral("oops"));
  EXPECT_EQ(service->logsFolderSizeBytes(), 42.0);
  EXPECT_EQ(consoleLinesWith("failed to parse logs size response").size(), 1u);
  service->onLogsSizeComputed(QStringLiteral(R"({"sizeBytes":1.5})"));
  EXPECT_EQ(service->logsFolderSizeBytes(), 0.0);
  EXPECT_EQ(sizeUpdates, 3);

  service->onOldLogsCleanupFinished(QStringLiteral("oops"));
  ASSERT_EQ(cleanups.size(), 1u);
  EXPECT_EQ(cleanups[0].deletedCount, 0);
  EXPECT_EQ(cleanups[0].failedCount, 0);
  EXPECT_FALSE(cleanups[0].error.empty());
  service->onOldLogsCleanupFinished(QStringLiteral(R"({"deletedCount":"2","failedCount":1,"error":7})"));
  EXPECT_EQ(cleanups[1].deletedCount, 0);
  EXPECT_EQ(cleanups[1].failedCount, 1);
  EXPECT_EQ(cleanups[1].error, "");
  // Each clean-up result asks for a new size: the second, asked for while the first
  // one is computed, is dropped, and the size reported is the running one's.
  ASSERT_EVENTUALLY_EQ(sizeUpdates, 4);
  pool->shutdown();
  QCoreApplication::processEvents();
  EXPECT_EQ(sizeUpdates, 4);
}

TEST_F(LogMaintenance, NoLogFilesGiveZero) {
  service->asyncComputeLogsSize();
  ASSERT_EVENTUALLY_EQ(sizeUpdates, 1);
  EXPECT_EQ(service->logsFolderSizeBytes(), 0.0);
  ASSERT_TRUE(service->clearOldLogs());
  ASSERT_EVENTUALLY_EQ(cleanups.size(), 1u);
  EXPECT_EQ(cleanups[0].deletedCount, 0);
  EXPECT_EQ(cleanups[0].failedCount, 0);
}

}  // namespace
