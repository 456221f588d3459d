// The ENS service following the transaction service: a sent register, release or
// key-setting transaction records its name as pending (and tells the backend the
// name is the user's, or no longer), and the transaction's outcome moves the entry to
// "Success" or "Failed".
#include <string>

#include "core/events/event_emitter.h"
#include "records/ens/ens_event_args.h"
#include "records/wallet/transaction_event_args.h"
#include "services/ens/ens_log.h"
#include "services/ens/service.h"
#include "services/wallet_common/ens_lookups.h"
#include "services/wallet_common/transaction_dto.h"

namespace ens {

namespace {

using namespace records::ens;
using records::wallet::SendType;
using records::wallet::TransactionArgs;

// The cast carries the plain number over, so both enums must give these transaction types the same
// values.
std::string txTypeText(EnsTxType type) {
  return wallet_common::pendingTransactionTypeText(wallet_common::PendingTransactionType(type));
}

}  // namespace

// Takes a transaction that failed to send the same way as one that was sent: both are stored and
// announced, and the event's error text tells them apart.
void Service::onTransactionSent(const TransactionArgs& args) {
  const auto& details = args.sendDetails;
  EnsTxType type{};
  const char* failure = nullptr;
  switch (details.sendType) {
    case SendType::ENSRegister:
      type = EnsTxType::RegisterENS;
      failure = "failed to add ens username";
      break;
    case SendType::ENSRelease:
      type = EnsTxType::ReleaseENS;
      failure = "failed to remove ens username";
      break;
    case SendType::ENSSetPubKey:
      type = EnsTxType::SetPubKey;
      failure = "failed to set ens username";
      break;
    default:
      // Any other kind of send leaves no entry and raises no event.
      return;
  }
  std::string error = details.errorResponse ? details.errorResponse->details : std::string();
  auto entry = std::make_shared<EnsUsernameDto>();
  entry->chainId = details.fromChain;
  entry->username = details.username;
  entry->txHash = args.sentTransaction ? args.sentTransaction->hash : std::string();
  entry->txStatus = args.status;
  entry->txType = type;
  // With an error text the send has already failed, so the backend's list of the user's names is
  // left as it is.
  if (error.empty()) {
    const std::string name = wallet_common::normalizeEnsName(details.username);
    // Setting a key adds the name just as registering does; only a release takes it away. The
    // backend gets the normalized name, while the entry, its key and the event keep the name as
    // sent.
    const bool done = type == EnsTxType::ReleaseENS ? remove(details.fromChain, name) : add(details.fromChain, name);
    if (!done) {
      kEnsLog.error("error", {{"err", failure}});
      error = failure;
    }
  }
  const std::string key = ensUsernameKey(details.username, details.fromChain);
  // Each key stands in m_pendingOrder once, at the place of its first transaction. A second
  // transaction for the same name and chain replaces the entry, after which the earlier hash no
  // longer matches and its outcome is ignored.
  if (m_pendingEnsUsernames.find(key) == m_pendingEnsUsernames.end()) m_pendingOrder.push_back(key);
  m_pendingEnsUsernames[key] = entry;

  EnsTransactionArgs sent;
  sent.transactionType = txTypeText(type);
  sent.chainId = details.fromChain;
  sent.ensUsername = details.username;
  sent.transactionHash = entry->txHash;
  sent.error = error;
  m_events->emitEvent(kEnsTransactionSent, sent);
}

void Service::onTransactionStatusChanged(const TransactionArgs& args) {
  if (args.status == "Pending" || !args.sentTransaction) return;
  const std::string& hash = args.sentTransaction->hash;
  // A name sent without a transaction has no hash, and no outcome can be its own.
  if (hash.empty()) return;
  EnsUsernameRef found;
  // Relies on each listed key being in the map too, since at() throws for a missing one.
  for (const std::string& key : m_pendingOrder)
    if (const auto& entry = m_pendingEnsUsernames.at(key); entry->txHash == hash) {
      found = entry;
      break;
    }
  if (!found || found->username.empty()) return;
  // The chain comes from the sent transaction, not from the entry. If the two differ, the key can
  // miss, and the outcome is then logged rather than applied.
  const std::string key = ensUsernameKey(found->username, args.sentTransaction->fromChain);
  const auto it = m_pendingEnsUsernames.find(key);
  if (it == m_pendingEnsUsernames.end()) {
    kEnsLog.error("Error updating ens username status", {{"message", "unknown key: " + key}});
    return;
  }
  EnsTransactionResultArgs result;
  result.transactionHash = hash;
  result.ensUsername = found->username;
  result.transactionType = txTypeText(found->txType);
  if (args.status == "Success") {
    // Set before the event goes out, so a handler already sees the new status. The entry itself
    // stays in the map.
    it->second->txStatus = "Success";
    m_events->emitEvent(kEnsTransactionConfirmed, result);
  } else if (args.status == "Failed") {
    it->second->txStatus = "Failed";
    m_events->emitEvent(kEnsTransactionReverted, result);
  } else {
    // An unknown status leaves the entry unchanged and raises no event.
    kEnsLog.error("Error updating ens username status", {{"message", "unknown status: " + args.status}});
  }
}

}  // namespace ens
