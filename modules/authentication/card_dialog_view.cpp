#include "modules/authentication/card_dialog_view.h"

namespace authentication {

void CardDialogView::passwordProvided(const QString&, const QString&) {
  BRIDGE_SLOT {};
}
bool CardDialogView::verifyPassword(const QString&) {
  BRIDGE_SLOT { return false; };
}
bool CardDialogView::isKeypairMigratedToColdWallet(const QString&) {
  BRIDGE_SLOT { return false; };
}
void CardDialogView::buildKeyPairForProcessing(const QString&) {
  BRIDGE_SLOT {};
}
QString CardDialogView::getQuilletState() const {
  BRIDGE_SLOT { return QString(); };
}
QString CardDialogView::getQuilletUid() const {
  BRIDGE_SLOT { return QString(); };
}
qlonglong CardDialogView::getRemainingPinAttempts() const {
  BRIDGE_SLOT { return 0; };
}
QVariant CardDialogView::getKeyPairForProcessing() const {
  BRIDGE_SLOT { return QVariant(); };
}

}  // namespace authentication
