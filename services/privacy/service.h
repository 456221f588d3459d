// The privacy service: password change and the profile's encryption state.
#pragma once

#include <memory>
#include <string>

class EventEmitter;
class ThreadPool;
namespace accounts { class Service; }
namespace settings { class Service; }

namespace privacy {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<accounts::Service> accountsService);

  // Whether the profile's database already uses its new encryption.
  bool isProfileMigratedToDEKEncryption() const;

  // A new profile's recovery phrase, kept until the user has written it down.
  std::string getMnemonic() const;
  bool isMnemonicBackedUp() const { return getMnemonic().empty(); }
  // Forgets the phrase in the backend and here; false when the backend refused.
  bool removeMnemonic();

  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<accounts::Service> m_accountsService;
};

}  // namespace privacy
