// A route answer of the transaction service as the first send view shows it: the
// suggested paths with their fees, the totals, the amount that arrives and the
// destination networks, in one TransactionRoutes object.
#pragma once

#include <memory>

namespace transaction { struct RoutesReadyArgs; }

namespace send {

class TransactionRoutes;

// Null when the converted and the router paths differ in number (logged).
std::shared_ptr<TransactionRoutes> transactionRoutesFrom(const transaction::RoutesReadyArgs& args);

}  // namespace send
