// The RPC end points of the network being edited in the networks submodule. The model
// keeps no rows of its own: each call reads the list the module's item source gives at
// that moment, and the module declares the roles. No count property: QML reads the size
// through the list-model interface.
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

}  // namespace bridge
