#include "modules/authentication/view.h"

namespace authentication {

void View::startQuilletAuthentication(const QString&, const QString&, bool, const QString&) {
  BRIDGE_SLOT {};
}
void View::stopQuilletAuthentication() {
  BRIDGE_SLOT {};
}

}  // namespace authentication
