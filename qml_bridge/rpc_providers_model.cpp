#include "qml_bridge/rpc_providers_model.h"

namespace bridge {

RpcProvidersModel::RpcProvidersModel(ItemSource source, const RoleTable<Item>& roles, QObject* parent)
    : BridgeListModel(parent), m_source(std::move(source)), m_roles(roles) {}

int RpcProvidersModel::rowCountImpl() const { return int(m_source().size()); }

QVariant RpcProvidersModel::dataImpl(int row, int role) const {
  const std::vector<Item>& items = m_source();
  if (std::size_t(row) >= items.size()) return QVariant();
  return m_roles.value(items[std::size_t(row)], role);
}

QHash<int, QByteArray> RpcProvidersModel::roleNamesImpl() const { return m_roles.roleNames(); }

}  // namespace bridge
