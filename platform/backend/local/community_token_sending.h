// What the simulated chain does with a community token transaction the router sent:
// the contracts a deployment makes, what an airdrop mints, and the outcome announced
// two seconds later, as the router's own transfers are confirmed later.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace local_backend {

class MethodContext;

// Send types 9 to 15.
bool isCommunityTokenSendType(std::int64_t sendType);

// The community parameters of a route as its send details carry them back: the
// request's, with the supplies of the deployment parameters as "0x" quantities like
// every other quantity there.
nlohmann::ordered_json communitySendParams(const nlohmann::ordered_json& community);

// The router's sent transactions of a community route (`route` as the router keeps
// it, with the request's "community" parameters): each deployment's "toAddress"
// becomes its contract, the sending signals go out, the outcome is settled now and
// announced after its delay.
void communityTransactionsSent(MethodContext& c, const nlohmann::ordered_json& route,
                               const nlohmann::ordered_json& sendDetails, nlohmann::ordered_json sent);

}  // namespace local_backend
