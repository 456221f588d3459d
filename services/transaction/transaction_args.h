// The argument records of the transaction service's sending events. The sending
// reports extend the value record the main window reads with the router's own shared
// records, which the send modules read.
#pragma once

#include <memory>
#include <string>

#include "core/events/args.h"
#include "records/router/send_details_dto.h"
#include "records/wallet/transaction_event_args.h"

namespace transaction {

// "sendingTransactionsStarted", "transactionSent", "transactionStatusChanged".
struct RouterTransactionArgs : records::wallet::TransactionArgs {
  std::shared_ptr<const records::router::SendDetailsDto> sendDetailsRecord;
  // None when the report carries no transaction.
  std::shared_ptr<const records::router::RouterTransactionDetailsDto> sentTransactionRecord;
};

// "signRouterTransactions": the send details and the signing details of one route.
struct SigningRequestArgs : Args {
  std::shared_ptr<const records::router::RouterSignTransactionsDto> data;
};

inline constexpr const char* kSuggestedRoutesReadyEvent = "suggestedRoutesReady";
inline constexpr const char* kTokensMarketValuesUpdatedEvent = "tokensMarketValuesUpdated";
inline constexpr const char* kSignRouterTransactionsEvent = "signRouterTransactions";
inline constexpr const char* kHistoryErrorEvent = "historyError";

// The main window's value copy of the router's send details and of a sent transaction.
records::wallet::SendDetailsDto toWalletSendDetails(const records::router::SendDetailsDto& details);
records::wallet::RouterTransactionDetailsDto toWalletTransaction(const records::router::RouterTransactionDetailsDto& tx);

}  // namespace transaction
