// Keystore transfer between two devices of the profile: which keypairs go, the
// sender's connection string, and the receiver's import on a worker with its outcome.
// The password goes in its backend form (hashed, unless the profile's keys are on
// the card) and is never logged.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/backend/backend_text.h"
#include "core/errors.h"
#include "core/config/process_state.h"
#include "core/log/log.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/veltrix_backend.h"
#include "records/accounts/keypair_operability.h"
#include "records/devices/local_pairing_status.h"
#include "records/wallet/wallet_event_args.h"
#include "services/devices/connection_string_task.h"
#include "services/devices/sending_profile.h"
#include "services/devices/service.h"
#include "services/wallet_account/service.h"

namespace devices {

namespace {

const vlog::Logger kLog{"devices-service"};
using Tree = nlohmann::ordered_json;

// These texts are both logged and returned as the error, and an empty error means success, so none
// of them may be empty.
constexpr const char* kEmptyPassword = "emtpy password provided";
constexpr const char* kUnknownKeypair = "cannot resolve keypair for provided keyUid";
constexpr const char* kCardOrProfile = "keypair is migrated to a quillet or refers to a profile keypair";
constexpr const char* kNotOperable = "cannot export non operable keypair";
constexpr const char* kAlreadyOperable = "keypair is already fully or partially operable";
constexpr const char* kNoValidKeypair = "there is no valid keypair";

// Why the keypair may not go that way, empty when it may.
std::string refusal(const records::accounts::KeypairDto& keypair, bool forExport) {
  // Tested before the operability, so a cold wallet or profile keypair gets this reason in both
  // directions, whatever keys it has.
  if (!keypair.coldWallet.empty() || keypair.keypairType == "profile") return kCardOrProfile;
  // Any operability other than "no" counts as having keys. A partially operable keypair may
  // therefore be exported, while importing it ends in kAlreadyOperable.
  const bool lacksKeys = records::accounts::keypairOperability(keypair) == "no";
  if (forExport && lacksKeys) return kNotOperable;
  if (!forExport && !lacksKeys) return kAlreadyOperable;
  return {};
}

// Starting from Tree::array() makes an empty list go out as [], where a default-constructed tree
// would be null.
Tree keyUidList(const std::vector<std::string>& keyUids) {
  Tree list = Tree::array();
  for (const std::string& keyUid : keyUids) list.push_back(keyUid);
  return list;
}

}  // namespace

// Works in two modes. Named key UIDs must all pass, while an empty list stands for every known
// keypair that may go, the others being left out silently. Say A has its keys and B is on a cold
// wallet: exporting {A, B} gives kCardOrProfile, exporting {} gives just A and no error.
KeystoreTransferSelection Service::selectKeypairsForKeystoreTransfer(const std::vector<std::string>& keyUids,
                                                                     bool forExport) const {
  KeystoreTransferSelection selection;
  if (!m_walletAccountService) {
    selection.error = kNoValidKeypair;
    return selection;
  }
  if (!keyUids.empty()) {
    for (const std::string& keyUid : keyUids) {
      const auto keypair = m_walletAccountService->getKnownKeypairByKeyUid(keyUid);
      // The first key UID that may not go ends the selection; those before it stay.
      selection.error = keypair ? refusal(*keypair, forExport) : kUnknownKeypair;
      // keyUids may already hold entries here, so a caller has to test error before it uses the
      // list.
      if (!selection.error.empty()) return selection;
      selection.keyUids.push_back(keyUid);
    }
    return selection;
  }
  for (const auto& keypair : m_walletAccountService->getKnownKeypairs())
    if (keypair && refusal(*keypair, forExport).empty()) selection.keyUids.push_back(keypair->keyUid);
  if (selection.keyUids.empty()) selection.error = kNoValidKeypair;
  return selection;
}

// Runs the export on the calling thread and returns once the backend has answered. A refused
// password or selection returns before the current pairing status is replaced.
Service::ExportedConnectionString Service::getConnectionStringForExportingKeypairsKeystores(
    const std::vector<std::string>& keyUids, const std::string& password) {
  ExportedConnectionString out;
  if (password.empty()) {
    out.error = kEmptyPassword;
    kLog.error("error", {{"msg", out.error}});
    return out;
  }
  const KeystoreTransferSelection selection = selectKeypairsForKeystoreTransfer(keyUids, true);
  if (!selection.error.empty()) {
    out.error = selection.error;
    kLog.error("error", {{"msg", out.error}});
    return out;
  }
  const SendingProfile profile = loggedInProfile();
  Tree config = Tree::object();
  // The sender names the profile's own keystore path; the receiver below passes the keystore
  // folder from startup instead.
  config["senderConfig"] =
      Tree{{"keystorePath", profileKeystorePath(profile.keyUid)},
           {"loggedInKeyUid", profile.keyUid},
           {"password", backendPassword(password, profile.onCard)},
           {"keypairsToExport", keyUidList(selection.keyUids)}};
  // The same value as kOfferTimeoutMs in the profile sending: 300000 ms, or 300 s, which is 5
  // minutes.
  config["serverConfig"] = Tree{{"timeout", 300000}};
  // Replaces the status of an earlier transfer before the backend call, so that the call already
  // runs under this type and mode.
  m_localPairingStatus = std::make_shared<LocalPairingStatus>(PairingType::KeypairSync, LocalPairingMode::Sender);
  const ExportAnswer answer =
      readKeystoreExportAnswer(callBackendExport(&GetConnectionStringForExportingKeypairsKeystores, config.dump()));
  out.connectionString = answer.connectionString;
  out.error = answer.error;
  return out;
}

// An empty return means that the task was started, not that keys have arrived; the outcome comes
// later through inputConnectionStringForImportingKeystoreFinished. Refusals are returned at once
// and start no task.
std::string Service::inputConnectionStringForImportingKeystore(const std::vector<std::string>& keyUids,
                                                               const std::string& connectionString,
                                                               const std::string& password) {
  if (password.empty()) {
    kLog.error("error", {{"msg", kEmptyPassword}});
    return kEmptyPassword;
  }
  const KeystoreTransferSelection selection = selectKeypairsForKeystoreTransfer(keyUids, false);
  if (!selection.error.empty()) {
    kLog.error("error", {{"msg", selection.error}});
    return selection.error;
  }
  const SendingProfile profile = loggedInProfile();
  AsyncInputConnectionStringArg arg;
  arg.configJSON = Tree::object();
  arg.configJSON["receiverConfig"] = Tree{{"keystorePath", startup::folders().keystoreFolder},
                                          {"loggedInKeyUid", profile.keyUid},
                                          {"password", backendPassword(password, profile.onCard)},
                                          {"keypairsToImport", keyUidList(selection.keyUids)}};
  arg.configJSON["clientConfig"] = Tree::object();
  // Must be set before the task starts, because the finishing slot reads the transferred keypairs
  // from this object and throws without it.
  m_localPairingStatus = std::make_shared<LocalPairingStatus>(PairingType::KeypairSync, LocalPairingMode::Receiver);
  // The slot is given by name as text, so renaming the method means changing this string too.
  addressTask(arg, inputConnectionStringTask<&InputConnectionStringForImportingKeypairsKeystores>, this,
              "inputConnectionStringForImportingKeystoreFinished");
  // What the worker needs has to be in arg before start, which is therefore the last step.
  arg.connectionString = connectionString;
  m_threadpool->start(arg);
  return {};
}

// The keypairs made operable are those whose keystore files the backend reported as
// received; a refusal is announced as "importedKeypairs" with its error.
void Service::inputConnectionStringForImportingKeystoreFinished(const QString& responseJson) {
  BRIDGE_SLOT {
    try {
      const ImportReply reply = readKeystoreImportReply(responseJson.toStdString());
      // Goes to the catch below, so an unreadable answer is logged but emits no event, unlike a
      // readable refusal.
      if (!reply.readable) throw ValueError(reply.failure);
      if (!reply.succeeded) {
        kLog.error("failed to start transferring keystore files", {{"errorDescription", reply.failure}});
        records::wallet::KeypairsArgs refused;
        refused.error = reply.failure;
        m_events->emitEvent(records::wallet::kImportedKeypairsEvent, refused);
        return;
      }
      kLog.info("keystore files successfully transferred");
      if (!m_walletAccountService || !m_localPairingStatus) throw std::logic_error("no keystore import to complete");
      // The list comes from the shared pairing status, not from the reply, so it has to be filled
      // by the time this slot runs.
      m_walletAccountService->updateKeypairOperabilityInLocalStoreAndNotify(m_localPairingStatus->transferredKeypairs);
    } catch (const std::exception& error) {
      kLog.error("unexpected error", {{"msg", error.what()}});
    }
  };
}

}  // namespace devices
