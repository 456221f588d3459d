// The signing dialog's face to QML (QML: mainModule.signingModule): a message or
// transaction hash is signed with the password or with the Quillet card.
#pragma once

#include <QString>

#include "modules/authentication/card_dialog_view.h"

namespace signing {

class AccessInterface;

class View : public authentication::CardDialogView {
  Q_OBJECT

 public:
  explicit View(AccessInterface& delegate);

 signals:
  void quilletSignSuccess(const QString& signature);
  void quilletSignError(const QString& error);

 public slots:
  QString signMessage(const QString& address, const QString& password, const QString& txHash);
  QString getAccountNameByAddress(const QString& address);
  void startQuilletSigning(const QString& keyUid, const QString& pin, const QString& txHash, const QString& path,
                           const QString& pairingPassword);
  void stopQuilletSigning();

 private:
  AccessInterface& m_module;
};

}  // namespace signing
