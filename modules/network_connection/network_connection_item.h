// The connection state of one wallet data source as QML reads it: whether it is
// completely down, its state (0 successful, 1 failure, 2 retrying), the ";"-joined
// chains that are down and when it was last checked. Each property announces its
// own change.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace network_connection_module {

class NetworkConnectionItem : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(bool completelyDown READ getCompletelyDown NOTIFY completelyDownChanged FINAL)
  Q_PROPERTY(qlonglong connectionState READ getConnectionState NOTIFY connectionStateChanged FINAL)
  Q_PROPERTY(QString chainIds READ getChainIds NOTIFY chainIdsChanged FINAL)
  Q_PROPERTY(qlonglong lastCheckedAt READ getLastCheckedAt NOTIFY lastCheckedAtChanged FINAL)

 public:
  explicit NetworkConnectionItem(QObject* parent = nullptr);

  // Stores each value that differs, announcing it, in the properties' order.
  void updateValues(bool completelyDown, qlonglong connectionState, const QString& chainIds, qlonglong lastCheckedAt);

 signals:
  void completelyDownChanged();
  void connectionStateChanged();
  void chainIdsChanged();
  void lastCheckedAtChanged();

 public slots:
  bool getCompletelyDown() const;
  qlonglong getConnectionState() const;
  QString getChainIds() const;
  qlonglong getLastCheckedAt() const;

 private:
  bool m_completelyDown = false;
  qlonglong m_connectionState = 0;
  QString m_chainIds;
  qlonglong m_lastCheckedAt = 0;
};

}  // namespace network_connection_module
