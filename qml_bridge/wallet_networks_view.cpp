/*
 * Hands each QML call on to the networks delegate with its arguments unchanged and returns the
 * delegate's answer as it comes. Nothing is cached here, so a property read asks the delegate
 * again. The slots that change something emit no signal themselves, so a binding follows only once
 * the matching change signal is emitted elsewhere.
 */
#include "qml_bridge/wallet_networks_view.h"

namespace bridge {

WalletNetworksView::WalletNetworksView(WalletNetworksDelegate& delegate, QObject* parent)
    : BridgeObject(parent), m_delegate(delegate) {}

QVariant WalletNetworksView::getAreTestNetworksEnabled() {
  BRIDGE_SLOT -> QVariant { return m_delegate.areTestNetworksEnabled(); };
}

void WalletNetworksView::toggleTestNetworksEnabled() {
  BRIDGE_SLOT { m_delegate.toggleTestNetworksEnabled(); };
}

QVariant WalletNetworksView::getFlatNetworks() {
  BRIDGE_SLOT -> QVariant { return m_delegate.flatNetworks(); };
}

QVariant WalletNetworksView::getRpcProviders() {
  BRIDGE_SLOT -> QVariant { return m_delegate.rpcProviders(); };
}

QVariant WalletNetworksView::getEnabledChainIds() {
  BRIDGE_SLOT -> QVariant { return m_delegate.enabledChainIds(); };
}

void WalletNetworksView::toggleNetwork(qlonglong chainId) {
  BRIDGE_SLOT { m_delegate.toggleNetwork(chainId); };
}

void WalletNetworksView::enableNetwork(qlonglong chainId) {
  BRIDGE_SLOT { m_delegate.enableNetwork(chainId); };
}

QString WalletNetworksView::getBlockExplorerTxURL(qlonglong chainId) {
  BRIDGE_SLOT -> QString { return m_delegate.getBlockExplorerTxURL(chainId); };
}

void WalletNetworksView::setNetworkActive(qlonglong chainId, bool active) {
  BRIDGE_SLOT { m_delegate.setNetworkActive(chainId, active); };
}

// Both end points are plain strings, so swapping them would still compile: the main input goes
// first, the failover URL second.
void WalletNetworksView::updateNetworkEndPointValues(qlonglong chainId, const QString& newMainRpcInput,
                                                     const QString& newFailoverRpcUrl) {
  BRIDGE_SLOT { m_delegate.updateNetworkEndPointValues(chainId, newMainRpcInput, newFailoverRpcUrl); };
}

// The answering signal carries url and isMainUrl too, which lets QML match an answer to its
// request.
void WalletNetworksView::fetchChainIdForUrl(const QString& url, bool isMainUrl) {
  BRIDGE_SLOT { m_delegate.fetchChainIdForUrl(url, isMainUrl); };
}

}  // namespace bridge
