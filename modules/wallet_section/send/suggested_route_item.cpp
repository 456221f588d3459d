/*
 * Turns the plain fields of one route path into values QML can read: std::string becomes QString,
 * 64-bit integers become qlonglong, and doubles and flags pass through. The getters read m_fields,
 * which is set once in the constructor, so repeated reads agree and need no change signal.
 */
#include "modules/wallet_section/send/suggested_route_item.h"

#include <QVariant>
#include <utility>

namespace send {

// Taken by value and moved, so a caller that moves its route in copies no strings. The gasFees
// object stays shared with its other holders.
SuggestedRouteItem::SuggestedRouteItem(SuggestedRoute fields) : m_fields(std::move(fields)) {}
SuggestedRouteItem::~SuggestedRouteItem() = default;

QString SuggestedRouteItem::getBridgeName() const {
  BRIDGE_SLOT { return QString::fromStdString(m_fields.bridgeName); };
}
QString SuggestedRouteItem::getTool() const {
  BRIDGE_SLOT { return QString::fromStdString(m_fields.tool); };
}
// std::int64_t may be a different C++ type from qlonglong on some platforms, hence the cast; the
// value is unchanged.
qlonglong SuggestedRouteItem::getfromNetwork() const {
  BRIDGE_SLOT { return qlonglong(m_fields.fromNetwork); };
}
qlonglong SuggestedRouteItem::getToNetwork() const {
  BRIDGE_SLOT { return qlonglong(m_fields.toNetwork); };
}
// Stays text up to QML because a JavaScript number is exact only up to 9007199254740992, while one
// whole token of 18 decimals is already 1000000000000000000 base units.
QString SuggestedRouteItem::getMaxAmountIn() const {
  BRIDGE_SLOT { return QString::fromStdString(m_fields.maxAmountIn); };
}
QString SuggestedRouteItem::getAmountIn() const {
  BRIDGE_SLOT { return QString::fromStdString(m_fields.amountIn); };
}
QString SuggestedRouteItem::getAmountOut() const {
  BRIDGE_SLOT { return QString::fromStdString(m_fields.amountOut); };
}
QString SuggestedRouteItem::getGasAmount() const {
  BRIDGE_SLOT { return QString::fromStdString(m_fields.gasAmount); };
}
// The item's shared_ptr keeps the object alive, so QML must not use the pointer after the item is
// gone. If gasFees is null, the variant holds a null QObject*.
QVariant SuggestedRouteItem::getGasFees() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_fields.gasFees.get())); };
}
double SuggestedRouteItem::getTokenFees() const {
  BRIDGE_SLOT { return m_fields.tokenFees; };
}
double SuggestedRouteItem::getCost() const {
  BRIDGE_SLOT { return m_fields.cost; };
}
qlonglong SuggestedRouteItem::getEstimatedTime() const {
  BRIDGE_SLOT { return qlonglong(m_fields.estimatedTime); };
}
bool SuggestedRouteItem::getAmountInLocked() const {
  BRIDGE_SLOT { return m_fields.amountInLocked; };
}
bool SuggestedRouteItem::getIsFirstSimpleTx() const {
  BRIDGE_SLOT { return m_fields.isFirstSimpleTx; };
}
bool SuggestedRouteItem::getIsFirstBridgeTx() const {
  BRIDGE_SLOT { return m_fields.isFirstBridgeTx; };
}
// The flag does not gate the approval getters below: they return their fields whatever it says.
bool SuggestedRouteItem::getApprovalRequired() const {
  BRIDGE_SLOT { return m_fields.approvalRequired; };
}
double SuggestedRouteItem::getApprovalGasFees() const {
  BRIDGE_SLOT { return m_fields.approvalGasFees; };
}
QString SuggestedRouteItem::getApprovalAmountRequired() const {
  BRIDGE_SLOT { return QString::fromStdString(m_fields.approvalAmountRequired); };
}
QString SuggestedRouteItem::getApprovalContractAddress() const {
  BRIDGE_SLOT { return QString::fromStdString(m_fields.approvalContractAddress); };
}
double SuggestedRouteItem::getSlippagePercentage() const {
  BRIDGE_SLOT { return m_fields.slippagePercentage; };
}
// A field that was never filled reaches QML as an empty text, not as "0". The same holds for the
// three fee texts that follow.
QString SuggestedRouteItem::getTxFeeInWei() const {
  BRIDGE_SLOT { return QString::fromStdString(m_fields.txFeeInWei); };
}
QString SuggestedRouteItem::getTxL1FeeInWei() const {
  BRIDGE_SLOT { return QString::fromStdString(m_fields.txL1FeeInWei); };
}
QString SuggestedRouteItem::getApprovalFeeInWei() const {
  BRIDGE_SLOT { return QString::fromStdString(m_fields.approvalFeeInWei); };
}
QString SuggestedRouteItem::getApprovalL1FeeInWei() const {
  BRIDGE_SLOT { return QString::fromStdString(m_fields.approvalL1FeeInWei); };
}

}  // namespace send
