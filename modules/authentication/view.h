// The authentication dialog's face to QML (QML: mainModule.authenticationModule): the
// user confirms an action with the password or with the Quillet card.
#pragma once

#include <QString>

#include "modules/authentication/card_dialog_view.h"

namespace authentication {

class AccessInterface;

class View : public CardDialogView {
  Q_OBJECT

 public:
  explicit View(AccessInterface& delegate);

 signals:
  void quilletAuthSuccess(const QString& encryptionPublicKey, const QString& chatPrivateKey);
  void quilletAuthError(const QString& error);

 public slots:
  void startQuilletAuthentication(const QString& keyUid, const QString& pin, bool exportChatKey,
                                  const QString& pairingPassword);
  void stopQuilletAuthentication();

 private:
  AccessInterface& m_module;
};

}  // namespace authentication
