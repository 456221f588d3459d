// The authentication dialog's face to QML (QML: mainModule.authenticationModule): the
// user confirms an action with the password or with the Quillet card.
#pragma once

#include <QString>

#include "modules/authentication/card_dialog_view.h"

namespace authentication {

class AccessInterface;

// The properties have no WRITE accessor, so QML can only read them. Their values change through
// the base's setters, which finish by calling the announce overrides below.
class View : public CardDialogView {
  Q_OBJECT
  Q_PROPERTY(QString quilletState READ getQuilletState NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(QString quilletUid READ getQuilletUid NOTIFY quilletUidChanged FINAL)
  Q_PROPERTY(qlonglong remainingPinAttempts READ getRemainingPinAttempts NOTIFY remainingPinAttemptsChanged FINAL)
  Q_PROPERTY(QVariant keyPairForProcessing READ getKeyPairForProcessingVariant NOTIFY keyPairForProcessingChanged FINAL)

 public:
  explicit View(AccessInterface& delegate);

 signals:
  // The chat key is empty when the card returned fewer than two keys, so a receiver that asked for
  // it has to check.
  void quilletAuthSuccess(const QString& encryptionPublicKey, const QString& chatPrivateKey);
  // Carries the card's own error text, or a fixed message when the card reported no error but
  // returned no keys.
  void quilletAuthError(const QString& error);
  void quilletStateChanged();
  void quilletUidChanged();
  void remainingPinAttemptsChanged();
  // Emitted on each build, even though the property still refers to the same object after the
  // first.
  void keyPairForProcessingChanged();

 public slots:
  // These hide the base's protected methods of the same names, which are not virtual and not
  // slots.
  void passwordProvided(const QString& keyUid, const QString& password);
  bool verifyPassword(const QString& password);
  bool isKeypairMigratedToColdWallet(const QString& keyUid);
  void buildKeyPairForProcessing(const QString& keyUid);
  void startQuilletAuthentication(const QString& keyUid, const QString& pin, bool exportChatKey,
                                  const QString& pairingPassword);
  void stopQuilletAuthentication();
  QString getQuilletState() const;
  QString getQuilletUid() const;
  qlonglong getRemainingPinAttempts() const;
  QVariant getKeyPairForProcessingVariant() const;

 private:
  // Private is enough for these overrides, since the base calls them through its own virtual
  // declarations.
  void announceQuilletState() override { emit quilletStateChanged(); }
  void announceQuilletUid() override { emit quilletUidChanged(); }
  void announceRemainingPinAttempts() override { emit remainingPinAttemptsChanged(); }
  void announceKeyPairForProcessing() override { emit keyPairForProcessingChanged(); }

  // The same object the base holds as its delegate.
  AccessInterface& m_module;
};

}  // namespace authentication
