// The devices service: the profile's paired installations and local pairing with
// another device. It keeps the progress of the pairing last started and emits it
// as "localPairingStatusUpdate" after every step.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "services/devices/installation_changes.h"
#include "services/devices/keystore_transfer.h"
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

  // --- the profile's installations ---
  // Lists them on a worker; the answer comes as "devicesLoaded" or "devicesErrorLoading".
  // The list answered carries the changes made here since it was asked (the four below
  // and the installations announced), which the listing may have been read before.
  void loadDevices();
  // Renames one; "installationNameUpdated" follows success, a failure is logged only.
  void setInstallationName(const std::string& installationId, const std::string& name);
  // Pair, unpair and delete one: empty on success, else why not (also logged).
  std::string enableInstallation(const std::string& installationId);
  std::string disableInstallation(const std::string& installationId);
  std::string deleteInstallation(const std::string& installationId);
  // Whether another installation of the profile is paired (more than one enabled);
  // false when the backend cannot say (logged).
  bool hasPairedDevices() const;
  // Ask the backend to sync all paired devices, and to announce this one. A failed
  // call raises to the caller.
  void syncAllDevices();
  void advertise();

  // --- sending the profile to another device ---
  struct SenderConnectionString {
    std::string connectionString;
    std::string error;  // empty when connectionString may be shown
  };
  // Starts offering the profile to another device: a new sending status, then the
  // connection string the other device is given. A refusal (empty password) or a
  // backend answer that is no connection string puts the new status into its error
  // state and is announced as such; the progress then comes from the backend's steps.
  SenderConnectionString getConnectionStringForBootstrappingAnotherDevice(const std::string& password,
                                                                          const std::string& chatKey,
                                                                          bool messageSyncingEnabled);

  // Empty when the backend accepts the local-pairing connection string, else why not.
  std::string validateConnectionString(const std::string& connectionString) const;
  // Starts receiving a profile from the device that shows the connection string: a
  // new status, then the backend call on a worker. Returns at once; the progress
  // comes as "localPairingStatusUpdate".
  void inputConnectionStringForBootstrapping(const std::string& connectionString);
  // Completes, after a login by recovery phrase, a pairing whose sync ended in an
  // error; a failure is logged, nothing reaches the caller.
  void finishPairingThroughSeedPhraseProcess(const std::string& installationId);

  // --- keystore transfer between two devices of the profile ---
  // With key UIDs, each in order until the first that may not go; without, every
  // known keypair that is neither on a card nor the profile's and whose keys this
  // device holds (export) or lacks (import).
  KeystoreTransferSelection selectKeypairsForKeystoreTransfer(const std::vector<std::string>& keyUids,
                                                              bool forExport) const;
  // The connection string another device imports the selected keystores with (the
  // backend offers them meanwhile), or the error; a new sending status each time.
  struct ExportedConnectionString {
    std::string connectionString;
    std::string error;
  };
  ExportedConnectionString getConnectionStringForExportingKeypairsKeystores(const std::vector<std::string>& keyUids,
                                                                            const std::string& password);
  // Starts importing the selected keystores from the device that shows the
  // connection string, on a worker; empty when started, else why not. The outcome
  // comes to inputConnectionStringForImportingKeystoreFinished.
  std::string inputConnectionStringForImportingKeystore(const std::vector<std::string>& keyUids,
                                                        const std::string& connectionString,
                                                        const std::string& password);

  // After the login with a received profile: its password and chat key are wiped.
  void forgetReceivedCredentials();

  // The pairing last started; none before the first.
  std::shared_ptr<LocalPairingStatus> localPairingStatus() const { return m_localPairingStatus; }

  // Has the backend write a local backup of the profile; the outcome comes as
  // "backupCompleted" before this returns, a failure with its error.
  void performLocalBackup();

  // The application controller's tear-down step for this service.
  void destroy();

 public slots:
  // The listing task's result: {"response": the installations, "error": null} or {"error": why}.
  void asyncDevicesLoaded(const QString& response);
  // The backend's reply to the bootstrapping call, or {"error": why the task failed}.
  void inputConnectionStringForBootstrappingFinished(const QString& responseJson);
  // The backend's reply to the keystore import, or {"error": why the task failed}: on
  // success the keypairs whose keystore files arrived become fully operable, and a
  // refusal is announced; both as "importedKeypairs".
  void inputConnectionStringForImportingKeystoreFinished(const QString& responseJson);

 private:
  void onMessagesNew(const Args& signal);
  void onLocalPairing(const Args& signal);
  void updateAndEmit(const LocalPairingEventArgs& event);
  void startBootstrapping(const std::string& connectionString);
  // Ends the status just started in an error, announced like a backend step.
  void failNewStatus(const std::string& error);
  // Sends the change; on success keeps it for the listings still out.
  std::string changeInstallation(const char* method, const char* failureMessage, const std::string& installationId,
                                 const std::function<void(InstallationChanges&)>& keepChange);
  // Where a change is kept for the listings still out; none while none are.
  InstallationChanges* changesForDeviceLoads() {
    return m_unansweredDeviceLoads > 0 ? &m_changesDuringDeviceLoads : nullptr;
  }

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<LocalPairingStatus> m_localPairingStatus;
  bool m_bootstrapRunning = false;
  // The connection string of the pairing asked for while a receiving call ran.
  std::optional<std::string> m_nextBootstrap;
  // Listings asked and not yet answered, and what changed since the earliest of them:
  // an answer gets those changes made again, until every listing asked before them
  // has answered.
  int m_unansweredDeviceLoads = 0;
  InstallationChanges m_changesDuringDeviceLoads;
  EventSubscriptions m_subscriptions{m_events};
};

}  // namespace devices
