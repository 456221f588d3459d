/*
 * Passes QML's property reads and slot calls straight to the module through BRIDGE_SLOT and keeps
 * no state, so this view's signals are emitted by the module, not here.
 */
#include "modules/profile_section/wallet/view.h"

#include "modules/profile_section/wallet/module.h"
#include "qml_bridge/boundary_guard.h"

namespace profile_section::wallet {

// The module passes itself while it is still being constructed, so only the reference is stored; a
// call from here would reach members not built yet.
View::View(Module& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

QVariant View::getAccountsModule() const {
  BRIDGE_SLOT { return m_delegate.getAccountsModule(); };
}

QVariant View::getCollectiblesModel() const {
  BRIDGE_SLOT { return m_delegate.getCollectiblesModel(); };
}

void View::runKeypairImportPopup(const QString& keyUid, qlonglong mode) {
  BRIDGE_SLOT { m_delegate.runKeypairImportPopup(keyUid, mode); };
}

// QML reads this again on keypairImportModuleChanged; with no popup open it gets an invalid
// QVariant.
QVariant View::getKeypairImportModule() const {
  BRIDGE_SLOT { return m_delegate.getKeypairImportModule(); };
}

bool View::getHasPairedDevices() const {
  BRIDGE_SLOT { return m_delegate.hasPairedDevices(); };
}

bool View::getAutoApplyKeypairMigrations() const {
  BRIDGE_SLOT { return m_delegate.getAutoApplyKeypairMigrations(); };
}

void View::setAutoApplyKeypairMigrations(bool value) {
  BRIDGE_SLOT { m_delegate.setAutoApplyKeypairMigrations(value); };
}

QString View::getRpcStats() const {
  BRIDGE_SLOT { return m_delegate.getRpcStats(); };
}

void View::resetRpcStats() {
  BRIDGE_SLOT { m_delegate.resetRpcStats(); };
}

void View::refetchTxHistory() {
  BRIDGE_SLOT { m_delegate.refetchTxHistory(); };
}

}  // namespace profile_section::wallet
