// The signing dialog's face to QML (QML: mainModule.signingModule): a message or
// transaction hash is signed with the password or with the Quillet card.
#pragma once

#include <QString>

#include "modules/authentication/card_dialog_view.h"

namespace signing {

class AccessInterface;

// Joins the card dialog state kept by CardDialogView to QML properties and signals. Each property
// reads through a getter declared here and names a change signal declared here; the private
// announce overrides are what fire those signals. A new property needs all three, or its QML
// bindings will not refresh.
class View : public authentication::CardDialogView {
  Q_OBJECT
  Q_PROPERTY(QString quilletState READ getQuilletState NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(QString quilletUid READ getQuilletUid NOTIFY quilletUidChanged FINAL)
  Q_PROPERTY(qlonglong remainingPinAttempts READ getRemainingPinAttempts NOTIFY remainingPinAttemptsChanged FINAL)
  Q_PROPERTY(QVariant keyPairForProcessing READ getKeyPairForProcessingVariant NOTIFY keyPairForProcessingChanged FINAL)

 public:
  explicit View(AccessInterface& delegate);

 signals:
  // Carries the full text from formatSignature, "0x" and 130 hex digits. For one card result the
  // module emits either this or quilletSignError, not both.
  void quilletSignSuccess(const QString& signature);
  // The text is the card's own error, or a fixed message when the card's answer could not be
  // formatted.
  void quilletSignError(const QString& error);
  void quilletStateChanged();
  void quilletUidChanged();
  void remainingPinAttemptsChanged();
  void keyPairForProcessingChanged();

 public slots:
  void passwordProvided(const QString& keyUid, const QString& password);
  bool verifyPassword(const QString& password);
  // The password path answers through the return value and emits neither of the two signals above.
  QString signMessage(const QString& address, const QString& password, const QString& txHash);
  bool isKeypairMigratedToColdWallet(const QString& keyUid);
  QString getAccountNameByAddress(const QString& address);
  void buildKeyPairForProcessing(const QString& keyUid);
  void startQuilletSigning(const QString& keyUid, const QString& pin, const QString& txHash, const QString& path,
                           const QString& pairingPassword);
  void stopQuilletSigning();
  QString getQuilletState() const;
  QString getQuilletUid() const;
  qlonglong getRemainingPinAttempts() const;
  QVariant getKeyPairForProcessingVariant() const;

 private:
  // These overrides only say that a value changed; QML then reads it again through the property's
  // getter, so the new value has to be in place before the call.
  void announceQuilletState() override { emit quilletStateChanged(); }
  void announceQuilletUid() override { emit quilletUidChanged(); }
  void announceRemainingPinAttempts() override { emit remainingPinAttemptsChanged(); }
  void announceKeyPairForProcessing() override { emit keyPairForProcessingChanged(); }

  AccessInterface& m_module;
};

}  // namespace signing
