#include "modules/browser_section/dapps/permissions_model.h"

#include <algorithm>

namespace browser_section::dapps {

PermissionsModel::PermissionsModel(QObject* parent) : CountedListModel(parent) {}

void PermissionsModel::addItem(const QString& permission) {
  if (std::find(m_items.begin(), m_items.end(), permission) != m_items.end()) return;
  appendRow([&] { m_items.push_back(permission); });
}

void PermissionsModel::clear() {
  BRIDGE_SLOT {
    resetRows([this] { m_items.clear(); });
  };
}

// The text for the display role and every role of our own; Qt's other roles (sizes,
// fonts, colours) expect values of their own types and get none.
QVariant PermissionsModel::dataImpl(int row, int role) const {
  if (role != Qt::DisplayRole && role < Qt::UserRole) return {};
  return m_items[static_cast<std::size_t>(row)];
}

QHash<int, QByteArray> PermissionsModel::roleNamesImpl() const { return {{Name, "name"}}; }

}  // namespace browser_section::dapps
