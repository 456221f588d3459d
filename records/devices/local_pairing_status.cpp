/*
 * Follows one pairing from Idle to Finished or Error. Each update stores the step's payload first
 * and then derives the state from the event, the action, the pairing type and this device's side.
 */
#include "records/devices/local_pairing_status.h"

#include "platform/common/secret_memory.h"
#include "records/signals/local_pairing_signal.h"
#include "records/signals/payload_dtos.h"

namespace devices {

// Starts with an empty record instead of a null pointer, so installationId gives an empty text
// before one is received.
LocalPairingStatus::LocalPairingStatus(PairingType type, LocalPairingMode pairingMode)
    : pairingType(type), mode(pairingMode), installation(std::make_shared<signal_records::InstallationDto>()) {}

// Copies hold their own secret strings, so each copy wipes its own when it goes.
LocalPairingStatus::~LocalPairingStatus() { wipeSecrets(); }

void LocalPairingStatus::wipeSecrets() {
  platform::wipeSecret(password);
  platform::wipeSecret(chatKey);
}

std::string LocalPairingStatus::installationId() const { return installation ? installation->id : std::string(); }

void LocalPairingStatus::update(const LocalPairingEventArgs& event) {
  using E = LocalPairingEventType;
  // A failed pairing keeps the reason it failed for: the connection and process steps
  // that still come after the failure must not leave "failed" without a why.
  if (state != LocalPairingState::Error) error = event.error;
  switch (event.eventType) {
    case E::EventConnectionError:
    case E::EventTransferError:
    case E::EventProcessError:
      state = LocalPairingState::Error;
      break;
    case E::EventReceivedAccount:
      // The payload pointer may be null; what was received before is then kept.
      if (event.accountData) {
        account = event.accountData->account;
        password = event.accountData->password;
        chatKey = event.accountData->chatKey;
      }
      break;
    case E::EventReceivedInstallation:
    case E::EventCompletedAndNodeReady:
      if (event.installation) installation = event.installation;
      break;
    case E::EventReceivedKeystoreFiles:
      transferredKeypairs = event.transferredKeypairs;
      break;
    default:
      break;
  }
  // This comes after the payload is stored, so an account that arrives after a failure is copied
  // above and wiped again in the same call.
  if (state == LocalPairingState::Error) {
    // A failed pairing logs nobody in: its secrets go at once.
    wipeSecrets();
    return;
  }
  const bool finishingEvent = (mode == LocalPairingMode::Receiver && event.eventType == E::EventCompletedAndNodeReady) ||
                              (mode == LocalPairingMode::Sender && event.eventType == E::EventProcessSuccess);
  // For a profile the finishing event counts only with the installation action: a Receiver in
  // AppSync getting EventCompletedAndNodeReady with ActionSyncDevice stays Transferring. A keypair
  // sync finishes whatever the action.
  const bool finishingStep = pairingType == PairingType::KeypairSync ||
                             event.action == LocalPairingAction::ActionPairingInstallation;
  // Later ordinary steps don't take a finished pairing back to Transferring.
  if (finishingEvent && finishingStep) {
    state = LocalPairingState::Finished;
  } else if (state != LocalPairingState::Finished) {
    state = LocalPairingState::Transferring;
  }
}

}  // namespace devices
