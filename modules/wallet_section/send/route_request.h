// A route request of the send modules: the fourteen values handed to the transaction
// service's suggestedRoutes in its order, and the readers of what QML passes as text
// (the extra parameters' JSON and the slippage). The routes come back later as the
// event "suggestedRoutesReady".
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wallet_send {

struct SuggestedRoutesRequest {
  std::string uuid;
  int sendType = 0;
  std::string senderAddress;
  std::string receiverAddress;
  std::string tokenGroupKey;
  bool isOwnerToken = false;
  std::string amountIn;
  std::string toTokenGroupKey;
  std::string amountOut;
  std::int64_t fromChainId = 0;
  std::int64_t toChainId = 0;
  double slippagePercentage = 0;
  std::string routeOrder;
  std::vector<std::pair<std::string, std::string>> extraParams;
};

// The members of a JSON object, in its order: "packID"'s decimal text as "0x" + hex
// (0 for a text that is not plain decimal digits or is wider than 256 bits), any other
// key its text ("" for a value that is no string). A text that is no JSON object is
// logged and gives no parameters.
std::vector<std::pair<std::string, std::string>> extraParamsFrom(const std::string& json);

// The slippage of a swap (send type 8): the whole text read as a decimal number
// without the locale; a text that does not read, NaN or an infinity is logged and
// gives 0. Every other send type gives 0 without reading.
double slippageFor(std::int64_t sendType, const std::string& text);

}  // namespace wallet_send
