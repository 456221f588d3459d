// The RPC end points of the networks in the networks submodule. The model keeps no rows
// of its own: each call reads the list the module's item source gives at that moment.
// No count property: QML reads the size through the list-model interface. The roles of
// the submodule are rpcProviderRoles(); tests may give a table of their own.
#pragma once

#include "qml_bridge/item_source_model.h"
#include "records/wallet/rpc_provider_dto.h"

namespace bridge {

class RpcProvidersModel : public ItemSourceModel<records::wallet::RpcProviderDto> {
  Q_OBJECT
 public:
  // (source, roles, parent): `roles` outlives the model (a static table of the module).
  using ItemSourceModel::ItemSourceModel;
};

// From 257: chainId, id, name, url, isRpsLimiterEnabled, providerType, isEnabled,
// authType, authLogin, authPassword, authToken. The two kinds read as their texts
// ("user", "no-auth"), and a value outside the known ones as the empty text.
const RoleTable<records::wallet::RpcProviderDto>& rpcProviderRoles();

}  // namespace bridge
