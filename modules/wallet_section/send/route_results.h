// A route answer of the transaction service as the first send view shows it: the
// suggested paths with their fees, the totals, the amount that arrives and the
// destination networks, in one TransactionRoutes object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace transaction { struct RoutesReadyArgs; }

namespace send {

class TransactionRoutes;
class NetworkRouteModel;
class SuggestedRouteModel;

// The chains the router found no gas on, each with the token it named, in the order
// found; only the chain ids are used.
using ChainsWithNoGas = std::vector<std::pair<std::int64_t, std::string>>;

// The chain and token of an errCode "WR-002" answer, whose description is JSON
// {"token": text, "chainId": integer}; nothing for any other code. A description that
// is not such JSON is logged and gives what was read before it failed.
ChainsWithNoGas getChainsWithNoGasFromError(const std::string& errCode, const std::string& errDescription);

// The view's route rows brought in line with a result's paths: both models' path data
// cleared, then each path's amount in, destination and gas on the rows of its source
// chain and its amount out added up on the rows of its destination chain.
void updatedNetworksWithRoutes(NetworkRouteModel& from, NetworkRouteModel& to, const SuggestedRouteModel& paths,
                               const ChainsWithNoGas& chainsWithNoGas);

// Null when the converted and the router paths differ in number (logged).
std::shared_ptr<TransactionRoutes> transactionRoutesFrom(const transaction::RoutesReadyArgs& args);

}  // namespace send
