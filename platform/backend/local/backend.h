// The local backend's process-wide state: the data folder, the profile list, the
// logged-in profile, the method table's caller and the signal pump. One store mutex
// guards every handler's run; signals leave only after it is released.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/profile_store.h"
#include "platform/common/signal_pump.h"

namespace local_backend {

class Backend {
 public:
  static Backend& instance();

  // The exports' work; each returns the reply text and never throws.
  std::string callRpc(const char* request);
  std::string initializeApplication(const char* request);
  std::string activeAccount();
  std::string loginAccount(const char* request);
  std::string logout();
  std::string deleteMultiaccount(const char* request);
  std::string nodeConfig();
  void setSignalCallback(platform::SignalPump::Callback callback) { m_pump.setCallback(callback); }

  // Opens the profile's database and makes it the logged-in profile (after the
  // password was checked). Takes the store lock.
  void activate(const std::string& keyUid);

  // For methods, with the store lock held.
  ProfileDb& activeProfile();
  ProfileStore& profiles();

  static std::string signalText(const std::string& type, nlohmann::ordered_json event);
  platform::SignalPump& pump() { return m_pump; }
  std::string standinDir();

 private:
  Backend() = default;
  void post(std::vector<MethodContext::Outgoing>& outbox, std::uint64_t generation);
  void closeProfile();

  std::mutex m_store;
  std::string m_root;
  std::unique_ptr<ProfileStore> m_profiles;
  std::unique_ptr<ProfileDb> m_active;
  nlohmann::ordered_json m_activeAccount;  // null while nobody is logged in

  std::mutex m_postMutex;                  // orders posting against Logout's drop
  std::atomic<std::uint64_t> m_generation{0};
  platform::SignalPump m_pump;
};

}  // namespace local_backend
