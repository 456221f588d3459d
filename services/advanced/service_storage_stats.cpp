// The storage statistics of the advanced settings service: a collection asked for,
// its progress and result signals, the last result with data and its snapshot file.
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <chrono>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "records/signals/signal_events.h"
#include "services/advanced/service.h"

namespace advanced {

namespace {

// Runs one collection of storage statistics at a time. collectStorageStats asks the backend to
// start and keeps the request id it answers; the two signal handlers registered by init then act
// only on signals carrying that id. Each ending that belongs to the running collection, whether a
// result, a cancellation or a failed start, goes through finishCollection, which resets the state
// and emits the finished event. A result with data is also written to a snapshot file and kept for
// the last-result getters.
const vlog::Logger kLog{"advanced-app-service"};

constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  // The result is a view into the caller's text and lives no longer than it. For "  ab " first is
  // 2 and last is 3, so substr(2, 2) gives "ab".
  return text.substr(first, last - first + 1);
}

std::int64_t unixSecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Cuts the readable part out of an RPC error text. "[code: 1, message: no space ]" becomes "no
// space": the text after the marker is trimmed, one closing bracket is dropped and the rest is
// trimmed again. Without the marker the whole text is returned, trimmed.
std::string storageStatsErrorMessage(std::string_view errorText) {
  constexpr std::string_view kMarker = "message:";
  const auto at = errorText.find(kMarker);
  if (at == std::string_view::npos) return std::string(trimmed(errorText));
  std::string_view message = trimmed(errorText.substr(at + kMarker.size()));
  if (!message.empty() && message.back() == ']') message = trimmed(message.substr(0, message.size() - 1));
  return std::string(message);
}

std::string storageStatsText(const nlohmann::ordered_json& data) {
  // The replace handler turns invalid UTF-8 into the replacement character; with the default
  // handler dump would throw on it.
  return data.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Service::init() {
  m_subscriptions.on(signal_records::kStorageStatsProgressSignal,
                     [this](const signal_records::StorageStatsProgressSignal& signal) { onStorageStatsProgress(signal); });
  m_subscriptions.on(signal_records::kStorageStatsResultSignal,
                     [this](const signal_records::StorageStatsResultSignal& signal) { onStorageStatsResult(signal); });
}

// Returns true only when a request id was received. A call during a running collection returns
// false without an event, while a failed start emits the finished event with its error before
// returning false.
bool Service::collectStorageStats() {
  if (m_isCollectingStorageStats) return false;
  m_isCollectingStorageStats = true;
  try {
    const auto response = callPrivateRPC("storagestats_collect", nlohmann::ordered_json::array());
    if (response.result.is_string() && !response.result.get_ref<const std::string&>().empty()) {
      m_storageStatsRequestId = response.result.get<std::string>();
      return true;
    }
    StorageStatsResultArgs result;
    result.error = "veltrixd did not return a request id";
    finishCollection(result);
  } catch (const std::exception& error) {
    kLog.error("failed to start collecting storage stats", {{"error", error.what()}});
    StorageStatsResultArgs result;
    result.error = storageStatsErrorMessage(error.what());
    finishCollection(result);
  }
  return false;
}

bool Service::isCurrentCollection(const std::string& requestId) const { return requestId == m_storageStatsRequestId; }

void Service::onStorageStatsProgress(const signal_records::StorageStatsProgressSignal& signal) {
  if (!isCurrentCollection(signal.requestId)) return;
  StorageStatsProgressArgs progress;
  progress.step = signal.step;
  progress.total = signal.total;
  m_events->emitEvent(kStorageStatsProgress, progress);
}

void Service::onStorageStatsResult(const signal_records::StorageStatsResultSignal& signal) {
  if (!isCurrentCollection(signal.requestId)) return;
  StorageStatsResultArgs result;
  // A cancellation ends the collection without an error and without data.
  result.error = signal.error == "cancelled" ? std::string() : signal.error;
  // Tests the signal's own error, not result.error, which is already empty for a cancellation;
  // data sent along with a cancellation is therefore ignored.
  if (signal.error.empty() && !signal.data.is_null()) {
    result.data = storageStatsText(signal.data);
    // A failed write only leaves the path empty; the data still reaches the listeners.
    if (!result.data.empty()) result.snapshotPath = writeSnapshot(result.data);
  }
  finishCollection(result);
}

std::string Service::writeSnapshot(const std::string& data) {
  const QString folder = QString::fromStdString(startup::folders().logsFolder);
  const QString path = QDir(folder).filePath(QStringLiteral("storage-stats-") +
                                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
                                             QStringLiteral(".json"));
  QFile file(path);
  // The folder has to exist before the file is opened. A short write counts as a failure, and
  // flush is checked because write may only have filled the buffer.
  if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(data.data(), static_cast<qint64>(data.size())) != static_cast<qint64>(data.size()) || !file.flush()) {
    kLog.error("failed to write the storage stats snapshot",
               {{"error", file.errorString().isEmpty() ? QStringLiteral("cannot create the logs folder") : file.errorString()}});
    return {};
  }
  return path.toStdString();
}

void Service::finishCollection(const StorageStatsResultArgs& result) {
  // The state is reset before the event goes out, so a handler that calls collectStorageStats
  // finds no collection running.
  m_isCollectingStorageStats = false;
  m_storageStatsRequestId.clear();
  // An error or a cancellation leaves the previous result and its time in place.
  if (!result.data.empty()) {
    m_lastStorageStats = result;
    m_lastStorageStatsAt = unixSecondsNow();
  }
  m_events->emitEvent(kStorageStatsFinished, result);
}

std::string Service::lastStorageStatsData() const { return m_lastStorageStats ? m_lastStorageStats->data : std::string(); }

std::string Service::lastStorageStatsSnapshotPath() const {
  return m_lastStorageStats ? m_lastStorageStats->snapshotPath : std::string();
}

// Age by the system clock, or -1 while no result with data has been kept. A result stored at 1000
// and read at 1090 gives 90.
std::int64_t Service::lastStorageStatsAgeSeconds() const {
  return m_lastStorageStats ? unixSecondsNow() - m_lastStorageStatsAt : -1;
}

}  // namespace advanced
