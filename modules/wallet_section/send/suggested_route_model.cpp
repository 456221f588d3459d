/*
 * Serves a list of route items to QML through a single role. Role names and role values come from
 * the same table, so they cannot drift apart, and setItems is where the rows are replaced.
 */
#include "modules/wallet_section/send/suggested_route_model.h"

#include <utility>

#include "qml_bridge/role_table.h"

namespace send {

namespace {

const bridge::RoleTable<SuggestedRouteItem>& suggestedRouteRoles() {
  using M = SuggestedRouteModel;
  // Built on the first call and then shared by all models of this class.
  static const bridge::RoleTable<SuggestedRouteItem> table{
      // The row's item itself, for QML to read its properties.
      bridge::role<M::Route, SuggestedRouteItem>("route",
                                       +[](const SuggestedRouteItem& item) {
                                         // QVariant needs a non-const QObject*, hence the
                                         // const_cast. The item's fields are const, so QML still
                                         // cannot change them.
                                         return QVariant::fromValue(
                                             static_cast<QObject*>(const_cast<SuggestedRouteItem*>(&item)));
                                       }),
  };
  return table;
}

}  // namespace

SuggestedRouteModel::SuggestedRouteModel(QObject* parent) : bridge::BridgeListModel(parent) {}
SuggestedRouteModel::~SuggestedRouteModel() = default;

void SuggestedRouteModel::setItems(std::vector<std::shared_ptr<SuggestedRouteItem>> items) {
  notifyBeginReset();
  m_items = std::move(items);
  notifyEndReset();
  // Sent after the reset has ended, so a handler that reads count gets the new size.
  emit countChanged();
}

qlonglong SuggestedRouteModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

// The placeholder gets a real GasFeesItem so that QML reading on through gasFees does not meet
// null.
QVariant SuggestedRouteModel::firstItem() {
  BRIDGE_SLOT -> QVariant {
    if (!m_items.empty()) return QVariant::fromValue(static_cast<QObject*>(m_items.front().get()));
    SuggestedRoute empty;
    empty.gasFees = std::make_shared<GasFeesItem>();
    auto* placeholder = new SuggestedRouteItem(std::move(empty));
    placeholder->setParent(this);
    return QVariant::fromValue(static_cast<QObject*>(placeholder));
  };
}

int SuggestedRouteModel::rowCountImpl() const { return static_cast<int>(m_items.size()); }

// The row is used as an index without a check here, so it must lie between 0 and rowCountImpl() -
// 1.
QVariant SuggestedRouteModel::dataImpl(int row, int role) const {
  return suggestedRouteRoles().value(*m_items[static_cast<std::size_t>(row)], role);
}

QHash<int, QByteArray> SuggestedRouteModel::roleNamesImpl() const { return suggestedRouteRoles().roleNames(); }

}  // namespace send
