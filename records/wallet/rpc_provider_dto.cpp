/*
 * Turns one provider's JSON text into a record, with recordFields(Of<RpcProviderDto>) naming the
 * members.
 */
#include "records/wallet/rpc_provider_dto.h"

namespace records::wallet {

RpcProviderDto readRpcProviderDto(std::string_view text) {
  return fromJson<RpcProviderDto>(text, Mode::Lenient);
}

}  // namespace records::wallet
