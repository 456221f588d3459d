// What both card dialogs (authentication and signing) show of the Quillet card: its
// state, its id, the PIN attempts left and the keypair being processed. Defaults until
// the card subsystem answers here.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace authentication {

class CardDialogView : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString quilletState READ getQuilletState NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(QString quilletUid READ getQuilletUid NOTIFY quilletUidChanged FINAL)
  Q_PROPERTY(qlonglong remainingPinAttempts READ getRemainingPinAttempts NOTIFY remainingPinAttemptsChanged FINAL)
  Q_PROPERTY(QVariant keyPairForProcessing READ getKeyPairForProcessing NOTIFY keyPairForProcessingChanged FINAL)

 public:
  explicit CardDialogView(QObject* parent = nullptr) : BridgeObject(parent) {}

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
  QVariant getKeyPairForProcessing() const;
};

}  // namespace authentication
