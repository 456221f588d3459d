/*
 * Runs the countdown as a loop between the pool and the main thread: startTimer queues timerTask,
 * which sleeps one interval and posts to onTimeout, which subtracts that interval and queues the
 * next task or runs the callback. m_remainingMs doubles as the busy flag, and m_params holds the
 * pending arguments until the callback reads them. A callback has to be registered before the
 * countdown ends, or the burst passes without effect.
 */
#include "qml_bridge/debouncer.h"

#include "core/errors.h"
#include "core/foundation/app_quitting.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>

namespace bridge {

Debouncer::Debouncer(std::shared_ptr<ThreadPool> threadPool, std::int64_t delayMs, std::int64_t checkIntervalMs,
                     QObject* parent)
    : BridgeObject(parent), m_threadPool(std::move(threadPool)), m_delayMs(delayMs), m_checkIntervalMs(checkIntervalMs) {
  // Equal values are refused too. The wait is rounded up to whole intervals: a delay of 1000 with
  // an interval of 300 counts 700, 400, 100, -200 and fires after four sleeps.
  if (delayMs <= checkIntervalMs) throw ValueError("checkIntervalMs must be less than delayMs");
}

Debouncer::~Debouncer() = default;

void Debouncer::registerCall0(Call0 callback) { m_callbackNoArgs = std::move(callback); }

void Debouncer::registerCall2(Call2 callback) {
  // The wrapper refers back to this Debouncer, which owns it.
  m_callbackWithArgs = [this, callback = std::move(callback)] {
    // Read when the countdown ends, so texts merged after the first request are included.
    callback(m_params.get<std::vector<std::string>>(0), m_params.get<bool>(1));
  };
}

void Debouncer::call() {
  if (m_remainingMs > 0) return;
  m_params.clear();
  m_remainingMs = m_delayMs;
  startTimer();
}

void Debouncer::callMergingStrings(const std::vector<std::string>& texts, bool flag) {
  if (m_remainingMs > 0) {
    std::vector<std::string> merged = m_params.get<std::vector<std::string>>(0);
    // The first request's flag wins: pending {a}, true merged with {a, b}, false becomes {a, b},
    // true.
    const bool pendingFlag = m_params.get<bool>(1);
    bool added = false;
    for (const std::string& text : texts) {
      if (std::find(merged.begin(), merged.end(), text) != merged.end()) continue;
      merged.push_back(text);
      added = true;
    }
    if (added) {
      m_params.clear();
      m_params.add(std::move(merged));
      m_params.add(pendingFlag);
    }
    return;
  }
  m_params.clear();
  m_params.add(texts);
  m_params.add(flag);
  m_remainingMs = m_delayMs;
  startTimer();
}

void Debouncer::onTimeout(const QString&) {
  BRIDGE_SLOT {
    if (__builtin_sub_overflow(m_remainingMs, m_checkIntervalMs, &m_remainingMs))
      throw std::overflow_error("Debouncer countdown overflow");
    if (m_remainingMs > 0) {
      startTimer();
      return;
    }
    if (m_callbackNoArgs) {
      // The count is already zero or less here, so a request made by the callback starts a new
      // countdown. With both kinds registered, only this one runs.
      m_callbackNoArgs();
    } else if (m_callbackWithArgs) {
      m_callbackWithArgs();
    }
  };
}

void Debouncer::startTimer() {
  auto arg = taskArgFor<TimerTaskArg>(this, timerTask, "onTimeout");
  arg.timeoutInMilliseconds = m_checkIntervalMs;
  m_threadPool->start(arg);
}

std::shared_ptr<Debouncer> newDebouncer(std::shared_ptr<ThreadPool> threadPool, std::int64_t delayMs,
                                        std::int64_t checkIntervalMs) {
  return std::make_shared<Debouncer>(std::move(threadPool), delayMs, checkIntervalMs);
}

void timerTask(std::string_view argText) {
  const auto arg = decodeTaskArg<TimerTaskArg>(argText);
  if (arg.timeoutInMilliseconds >= 0) {
    if (arg.timeoutInMilliseconds > std::numeric_limits<std::int32_t>::max())
      throw std::range_error("timer task timeout out of range");
    std::this_thread::sleep_for(std::chrono::milliseconds(arg.timeoutInMilliseconds));
  }
  // Checked after the sleep, since quitting may begin during it.
  if (appQuitting() || arg.vptr == 0) return;
  deliverTaskResultText(arg, arg.reason);
}

}  // namespace bridge
