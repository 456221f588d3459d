// Backend calls of the transaction router: asking for suggested routes and setting
// the custom fees of one route path. The route request is answered at once with
// acceptance only; the routes arrive later in the "wallet.suggested.routes"
// signal, which carries the request's uuid.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace records::rpc { struct RpcResponse; }

namespace backend_calls {

// Extra route parameters in the order they are to be sent; only the keys
// "packID", "username" and "publicKey" are accepted.
using ExtraParams = std::vector<std::pair<std::string, std::string>>;

// A route request. Amounts are "0x" + hex digits; empty texts are sent as empty
// JSON strings, never left out.
struct RouterInputParams {
  std::string uuid;  // the request's identity, chosen by the caller
  std::int64_t sendType = 0;
  std::string addrFrom;
  std::string addrTo;
  std::string amountIn;
  std::string amountOut;
  std::string tokenKey;
  bool tokenIDIsOwnerToken = false;
  std::string toTokenKey;
  std::int64_t fromChainID = 0;
  std::int64_t toChainID = 0;
  double slippagePercentage = 0;  // NaN and the infinities go out as "nan", "inf", "-inf"
  std::string routeOrder;
  ExtraParams extraParamsTable;
};

// True exactly for "packID", "username" and "publicKey" (case-sensitive).
bool isValidExtraParamKey(std::string_view key);

// The params array [object] of "wallet_getSuggestedRoutesAsync": the 15 members
// uuid, sendType, addrFrom, addrTo, amountIn, amountOut, tokenKey,
// tokenIDIsOwnerToken, toTokenKey, fromChainID, toChainID, gasFeeMode (0),
// slippagePercentage, routeOrder, communityRouteInputParams (the caller's value,
// null for ordinary transfers), then the extra parameters. Nothing when an extra
// key is not accepted: no partial request escapes.
std::optional<nlohmann::ordered_json> buildRouterInputParams(const RouterInputParams& params,
                                                             const nlohmann::ordered_json& communityRouteInputParams);

// Sends the route request (community parameters null). Returns the error message
// of a reply that carries one, "" when the backend accepted the request. An extra
// key that is not accepted raises RpcException "Invalid key in extraParamsTable"
// and sends nothing; every failure of the call itself (a reply that cannot be
// read included) raises RpcException, so no route is ever taken from it.
std::string suggestedRoutesAsync(const RouterInputParams& params);

// Custom fees of one path of a route. The fee texts are "0x" + hex digits
// without leading zeros.
struct CustomTxDetails {
  std::int64_t nonce = 0;
  std::int64_t gasAmount = 0;
  std::string gasPrice;
  std::string maxFeesPerGas;
  std::string priorityFee;
  std::string routerInputParamsUuid;  // the route request the path belongs to
  std::string pathName;
  std::int64_t chainID = 0;
  bool isApprovalTx = false;
  std::string communityID;  // "" for none
};

// "wallet_setCustomTxDetails" with [path, fee]: path {"routerInputParamsUuid",
// "pathName", "chainID", "isApprovalTx": true only when set, "communityID" only
// when not empty}, fee {"gasFeeMode": 3, "nonce", "gasAmount", "gasPrice",
// "maxFeesPerGas", "priorityFee"}. Returns the reply's error message, "" when
// accepted; failures of the call raise RpcException.
std::string rpcSetCustomTxDetails(const CustomTxDetails& details);
// "wallet_setFeeMode" with [path, feeMode], the path as above. Returns the reply's
// error message, "" when accepted; failures of the call raise RpcException.
std::string rpcSetFeeMode(std::int64_t feeMode, const std::string& routerInputParamsUuid, const std::string& pathName,
                          std::int64_t chainID, bool isApprovalTx, const std::string& communityID);

// The router's other calls. Each returns the reply (its result null, a value or not
// there); a failure of the call or an error reply raises RpcException.
// "wallet_stopSuggestedRoutesAsyncCalculation" with [].
records::rpc::RpcResponse stopSuggestedRoutesAsyncCalculation();
// "wallet_reevaluateRouterPath" with [{"routerInputParamsUuid", "pathName", "chainID",
// "isApprovalTx": true only when set}].
records::rpc::RpcResponse reevaluateRouterPath(const std::string& uuid, const std::string& pathName,
                                               std::int64_t chainId, bool isApprovalTx);
// "wallet_buildTransactionsFromRoute" with [uuid].
records::rpc::RpcResponse buildTransactionsFromRoute(const std::string& uuid);

// The signature of one hash cut into its parts, sent as {"r", "s", "v"}.
struct SignatureTriple {
  std::string r;
  std::string s;
  std::string v;
};
// Hash to signature, in the order they are to be sent.
using Signatures = std::vector<std::pair<std::string, SignatureTriple>>;
// "wallet_sendRouterTransactionsWithSignatures" with [{"uuid", "signatures": {hash: {r, s, v}}}].
records::rpc::RpcResponse sendRouterTransactionsWithSignatures(const std::string& uuid, const Signatures& signatures);
// "wallet_getPendingTransactions" with [].
records::rpc::RpcResponse getPendingTransactions();
// "wallet_fetchDecodedTxData" with [data].
records::rpc::RpcResponse fetchDecodedTxData(const std::string& data);
// "wallet_signMessage" with [hash, address, password]; the password travels only in
// the request.
records::rpc::RpcResponse signMessage(const std::string& hash, const std::string& address, const std::string& password);

}  // namespace backend_calls
