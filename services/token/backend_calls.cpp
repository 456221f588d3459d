#include "services/token/backend_calls.h"

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace token::calls {

namespace {

// These calls log without a topic.
const vlog::Logger kLog{""};

using Json = nlohmann::ordered_json;

CallResult call(const char* method, const Json& params, const char* warning) {
  try {
    auto reply = callPrivateRPC(method, params);
    if (!reply.hasResult) return {"no result", nullptr};
    return {"", std::move(reply.result)};
  } catch (const VeltrixError& error) {
    kLog.warn(warning, {{"err", error.what()}});
    return {error.what(), nullptr};
  }
}

}  // namespace

CallResult getAllTokens() { return call("wallet_getAllTokens", Json::array(), "error getting all tokens"); }

CallResult getTokensByChain(std::int64_t chainId) {
  return call("wallet_getTokensByChain", Json::array({chainId}), "error getting tokens by chain id");
}

CallResult getTokensByKeys(const std::vector<std::string>& keys) {
  Json list = Json::array();
  for (const auto& key : keys) list.push_back(key);
  return call("wallet_getTokensByKeys", Json::array({std::move(list)}), "error getting tokens by keys");
}

CallResult isChainSupportedForSwapViaParaswap(std::int64_t chainId) {
  return call("wallet_isChainSupportedForSwapViaParaswap", Json::array({chainId}),
              "error checking if chain is supported for swap via Paraswap");
}

CallResult isChainSupportedForSwapViaLiFi(std::int64_t chainId) {
  return call("wallet_isChainSupportedForSwapViaLiFi", Json::array({chainId}),
              "error checking if chain is supported for swap via LI.FI");
}

CallResult getTokensOfInterestForActiveNetworksMode() {
  return call("wallet_getTokensOfInterestForActiveNetworksMode", Json::array(),
              "error getting all tokens of interest for the active networks mode");
}

CallResult getAllTokenLists() {
  return call("wallet_getAllTokenLists", Json::array(), "error getting all token lists");
}

CallResult getTokensForActiveNetworksMode() {
  return call("wallet_getTokensForActiveNetworksMode", Json::array(), "error getting all tokens");
}

}  // namespace token::calls
