// Backend calls of the token service: token preferences, the tokens of a chain and historical market
// values. Arguments become the params array in argument order; the decoded reply
// is returned and RpcException let through. Any thread; no state.
#pragma once

#include <cstdint>
#include <string_view>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// "accounts_getTokenPreferences" with []
records::rpc::RpcResponse accountsGetTokenPreferences();
// "wallet_getHourlyMarketValues" with [tokenKey, currency, 168, 1]: a week of hours.
records::rpc::RpcResponse getHourlyMarketValues(std::string_view tokenKey, std::string_view currency);
// "wallet_getDailyMarketValues" with [tokenKey, currency, limit, allData, aggregate]
records::rpc::RpcResponse getDailyMarketValues(std::string_view tokenKey, std::string_view currency,
                                               std::int64_t limit, bool allData, std::int64_t aggregate);
// "wallet_getTokensByChain" with [chainId]: every token known for the chain.
records::rpc::RpcResponse getTokensByChain(std::int64_t chainId);

}  // namespace backend_calls
