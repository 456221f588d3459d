/*
 * Gives QML the three totals from the const struct taken by the constructor, each read inside a
 * BRIDGE_SLOT block; the time is converted to qlonglong, the type its property declares.
 */
#include "modules/wallet_section/send/gas_estimate_item.h"

#include <utility>

namespace send {

GasEstimateItem::GasEstimateItem(GasEstimate fields) : m_fields(std::move(fields)) {}
GasEstimateItem::~GasEstimateItem() = default;

double GasEstimateItem::getTotalFeesInNativeCrypto() const {
  BRIDGE_SLOT { return m_fields.totalFeesInNativeCrypto; };
}
double GasEstimateItem::getTotalTokenFees() const {
  BRIDGE_SLOT { return m_fields.totalTokenFees; };
}
qlonglong GasEstimateItem::getTotalTime() const {
  BRIDGE_SLOT { return qlonglong(m_fields.totalTime); };
}

}  // namespace send
