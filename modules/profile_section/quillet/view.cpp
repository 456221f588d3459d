#include "modules/profile_section/quillet/view.h"

#include "modules/profile_section/quillet/module.h"
#include "modules/shared_models/key_pair_item.h"
#include "modules/shared_models/keypairs.h"

namespace profile_quillet {

View::View(Module& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_keyPairItem(shared_models::newUnsetKeyPairItem()),
      m_keyPairItemVariant(QVariant::fromValue(static_cast<QObject*>(m_keyPairItem.get()))) {}

View::~View() {
  m_keyPairItemVariant = QVariant();
  m_keyPairItem.reset();
}

bool View::isKnownKeyUid(const QString& keyUid) {
  BRIDGE_SLOT { return m_delegate.isKnownKeyUid(keyUid.toStdString()); };
}
bool View::allNonProfileKeyPairsMigratedToColdWallet() {
  BRIDGE_SLOT { return m_delegate.allNonProfileKeyPairsMigratedToColdWallet(); };
}
bool View::quilletPairingExists(const QString& quilletUid) {
  BRIDGE_SLOT { return m_delegate.quilletPairingExists(quilletUid.toStdString()); };
}
qlonglong View::remainingKeypairCapacity() {
  BRIDGE_SLOT { return static_cast<qlonglong>(m_delegate.remainingKeypairCapacity()); };
}
qlonglong View::remainingAccountCapacity() {
  BRIDGE_SLOT { return static_cast<qlonglong>(m_delegate.remainingAccountCapacity()); };
}
QVariant View::getKeyPairItem() const {
  BRIDGE_SLOT { return m_keyPairItemVariant; };
}
// An unknown key UID copies an unset item in: the page never shows the previous keypair.
void View::resolveKeyPairItemForKeyUid(const QString& keyUid) {
  BRIDGE_SLOT {
    shared_models::showKeyPairInItem(*m_keyPairItem, m_delegate.getKeyPairItemForKeyUid(keyUid.toStdString()));
    emit notifyKeyPairItemChanged();
  };
}

}  // namespace profile_quillet
