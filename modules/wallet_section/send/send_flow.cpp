/*
 * Runs one send at a time from the chosen route to its reported outcome. authenticateAndTransfer
 * records the route and sender and has the transactions built; the signing request that answers it
 * fills the record with hashes. sendSignedTransactions and onSigningResult then alternate until
 * every hash is signed, and the signatures go out together. Failures on the way end in
 * transactionWasSent, as do the service's own reports. m_data is the send under way, while
 * m_sentUuid outlives it to recognise later reports.
 */
#include "modules/wallet_section/send/send_flow.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/log/log.h"
#include "core/utils/signature.h"
#include "records/wallet/send_failure.h"
#include "records/router/send_details_dto.h"
#include "records/wallet/transaction_event_args.h"
#include "services/backend_calls/router_calls.h"
#include "services/transaction/service.h"

namespace wallet_send {

namespace {

const vlog::Logger kLog("wallet-send-module");

// Hex addresses may differ only in the capitals of their checksum, so case is ignored. The sizes
// are compared first because std::equal reads as many characters of b as a has, and the casts are
// there because tolower is undefined for negative values.
bool sameAddress(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

SendFlow::SendFlow(std::shared_ptr<transaction::Service> transactionService, SendFlowReports reports)
    : m_transactionService(std::move(transactionService)), m_reports(std::move(reports)) {}

void SendFlow::clearTmpData(bool keepUuid) {
  // The uuid is moved out before the record is replaced, which would otherwise wipe it.
  std::string uuid = keepUuid ? std::move(m_data.uuid) : std::string();
  m_data = SendTmpData{};
  m_data.uuid = std::move(uuid);
}

void SendFlow::forget() {
  clearTmpData(false);
  // Without this, late reports of the earlier route would still pass as this module's own in
  // onTransactionSent.
  m_sentUuid.clear();
}

void SendFlow::resetData(bool leaveWhileSigning) {
  // Clearing the record now would lose the hash the awaited signature belongs to, and
  // onSigningResult would drop the answer.
  if (leaveWhileSigning && !m_data.txHashBeingSigned.empty()) return;
  clearTmpData(m_transferInProgress);
}

// The uuid may be a reference to m_data.uuid, so the report has to go out before the record is
// emptied.
void SendFlow::fail(const std::string& uuid, const std::string& message) {
  transactionWasSent(uuid, 0, false, "", message);
  clearTmpData(false);
}

void SendFlow::authenticateAndTransfer(const std::string& uuid, const std::string& fromAddr) {
  kLog.info("authenticateAndTransfer: initiating send", {{"uuid", uuid}});
  // The record is filled before the build is requested, because prepareSignaturesForTransactions
  // accepts only a request with this uuid and compares the signer with this address.
  m_data.uuid = uuid;
  m_data.address = fromAddr;
  m_data.resolvedSignatures.clear();
  m_transferInProgress = true;
  m_sentUuid.clear();
  const std::string error = m_transactionService ? m_transactionService->buildTransactionsForRoute(uuid)
                                                 : std::string("no transaction service");
  if (!error.empty()) fail(uuid, error);
}

void SendFlow::prepareSignaturesForTransactions(const records::router::RouterSignTransactionsDto& request) {
  const std::string received = request.sendDetails ? request.sendDetails->uuid : std::string();
  // With no send under way the stored uuid is empty and would match a request that has no details,
  // hence the second test.
  if (received != m_data.uuid || m_data.uuid.empty()) {
    kLog.warn("prepareSignaturesForTransactions: ignoring response for unknown uuid",
              {{"receivedUuid", received}, {"expectedUuid", m_data.uuid}});
    return;
  }
  const auto& signing = request.signingDetails;
  std::string failure;
  if (!signing || signing->hashes.empty()) {
    failure = "no transaction hashes to be signed";
  } else if (signing->keyUid.empty() || signing->address.empty() || signing->addressPath.empty()) {
    failure = "preparing signatures for transactions failed";
  } else if (!sameAddress(signing->address, m_data.address)) {
    // Only the sender the user confirmed may be asked to sign.
    kLog.error("prepareSignaturesForTransactions: signer is not the sender",
               {{"signer", signing->address}, {"sender", m_data.address}});
    failure = "the signing account is not the sender";
  }
  if (!failure.empty()) {
    kLog.error("prepareSignaturesForTransactions failed: ", {{"msg", failure}});
    fail(received, failure);
    return;
  }
  m_data.keyUid = signing->keyUid;
  m_data.address = signing->address;
  m_data.addressPath = signing->addressPath;
  for (const auto& hash : signing->hashes) {
    // A hash seen before is reset to unsigned and gets no second entry: hashes A, A, B give two
    // entries and two signing requests.
    if (auto* existing = m_data.signatureOf(hash))
      *existing = TransactionSignature{};
    else
      m_data.resolvedSignatures.emplace_back(hash, TransactionSignature{});
  }
  sendSignedTransactions();
}

// Each call either asks for the first missing signature and returns, or, with none missing, sends
// them all. For hashes A and B it runs three times: ask for A, ask for B, send.
void SendFlow::sendSignedTransactions() {
  for (const auto& [hash, signature] : m_data.resolvedSignatures) {
    if (signature.complete()) continue;
    // Set before the report, so that an answer given while the callback still runs finds the hash
    // it belongs to.
    m_data.txHashBeingSigned = hash;
    if (m_reports.signingRequested) m_reports.signingRequested(m_data.keyUid, hash, m_data.addressPath, m_data.address);
    return;
  }
  // No signature is awaited from here on, so a further non-empty answer is ignored by
  // onSigningResult.
  m_data.txHashBeingSigned.clear();
  if (m_reports.successfullyAuthenticated) m_reports.successfullyAuthenticated(m_data.uuid);
  kLog.info("sendSignedTransactions: sending signed router transactions", {{"uuid", m_data.uuid}});
  backend_calls::Signatures signatures;
  for (const auto& [hash, signature] : m_data.resolvedSignatures)
    signatures.emplace_back(hash, backend_calls::SignatureTriple{signature.r, signature.s, signature.v});
  const std::string error = m_transactionService
                                ? m_transactionService->sendSignedRouteTransactions(m_data.uuid, signatures)
                                : std::string("no transaction service");
  if (error.empty()) {
    // The record is emptied by the first final report, but a route may have several transactions;
    // this uuid lets the reports after it through.
    m_sentUuid = m_data.uuid;
  } else {
    const std::string message = "sending transaction failed: " + error;
    kLog.error("sendSignedTransactions failed: ", {{"msg", message}});
    fail(m_data.uuid, message);
  }
}

void SendFlow::onSigningResult(const std::string& signature) {
  if (signature.empty()) {
    fail(m_data.uuid, std::string(records::wallet::kAuthenticationCanceled));
    return;
  }
  // No hash is waiting, so there is nothing this signature could be stored under.
  if (m_data.txHashBeingSigned.empty()) return;
  // A signature of the wrong length splits into nothing: its hash stays unsigned and is
  // asked for again.
  const SignatureParts parts = splitSignature(signature);
  if (auto* entry = m_data.signatureOf(m_data.txHashBeingSigned)) *entry = TransactionSignature{parts.r, parts.s, parts.v};
  sendSignedTransactions();
}

void SendFlow::onTransactionSent(const records::wallet::TransactionArgs& args) {
  const auto& details = args.sendDetails;
  // Another module's send, or one this module has forgotten, is not this send's end.
  const bool ours = !details.uuid.empty() && (details.uuid == m_data.uuid || details.uuid == m_sentUuid);
  if (!ours) {
    kLog.debug("transactionSent for another send", {{"uuid", details.uuid}});
    return;
  }
  // A report without a sent transaction passes an empty hash, which transactionWasSent treats as a
  // failure.
  transactionWasSent(details.uuid, details.fromChain, args.sentTransaction ? args.sentTransaction->approvalTx : false,
                     args.sentTransaction ? args.sentTransaction->hash : std::string(),
                     details.errorResponse ? details.errorResponse->details : std::string());
}

// Passes on each status it is given without comparing uuids or touching the record.
void SendFlow::onTransactionStatusChanged(const records::wallet::TransactionArgs& args) {
  if (m_reports.transactionSendingComplete)
    m_reports.transactionSendingComplete(args.sentTransaction ? args.sentTransaction->hash : std::string(),
                                         args.status);
}

void SendFlow::transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                                  const std::string& txHash, const std::string& error) {
  // Lowered before the report, so a resetData called from its handler no longer sees a transfer
  // and drops the uuid.
  m_transferInProgress = false;
  if (m_reports.transactionSent) {
    if (!txHash.empty())
      m_reports.transactionSent(uuid, chainId, approvalTx, txHash, error);
    else
      // A failure belongs to the send under way; once an earlier report of the same
      // route emptied the record, to that route.
      m_reports.transactionSent(m_data.uuid.empty() ? uuid : m_data.uuid, 0, false, "", error);
  }
  // After an approval the uuid stays for the transaction that follows it.
  clearTmpData(approvalTx);
}

}  // namespace wallet_send
