/*
 * Holds the parts of one finished route suggestion and hands them to QML, objects as pointers and
 * the rest as text. newTransactionRoutes builds it with a delayed release, and
 * View::setTransactionRoutes then keeps it until the next suggestion or a form reset.
 */
#include "modules/wallet_section/send/transaction_routes.h"

#include <utility>

#include "records/router/quantities.h"

namespace send {

namespace {
// A missing object becomes an invalid QVariant, which QML sees as undefined, and not a variant
// holding a null pointer.
QVariant objectValue(QObject* object) { return object ? QVariant::fromValue(object) : QVariant(); }
}  // namespace

// No Qt parent is set, so a parent cannot delete the object while a shared_ptr still owns it.
TransactionRoutes::TransactionRoutes(std::string uuid, std::shared_ptr<SuggestedRouteModel> suggestedRoutes,
                                     std::shared_ptr<GasEstimateItem> gasTimeEstimate, UInt256 amountToReceive,
                                     std::shared_ptr<NetworkRouteModel> toNetworksRouteModel, std::string rawPaths)
    : m_uuid(std::move(uuid)),
      m_suggestedRoutes(std::move(suggestedRoutes)),
      m_gasTimeEstimate(std::move(gasTimeEstimate)),
      m_amountToReceive(amountToReceive),
      m_toNetworksRouteModel(std::move(toNetworksRouteModel)),
      m_rawPaths(std::move(rawPaths)) {}

TransactionRoutes::~TransactionRoutes() = default;

QString TransactionRoutes::getUuid() const {
  BRIDGE_SLOT { return QString::fromStdString(m_uuid); };
}
QVariant TransactionRoutes::getSuggestedRoutes() const {
  BRIDGE_SLOT { return objectValue(m_suggestedRoutes.get()); };
}
QVariant TransactionRoutes::getGasTimeEstimate() const {
  BRIDGE_SLOT { return objectValue(m_gasTimeEstimate.get()); };
}
// A 256-bit amount can run to 78 decimal digits, more than any built-in integer or a QML number
// can hold, so it leaves as text.
QString TransactionRoutes::getAmountToReceive() const {
  BRIDGE_SLOT { return QString::fromStdString(records::router::uint256ToDecimalText(m_amountToReceive)); };
}
QVariant TransactionRoutes::getToNetworks() const {
  BRIDGE_SLOT { return objectValue(m_toNetworksRouteModel.get()); };
}
QString TransactionRoutes::getRawPaths() const {
  BRIDGE_SLOT { return QString::fromStdString(m_rawPaths); };
}

std::shared_ptr<TransactionRoutes> newTransactionRoutes(std::string uuid, std::shared_ptr<SuggestedRouteModel> suggestedRoutes,
                                                        std::shared_ptr<GasEstimateItem> gasTimeEstimate,
                                                        UInt256 amountToReceive,
                                                        std::shared_ptr<NetworkRouteModel> toNetworksRouteModel,
                                                        std::string rawPaths) {
  // make_shared takes no custom deleter, hence the plain new. deleteLater needs a running event
  // loop in the object's thread. The models inside are released only when the object itself is
  // destroyed, so they too last through the current event.
  return std::shared_ptr<TransactionRoutes>(
      new TransactionRoutes(std::move(uuid), std::move(suggestedRoutes), std::move(gasTimeEstimate), amountToReceive,
                            std::move(toNetworksRouteModel), std::move(rawPaths)),
      [](TransactionRoutes* routes) { routes->deleteLater(); });
}

}  // namespace send
