// The backend's RPC statistics, which the wallet screens show as the backend gives
// them: the whole reply text, uninterpreted. Failures are logged under "node-service"
// and answer the empty text.
#pragma once

#include <string>

namespace node {

std::string getRpcStats();
void resetRpcStats();

}  // namespace node
