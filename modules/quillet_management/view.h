// The card-management dialogs' face to QML (QML: mainModule.quilletManagementModule):
// the Quillet card's state, keypairs and metadata. The card operations and their
// outcomes come with the card subsystem; until then every value is its default.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace quillet_management {

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant keyPairModel READ getKeyPairModel NOTIFY keyPairModelChanged FINAL)
  Q_PROPERTY(QVariant keyPairItem READ getKeyPairItem NOTIFY keyPairItemChanged FINAL)
  Q_PROPERTY(QString quilletState READ getQuilletState NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(bool quilletStatusAvailable READ getQuilletStatusAvailable NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(qlonglong remainingPinAttempts READ getRemainingPinAttempts NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(qlonglong remainingPukAttempts READ getRemainingPukAttempts NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(qlonglong availableSlots READ getAvailableSlots NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(QString quilletUid READ getQuilletUid NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(QString keyUid READ getKeyUid NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(QString cardMetadataName READ getCardMetadataName NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(QString cardMetadataWalletAccountsJson READ getCardMetadataWalletAccountsJson NOTIFY
                 quilletStateChanged FINAL)

 public:
  explicit View(QObject* parent = nullptr) : BridgeObject(parent) {}

 signals:
  void keyPairModelChanged();
  void keyPairItemChanged();
  void quilletStateChanged();

 public slots:
  QVariant getKeyPairModel() const;
  QVariant getKeyPairItem() const;
  QString getQuilletState() const;
  bool getQuilletStatusAvailable() const;
  qlonglong getRemainingPinAttempts() const;
  qlonglong getRemainingPukAttempts() const;
  qlonglong getAvailableSlots() const;
  QString getQuilletUid() const;
  QString getKeyUid() const;
  QString getCardMetadataName() const;
  QString getCardMetadataWalletAccountsJson() const;
};

}  // namespace quillet_management
