#include "modules/quillet_management/view.h"

#include "qml_bridge/set_if_changed.h"

namespace quillet_management {

void View::setQuilletState(const QString& state) {
  if (bridge::setIfChanged(m_quilletState, state)) emit quilletStateChanged();
}
void View::setQuilletStatusAvailable(bool available) {
  if (bridge::setIfChanged(m_quilletStatusAvailable, available)) emit quilletStatusAvailableChanged();
}
void View::setRemainingPinAttempts(qlonglong attempts) {
  if (bridge::setIfChanged(m_remainingPinAttempts, attempts)) emit remainingPinAttemptsChanged();
}
void View::setRemainingPukAttempts(qlonglong attempts) {
  if (bridge::setIfChanged(m_remainingPukAttempts, attempts)) emit remainingPukAttemptsChanged();
}
void View::setAvailableSlots(qlonglong count) {
  if (bridge::setIfChanged(m_availableSlots, count)) emit availableSlotsChanged();
}
void View::setQuilletUid(const QString& uid) {
  m_quilletUid = uid;
  emit quilletUidChanged();
}
void View::setKeyUid(const QString& keyUid) {
  m_keyUid = keyUid;
  emit keyUidChanged();
}
void View::setCardMetadataName(const QString& name) {
  m_cardMetadataName = name;
  emit cardMetadataNameChanged();
}
void View::setCardMetadataWalletAccountsJson(const QString& json) {
  m_cardMetadataWalletAccountsJson = json;
  emit cardMetadataWalletAccountsJsonChanged();
}

// The keypair model and item come with the keypair flows.
QVariant View::getKeyPairModel() const {
  BRIDGE_SLOT { return QVariant(); };
}
QVariant View::getKeyPairItem() const {
  BRIDGE_SLOT { return QVariant(); };
}
QString View::getQuilletState() const {
  BRIDGE_SLOT { return m_quilletState; };
}
bool View::getQuilletStatusAvailable() const {
  BRIDGE_SLOT { return m_quilletStatusAvailable; };
}
qlonglong View::getRemainingPinAttempts() const {
  BRIDGE_SLOT { return m_remainingPinAttempts; };
}
qlonglong View::getRemainingPukAttempts() const {
  BRIDGE_SLOT { return m_remainingPukAttempts; };
}
qlonglong View::getAvailableSlots() const {
  BRIDGE_SLOT { return m_availableSlots; };
}
QString View::getQuilletUid() const {
  BRIDGE_SLOT { return m_quilletUid; };
}
QString View::getKeyUid() const {
  BRIDGE_SLOT { return m_keyUid; };
}
QString View::getCardMetadataName() const {
  BRIDGE_SLOT { return m_cardMetadataName; };
}
QString View::getCardMetadataWalletAccountsJson() const {
  BRIDGE_SLOT { return m_cardMetadataWalletAccountsJson; };
}

}  // namespace quillet_management
