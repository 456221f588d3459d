// The devices service: the profile's paired installations and local pairing.
#pragma once

#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"

class ThreadPool;
namespace accounts { class Service; }
namespace settings { class Service; }
namespace wallet_account { class Service; }

namespace devices {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<accounts::Service> accountsService,
          std::shared_ptr<wallet_account::Service> walletAccountService);

  // Follows the backend's installation and pairing signals; runs before login.
  void init();

  // Empty when the backend accepts the local-pairing connection string, else why not.
  std::string validateConnectionString(const std::string& connectionString) const;
  // Completes, after a login by recovery phrase, a pairing whose sync ended in an
  // error; a failure is logged, nothing reaches the caller.
  void finishPairingThroughSeedPhraseProcess(const std::string& installationId);

  // The application controller's tear-down step for this service.
  void destroy();

 private:
  void onMessagesNew(const Args& signal);
  void onLocalPairing(const Args& signal);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  EventSubscriptions m_subscriptions{m_events};
};

}  // namespace devices
