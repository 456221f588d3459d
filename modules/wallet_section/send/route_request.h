// A route request of the send modules: the fourteen values the view's route request
// carries, handed to the transaction service unchanged and in this order, and the
// one call that asks the service for routes. The routes come back later as the
// event "suggestedRoutesReady".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace transaction { class Service; }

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
  // Handed on unchanged; the first send view always passes it empty.
  std::string extraValue;
  std::map<std::string, std::string> extraParams;
};

// Asks the transaction service for the routes of one request.
using RouteRequester = std::function<void(transaction::Service* service, const SuggestedRoutesRequest& request)>;

// The requester the program uses. The transaction service has no route call yet: this
// one logs that the request went nowhere, so a send waits visibly rather than silently.
RouteRequester defaultRouteRequester();

}  // namespace wallet_send
