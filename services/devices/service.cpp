#include "services/devices/service.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/backend/backend_text.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/veltrix_backend.h"
#include "records/accounts/create_account_request.h"
#include "records/devices/device_events.h"
#include "records/devices/local_pairing_status.h"
#include "records/signals/message_signals.h"
#include "records/signals/local_pairing_signal.h"
#include "records/signals/payload_dtos.h"
#include "services/accounts/account_requests.h"
#include "services/devices/bootstrapping_reply.h"
#include "services/devices/connection_string_task.h"
#include "records/signals/signal_events.h"

namespace devices {

namespace {

const vlog::Logger kLog{"devices-service"};
using Tree = nlohmann::ordered_json;

constexpr const char* kEmptyConnectionString = "an empty connection string provided";

// The receiver's configuration: the profile it will create is a new profile's
// default request, written member by member.
Tree bootstrappingReceiverConfig() {
  Tree config = Tree::object();
  config["receiverConfig"] =
      Tree{{"createAccount", records::accounts::createAccountRequestToNestedJson(accounts::defaultCreateAccountRequest())}};
  config["clientConfig"] = Tree::object();
  return config;
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<accounts::Service> accountsService,
                 std::shared_ptr<wallet_account::Service> walletAccountService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_accountsService(std::move(accountsService)),
      m_walletAccountService(std::move(walletAccountService)) {}

Service::~Service() = default;

void Service::init() {
  m_subscriptions.on(signal_records::kMessagesNewSignal, [this](const Args& signal) { onMessagesNew(signal); });
  m_subscriptions.on(signal_records::kLocalPairingSignal, [this](const Args& signal) { onLocalPairing(signal); });
}

// Each installation another device announced, in the signal's order; the signal
// keeps its list while the events run, so a handler may hold the record.
void Service::onMessagesNew(const Args& args) {
  const auto& signal = argsAs<signal_records::MessageSignal>(args);
  for (const auto& installation : signal.installations) {
    if (!installation) continue;
    if (InstallationChanges* changes = changesForDeviceLoads()) changes->announced(*installation);
    UpdateInstallationArgs update;
    update.installation = installation;
    m_events->emitEvent(kUpdateDevice, update);
  }
}

void Service::onLocalPairing(const Args& args) {
  // Steps of no pairing started here are not ours to follow.
  if (!m_localPairingStatus) return;
  const auto& signal = argsAs<signal_records::LocalPairingSignal>(args);
  LocalPairingEventArgs event;
  event.eventType = signal.eventType;
  event.action = signal.action;
  event.error = signal.error;
  if (m_localPairingStatus->pairingType == PairingType::AppSync) {
    event.accountData = signal.accountData;
    event.installation = signal.installation;
  } else {
    event.transferredKeypairs = signal.keystoreFiles;
  }
  updateAndEmit(event);
}

void Service::updateAndEmit(const LocalPairingEventArgs& event) {
  // Listeners may keep the status, or start the next pairing, while it is emitted.
  const std::shared_ptr<LocalPairingStatus> status = m_localPairingStatus;
  status->update(event);
  // The received password and chat key are handed over with the emission (the
  // onboarding takes them for its login): a pairing that has ended keeps none after
  // it, also when a listener fails.
  struct WipeOnceEnded {
    LocalPairingStatus& status;
    ~WipeOnceEnded() {
      if (status.state == LocalPairingState::Finished || status.state == LocalPairingState::Error) status.wipeSecrets();
    }
  } wipe{*status};
  m_events->emitEvent(kLocalPairingStatusUpdateEvent, *status);
}

std::string Service::validateConnectionString(const std::string& connectionString) const {
  if (connectionString.empty()) {
    kLog.error("error", {{"msg", kEmptyConnectionString}});
    return kEmptyConnectionString;
  }
  return callBackendExport(&ValidateConnectionString, connectionString);
}

void Service::inputConnectionStringForBootstrapping(const std::string& connectionString) {
  m_localPairingStatus = std::make_shared<LocalPairingStatus>(PairingType::AppSync, LocalPairingMode::Receiver);
  // One receiving call at a time: a reply names no pairing, so the reply of a call
  // still running belongs to it alone. A new pairing asked for meanwhile waits for
  // that reply, which it then drops, and starts after it.
  if (m_bootstrapRunning) {
    m_nextBootstrap = connectionString;
    return;
  }
  startBootstrapping(connectionString);
}

void Service::startBootstrapping(const std::string& connectionString) {
  AsyncInputConnectionStringArg arg;
  arg.configJSON = bootstrappingReceiverConfig();
  addressTask(arg, inputConnectionStringTask<&InputConnectionStringForBootstrapping>, this, "inputConnectionStringForBootstrappingFinished");
  arg.connectionString = connectionString;
  m_bootstrapRunning = true;
  m_threadpool->start(arg);
}

void Service::inputConnectionStringForBootstrappingFinished(const QString& responseJson) {
  BRIDGE_SLOT {
    m_bootstrapRunning = false;
    if (m_nextBootstrap) {
      // The reply of a pairing given up for a newer one: that one starts now.
      const std::string next = std::move(*m_nextBootstrap);
      m_nextBootstrap.reset();
      startBootstrapping(next);
      return;
    }
    if (!m_localPairingStatus) return;
    // A pairing that failed already keeps its reason (the status holds it), also when
    // the call then returns.
    const BootstrappingReply reply = readBootstrappingReply(responseJson.toStdString());
    if (!reply.nonStringError.empty()) {
      kLog.error("non-string error during inputConnectionStringForBootstrappingFinished",
                 {{"error", reply.nonStringError}});
    }
    LocalPairingEventArgs event;
    event.accountData = std::make_shared<signal_records::LocalPairingAccountData>();
    if (reply.succeeded) {
      auto installation = std::make_shared<signal_records::InstallationDto>();
      installation->id = reply.installationId;
      event.eventType = LocalPairingEventType::EventCompletedAndNodeReady;
      event.action = LocalPairingAction::ActionPairingInstallation;
      event.installation = std::move(installation);
    } else {
      kLog.error("failed to start bootstrapping device", {{"error", reply.failure}});
      event.eventType = LocalPairingEventType::EventConnectionError;
      event.action = LocalPairingAction::ActionUnknown;
      event.error = reply.failure;
    }
    updateAndEmit(event);
  };
}

void Service::finishPairingThroughSeedPhraseProcess(const std::string& installationId) {
  try {
    callPrivateRPC("zephelext_enableInstallationAndPair",
                   nlohmann::ordered_json::array({nlohmann::ordered_json{{"installationId", installationId}}}));
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"desription", error.what()}});
  }
}

void Service::forgetReceivedCredentials() {
  if (m_localPairingStatus) m_localPairingStatus->wipeSecrets();
}

void Service::destroy() { m_subscriptions.disconnectAll(); }

}  // namespace devices
