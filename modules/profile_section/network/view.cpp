/*
 * Holds the peer count, the loading flag and the error text that QML reads, and passes load and
 * refresh calls on to the module. The module writes its results back through the setters, whose
 * change signals tell QML to read again.
 */
#include "modules/profile_section/network/view.h"

#include "modules/profile_section/network/module.h"
#include "qml_bridge/boundary_guard.h"

namespace profile_section::orvane_network {

View::View(Module& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

void View::load() { m_delegate.viewDidLoad(); }

void View::setPeerCount(qlonglong count) {
  if (count == m_peerCount) return;
  m_peerCount = count;
  emit peerCountChanged();
}

void View::setPeerCountLoading(bool loading) {
  if (loading == m_peerCountLoading) return;
  m_peerCountLoading = loading;
  emit peerCountLoadingChanged();
}

void View::setPeerCountError(const QString& error) {
  if (error == m_peerCountError) return;
  m_peerCountError = error;
  emit peerCountErrorChanged();
}

qlonglong View::getPeerCount() const {
  BRIDGE_SLOT { return m_peerCount; };
}

bool View::getPeerCountLoading() const {
  BRIDGE_SLOT { return m_peerCountLoading; };
}

QString View::getPeerCountError() const {
  BRIDGE_SLOT { return m_peerCountError; };
}

// The refresh runs within this one call: flag up, the module writes count or error, flag down. The
// module catches std::exception itself, so a fetch that fails that way still gets to the step that
// lowers the flag.
void View::refreshPeerCount() {
  BRIDGE_SLOT {
    if (m_peerCountLoading) return;
    setPeerCountLoading(true);
    m_delegate.refreshPeerCount();
    setPeerCountLoading(false);
  };
}

}  // namespace profile_section::orvane_network
