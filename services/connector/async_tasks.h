// The connector's JSON-RPC pass-through task: a dapp's message to the backend, the
// reply's result back as {"requestId","result","error":""}, or {"requestId","error"}.
#pragma once

#include <string_view>

namespace connector {

void connectorCallRPCTask(std::string_view argText);

}  // namespace connector
