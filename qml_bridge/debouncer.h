// Folds bursts of requests for the same expensive work into one call. The first
// request of a burst starts a countdown of delayMs; requests while it runs are
// absorbed (call) or merged into the pending texts (callMergingStrings); when the
// countdown has run out the registered callback runs once on the main thread.
// Later requests do not restart the countdown.
//
// The countdown is a chain of timer tasks on the pool, each sleeping
// checkIntervalMs and then calling onTimeout through the live-receiver registry,
// so a Debouncer deleted while a timer task sleeps is simply not called back.
// onTimeout is a queued entry point like any slot: it runs under the boundary
// guard, so a failing callback is reported there and goes no further.
//
//   m_debouncer = bridge::newDebouncer(m_threadpool, 1000, 500);
//   m_debouncer->registerCall0([this] { refreshTokens(); });
//   m_debouncer->call();
#pragma once

#include "core/tasks/universal_container.h"
#include "qml_bridge/bridge_object.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ThreadPool;

namespace bridge {

class Debouncer : public BridgeObject {
  Q_OBJECT
 public:
  using Call0 = std::function<void()>;
  using Call2 = std::function<void(const std::vector<std::string>& texts, bool flag)>;

  // Raises ValueError "checkIntervalMs must be less than delayMs" unless
  // checkIntervalMs < delayMs.
  Debouncer(std::shared_ptr<ThreadPool> threadPool, std::int64_t delayMs, std::int64_t checkIntervalMs,
            QObject* parent = nullptr);
  ~Debouncer() override;

  void registerCall0(Call0 callback);
  // The callback gets the pending texts (position 0) and flag (position 1).
  void registerCall2(Call2 callback);

  void call();
  void callMergingStrings(const std::vector<std::string>& texts, bool flag);

  bool pending() const { return m_remainingMs > 0; }
  const UniversalContainer& params() const { return m_params; }

 public slots:
  // Reached only through a timer task's result; `response` is not used.
  void onTimeout(const QString& response);

 private:
  void startTimer();

  std::shared_ptr<ThreadPool> m_threadPool;
  Call0 m_callbackNoArgs;
  Call0 m_callbackWithArgs;
  std::int64_t m_delayMs;
  std::int64_t m_checkIntervalMs;
  std::int64_t m_remainingMs = 0;
  UniversalContainer m_params;
};

std::shared_ptr<Debouncer> newDebouncer(std::shared_ptr<ThreadPool> threadPool, std::int64_t delayMs,
                                        std::int64_t checkIntervalMs);

// The timer task's body: sleeps timeoutInMilliseconds (none when negative; more
// than 2^31 - 1 is a range error), then, unless quitting and when vptr is not 0,
// posts `reason` unchanged to the slot.
void timerTask(std::string_view argText);

}  // namespace bridge
