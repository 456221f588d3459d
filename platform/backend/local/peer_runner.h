// The thread that plays the simulated peers of a login: the lines of
// VELTRIX_STANDIN_SCRIPT at their times after login, the files dropped into
// <root>/standin/inbox/ (by veltrix-standin-send, polled every 500 ms) and the relay
// folder's files for the profile's chat key. Each runs as one action of the
// ActionTable through the backend, which drops it when its login is over.
// The thread starts with the first login: the welcome screen's start makes none.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace local_backend {

class Backend;

class PeerRunner {
 public:
  explicit PeerRunner(Backend& backend);
  ~PeerRunner();
  PeerRunner(const PeerRunner&) = delete;
  PeerRunner& operator=(const PeerRunner&) = delete;

  // A login began (called with the store lock held; the runner never waits for it).
  void loggedIn(std::uint64_t generation, std::string standinDir, std::string keyUid);
  void loggedOut();

  static constexpr std::chrono::milliseconds kPollInterval{500};

 private:
  struct Login {
    std::uint64_t generation = 0;
    std::string standinDir;
    std::string keyUid;
    std::chrono::steady_clock::time_point at;
  };
  void run();

  Backend& m_backend;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::optional<Login> m_next;  // a login the thread has not taken up yet
  bool m_changed = false;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace local_backend
