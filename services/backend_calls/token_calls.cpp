#include "services/backend_calls/token_calls.h"

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

using Json = nlohmann::ordered_json;

records::rpc::RpcResponse accountsGetTokenPreferences() {
  return callPrivateRPC("accounts_getTokenPreferences", Json::array());
}

records::rpc::RpcResponse getHourlyMarketValues(std::string_view tokenKey, std::string_view currency) {
  constexpr std::int64_t kHours = 168;
  constexpr std::int64_t kAggregate = 1;
  return callPrivateRPC("wallet_getHourlyMarketValues", Json::array({tokenKey, currency, kHours, kAggregate}));
}

records::rpc::RpcResponse getDailyMarketValues(std::string_view tokenKey, std::string_view currency,
                                               std::int64_t limit, bool allData, std::int64_t aggregate) {
  return callPrivateRPC("wallet_getDailyMarketValues", Json::array({tokenKey, currency, limit, allData, aggregate}));
}

records::rpc::RpcResponse getTokensByChain(std::int64_t chainId) {
  return callPrivateRPC("wallet_getTokensByChain", Json::array({chainId}));
}

}  // namespace backend_calls
