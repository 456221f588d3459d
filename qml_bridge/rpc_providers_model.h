// The RPC end points of the network being edited in the networks submodule. The model
// keeps no rows of its own: each call reads the list the module's item source gives at
// that moment, and the module declares the roles. No count property: QML reads the size
// through the list-model interface.
#pragma once

#include <functional>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/role_table.h"
#include "records/wallet/rpc_provider_dto.h"

namespace bridge {

class RpcProvidersModel : public BridgeListModel {
  Q_OBJECT
 public:
  using Item = records::wallet::RpcProviderDto;
  // Returns the module's current list; the list must outlive the call.
  using ItemSource = std::function<const std::vector<Item>&()>;

  // `roles` outlives the model (a static table of the module).
  RpcProvidersModel(ItemSource source, const RoleTable<Item>& roles, QObject* parent = nullptr);

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  ItemSource m_source;
  const RoleTable<Item>& m_roles;
};

}  // namespace bridge
