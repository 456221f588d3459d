#include "modules/authentication/view.h"

#include "modules/authentication/io_interface.h"

namespace authentication {

View::View(AccessInterface& delegate) : CardDialogView(delegate), m_module(delegate) {}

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

}  // namespace authentication
