/*
 * Measures and cleans up log files on the task pool and announces the outcome on the event bus. A
 * request copies the folders into a task argument, the task posts JSON text, and the slot named in
 * the argument takes it up. The size computation and the clearing of old logs each have a flag,
 * raised before the task starts and lowered in its slot, so these tasks have to post a result even
 * when they fail. Both kinds of clean-up end by asking for a new size.
 */
#include "services/advanced/service.h"

#include <sys/stat.h>

#include <exception>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/log/log_cleanup.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "records/logs/log_task_args.h"

namespace advanced {

namespace {

using Json = nlohmann::ordered_json;
using records::logs::ClearOldLogsTaskArg;
using records::logs::LogFamilyCleanupTaskArg;
using records::logs::LogsSizeTaskArg;

const vlog::Logger kLog{"advanced-app-service"};

// The log files the clean-ups may touch, and the same kind anywhere below the data
// folder: only files of known log families, never a database's own "*.log".
std::int64_t logFilesSize(const std::string& logsDir, const std::string& dataDir) {
  std::vector<vlog::LogFileEntry> entries;
  // collectLogFiles needs a result to write to; a measurement has no use for it.
  vlog::LogCleanupResult ignored;
  vlog::collectLogFiles(logsDir, false, entries, ignored);
  vlog::collectLogFiles(dataDir, true, entries, ignored);
  std::int64_t total = 0;
  for (const auto& entry : entries) {
    struct stat st {};
    // A file gone meanwhile, or replaced by a link, adds nothing.
    if (::lstat(entry.path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) total += static_cast<std::int64_t>(st.st_size);
  }
  return total;
}

void computeLogsSizeTask(std::string_view argText) {
  const auto arg = decodeTaskArg<LogsSizeTaskArg>(argText);
  std::int64_t size = 0;
  try {
    size = logFilesSize(arg.logsDir, arg.dataDir);
  } catch (const std::exception& error) {
    kLog.error("failed to compute logs size", {{"error", error.what()}});
  }
  // Reached after a failure too, with size still 0: without a result, onLogsSizeComputed would not
  // lower m_isComputingLogsSize and later requests would be dropped.
  deliverTaskResult(arg, Json{{"sizeBytes", size}});
}

Json cleanupResult(const vlog::LogCleanupResult& result, const std::string& error) {
  return Json{{"deletedCount", result.deletedCount}, {"failedCount", result.failedCount}, {"error", error}};
}

// The common body of both clean-ups; Arg must have logsDir, dataDir and processStartedAtUnix. With
// trim set, cap is the number of newest files each family keeps.
template <class Arg>
void runCleanup(const Arg& arg, bool trim, std::int64_t cap, const char* failureMessage) {
  try {
    const auto result = vlog::applyLogFamilyCap(arg.logsDir, arg.dataDir, {arg.processStartedAtUnix, 0}, trim, cap);
    deliverTaskResult(arg, cleanupResult(result, ""));
  } catch (const std::exception& error) {
    kLog.error(failureMessage, {{"error", error.what()}});
    // Files deleted before the exception are not counted here, as the partial result is lost with
    // it.
    deliverTaskResult(arg, cleanupResult({}, error.what()));
  }
}

void logFamilyCleanupTask(std::string_view argText) {
  const auto arg = decodeTaskArg<LogFamilyCleanupTaskArg>(argText);
  runCleanup(arg, true, arg.maxFilesPerFamily, "failed to apply log family cap");
}

void clearOldLogsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<ClearOldLogsTaskArg>(argText);
  runCleanup(arg, false, 1, "failed to clear old log files");
}

// An integer member of a task result, 0 when it is missing or no integer.
std::int64_t integerOf(const Json& object, const char* key) {
  // A fraction or a numeric text also gives 0: {"sizeBytes": 2048} yields 2048, {"sizeBytes":
  // "2048"} yields 0.
  if (!object.is_object()) return 0;
  const auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

}  // namespace

// m_subscriptions is built from the member m_events by its default initializer, and members are
// built in declaration order, so m_events must stay declared above it.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

Service::~Service() = default;

// Ends the event subscriptions; tasks already queued are not cancelled here.
void Service::destroy() { m_subscriptions.disconnectAll(); }

// A size asked for while one is computed is dropped: the running one's result serves.
void Service::asyncComputeLogsSize() {
  if (m_isComputingLogsSize) return;
  m_isComputingLogsSize = true;
  // The slot is given as text, so renaming it in the header means changing this string too.
  auto arg = taskArgFor<LogsSizeTaskArg>(this, computeLogsSizeTask, "onLogsSizeComputed");
  arg.logsDir = startup::folders().logsFolder;
  arg.dataDir = startup::folders().backendDataFolder;
  m_threadpool->start(arg);
}

void Service::asyncApplyLogFamilyCap(std::int64_t maxFilesPerFamily) {
  auto arg = taskArgFor<LogFamilyCleanupTaskArg>(this, logFamilyCleanupTask, "onLogFamilyCleanupFinished");
  arg.logsDir = startup::folders().logsFolder;
  arg.dataDir = startup::folders().backendDataFolder;
  // Read here and sent along so that the task can tell log files of earlier runs from those of the
  // running process.
  arg.processStartedAtUnix = vlog::processStartedAt().seconds;
  arg.maxFilesPerFamily = maxFilesPerFamily;
  m_threadpool->start(arg);
}

bool Service::clearOldLogs() {
  // False means this call started nothing; the clean-up already running will still announce its
  // end. True means a task was queued, not that files are gone.
  if (m_isClearingOldLogs) return false;
  m_isClearingOldLogs = true;
  auto arg = taskArgFor<ClearOldLogsTaskArg>(this, clearOldLogsTask, "onOldLogsCleanupFinished");
  arg.logsDir = startup::folders().logsFolder;
  arg.dataDir = startup::folders().backendDataFolder;
  arg.processStartedAtUnix = vlog::processStartedAt().seconds;
  m_threadpool->start(arg);
  return true;
}

void Service::onLogsSizeComputed(const QString& response) {
  BRIDGE_SLOT {
    m_isComputingLogsSize = false;
    try {
      // A result that cannot be parsed keeps the previous size, while one without the member sets
      // 0; the update event goes out in either case.
      m_logsFolderSizeBytes = static_cast<double>(integerOf(records::treeFromText(response.toStdString()), "sizeBytes"));
    } catch (const std::exception& error) {
      kLog.error("failed to parse logs size response", {{"error", error.what()}});
    }
    m_events->emitEvent(kAdvancedLogsSizeUpdated, Args{});
  };
}

// The result text is not read: a failed trim was logged by the task, and the new size is wanted
// either way.
void Service::onLogFamilyCleanupFinished(const QString&) {
  BRIDGE_SLOT { asyncComputeLogsSize(); };
}

void Service::onOldLogsCleanupFinished(const QString& response) {
  // The finish event goes out even for an unreadable result, with the parse error as its text. The
  // flag is lowered before it, so a listener can start another clean-up, and the new size is asked
  // for last, after the counts were announced.
  BRIDGE_SLOT {
    LogsCleanupArgs args;
    try {
      const Json result = records::treeFromText(response.toStdString());
      args.deletedCount = integerOf(result, "deletedCount");
      args.failedCount = integerOf(result, "failedCount");
      // A missing or non-text "error" leaves args.error empty, which listeners see as no error.
      if (result.is_object())
        if (const auto error = result.find("error"); error != result.end() && error->is_string()) args.error = *error;
    } catch (const std::exception& error) {
      args.error = error.what();
    }
    m_isClearingOldLogs = false;
    m_events->emitEvent(kAdvancedLogsCleanupFinished, args);
    asyncComputeLogsSize();
  };
}

}  // namespace advanced
