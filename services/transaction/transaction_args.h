// The argument records of the transaction service's sending events. The sending
// reports extend the value record the main window reads with the router's own shared
// records, which the send modules read.
#pragma once

#include <memory>
#include <string>

#include "core/events/args.h"
#include "core/events/event.h"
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

// "suggestedRoutesReady": the routes of the pending request (route_suggestion.h).
struct RoutesReadyArgs;

inline constexpr Event<RoutesReadyArgs> kSuggestedRoutesReadyEvent{"suggestedRoutesReady"};
inline constexpr Event<SigningRequestArgs> kSignRouterTransactionsEvent{"signRouterTransactions"};
inline constexpr Event<Args> kHistoryErrorEvent{"historyError"};

// The main window's value copy of the router's send details and of a sent transaction.
records::wallet::SendDetailsDto toWalletSendDetails(const records::router::SendDetailsDto& details);
records::wallet::RouterTransactionDetailsDto toWalletTransaction(const records::router::RouterTransactionDetailsDto& tx);

}  // namespace transaction
