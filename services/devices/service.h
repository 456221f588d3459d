// The devices service: the profile's paired installations and local pairing with
// another device. It keeps the progress of the pairing last started and emits it
// as "localPairingStatusUpdate" after every step.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"

class ThreadPool;
namespace accounts { class Service; }
namespace settings { class Service; }
namespace wallet_account { class Service; }

namespace devices {

struct LocalPairingEventArgs;
struct LocalPairingStatus;

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<accounts::Service> accountsService,
          std::shared_ptr<wallet_account::Service> walletAccountService);
  ~Service() override;

  // Follows the backend's installation and pairing signals; runs before login.
  void init();

  // Empty when the backend accepts the local-pairing connection string, else why not.
  std::string validateConnectionString(const std::string& connectionString) const;
  // Starts receiving a profile from the device that shows the connection string: a
  // new status, then the backend call on a worker. Returns at once; the progress
  // comes as "localPairingStatusUpdate".
  void inputConnectionStringForBootstrapping(const std::string& connectionString);
  // Completes, after a login by recovery phrase, a pairing whose sync ended in an
  // error; a failure is logged, nothing reaches the caller.
  void finishPairingThroughSeedPhraseProcess(const std::string& installationId);

  // The pairing last started; none before the first.
  std::shared_ptr<LocalPairingStatus> localPairingStatus() const { return m_localPairingStatus; }

  // The application controller's tear-down step for this service.
  void destroy();

 public slots:
  // The backend's reply to the bootstrapping call, or {"error": why the task failed}.
  void inputConnectionStringForBootstrappingFinished(const QString& responseJson);
  // The keystore import comes with the keypair screens.
  void inputConnectionStringForImportingKeystoreFinished(const QString& responseJson);

 private:
  void onMessagesNew(const Args& signal);
  void onLocalPairing(const Args& signal);
  void updateAndEmit(const LocalPairingEventArgs& event);
  void startBootstrapping(const std::string& connectionString);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<LocalPairingStatus> m_localPairingStatus;
  bool m_bootstrapRunning = false;
  // The connection string of the pairing asked for while a receiving call ran.
  std::optional<std::string> m_nextBootstrap;
  EventSubscriptions m_subscriptions{m_events};
};

}  // namespace devices
