// "transactionDecoded": the decoded input data of a transaction, as text, and the
// hash of that transaction.
#pragma once

#include <string>

#include "core/events/args.h"

namespace records::wallet {

struct TransactionDecodedArgs : Args {
  std::string dataDecoded;
  std::string txHash;
};

inline constexpr const char* kTransactionDecodedEvent = "transactionDecoded";
inline constexpr const char* kHistoryNonArchivalNodeEvent = "historyNonArchivalNode";

}  // namespace records::wallet
