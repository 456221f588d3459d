/*
 * Answers QML's property reads from a const copy of the fee levels taken by the constructor, so
 * changed fees need a new item. The getters return their fields unconverted and do not consult
 * eip1559Enabled, so the reader has to choose which levels apply.
 */
#include "modules/wallet_section/send/gas_fees_item.h"

namespace send {

GasFeesItem::GasFeesItem(const GasFees& fees) : m_fees(fees) {}
GasFeesItem::~GasFeesItem() = default;

double GasFeesItem::getGasPrice() const {
  BRIDGE_SLOT { return m_fees.gasPrice; };
}
double GasFeesItem::getBaseFee() const {
  BRIDGE_SLOT { return m_fees.baseFee; };
}
double GasFeesItem::getMaxPriorityFeePerGas() const {
  BRIDGE_SLOT { return m_fees.maxPriorityFeePerGas; };
}
double GasFeesItem::getMaxFeePerGasL() const {
  BRIDGE_SLOT { return m_fees.maxFeePerGasL; };
}
double GasFeesItem::getMaxFeePerGasM() const {
  BRIDGE_SLOT { return m_fees.maxFeePerGasM; };
}
double GasFeesItem::getMaxFeePerGasH() const {
  BRIDGE_SLOT { return m_fees.maxFeePerGasH; };
}
double GasFeesItem::getL1GasFee() const {
  BRIDGE_SLOT { return m_fees.l1GasFee; };
}
bool GasFeesItem::getEip1559Enabled() const {
  BRIDGE_SLOT { return m_fees.eip1559Enabled; };
}

}  // namespace send
