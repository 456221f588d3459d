// "transactionDecoded": the decoded input data of a transaction, as text, and the
// hash of that transaction.
#pragma once

#include <string>

#include "core/events/args.h"
#include "core/events/event.h"

namespace records::wallet {

struct TransactionDecodedArgs : Args {
  std::string dataDecoded;
  std::string txHash;
};

inline constexpr Event<TransactionDecodedArgs> kTransactionDecodedEvent{"transactionDecoded"};
inline constexpr Event<Args> kHistoryNonArchivalNodeEvent{"historyNonArchivalNode"};

}  // namespace records::wallet
