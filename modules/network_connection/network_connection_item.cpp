#include "modules/network_connection/network_connection_item.h"

namespace network_connection_module {

NetworkConnectionItem::NetworkConnectionItem(QObject* parent) : BridgeObject(parent) {}

void NetworkConnectionItem::updateValues(bool completelyDown, qlonglong connectionState, const QString& chainIds,
                                         qlonglong lastCheckedAt) {
  if (completelyDown != m_completelyDown) {
    m_completelyDown = completelyDown;
    emit completelyDownChanged();
  }
  if (connectionState != m_connectionState) {
    m_connectionState = connectionState;
    emit connectionStateChanged();
  }
  if (chainIds != m_chainIds) {
    m_chainIds = chainIds;
    emit chainIdsChanged();
  }
  if (lastCheckedAt != m_lastCheckedAt) {
    m_lastCheckedAt = lastCheckedAt;
    emit lastCheckedAtChanged();
  }
}

bool NetworkConnectionItem::getCompletelyDown() const {
  BRIDGE_SLOT -> bool { return m_completelyDown; };
}

qlonglong NetworkConnectionItem::getConnectionState() const {
  BRIDGE_SLOT -> qlonglong { return m_connectionState; };
}

QString NetworkConnectionItem::getChainIds() const {
  BRIDGE_SLOT -> QString { return m_chainIds; };
}

qlonglong NetworkConnectionItem::getLastCheckedAt() const {
  BRIDGE_SLOT -> qlonglong { return m_lastCheckedAt; };
}

}  // namespace network_connection_module
