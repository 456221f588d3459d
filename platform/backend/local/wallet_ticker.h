// The wallet's reload tick: while a login lasts, once the client started its wallet,
// a "wallet-tick-reload" every 60 s (scaled by the stand-in speed) tells it to build
// its balances again. With the delays off (speed 0) nothing ticks by itself: a tick
// with no delay would make the client rebuild without pause. The ticks go through
// the action "walletTick", so a tick never outlives its login.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace local_backend {

class Backend;

class WalletTicker {
 public:
  static WalletTicker& instance();
  ~WalletTicker();
  WalletTicker(const WalletTicker&) = delete;
  WalletTicker& operator=(const WalletTicker&) = delete;

  // (Re)starts the ticks of the login running now: the next a whole period from now.
  // Called by methods, with the store lock held; it never waits for a tick.
  void start(Backend& backend);

  static constexpr std::chrono::seconds kPeriod{60};

 private:
  using Clock = std::chrono::steady_clock;
  WalletTicker() = default;
  void run();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  Backend* m_backend = nullptr;
  std::uint64_t m_generation = 0;
  Clock::duration m_period{};
  Clock::time_point m_due;
  bool m_active = false;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace local_backend
