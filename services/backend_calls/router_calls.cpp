/*
 * Builds and sends the wallet router's requests: starting or stopping a route calculation,
 * adjusting the fees of a path, building the transactions and sending their signatures. The
 * route's uuid ties these steps together, as it goes out with the input params and again in the
 * later calls that concern that route. Starting a calculation and setting fees return just the
 * error text, empty when the reply holds no error; the other calls return the whole response.
 */
#include "services/backend_calls/router_calls.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

namespace {

using Json = nlohmann::ordered_json;

// The router's gas fee modes: 0 lets the backend choose, 3 takes the fees given.
constexpr std::int64_t kGasFeeModeDefault = 0;
// rpcSetCustomTxDetails writes this value itself, whereas rpcSetFeeMode sends whatever mode its
// caller passes.
constexpr std::int64_t kGasFeeModeCustom = 3;

// JSON has no NaN or infinities; the backend reads them from these texts.
Json numberToJson(double value) {
  // The JSON library would serialize a NaN or an infinity as null and lose which one it was. 0.5
  // stays the number 0.5, while negative infinity becomes "-inf".
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

// The error pointer may be null, which gives "". The result of the reply is not passed on.
std::string errorMessage(const records::rpc::RpcResponse& reply) { return reply.error ? reply.error->message : ""; }

}  // namespace

// The comparison is exact and case-sensitive: "packID" passes, "packid" does not.
bool isValidExtraParamKey(std::string_view key) {
  return key == "packID" || key == "username" || key == "publicKey";
}

std::optional<Json> buildRouterInputParams(const RouterInputParams& params, const Json& communityRouteInputParams) {
  // Every key is checked before anything is built, so one unknown key refuses the whole request.
  // An empty table passes.
  for (const auto& [key, value] : params.extraParamsTable) {
    if (!isValidExtraParamKey(key)) return std::nullopt;
  }
  Json input = Json::object();
  input["uuid"] = params.uuid;
  input["sendType"] = params.sendType;
  input["addrFrom"] = params.addrFrom;
  input["addrTo"] = params.addrTo;
  input["amountIn"] = params.amountIn;
  input["amountOut"] = params.amountOut;
  input["tokenKey"] = params.tokenKey;
  input["tokenIDIsOwnerToken"] = params.tokenIDIsOwnerToken;
  input["toTokenKey"] = params.toTokenKey;
  input["fromChainID"] = params.fromChainID;
  input["toChainID"] = params.toChainID;
  input["gasFeeMode"] = kGasFeeModeDefault;
  input["slippagePercentage"] = numberToJson(params.slippagePercentage);
  input["routeOrder"] = params.routeOrder;
  // suggestedRoutesAsync passes nullptr, so the member is then present with the value null and not
  // left out.
  input["communityRouteInputParams"] = communityRouteInputParams;
  // The extra params become members of the input itself. The three permitted keys differ from all
  // those set above, so none of them can be overwritten.
  for (const auto& [key, value] : params.extraParamsTable) input[key] = value;
  Json array = Json::array();
  array.push_back(std::move(input));
  return array;
}

std::string suggestedRoutesAsync(const RouterInputParams& params) {
  const auto request = buildRouterInputParams(params, nullptr);
  // Thrown before the call, so a bad key reaches the caller as an exception and not as a returned
  // error text.
  if (!request) throw RpcException("Invalid key in extraParamsTable");
  return errorMessage(callPrivateRPC("wallet_getSuggestedRoutesAsync", *request));
}

namespace {

// The identity of one transaction of one path of a pending route.
Json pathIdentity(const std::string& uuid, const std::string& pathName, std::int64_t chainID, bool isApprovalTx,
                  const std::string& communityID) {
  Json path = Json::object();
  path["routerInputParamsUuid"] = uuid;
  path["pathName"] = pathName;
  path["chainID"] = chainID;
  // Optional members are written only when they say something: for false and an empty communityID
  // the object ends after "chainID".
  if (isApprovalTx) path["isApprovalTx"] = true;
  if (!communityID.empty()) path["communityID"] = communityID;
  return path;
}

}  // namespace

std::string rpcSetFeeMode(std::int64_t feeMode, const std::string& routerInputParamsUuid, const std::string& pathName,
                          std::int64_t chainID, bool isApprovalTx, const std::string& communityID) {
  // Two positional params: the object that identifies the transaction, then the mode as a bare
  // number.
  Json params = Json::array();
  params.push_back(pathIdentity(routerInputParamsUuid, pathName, chainID, isApprovalTx, communityID));
  params.push_back(feeMode);
  return errorMessage(callPrivateRPC("wallet_setFeeMode", params));
}

std::string rpcSetCustomTxDetails(const CustomTxDetails& details) {
  Json path = pathIdentity(details.routerInputParamsUuid, details.pathName, details.chainID, details.isApprovalTx,
                           details.communityID);

  // The fee values go into a second object beside the path's identity, copied from the details
  // without a check.
  Json fee = Json::object();
  fee["gasFeeMode"] = kGasFeeModeCustom;
  fee["nonce"] = details.nonce;
  fee["gasAmount"] = details.gasAmount;
  fee["gasPrice"] = details.gasPrice;
  fee["maxFeesPerGas"] = details.maxFeesPerGas;
  fee["priorityFee"] = details.priorityFee;

  Json params = Json::array();
  params.push_back(std::move(path));
  params.push_back(std::move(fee));
  return errorMessage(callPrivateRPC("wallet_setCustomTxDetails", params));
}

namespace {

// Wraps one value as the only param. push_back adds it as a single element whatever its type, so a
// string "u" becomes ["u"] and an object becomes [{...}].
Json paramsOf(Json value) {
  Json params = Json::array();
  params.push_back(std::move(value));
  return params;
}

}  // namespace

// An explicit array() sends [], where a default-constructed Json would be null.
records::rpc::RpcResponse stopSuggestedRoutesAsyncCalculation() {
  return callPrivateRPC("wallet_stopSuggestedRoutesAsyncCalculation", Json::array());
}

records::rpc::RpcResponse reevaluateRouterPath(const std::string& uuid, const std::string& pathName,
                                               std::int64_t chainId, bool isApprovalTx) {
  // The same members as pathIdentity, but with no communityID, which this function does not take.
  Json path = Json::object();
  path["routerInputParamsUuid"] = uuid;
  path["pathName"] = pathName;
  path["chainID"] = chainId;
  if (isApprovalTx) path["isApprovalTx"] = true;
  return callPrivateRPC("wallet_reevaluateRouterPath", paramsOf(std::move(path)));
}

records::rpc::RpcResponse buildTransactionsFromRoute(const std::string& uuid) {
  return callPrivateRPC("wallet_buildTransactionsFromRoute", paramsOf(uuid));
}

records::rpc::RpcResponse sendRouterTransactionsWithSignatures(const std::string& uuid, const Signatures& signatures) {
  // Starts as an object so that an empty set of signatures is sent as {} and not as null.
  Json table = Json::object();
  for (const auto& [hash, signature] : signatures) {
    Json parts = Json::object();
    parts["r"] = signature.r;
    parts["s"] = signature.s;
    parts["v"] = signature.v;
    // Each signature is filed under its transaction hash, so the backend matches by key and not by
    // position.
    table[hash] = std::move(parts);
  }
  Json request = Json::object();
  request["uuid"] = uuid;
  request["signatures"] = std::move(table);
  return callPrivateRPC("wallet_sendRouterTransactionsWithSignatures", paramsOf(std::move(request)));
}

records::rpc::RpcResponse getPendingTransactions() {
  return callPrivateRPC("wallet_getPendingTransactions", Json::array());
}

records::rpc::RpcResponse fetchDecodedTxData(const std::string& data) {
  return callPrivateRPC("wallet_fetchDecodedTxData", paramsOf(data));
}

// Hash, address and password share one type and are told apart only by position, so their order
// has to stay as it is.
records::rpc::RpcResponse signMessage(const std::string& hash, const std::string& address, const std::string& password) {
  return callPrivateRPC("wallet_signMessage", Json::array({hash, address, password}));
}

}  // namespace backend_calls
