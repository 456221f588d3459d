#include "modules/wallet_section/send/route_request.h"

#include "core/log/log.h"

namespace wallet_send {

namespace {
constexpr vlog::Logger kLog("wallet-send-module");
}  // namespace

RouteRequester defaultRouteRequester() {
  return [](transaction::Service*, const SuggestedRoutesRequest& request) {
    kLog.warn("route suggestions are not available", {{"uuid", request.uuid}});
  };
}

}  // namespace wallet_send
