// The log files and storage statistics of the advanced settings page.
#include <algorithm>

#include "core/log/log.h"
#include "modules/profile_section/advanced/module.h"
#include "services/advanced/service.h"
#include "services/node_configuration/service.h"

namespace profile_section::advanced {

namespace {
constexpr vlog::Logger kControllerLog("profile-section-advanced-module-controller");
constexpr std::int64_t kDefaultLogBackups = 10;
constexpr std::int64_t kMaxLogBackups = 50;
}  // namespace

// With no service, or a stored count of zero or less, the default of 10 is answered; a larger
// count is cut to 50. So 0 reads as 10, 7 as 7 and 80 as 50.
std::int64_t Module::getLogMaxBackups() const {
  const std::int64_t stored = m_nodeConfigurationService ? m_nodeConfigurationService->logMaxBackups() : 0;
  return stored <= 0 ? kDefaultLogBackups : std::min(stored, kMaxLogBackups);
}

void Module::setMaxLogBackups(std::int64_t value) {
  // The service brings the value into 1..50 and, once stored, announces it; the
  // handler of that announcement queues the trim of the log families.
  if (!m_nodeConfigurationService || !m_nodeConfigurationService->setMaxLogBackups(value)) {
    kControllerLog.error("an error occurred, we couldn't set the Max Log Backups");
    return;
  }
  // The signal makes QML read the property again through getLogMaxBackups(), so the page shows the
  // stored count even where the service changed the one asked for.
  if (view()) emit view()->logMaxBackupsChanged();
}

bool Module::getIsClearingOldLogs() const { return m_advancedService && m_advancedService->isClearingOldLogs(); }

double Module::getLogsFolderSizeBytes() const { return m_advancedService ? m_advancedService->logsFolderSizeBytes() : 0; }

// No signal goes out from here, so a caller must not take the return of this call to mean that a
// new size is ready.
void Module::refreshLogsFolderSize() {
  if (m_advancedService) m_advancedService->asyncComputeLogsSize();
}

void Module::clearOldLogs() {
  // When the service answers false the page isn't told anything, since its clearing flag has not
  // been changed by this call.
  if (!m_advancedService || !m_advancedService->clearOldLogs()) return;
  if (view()) emit view()->isClearingOldLogsChanged();
}

bool Module::getIsCollectingStorageStats() const {
  return m_advancedService && m_advancedService->isCollectingStorageStats();
}

void Module::collectStorageStats() {
  if (!m_advancedService) return;
  // The service is asked first and the view tested second, so the collection is requested even
  // without a view; the view matters only for the signal.
  if (m_advancedService->collectStorageStats() && view()) emit view()->isCollectingStorageStatsChanged();
}

std::string Module::getLastStorageStatsData() const {
  return m_advancedService ? m_advancedService->lastStorageStatsData() : std::string();
}

std::string Module::getLastStorageStatsSnapshotPath() const {
  return m_advancedService ? m_advancedService->lastStorageStatsSnapshotPath() : std::string();
}

std::int64_t Module::getLastStorageStatsAgeSeconds() const {
  // -1 marks that there is no service to ask, which keeps it apart from a real age of 0 seconds.
  return m_advancedService ? m_advancedService->lastStorageStatsAgeSeconds() : -1;
}

}  // namespace profile_section::advanced
