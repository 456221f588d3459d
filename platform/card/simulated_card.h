// The simulated Quillet card reader: a reader with no card inserted. Operations that
// need a card wait for one (none ever comes) until they are stopped or cancelled, or
// until the wait ends, and then fail with a well-formed error reply.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/common/signal_pump.h"

namespace quillet {

class SimulatedCard {
 public:
  // How long an operation waits for a card before it reports none (scaled by the stand-in speed).
  static constexpr std::chrono::milliseconds kCardWait{30000};

  static SimulatedCard& instance();

  std::string handle(const std::string& request);
  void setSignalCallback(platform::SignalPump::Callback callback);
  platform::SignalPump& signals() { return m_signals; }

 private:
  std::string waitForCard(std::int64_t id);
  void wakeWaiters(const char* reason);
  void postStatus(const char* state);
  void postChannelState(const char* state);

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::uint64_t m_interrupts = 0;  // raised by Stop and CancelCurrentOperation
  std::string m_interruptReason;
  bool m_announced = false;
  platform::SignalPump m_signals;
};

}  // namespace quillet
