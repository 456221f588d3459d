/*
 * Gives the dialog's QML calls their entry points. Slots shared by both card dialogs pass to the
 * base class bodies, while starting and stopping the card authentication go straight to the
 * module.
 */
#include "modules/authentication/view.h"

#include "modules/authentication/io_interface.h"

namespace authentication {

// The base keeps the delegate as a CardDialogDelegate, which lacks the start and stop operations,
// so the same object is also kept here under its fuller type.
View::View(AccessInterface& delegate) : CardDialogView(delegate), m_module(delegate) {}

void View::passwordProvided(const QString& keyUid, const QString& password) {
  // The class name in front is required: this slot hides the base method of the same name, and an
  // unqualified call would recurse without end.
  CardDialogView::passwordProvided(keyUid, password);
}
bool View::verifyPassword(const QString& password) { return CardDialogView::verifyPassword(password); }
bool View::isKeypairMigratedToColdWallet(const QString& keyUid) {
  return CardDialogView::isKeypairMigratedToColdWallet(keyUid);
}
void View::buildKeyPairForProcessing(const QString& keyUid) { CardDialogView::buildKeyPairForProcessing(keyUid); }
void View::startQuilletAuthentication(const QString& keyUid, const QString& pin, bool exportChatKey,
                                      const QString& pairingPassword) {
  BRIDGE_SLOT {
    m_module.startQuilletAuthentication(keyUid.toStdString(), pin.toStdString(), exportChatKey,
                                        pairingPassword.toStdString());
  };
}
void View::stopQuilletAuthentication() {
  BRIDGE_SLOT { m_module.stopQuilletAuthentication(); };
}
QString View::getQuilletState() const { return CardDialogView::getQuilletState(); }
QString View::getQuilletUid() const { return CardDialogView::getQuilletUid(); }
qlonglong View::getRemainingPinAttempts() const { return CardDialogView::getRemainingPinAttempts(); }
QVariant View::getKeyPairForProcessingVariant() const { return CardDialogView::getKeyPairForProcessingVariant(); }

}  // namespace authentication
