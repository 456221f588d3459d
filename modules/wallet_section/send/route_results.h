// A route answer of the transaction service as the first send view shows it: the
// suggested paths with their fees, the totals, the amount that arrives and the
// destination networks, in one TransactionRoutes object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "records/router/no_gas_error.h"

namespace transaction { struct RoutesReadyArgs; }

namespace send {

class TransactionRoutes;
class NetworkRouteModel;
class SuggestedRouteModel;

// The chains the router found no gas on (records/router/no_gas_error.h), read where a
// route answer is.
using records::router::ChainsWithNoGas;
using records::router::getChainsWithNoGasFromError;

// The view's route rows brought in line with a result's paths: both models' path data
// cleared, then each path's amount in, destination and gas on the rows of its source
// chain and its amount out added up on the rows of its destination chain.
void updatedNetworksWithRoutes(NetworkRouteModel& from, NetworkRouteModel& to, const SuggestedRouteModel& paths,
                               const ChainsWithNoGas& chainsWithNoGas);

// Null when the converted and the router paths differ in number (logged).
std::shared_ptr<TransactionRoutes> transactionRoutesFrom(const transaction::RoutesReadyArgs& args);

}  // namespace send
