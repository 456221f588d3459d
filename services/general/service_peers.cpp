// The messaging node's peer count, for the network settings page.
#include <exception>
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/exception_type.h"
#include "services/general/service.h"

namespace general {

namespace {
const vlog::Logger kLog{"general-app-service"};
}  // namespace

std::int64_t Service::getZephelPeerCount() {
  try {
    const auto reply = callPrivateRPC("zephelext_peers", nlohmann::ordered_json::array());
    // The peers come as one member per peer; any other answer says nothing.
    if (!reply.result.is_object()) throw RpcException("unexpected zephelext_peers response");
    return static_cast<std::int64_t>(reply.result.size());
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"procName", "getZephelPeerCount"}, {"errName", exceptionTypeName(error)},
                           {"errDesription", error.what()}});
    return -1;
  }
}

}  // namespace general
