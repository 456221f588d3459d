// Building, signing and sending a route's transactions, the router's sending
// signals, pending transactions and decoded input data.
#include "services/transaction/service.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/thread_pool.h"
#include "records/signals/wallet_signal.h"
#include "records/wallet/transaction_decoded_args.h"
#include "records/wallet/transaction_task_args.h"
#include "records/wallet/wallet_event_args.h"
#include "services/transaction/transaction_args.h"
#include "services/transaction/transaction_tasks.h"
#include "services/wallet_common/transaction_dto.h"

namespace transaction {

namespace {

// Takes a route through building, signing and sending, and turns the router's signals into
// application events. The calls to the backend return an error text, with "" for success, while
// progress arrives separately through the handle methods. Signals that carry send details are
// converted into records, and transactionArgs packs those records for the events. A route that
// ends early and one that was sent both finish in routerTransactionsSent, so listeners learn of
// either in the same way. Pending transactions are loaded on demand, and input data is decoded on
// the thread pool.
const vlog::Logger kLog{"transaction-service"};
const vlog::Logger kCallLog{""};

using records::router::RouterTransactionDetailsDto;
using records::router::SendDetailsDto;

// The error text of a reply: "" when it holds a result, "no result" without one.
std::string replyError(const records::rpc::RpcResponse& reply) { return reply.hasResult ? "" : "no result"; }

// Every place the text holds the secret reads "<redacted>".
std::string withoutSecret(std::string text, const std::string& secret) {
  // An empty secret would match at every position and fill the text with marks.
  if (secret.empty()) return text;
  // The search goes on behind the mark, which is 10 characters long. Without that step a secret
  // such as "red", which occurs inside "<redacted>", would be found again in its own replacement
  // and the loop would not end. The 10 must change together with the mark.
  for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 10))
    text.replace(at, secret.size(), "<redacted>");
  return text;
}

RouterTransactionArgs transactionArgs(std::string status, const std::shared_ptr<const SendDetailsDto>& details,
                                      const std::shared_ptr<const RouterTransactionDetailsDto>& transaction) {
  RouterTransactionArgs args;
  args.status = std::move(status);
  args.sendDetailsRecord = details;
  // The event carries the record and its wallet form side by side. Either pointer may be null, and
  // its part of the arguments then stays empty.
  if (details) args.sendDetails = toWalletSendDetails(*details);
  args.sentTransactionRecord = transaction;
  if (transaction) args.sentTransaction = toWalletTransaction(*transaction);
  return args;
}

// A sending signal whose records do not read is not delivered.
template <class F>
void decodingSignal(const char* type, F&& handle) {
  try {
    // Runs at once, so the lambdas may capture the signal by reference. Only ValueError is caught
    // here; other exceptions go on to the caller.
    handle();
  } catch (const ValueError& error) {
    kLog.warn("Error decoding signal", {{"type", type}, {"err", error.what()}});
  }
}

// A router step that the backend accepts with a null result: "" then, else the error
// text (the call's failure, "no result", or the unexpected answer's text).
std::string routerStep(const std::function<records::rpc::RpcResponse()>& call, const char* callFailed,
                       const char* stepFailed, const char* unexpected) {
  std::string error;
  records::rpc::RpcResponse reply;
  try {
    reply = call();
    // A reply without a result is an error, while a result that is null is not: hasResult tells
    // the two apart.
    error = replyError(reply);
  } catch (const VeltrixError& failure) {
    // A thrown failure is logged twice, here as the failed call and below as the failed step.
    kCallLog.warn(callFailed, {{"err", failure.what()}});
    error = failure.what();
  }
  if (!error.empty()) {
    kLog.error(stepFailed, {{"err", error}});
    return error;
  }
  // Null is the answer that means success for these steps. Any other value makes the step fail,
  // with the fixed text as both the log entry and the returned error.
  if (!reply.result.is_null()) {
    kLog.error(unexpected);
    return unexpected;
  }
  return "";
}

}  // namespace

std::string Service::buildTransactionsForRoute(const std::string& uuid) {
  return routerStep([&] { return backend_calls::buildTransactionsFromRoute(uuid); }, "error building transactions",
                    "veltrixd - transfer failed", "unexpected transfer response");
}

std::string Service::sendSignedRouteTransactions(const std::string& uuid, const backend_calls::Signatures& signatures) {
  return routerStep([&] { return backend_calls::sendRouterTransactionsWithSignatures(uuid, signatures); },
                    "error sending transactions", "veltrixd - wallet_sendRouterTransactionsWithSignatures failed",
                    "unexpected sending transactions response");
}

std::pair<std::string, std::string> Service::signMessage(const std::string& address, const std::string& password,
                                                         const std::string& hash) {
  std::string error;
  std::string signature;
  try {
    // The parameter order differs from this method's own: the hash goes first, then the address
    // and the password.
    const auto reply = backend_calls::signMessage(hash, address, password);
    error = replyError(reply);
    if (error.empty() && reply.result.is_string()) signature = reply.result.get<std::string>();
  } catch (const VeltrixError& failure) {
    // A backend that echoes its parameters must not put the password into the log.
    error = withoutSecret(failure.what(), password);
    kCallLog.warn("error signing message", {{"err", error}});
  }
  if (!error.empty()) {
    // Thrown text has been through withoutSecret by now and the other error is a fixed text, so
    // neither this entry nor the returned pair repeats the password.
    kLog.error("veltrixd - wallet_signMessage failed", {{"err", error}});
    return {"", error};
  }
  return {signature, ""};
}

void Service::handleSendingStarted(const signal_records::WalletSignal& signal) {
  decodingSignal("wallet.router.sending-transactions-started", [&] {
    // Both the holder and its JSON may be missing, and the conversion below dereferences both.
    if (!signal.sendDetails || !signal.sendDetails->json) {
      kLog.warn("sending started without send details");
      return;
    }
    const std::shared_ptr<const SendDetailsDto> details = records::router::toSendDetailsDto(*signal.sendDetails->json);
    // No transaction exists at this point, so the event carries the send details alone.
    m_events->emitEvent(records::wallet::kSendingTransactionsStartedEvent, transactionArgs("Sending", details, nullptr));
  });
}

void Service::handleSignTransactions(const signal_records::WalletSignal& signal) {
  decodingSignal("wallet.router.sign-transactions", [&] {
    const auto& event = signal.signTransactions;
    // Without send details there is no route to report the outcome of.
    if (!event || !event->sendDetails || !event->sendDetails->json) {
      kLog.warn("transactions to sign without send details");
      return;
    }
    auto record = std::make_shared<records::router::RouterSignTransactionsDto>();
    record->sendDetails = records::router::toSendDetailsDto(*event->sendDetails->json);
    // Missing signing details leave the field null, which the next check treats as nothing to
    // sign.
    if (event->signingDetails && event->signingDetails->json)
      record->signingDetails = records::router::toSigningDetailsDto(*event->signingDetails->json);
    // An error from the router or a lack of signing details ends the route here. The empty list
    // makes routerTransactionsSent emit a single event whose send details carry the error, if
    // there is one, and no signatures are asked for.
    if (record->sendDetails->errorResponse || !record->signingDetails) {
      routerTransactionsSent(record->sendDetails, {});
      return;
    }
    SigningRequestArgs args;
    // The record is handed over with its last use; it must not be touched through this name
    // afterwards.
    args.data = std::move(record);
    m_events->emitEvent(kSignRouterTransactionsEvent, args);
  });
}

void Service::handleTransactionsSent(const signal_records::WalletSignal& signal) {
  decodingSignal("wallet.router.transactions-sent", [&] {
    const auto& event = signal.transactionsSent;
    if (!event || !event->sendDetails || !event->sendDetails->json) {
      kLog.warn("sent transactions without send details");
      return;
    }
    const auto details = records::router::toSendDetailsDto(*event->sendDetails->json);
    records::router::RouterTransactions transactions;
    // Entries without JSON are skipped. If none remain, the route is still reported, as one event
    // without a transaction.
    for (const auto& tx : event->sentTransactions)
      if (tx && tx->json) transactions.push_back(records::router::toRouterTransactionDetailsDto(*tx->json));
    routerTransactionsSent(details, transactions);
  });
}

// The list is walked as it was when the step began: a subscriber that changes the
// route's records cannot move the walk.
void Service::routerTransactionsSent(const std::shared_ptr<const SendDetailsDto>& sendDetails,
                                     const records::router::RouterTransactions& transactions) {
  const records::router::RouterTransactions walked = transactions;
  records::wallet::WalletAddressesArgs shown;
  // The send details must not be null here, although transactionArgs would accept that. This step
  // stands before the check for an empty list, so the addresses are also marked for a route that
  // sent nothing.
  shown.addresses = {sendDetails->fromAddress, sendDetails->toAddress};
  m_events->emitEvent(records::wallet::kMarkWalletAddressesAsShownEvent, shown);
  // An empty list gives exactly one event with an empty status, so listeners waiting for the
  // outcome still hear of it. Three transactions give three events with the status "Sending".
  if (walked.empty()) {
    m_events->emitEvent(records::wallet::kTransactionSentEvent, transactionArgs("", sendDetails, nullptr));
    return;
  }
  for (const auto& tx : walked)
    m_events->emitEvent(records::wallet::kTransactionSentEvent, transactionArgs("Sending", sendDetails, tx));
}

void Service::handleStatusChanged(const signal_records::WalletSignal& signal) {
  decodingSignal("wallet.transaction.status-changed", [&] {
    if (!signal.transactionStatus || !signal.transactionStatus->json) return;
    const auto record = records::router::toRouterSentTransactionsDto(*signal.transactionStatus->json);
    // Copied for the same reason as in routerTransactionsSent: a subscriber may change the record
    // while the events go out.
    const records::router::RouterTransactions walked = record->sentTransactions;
    for (const auto& tx : walked)
      m_events->emitEvent(records::wallet::kTransactionStatusChangedEvent,
                          transactionArgs(record->status, record->sendDetails, tx));
  });
}

std::vector<std::shared_ptr<wallet_common::TransactionDto>> Service::loadPendingTransactions() {
  std::vector<std::shared_ptr<wallet_common::TransactionDto>> transactions;
  try {
    const auto reply = backend_calls::getPendingTransactions();
    // A null result and an empty array both mean that nothing is pending and give an empty list.
    if (reply.result.is_array() && !reply.result.empty())
      for (const auto& element : reply.result) transactions.push_back(wallet_common::toTransactionDto(element));
  } catch (const VeltrixError& error) {
    kLog.error("error: ", {{"errDescription", error.what()}});
    // One element that cannot be read empties the whole list, so callers get either every pending
    // transaction or none.
    transactions.clear();
  }
  return transactions;
}

std::vector<std::shared_ptr<wallet_common::TransactionDto>> Service::pendingTransactionsOfType(
    wallet_common::PendingTransactionType type) {
  // The records keep their type as text, so the enum value is turned into its name once and
  // compared with each of them.
  const std::string name = wallet_common::pendingTransactionTypeText(type);
  std::vector<std::shared_ptr<wallet_common::TransactionDto>> kept;
  // Each call asks the backend again. The loop owns the fresh list, so matching entries can be
  // moved out of it.
  for (auto& tx : loadPendingTransactions())
    if (tx && tx->type == name) kept.push_back(std::move(tx));
  return kept;
}

void Service::fetchDecodedTxData(const std::string& txHash, const std::string& data) {
  // The slot is named by text, so renaming onFetchDecodedTxData means changing this string too.
  auto arg = taskArgFor<records::wallet::FetchDecodedTxDataTaskArg>(this, decodeTxDataTask, "onFetchDecodedTxData");
  arg.txHash = txHash;
  arg.data = data;
  m_threadpool->start(arg);
}

void Service::onFetchDecodedTxData(const QString& response) {
  BRIDGE_SLOT {
    records::wallet::TransactionDecodedArgs args;
    try {
      const auto tree = records::treeFromText(response.toStdString());
      // The two fields are read independently, and one that is missing or not a string stays
      // empty. The event goes out in every case, also after a parse error, so whoever waits for
      // the decoded data gets an answer.
      if (tree.is_object()) {
        if (const auto r = tree.find("result"); r != tree.end() && r->is_string()) args.dataDecoded = r->get<std::string>();
        if (const auto h = tree.find("txHash"); h != tree.end() && h->is_string()) args.txHash = h->get<std::string>();
      }
    } catch (const VeltrixError& error) {
      kLog.error("Error parsing decoded tx input data", {{"msg", error.what()}});
    }
    m_events->emitEvent(records::wallet::kTransactionDecodedEvent, args);
  };
}

}  // namespace transaction
