#include "modules/browser_section/dapps/permissions_model.h"

#include "qml_bridge/role_table.h"

namespace browser_section::dapps {

PermissionsModel::PermissionsModel(QObject* parent) : DistinctListModel(parent) {}

void PermissionsModel::addItem(const QString& permission) { addDistinct(permission); }

void PermissionsModel::clear() {
  BRIDGE_SLOT { clearItems(); };
}

// The text for the display role and every role of our own; Qt's other roles (sizes,
// fonts, colours) expect values of their own types and get none.
QVariant PermissionsModel::dataImpl(int row, int role) const {
  if (role != Qt::DisplayRole && role < Qt::UserRole) return {};
  return itemAt(row);
}

QHash<int, QByteArray> PermissionsModel::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<Name>("name"));
}

}  // namespace browser_section::dapps
