// The network connection view (QML: networkConnectionModule): one item per wallet
// data source (blockchains, collectibles, market values), never replaced, so QML
// follows the items' own signals; every update passes on as
// networkConnectionStatusUpdate; the three refresh slots ask the service to retry a
// source; and the chains without collectibles as a JSON array text.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace network_connection_module {

class AccessInterface;
class NetworkConnectionItem;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant blockchainNetworkConnection READ getBlockchainNetworkConnection NOTIFY
                 blockchainNetworkConnectionChanged FINAL)
  Q_PROPERTY(QVariant collectiblesNetworkConnection READ getCollectiblesNetworkConnection NOTIFY
                 collectiblesNetworkConnectionChanged FINAL)
  Q_PROPERTY(QVariant marketValuesNetworkConnection READ getMarketValuesNetworkConnection NOTIFY
                 marketValuesNetworkConnectionChanged FINAL)
  Q_PROPERTY(QString unsupportedCollectibleChainsJson READ getUnsupportedCollectibleChainsJson NOTIFY
                 unsupportedCollectibleChainsJsonChanged FINAL)

 public:
  // The delegate (the module) outlives the view.
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  // The module learns that the view has loaded.
  void load();
  NetworkConnectionItem& blockchainItem() const { return *m_blockchain; }
  NetworkConnectionItem& collectiblesItem() const { return *m_collectibles; }
  NetworkConnectionItem& marketValuesItem() const { return *m_marketValues; }
  // Stores and announces a text that differs.
  void setUnsupportedCollectibleChainsJson(const QString& json);

 signals:
  void blockchainNetworkConnectionChanged();
  void collectiblesNetworkConnectionChanged();
  void marketValuesNetworkConnectionChanged();
  void unsupportedCollectibleChainsJsonChanged();
  void networkConnectionStatusUpdate(const QString& website, bool completelyDown, qlonglong connectionState,
                                     const QString& chainIds, double lastCheckedAt);

 public slots:
  QVariant getBlockchainNetworkConnection();
  QVariant getCollectiblesNetworkConnection();
  QVariant getMarketValuesNetworkConnection();
  void refreshBlockchainValues();
  void refreshMarketValues();
  void refreshCollectiblesValues();
  QString getUnsupportedCollectibleChainsJson();

 private:
  AccessInterface& m_delegate;
  // Children of the view.
  NetworkConnectionItem* m_blockchain;
  NetworkConnectionItem* m_collectibles;
  NetworkConnectionItem* m_marketValues;
  QString m_unsupportedCollectibleChainsJson = QStringLiteral("[]");
};

}  // namespace network_connection_module
