#include "modules/quillet_management/view.h"

namespace quillet_management {

QVariant View::getKeyPairModel() const {
  BRIDGE_SLOT { return QVariant(); };
}
QVariant View::getKeyPairItem() const {
  BRIDGE_SLOT { return QVariant(); };
}
QString View::getQuilletState() const {
  BRIDGE_SLOT { return QString(); };
}
bool View::getQuilletStatusAvailable() const {
  BRIDGE_SLOT { return false; };
}
qlonglong View::getRemainingPinAttempts() const {
  BRIDGE_SLOT { return 0; };
}
qlonglong View::getRemainingPukAttempts() const {
  BRIDGE_SLOT { return 0; };
}
qlonglong View::getAvailableSlots() const {
  BRIDGE_SLOT { return 0; };
}
QString View::getQuilletUid() const {
  BRIDGE_SLOT { return QString(); };
}
QString View::getKeyUid() const {
  BRIDGE_SLOT { return QString(); };
}
QString View::getCardMetadataName() const {
  BRIDGE_SLOT { return QString(); };
}
QString View::getCardMetadataWalletAccountsJson() const {
  BRIDGE_SLOT { return QString(); };
}

}  // namespace quillet_management
