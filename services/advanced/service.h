// The advanced settings service: the log files' total size, the clean-up of old log
// files (all of them, or each family down to the newest few), and the backend's
// storage statistics with a snapshot file of each result. The file work runs on the
// task pool; its results come back to the three slots below.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"
#include "services/advanced/advanced_events.h"

class ThreadPool;
namespace signal_records {
struct StorageStatsProgressSignal;
struct StorageStatsResultSignal;
}  // namespace signal_records

namespace advanced {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);
  ~Service() override;

  // Follows the storage statistics signals; starts no collection.
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // --- log files (of known log families only: the logs folder's top, the data folder's tree) ---
  // Starts a size computation; one asked for while another runs is dropped.
  void asyncComputeLogsSize();
  // Trims each family of log files from earlier runs to its newest maxFilesPerFamily
  // (brought into 1..50); each call starts a task.
  void asyncApplyLogFamilyCap(std::int64_t maxFilesPerFamily);
  // Starts deleting every log file of earlier runs; false while one such clean-up runs.
  bool clearOldLogs();
  bool isClearingOldLogs() const { return m_isClearingOldLogs; }
  double logsFolderSizeBytes() const { return m_logsFolderSizeBytes; }

  // --- storage statistics ---
  // Starts a collection; false while one runs or when the backend gave no request id
  // (then "storageStatsFinished" with the error has already come). A collection whose
  // result never comes keeps running.
  bool collectStorageStats();
  bool isCollectingStorageStats() const { return m_isCollectingStorageStats; }
  std::string lastStorageStatsData() const;
  std::string lastStorageStatsSnapshotPath() const;
  // Seconds since the last result with data, -1 before the first.
  std::int64_t lastStorageStatsAgeSeconds() const;

 public slots:
  // {"sizeBytes": n}.
  void onLogsSizeComputed(const QString& response);
  // {"deletedCount", "failedCount", "error"}; a trim is followed by a new size only.
  void onLogFamilyCleanupFinished(const QString& response);
  void onOldLogsCleanupFinished(const QString& response);

 private:
  void onStorageStatsProgress(const signal_records::StorageStatsProgressSignal& signal);
  void onStorageStatsResult(const signal_records::StorageStatsResultSignal& signal);
  // Whether a signal with this request id is the collection's: its id is the one
  // stored, which is empty while idle.
  bool isCurrentCollection(const std::string& requestId) const;
  void finishCollection(const StorageStatsResultArgs& result);
  // The snapshot file's path, or empty when it could not be written (logged).
  std::string writeSnapshot(const std::string& data);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  bool m_isClearingOldLogs = false;
  bool m_isComputingLogsSize = false;
  double m_logsFolderSizeBytes = 0;
  bool m_isCollectingStorageStats = false;
  std::string m_storageStatsRequestId;
  std::optional<StorageStatsResultArgs> m_lastStorageStats;
  std::int64_t m_lastStorageStatsAt = 0;
  EventSubscriptions m_subscriptions{m_events};
};

// The message of a backend error text: what follows its first "message:", trimmed and
// without a closing "]"; the whole text trimmed when it has no such marker.
std::string storageStatsErrorMessage(std::string_view errorText);

// Statistics as the snapshot holds them: indented by two spaces per level, members as
// "key": value, empty objects and lists as {} and []; ill-formed UTF-8 as U+FFFD.
std::string storageStatsText(const nlohmann::ordered_json& data);

}  // namespace advanced
