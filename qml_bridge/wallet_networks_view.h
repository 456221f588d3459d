// The view of the wallet's networks submodule (QML: networksModule): the list of networks,
// the test-networks switch, enabling networks and editing their RPC end points. The slots
// hand every call to the networks module, the view's delegate; the module emits the view's
// signals when its values change.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace bridge {

// What the networks view asks of its module.
class WalletNetworksDelegate {
 public:
  virtual QVariant areTestNetworksEnabled() = 0;
  virtual void toggleTestNetworksEnabled() = 0;
  virtual QVariant flatNetworks() = 0;  // the networks model
  virtual QVariant rpcProviders() = 0;  // the RpcProvidersModel
  virtual QVariant enabledChainIds() = 0;
  virtual void toggleNetwork(qlonglong chainId) = 0;
  virtual void enableNetwork(qlonglong chainId) = 0;
  virtual QString getBlockExplorerTxURL(qlonglong chainId) = 0;
  virtual void setNetworkActive(qlonglong chainId, bool active) = 0;
  virtual void updateNetworkEndPointValues(qlonglong chainId, const QString& newMainRpcInput,
                                           const QString& newFailoverRpcUrl) = 0;
  // Answers later through the view's chainIdFetchedForUrl.
  virtual void fetchChainIdForUrl(const QString& url, bool isMainUrl) = 0;

 protected:
  ~WalletNetworksDelegate() = default;
};

class WalletNetworksView : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant areTestNetworksEnabled READ getAreTestNetworksEnabled NOTIFY areTestNetworksEnabledChanged)
  Q_PROPERTY(QVariant flatNetworks READ getFlatNetworks NOTIFY flatNetworksChanged)
  Q_PROPERTY(QVariant rpcProviders READ getRpcProviders NOTIFY rpcProvidersChanged)
  Q_PROPERTY(QVariant enabledChainIds READ getEnabledChainIds NOTIFY enabledChainIdsChanged)
 public:
  // The delegate outlives the view (the module owns both).
  explicit WalletNetworksView(WalletNetworksDelegate& delegate, QObject* parent = nullptr);

 signals:
  void areTestNetworksEnabledChanged();
  void flatNetworksChanged();
  void rpcProvidersChanged();
  void enabledChainIdsChanged();
  void chainIdFetchedForUrl(const QString& url, qlonglong chainId, bool success, bool isMainUrl);

 public slots:
  QVariant getAreTestNetworksEnabled();
  void toggleTestNetworksEnabled();
  QVariant getFlatNetworks();
  QVariant getRpcProviders();
  QVariant getEnabledChainIds();
  void toggleNetwork(qlonglong chainId);
  void enableNetwork(qlonglong chainId);
  QString getBlockExplorerTxURL(qlonglong chainId);
  void setNetworkActive(qlonglong chainId, bool active);
  void updateNetworkEndPointValues(qlonglong chainId, const QString& newMainRpcInput,
                                   const QString& newFailoverRpcUrl);
  void fetchChainIdForUrl(const QString& url, bool isMainUrl);

 private:
  WalletNetworksDelegate& m_delegate;
};

}  // namespace bridge
