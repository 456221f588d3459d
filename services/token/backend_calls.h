// The token registry's backend calls: one per method, each giving the failure as a
// text instead of raising, beside the raw result. Any thread; no state.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/token/token_item.h"

namespace token {

// An empty error and the result, or the error text ("no result" for a reply without
// a result) and null.
struct CallResult {
  std::string error;
  nlohmann::ordered_json result;
};

// A token list read from the reply's text straight into items (ERC20, or native for
// the zero address), record by record: no tree of a list of many thousand tokens is
// built beside them.
struct TokenItemsResult {
  // The call's failure as CallResult gives it; no items then.
  std::string error;
  // The failure of the first record that could not be read or made into an item (the
  // text of the error raised); no items then.
  std::string recordError;
  // In list order; a reply whose result is no list, or an empty one, gives none.
  std::vector<TokenItem> items;
};

// The items that share a key with a known item and equal it in every field are that
// very item, not a copy (the same registry read twice is held once).
using KnownTokens = TokensByKey;

// `made`, or the known item of its key when the two are equal in every field.
TokenItem knownOr(const KnownTokens* known, TokenItem made);

namespace calls {

// The token lists of the refresh, the all-token-groups and the groups-for-chain tasks
// ("wallet_getTokensOfInterestForActiveNetworksMode", "wallet_getAllTokens",
// "wallet_getTokensForActiveNetworksMode", "wallet_getTokensByChain" with [chainId]).
TokenItemsResult getTokenItemsOfInterestForActiveNetworksMode();
TokenItemsResult getAllTokenItems(const KnownTokens& known);
TokenItemsResult getTokenItemsForActiveNetworksMode();
TokenItemsResult getTokenItemsByChain(std::int64_t chainId);

CallResult getAllTokens();
// [[key, ...]]
CallResult getTokensByKeys(const std::vector<std::string>& keys);
CallResult isChainSupportedForSwapViaParaswap(std::int64_t chainId);
CallResult isChainSupportedForSwapViaLiFi(std::int64_t chainId);
CallResult getAllTokenLists();

}  // namespace calls
}  // namespace token
