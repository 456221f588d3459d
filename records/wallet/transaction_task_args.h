// Argument records of the transaction and fee tasks.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/tasks/task_arg.h"

namespace records::wallet {

// Re-evaluates one path of a pending route suggestion (`uuid`); started with an
// empty slot, it posts no result.
struct ReevaluateRouterPathTaskArg : QObjectTaskArg {
  std::string uuid;
  std::string pathName;
  std::int64_t chainId = 0;
  bool isApprovalTx = false;
};

struct FetchDecodedTxDataTaskArg : QObjectTaskArg {
  std::string txHash;
  std::string data;
};

// Confirmation time at a maximum fee per gas given as hexadecimal text.
struct AsyncGetEstimatedTimeArgs : QObjectTaskArg {
  std::string topic;
  std::int64_t chainId = 0;
  std::string maxFeePerGasHex;
};

struct AsyncSuggestedFeesArgs : QObjectTaskArg {
  std::string topic;
  std::int64_t chainId = 0;
};

// Gas of a transaction given as a JSON object (from, to, data, value).
struct AsyncEstimateGasArgs : QObjectTaskArg {
  std::string topic;
  std::int64_t chainId = 0;
  nlohmann::ordered_json txJson;
};

constexpr auto recordFields(Of<ReevaluateRouterPathTaskArg>) {
  using R = ReevaluateRouterPathTaskArg;
  return table<R>("ReevaluateRouterPathTaskArg:ObjectType", extends<QObjectTaskArg>, field("uuid", &R::uuid),
                  field("pathName", &R::pathName), field("chainId", &R::chainId),
                  field("isApprovalTx", &R::isApprovalTx));
}

constexpr auto recordFields(Of<FetchDecodedTxDataTaskArg>) {
  using R = FetchDecodedTxDataTaskArg;
  return table<R>("FetchDecodedTxDataTaskArg:ObjectType", extends<QObjectTaskArg>, field("txHash", &R::txHash),
                  field("data", &R::data));
}

constexpr auto recordFields(Of<AsyncGetEstimatedTimeArgs>) {
  using R = AsyncGetEstimatedTimeArgs;
  return table<R>("AsyncGetEstimatedTimeArgs:ObjectType", extends<QObjectTaskArg>, field("topic", &R::topic),
                  field("chainId", &R::chainId), field("maxFeePerGasHex", &R::maxFeePerGasHex));
}

constexpr auto recordFields(Of<AsyncSuggestedFeesArgs>) {
  using R = AsyncSuggestedFeesArgs;
  return table<R>("AsyncSuggestedFeesArgs:ObjectType", extends<QObjectTaskArg>, field("topic", &R::topic),
                  field("chainId", &R::chainId));
}

constexpr auto recordFields(Of<AsyncEstimateGasArgs>) {
  using R = AsyncEstimateGasArgs;
  return table<R>("AsyncEstimateGasArgs:ObjectType", extends<QObjectTaskArg>, field("topic", &R::topic),
                  field("chainId", &R::chainId), field("txJson", &R::txJson));
}

}  // namespace records::wallet
