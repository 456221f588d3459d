// The backend's reply to a device-bootstrapping call, as the devices service reads
// it, and the pairing status it then moves. Any text gives a result; a success is
// exactly an object whose "error" is null and that has "installationId", as a
// second JSON reader sees it; a failure always says why.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "record_checks.h"
#include "records/devices/local_pairing_status.h"
#include "records/signals/payload_dtos.h"
#include "services/devices/bootstrapping_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const devices::BootstrappingReply reply = devices::readBootstrappingReply(text);
  if (reply.succeeded != reply.failure.empty()) fuzz::broken("a result is neither a success nor a failure with a reason", text);
  if (!reply.nonStringError.empty() && reply.failure != "error occurred")
    fuzz::broken("a non-text error did not fail as such", text);

  const nlohmann::json other = nlohmann::json::parse(text, nullptr, false);
  if (reply.succeeded) {
    if (other.is_discarded()) {
      // Our reader stops after the value; the other one refuses what follows it.
    } else if (!other.is_object() || !other.contains("error") || !other["error"].is_null() ||
               !other.contains("installationId")) {
      fuzz::broken("a reply that is no success was taken as one", text);
    } else if (other["installationId"].is_string() && other["installationId"] != reply.installationId) {
      fuzz::broken("the installation id differs from the reply's", text);
    }
  }

  // The status the reply moves never leaves an error, and finishes only on success.
  devices::LocalPairingStatus status(devices::PairingType::AppSync, devices::LocalPairingMode::Receiver);
  devices::LocalPairingEventArgs event;
  if (reply.succeeded) {
    auto installation = std::make_shared<signal_records::InstallationDto>();
    installation->id = reply.installationId;
    event.eventType = devices::LocalPairingEventType::EventCompletedAndNodeReady;
    event.action = devices::LocalPairingAction::ActionPairingInstallation;
    event.installation = installation;
  } else {
    event.eventType = devices::LocalPairingEventType::EventConnectionError;
    event.error = reply.failure;
  }
  status.update(event);
  const auto expected = reply.succeeded ? devices::LocalPairingState::Finished : devices::LocalPairingState::Error;
  if (status.state != expected) fuzz::broken("the reply moved the status to the wrong state", text);
  return 0;
}
