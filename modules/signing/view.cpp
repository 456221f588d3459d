#include "modules/signing/view.h"

#include "modules/signing/io_interface.h"

namespace signing {

View::View(AccessInterface& delegate) : CardDialogView(delegate), m_module(delegate) {}

QString View::signMessage(const QString& address, const QString& password, const QString& txHash) {
  BRIDGE_SLOT {
    return QString::fromStdString(
        m_module.signMessage(address.toStdString(), password.toStdString(), txHash.toStdString()));
  };
}
QString View::getAccountNameByAddress(const QString& address) {
  BRIDGE_SLOT { return QString::fromStdString(m_module.getAccountNameByAddress(address.toStdString())); };
}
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

}  // namespace signing
