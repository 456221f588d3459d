// One whole route suggestion for QML: its uuid, the paths as a model, the totals, the
// amount that arrives, the destination networks as a model and the paths' JSON text.
// Fixed when built; the change signals are never emitted.
#pragma once

#include <memory>
#include <string>

#include "core/utils/uint256.h"
#include "modules/wallet_section/send/gas_estimate_item.h"
#include "modules/wallet_section/send/network_route_model.h"
#include "modules/wallet_section/send/suggested_route_model.h"
#include "qml_bridge/bridge_object.h"

namespace send {

class TransactionRoutes : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString uuid READ getUuid NOTIFY uuidChanged FINAL)
  Q_PROPERTY(QVariant suggestedRoutes READ getSuggestedRoutes NOTIFY suggestedRoutesChanged FINAL)
  Q_PROPERTY(QVariant gasTimeEstimate READ getGasTimeEstimate NOTIFY gasTimeEstimateChanged FINAL)
  Q_PROPERTY(QString amountToReceive READ getAmountToReceive NOTIFY amountToReceiveChanged FINAL)
  Q_PROPERTY(QVariant toNetworksRouteModel READ getToNetworks NOTIFY toNetworksChanged FINAL)
  Q_PROPERTY(QString rawPaths READ getRawPaths NOTIFY rawPathsChanged FINAL)
 public:
  TransactionRoutes(std::string uuid, std::shared_ptr<SuggestedRouteModel> suggestedRoutes,
                    std::shared_ptr<GasEstimateItem> gasTimeEstimate, UInt256 amountToReceive,
                    std::shared_ptr<NetworkRouteModel> toNetworksRouteModel, std::string rawPaths);
  ~TransactionRoutes() override;

  const SuggestedRouteModel& suggestedRoutesModel() const { return *m_suggestedRoutes; }

 signals:
  void uuidChanged();
  void suggestedRoutesChanged();
  void gasTimeEstimateChanged();
  void amountToReceiveChanged();
  void toNetworksChanged();
  void rawPathsChanged();

 public slots:
  QString getUuid() const;
  QVariant getSuggestedRoutes() const;
  QVariant getGasTimeEstimate() const;
  QString getAmountToReceive() const;
  QVariant getToNetworks() const;
  QString getRawPaths() const;

 private:
  const std::string m_uuid;
  const std::shared_ptr<SuggestedRouteModel> m_suggestedRoutes;
  const std::shared_ptr<GasEstimateItem> m_gasTimeEstimate;
  const UInt256 m_amountToReceive;
  const std::shared_ptr<NetworkRouteModel> m_toNetworksRouteModel;
  const std::string m_rawPaths;
};

// A new suggestion whose last release deletes it later, from the event loop, so that a
// QML binding still reading it sees it through the current event.
std::shared_ptr<TransactionRoutes> newTransactionRoutes(std::string uuid, std::shared_ptr<SuggestedRouteModel> suggestedRoutes,
                                                        std::shared_ptr<GasEstimateItem> gasTimeEstimate,
                                                        UInt256 amountToReceive,
                                                        std::shared_ptr<NetworkRouteModel> toNetworksRouteModel,
                                                        std::string rawPaths);

}  // namespace send
