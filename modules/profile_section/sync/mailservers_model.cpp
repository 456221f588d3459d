#include "modules/profile_section/sync/mailservers_model.h"

#include "qml_bridge/role_table.h"

namespace profile_section::sync {

MailserversModel::MailserversModel(QObject* parent) : BridgeListModel(parent) {}

int MailserversModel::rowCountImpl() const { return static_cast<int>(m_items.size()); }

QVariant MailserversModel::dataImpl(int row, int role) const {
  const Item& item = m_items[static_cast<std::size_t>(row)];
  switch (role) {
    case Name:
      return item.name;
    case NodeAddress:
      return item.nodeAddress;
    default:
      return {};
  }
}

QHash<int, QByteArray> MailserversModel::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<Name>("name"), bridge::named<NodeAddress>("nodeAddress"));
}

}  // namespace profile_section::sync
