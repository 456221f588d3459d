#include "modules/wallet_section/activity/filter_status.h"

namespace wallet_activity {

FilterStatus::FilterStatus(QObject* parent) : BridgeObject(parent) {}

FilterStatus::~FilterStatus() = default;

void FilterStatus::setIsFilterDirty(bool dirty) {
  if (m_isFilterDirty == dirty) return;
  m_isFilterDirty = dirty;
  emit isFilterDirtyChanged();
}

bool FilterStatus::getIsFilterDirty() const {
  BRIDGE_SLOT { return m_isFilterDirty; };
}

}  // namespace wallet_activity
