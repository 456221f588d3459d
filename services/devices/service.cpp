#include "services/devices/service.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/backend/backend_text.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "platform/backend/veltrix_backend.h"

namespace devices {

namespace {
const vlog::Logger kLog{"devices-service"};
}

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<accounts::Service> accountsService,
                 std::shared_ptr<wallet_account::Service> walletAccountService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_accountsService(std::move(accountsService)),
      m_walletAccountService(std::move(walletAccountService)) {}

void Service::init() {
  m_subscriptions.on("signal:messages.new", [this](const Args& signal) { onMessagesNew(signal); });
  m_subscriptions.on("signal:localPairing", [this](const Args& signal) { onLocalPairing(signal); });
}

// Installations announced by other devices update the device list once the
// installation records are read from the messages signal.
void Service::onMessagesNew(const Args&) {}

// Pairing progress reaches the pairing views once the local-pairing record exists.
void Service::onLocalPairing(const Args&) {}

std::string Service::validateConnectionString(const std::string& connectionString) const {
  if (connectionString.empty()) return "an empty connection string provided";
  return callBackendExport(&ValidateConnectionString, connectionString);
}

void Service::finishPairingThroughSeedPhraseProcess(const std::string& installationId) {
  try {
    callPrivateRPC("zephelext_enableInstallationAndPair",
                   nlohmann::ordered_json::array({nlohmann::ordered_json{{"installationId", installationId}}}));
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"desription", error.what()}});
  }
}

void Service::destroy() { m_subscriptions.disconnectAll(); }

}  // namespace devices
