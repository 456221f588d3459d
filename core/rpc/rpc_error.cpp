/*
 * Reads error records through the field table in core/rpc/rpc_error.h.
 */
#include "core/rpc/rpc_error.h"

namespace records::rpc {

std::shared_ptr<RpcError> readRpcError(std::string_view text) {
  return fromJson<std::shared_ptr<RpcError>>(text, Mode::Strict);
}

}  // namespace records::rpc
