// What both card dialogs (authentication and signing) show of the Quillet card: its
// state, its id, the PIN attempts left and the keypair being processed. The module
// mirrors the card's reports in; the shared slots go to the module.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "qml_bridge/bridge_object.h"

namespace shared_models { class KeyPairItem; }

namespace authentication {

class CardDialogDelegate;

class CardDialogView : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString quilletState READ getQuilletState NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(QString quilletUid READ getQuilletUid NOTIFY quilletUidChanged FINAL)
  Q_PROPERTY(qlonglong remainingPinAttempts READ getRemainingPinAttempts NOTIFY remainingPinAttemptsChanged FINAL)
  Q_PROPERTY(QVariant keyPairForProcessing READ getKeyPairForProcessingVariant NOTIFY keyPairForProcessingChanged FINAL)

 public:
  explicit CardDialogView(CardDialogDelegate& delegate);
  ~CardDialogView() override;

  // Each stores and announces only a changed value.
  void setQuilletState(const QString& value);
  void setQuilletUid(const QString& value);
  void setRemainingPinAttempts(qlonglong value);
  // Copies the item into the one item this view keeps for its whole life (made on the
  // first call), so that QML's reference stays valid, then announces it.
  void showKeyPairForProcessing(const shared_models::KeyPairItem& item);
  shared_models::KeyPairItem* keyPairForProcessing() const { return m_keyPairForProcessing.get(); }

 signals:
  void quilletStateChanged();
  void quilletUidChanged();
  void remainingPinAttemptsChanged();
  void keyPairForProcessingChanged();

 public slots:
  void passwordProvided(const QString& keyUid, const QString& password);
  bool verifyPassword(const QString& password);
  bool isKeypairMigratedToColdWallet(const QString& keyUid);
  void buildKeyPairForProcessing(const QString& keyUid);
  QString getQuilletState() const;
  QString getQuilletUid() const;
  qlonglong getRemainingPinAttempts() const;
  // Empty until a keypair was built.
  QVariant getKeyPairForProcessingVariant() const;

 private:
  CardDialogDelegate& m_delegate;
  QString m_quilletState;
  QString m_quilletUid;
  qlonglong m_remainingPinAttempts = 0;
  std::shared_ptr<shared_models::KeyPairItem> m_keyPairForProcessing;
  QVariant m_keyPairForProcessingVariant;
};

}  // namespace authentication
