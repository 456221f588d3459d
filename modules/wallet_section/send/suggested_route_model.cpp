#include "modules/wallet_section/send/suggested_route_model.h"

#include <utility>

namespace send {

SuggestedRouteModel::SuggestedRouteModel(QObject* parent) : bridge::BridgeListModel(parent) {}
SuggestedRouteModel::~SuggestedRouteModel() = default;

void SuggestedRouteModel::setItems(std::vector<std::shared_ptr<SuggestedRouteItem>> items) {
  notifyBeginReset();
  m_items = std::move(items);
  notifyEndReset();
  emit countChanged();
}

qlonglong SuggestedRouteModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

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

QVariant SuggestedRouteModel::dataImpl(int row, int role) const {
  if (role != Route) return {};
  return QVariant::fromValue(static_cast<QObject*>(m_items[static_cast<std::size_t>(row)].get()));
}

QHash<int, QByteArray> SuggestedRouteModel::roleNamesImpl() const { return {{Route, "route"}}; }

}  // namespace send
