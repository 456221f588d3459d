/*
 * Holds the card and keypair values a dialog displays and passes calls between QML and the module.
 * Inward, a setter stores its value and calls a virtual announce method, which the derived view
 * turns into a Qt signal. Outward, the slot bodies convert QString to std::string and call the
 * delegate, which is held by reference and must outlive the calls made through this view.
 */
#include "modules/authentication/card_dialog_view.h"

#include "modules/authentication/card_dialog_delegate.h"
#include "modules/shared_models/key_pair_item.h"

namespace authentication {

CardDialogView::CardDialogView(CardDialogDelegate& delegate) : m_delegate(delegate) {}

CardDialogView::~CardDialogView() = default;

void CardDialogView::setQuilletState(const QString& value) {
  if (value == m_quilletState) return;
  // Stored before the announcement, because a binding woken by the signal reads the getter at once
  // and must find the new value.
  m_quilletState = value;
  announceQuilletState();
}

void CardDialogView::setQuilletUid(const QString& value) {
  if (value == m_quilletUid) return;
  m_quilletUid = value;
  announceQuilletUid();
}

void CardDialogView::setRemainingPinAttempts(qlonglong value) {
  // The field starts at 0, so a first report of 0 is not announced.
  if (value == m_remainingPinAttempts) return;
  m_remainingPinAttempts = value;
  announceRemainingPinAttempts();
}

void CardDialogView::showKeyPairForProcessing(const shared_models::KeyPairItem& item) {
  if (!m_keyPairForProcessing) {
    m_keyPairForProcessing = shared_models::newEmptyKeyPairItem();
    // The QVariant holds a bare QObject pointer; m_keyPairForProcessing is what keeps the object
    // alive.
    m_keyPairForProcessingVariant = QVariant::fromValue(static_cast<QObject*>(m_keyPairForProcessing.get()));
  }
  m_keyPairForProcessing->setItem(item);
  // Sent on every call, as the contents are not compared and the pointer alone would not show a
  // change.
  announceKeyPairForProcessing();
}

void CardDialogView::passwordProvided(const QString& keyUid, const QString& password) {
  BRIDGE_SLOT { m_delegate.passwordProvided(keyUid.toStdString(), password.toStdString()); };
}
bool CardDialogView::verifyPassword(const QString& password) {
  BRIDGE_SLOT { return m_delegate.verifyPassword(password.toStdString()); };
}
bool CardDialogView::isKeypairMigratedToColdWallet(const QString& keyUid) {
  BRIDGE_SLOT { return m_delegate.isKeypairMigratedToColdWallet(keyUid.toStdString()); };
}
void CardDialogView::buildKeyPairForProcessing(const QString& keyUid) {
  BRIDGE_SLOT { m_delegate.buildKeyPairForProcessing(keyUid.toStdString()); };
}
QString CardDialogView::getQuilletState() const {
  BRIDGE_SLOT { return m_quilletState; };
}
QString CardDialogView::getQuilletUid() const {
  BRIDGE_SLOT { return m_quilletUid; };
}
qlonglong CardDialogView::getRemainingPinAttempts() const {
  BRIDGE_SLOT { return m_remainingPinAttempts; };
}
QVariant CardDialogView::getKeyPairForProcessingVariant() const {
  BRIDGE_SLOT { return m_keyPairForProcessingVariant; };
}

}  // namespace authentication
