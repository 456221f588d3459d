#include "modules/signing/view.h"

namespace signing {

QString View::signMessage(const QString&, const QString&, const QString&) {
  BRIDGE_SLOT { return QString(); };
}
QString View::getAccountNameByAddress(const QString&) {
  BRIDGE_SLOT { return QString(); };
}
void View::startQuilletSigning(const QString&, const QString&, const QString&, const QString&, const QString&) {
  BRIDGE_SLOT {};
}
void View::stopQuilletSigning() {
  BRIDGE_SLOT {};
}

}  // namespace signing
