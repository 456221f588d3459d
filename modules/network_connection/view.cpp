#include "modules/network_connection/view.h"

#include "modules/network_connection/io_interface.h"
#include "modules/network_connection/network_connection_item.h"

namespace network_connection_module {

View::View(AccessInterface& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_blockchain(new NetworkConnectionItem(this)),
      m_collectibles(new NetworkConnectionItem(this)),
      m_marketValues(new NetworkConnectionItem(this)) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

void View::setUnsupportedCollectibleChainsJson(const QString& json) {
  if (json == m_unsupportedCollectibleChainsJson) return;
  m_unsupportedCollectibleChainsJson = json;
  emit unsupportedCollectibleChainsJsonChanged();
}

QVariant View::getBlockchainNetworkConnection() {
  BRIDGE_SLOT -> QVariant { return QVariant::fromValue(static_cast<QObject*>(m_blockchain)); };
}

QVariant View::getCollectiblesNetworkConnection() {
  BRIDGE_SLOT -> QVariant { return QVariant::fromValue(static_cast<QObject*>(m_collectibles)); };
}

QVariant View::getMarketValuesNetworkConnection() {
  BRIDGE_SLOT -> QVariant { return QVariant::fromValue(static_cast<QObject*>(m_marketValues)); };
}

void View::refreshBlockchainValues() {
  BRIDGE_SLOT { m_delegate.refreshBlockchainValues(); };
}

void View::refreshMarketValues() {
  BRIDGE_SLOT { m_delegate.refreshMarketValues(); };
}

void View::refreshCollectiblesValues() {
  BRIDGE_SLOT { m_delegate.refreshCollectiblesValues(); };
}

QString View::getUnsupportedCollectibleChainsJson() {
  BRIDGE_SLOT -> QString { return m_unsupportedCollectibleChainsJson; };
}

}  // namespace network_connection_module
