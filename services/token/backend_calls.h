// The token registry's backend calls: one per method, each giving the failure as a
// text instead of raising, beside the raw result. Any thread; no state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace token {

// An empty error and the result, or the error text ("no result" for a reply without
// a result) and null.
struct CallResult {
  std::string error;
  nlohmann::ordered_json result;
};

namespace calls {

CallResult getAllTokens();
CallResult getTokensByChain(std::int64_t chainId);
// [[key, ...]]
CallResult getTokensByKeys(const std::vector<std::string>& keys);
CallResult isChainSupportedForSwapViaParaswap(std::int64_t chainId);
CallResult isChainSupportedForSwapViaLiFi(std::int64_t chainId);
CallResult getTokensOfInterestForActiveNetworksMode();
CallResult getAllTokenLists();
CallResult getTokensForActiveNetworksMode();

}  // namespace calls
}  // namespace token
