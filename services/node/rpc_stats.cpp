/*
 * Reads or resets the backend's RPC statistics through one helper, which passes the raw reply on
 * and turns a thrown error into a log entry and an empty text, so neither function raises it.
 */
#include "services/node/rpc_stats.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "core/log/log.h"
#include "core/rpc/rpc_core.h"

namespace node {

namespace {
const vlog::Logger kLog{"node-service"};

std::string callLogged(const char* method) {
  try {
    return callPrivateRPCNoDecode(method, nlohmann::ordered_json::array());
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDescription", std::string(error.what())}});
    return {};
  }
}
}  // namespace

std::string getRpcStats() { return callLogged("rpcstats_getStats"); }

void resetRpcStats() { callLogged("rpcstats_reset"); }

}  // namespace node
