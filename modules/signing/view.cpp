/*
 * Passes QML calls on to the signing module or to the shared card dialog view. Signing and account
 * name calls go to m_module, with QString turned into std::string on the way in and back on the
 * way out. Password checks, keypair handling and the property readers go to CardDialogView, whose
 * methods are named in full because an unqualified call would call the same method here again
 * without end.
 */
#include "modules/signing/view.h"

#include "modules/signing/io_interface.h"

namespace signing {

// The base and m_module get the same object. Both keep to the module's lifetime: m_module is a
// reference and has to stay valid as long as slots can be called. The full AccessInterface
// definition is needed here, as the header only declares the class.
View::View(AccessInterface& delegate) : CardDialogView(delegate), m_module(delegate) {}

void View::passwordProvided(const QString& keyUid, const QString& password) {
  CardDialogView::passwordProvided(keyUid, password);
}
bool View::verifyPassword(const QString& password) { return CardDialogView::verifyPassword(password); }
bool View::isKeypairMigratedToColdWallet(const QString& keyUid) {
  return CardDialogView::isKeypairMigratedToColdWallet(keyUid);
}
void View::buildKeyPairForProcessing(const QString& keyUid) { CardDialogView::buildKeyPairForProcessing(keyUid); }

// Returns only when the module has answered; "" means that no signature was made.
QString View::signMessage(const QString& address, const QString& password, const QString& txHash) {
  BRIDGE_SLOT {
    return QString::fromStdString(
        m_module.signMessage(address.toStdString(), password.toStdString(), txHash.toStdString()));
  };
}
QString View::getAccountNameByAddress(const QString& address) {
  BRIDGE_SLOT { return QString::fromStdString(m_module.getAccountNameByAddress(address.toStdString())); };
}
// Returns no result: the outcome arrives as quilletSignSuccess or quilletSignError.
void View::startQuilletSigning(const QString& keyUid, const QString& pin, const QString& txHash, const QString& path,
                               const QString& pairingPassword) {
  BRIDGE_SLOT {
    m_module.startQuilletSigning(keyUid.toStdString(), pin.toStdString(), txHash.toStdString(), path.toStdString(),
                                 pairingPassword.toStdString());
  };
}
void View::stopQuilletSigning() {
  BRIDGE_SLOT { m_module.stopQuilletSigning(); };
}

QString View::getQuilletState() const { return CardDialogView::getQuilletState(); }
QString View::getQuilletUid() const { return CardDialogView::getQuilletUid(); }
qlonglong View::getRemainingPinAttempts() const { return CardDialogView::getRemainingPinAttempts(); }
QVariant View::getKeyPairForProcessingVariant() const { return CardDialogView::getKeyPairForProcessingVariant(); }

}  // namespace signing
