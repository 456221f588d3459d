// Sending the profile to another device: the sender's configuration (with the
// password in its backend form and the chat key, both secrets, never logged) and the
// connection string the backend answers with.
#include <nlohmann/json.hpp>

#include "core/backend/backend_text.h"
#include "core/log/log.h"
#include "platform/backend/veltrix_backend.h"
#include "platform/common/secret_memory.h"
#include "records/devices/local_pairing_status.h"
#include "services/devices/keystore_transfer.h"
#include "services/devices/sending_profile.h"
#include "services/devices/service.h"

namespace devices {

namespace {

const vlog::Logger kLog{"devices-service"};
using Tree = nlohmann::ordered_json;

constexpr const char* kEmptySendingPassword = "the password is empty";
constexpr const char* kNoConnectionString = "the backend gave no connection string";
constexpr int kOfferTimeoutMs = 300000;

}  // namespace

void Service::failNewStatus(const std::string& error) {
  LocalPairingEventArgs event;
  event.eventType = LocalPairingEventType::EventConnectionError;
  event.action = LocalPairingAction::ActionUnknown;
  event.error = error;
  updateAndEmit(event);
}

Service::SenderConnectionString Service::getConnectionStringForBootstrappingAnotherDevice(
    const std::string& password, const std::string& chatKey, bool messageSyncingEnabled) {
  SenderConnectionString out;
  m_localPairingStatus = std::make_shared<LocalPairingStatus>(PairingType::AppSync, LocalPairingMode::Sender);
  if (password.empty()) {
    // Its hash would be a password too, just never the right one.
    out.error = kEmptySendingPassword;
    kLog.error("error", {{"msg", out.error}});
    failNewStatus(out.error);
    return out;
  }
  const SendingProfile profile = loggedInProfile();
  Tree config = Tree::object();
  config["senderConfig"] = Tree{{"keystorePath", profileKeystorePath(profile.keyUid)},
                                {"deviceType", "linux"},
                                {"keyUID", profile.keyUid},
                                {"password", backendPassword(password, profile.onCard)},
                                {"chatKey", chatKey},
                                {"messageSyncingEnabled", messageSyncingEnabled}};
  config["serverConfig"] = Tree{{"timeout", kOfferTimeoutMs}};
  std::string configText = config.dump();
  platform::wipeSecret(config["senderConfig"]["password"].get_ref<std::string&>());
  platform::wipeSecret(config["senderConfig"]["chatKey"].get_ref<std::string&>());
  const ExportAnswer answer =
      readKeystoreExportAnswer(callBackendExport(&GetConnectionStringForBootstrappingAnotherDevice, configText));
  platform::wipeSecret(configText);
  if (answer.connectionString.empty()) {
    // An error reply, or none: never shown as a connection string.
    out.error = answer.error.empty() ? kNoConnectionString : answer.error;
    kLog.error("error", {{"msg", out.error}});
    failNewStatus(out.error);
    return out;
  }
  out.connectionString = answer.connectionString;
  return out;
}

}  // namespace devices
