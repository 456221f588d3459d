// Signing and sending the transaction a fee computation prepared: the router builds
// it, names the hashes to sign and who signs them; QML signs them one at a time; the
// signatures go back to the router, which sends. A sent deployment is stored. Any
// failure on the way reaches QML as one transactionError and clears the values.
#include "modules/communities/tokens/module.h"

#include <QString>

#include <algorithm>
#include <cctype>

#include "core/log/log.h"
#include "core/utils/signature.h"
#include "modules/communities/tokens/controller.h"
#include "modules/communities/tokens/view.h"
#include "records/router/send_details_dto.h"
#include "records/wallet/transaction_event_args.h"
#include "services/transaction/service.h"

namespace communities::tokens {

namespace {

const vlog::Logger kLog{""};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// These codes go to QML as they stand, one for the stage that failed; the detail behind a failure
// goes to the log only. Changing a text here changes what QML receives.
constexpr const char* kFailedToStart = "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-START";
constexpr const char* kNoAccount = "COMMUNITY-TOKEN-TX-ERROR-NO-ACCOUNT";
constexpr const char* kFailedToPrepare = "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-PREPARE";
constexpr const char* kFailedToPrepareSigning = "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-PREPARE-SIGNING";
constexpr const char* kSigningIncomplete = "COMMUNITY-TOKEN-TX-ERROR-SIGNING-INCOMPLETE";
constexpr const char* kFailedToSend = "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-SEND";

// 65 bytes in hexadecimal, with or without "0x".
bool isSignatureText(std::string_view text) {
  // The prefix is dropped before counting: 65 bytes are 130 digits, so a text of 130 characters
  // passes, and so does one of 132 that starts with "0x". The cast to unsigned char is needed
  // because isxdigit is undefined for negative values.
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  return text.size() == 130 &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// A hash waiting for its signature is stored with an empty triple, so an entry counts as signed
// once r, s and v are all filled.
bool isSigned(const backend_calls::SignatureTriple& parts) {
  return !parts.r.empty() && !parts.s.empty() && !parts.v.empty();
}

}  // namespace

// The order matters: value may refer to m_tempUuid itself, as in authenticateAndTransfer, so it
// must be logged before the reset. Callers return straight after this call, since the values they
// worked with are gone.
void Module::failSending(const char* logMessage, const std::string& property, const std::string& value,
                         const char* errorCode) {
  if (property.empty())
    kLog.error(logMessage);
  else
    kLog.error(logMessage, {{property, value}});
  emit m_view->transactionError(QString::fromLatin1(errorCode));
  resetTempValues();
}

// A route is handed over once: building it again would sign and send the same
// transaction a second time.
void Module::authenticateAndTransfer() {
  // Signatures left from an earlier attempt belong to other hashes and must not be sent with this
  // route.
  m_tempSignatures.clear();
  if (m_tempUuid.empty()) {
    failSending("No uuid to authenticate and transfer", {}, {}, kFailedToStart);
    return;
  }
  if (m_tempUuid == m_builtUuid) {
    failSending("route already handed over", "uuid", m_tempUuid, kFailedToStart);
    return;
  }
  if (m_tempAddressFrom.empty()) {
    failSending("No address to send from", {}, {}, kNoAccount);
    return;
  }
  transaction::Service* transactions = m_controller->transactionService();
  // Noted before the build is asked for, so the route counts as handed over even when the build
  // fails.
  m_builtUuid = m_tempUuid;
  // A missing service is turned into an error text, so it takes the same exit as a refused build.
  // An empty text means the build was accepted, and the hashes then arrive in
  // prepareSignaturesForTransactions.
  const std::string error = transactions ? transactions->buildTransactionsForRoute(m_tempUuid)
                                         : std::string("no transaction service");
  if (!error.empty()) failSending("Error building transactions from route", "err", error, kFailedToPrepare);
}

void Module::prepareSignaturesForTransactions(const records::router::RouterSignTransactionsDto& data) {
  // Answers for another route are ignored without an error. The test for an empty uuid is needed
  // too: with nothing in preparation, an answer whose uuid is also empty would otherwise match.
  if (!data.sendDetails || data.sendDetails->uuid != m_tempUuid || m_tempUuid.empty()) return;
  const auto& details = data.signingDetails;
  if (!details || details->hashes.empty()) {
    failSending("prepareSignaturesForTransactions failed: ", "msg", "no transaction hashes to be signed",
                kFailedToPrepareSigning);
    return;
  }
  // Each signing request carries all three, so one missing makes the whole set of hashes
  // unsignable.
  if (details->keyUid.empty() || details->address.empty() || details->addressPath.empty()) {
    failSending("prepareSignaturesForTransactions failed: ", "msg", "preparing signatures for transactions failed",
                kFailedToPrepareSigning);
    return;
  }
  m_tempKeyUid = details->keyUid;
  // The signer named by the router replaces the address kept by the fee computation; a deployment
  // is later stored under this one.
  m_tempAddressFrom = details->address;
  m_tempAddressPath = details->addressPath;
  for (const std::string& hash : details->hashes) {
    // Each hash is kept once, in the order received: h1, h2, h1 gives two entries. onSigningResult
    // fills the first match only, so a second h1 would stay unsigned and be asked for without end.
    const bool known = std::any_of(m_tempSignatures.begin(), m_tempSignatures.end(),
                                   [&hash](const auto& entry) { return entry.first == hash; });
    if (!known) m_tempSignatures.emplace_back(hash, backend_calls::SignatureTriple{});
  }
  sendSignedTransactions();
}

void Module::sendSignedTransactions() {
  // Runs again from the start after each signature and stops at the first unsigned hash. With two
  // hashes, the first call asks for h1, the second for h2, and the third finds both signed and
  // goes on to send.
  for (const auto& [hash, parts] : m_tempSignatures) {
    if (isSigned(parts)) continue;
    // Set before the signal, so a result delivered while the signal is still being handled finds
    // its hash. The return after it keeps the loop from touching a list that such a result may
    // have changed.
    m_tempHashBeingSigned = hash;
    emit m_view->signingRequested(qs(m_tempKeyUid), qs(hash), qs(m_tempAddressPath), qs(m_tempAddressFrom));
    return;
  }
  // With no hash pending, a late signature is ignored by onSigningResult and cannot start a second
  // sending.
  m_tempHashBeingSigned.clear();
  transaction::Service* transactions = m_controller->transactionService();
  const std::string error = transactions ? transactions->sendSignedRouteTransactions(m_tempUuid, m_tempSignatures)
                                         : std::string("no transaction service");
  if (!error.empty())
    failSending("sendSignedTransactions failed: ", "msg", "sending transaction failed: " + error, kFailedToSend);
}

// A text that is no signature ends the signing like a refusal: asking for the same
// hash again would loop on whatever produced it.
void Module::onSigningResult(const std::string& signature) {
  if (signature.empty()) {
    failSending("empty signature received while signing community token transaction", {}, {}, kSigningIncomplete);
    return;
  }
  // A signature that arrives when none was asked for has no hash to belong to.
  if (m_tempHashBeingSigned.empty()) return;
  if (!isSignatureText(signature)) {
    failSending("signature received is not 65 bytes of hexadecimal", {}, {}, kSigningIncomplete);
    return;
  }
  // Split only after the shape check, so the parts come from a text of the full 65 bytes.
  const SignatureParts parts = splitSignature(signature);
  for (auto& [hash, stored] : m_tempSignatures) {
    if (hash != m_tempHashBeingSigned) continue;
    stored = backend_calls::SignatureTriple{parts.r, parts.s, parts.v};
    break;
  }
  sendSignedTransactions();
}

void Module::onTransactionSent(const records::wallet::TransactionArgs& args) {
  const records::wallet::SendDetailsDto& details = args.sendDetails;
  // Sent transactions of other flows are skipped, as is one with an empty uuid when nothing is in
  // preparation.
  if (details.uuid != m_tempUuid || m_tempUuid.empty()) return;
  if (details.errorResponse && !details.errorResponse->details.empty()) {
    failSending("Error sending transaction", "error", details.errorResponse->details, kFailedToSend);
    return;
  }
  // Both deployment cases below read sentTransaction without testing it, so this check must stay
  // ahead of the switch. The other actions do not use it and may come without it.
  const bool deployment =
      m_tempContractAction == ContractAction::Deploy || m_tempContractAction == ContractAction::DeployOwnerToken;
  // A deployment without its transaction has no contract to store: nothing went out.
  if (deployment && !args.sentTransaction) {
    failSending("deployment sent without a transaction", "uuid", details.uuid, kFailedToSend);
    return;
  }
  switch (m_tempContractAction) {
    case ContractAction::Deploy:
      // A failure to store is only logged: the transaction has already gone out, so reporting a
      // transactionError would be misleading.
      if (!m_controller->storeDeployedContract(static_cast<std::int64_t>(details.sendType), m_tempAddressFrom,
                                               args.sentTransaction->toAddress, details.fromChain,
                                               args.sentTransaction->hash, m_tempDeploymentParams))
        kLog.error("storing deployed contracts is not available");
      break;
    case ContractAction::DeployOwnerToken:
      // Unlike the case above, no contract address is passed here; the transaction's hash and
      // chain identify the deployment of the pair.
      if (!m_controller->storeDeployedOwnerContract(m_tempAddressFrom, details.fromChain, args.sentTransaction->hash,
                                                    m_tempOwnerDeploymentParams, m_tempMasterDeploymentParams))
        kLog.error("storing deployed owner contracts is not available");
      break;
    case ContractAction::Airdrop:
    case ContractAction::SelfDestruct:
    case ContractAction::Burn:
    case ContractAction::SetSigner:
      // Their outcome arrives later from the backend.
      break;
    default:
      // Reached when the action is none of those a fee computation sets; nothing is stored and QML
      // is not told.
      kLog.error("Unknown contract action");
  }
}

}  // namespace communities::tokens
