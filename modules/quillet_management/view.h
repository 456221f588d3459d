// The card-management dialogs' face to QML (QML: mainModule.quilletManagementModule,
// or onboardingModule.quilletModule before a profile is open): the state of the
// Quillet card in the reader, its PIN and PUK counters, slots and metadata, as the
// card service reports them. The card operations come with the card subsystem.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace quillet_management {

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant keyPairModel READ getKeyPairModel NOTIFY keyPairModelChanged FINAL)
  Q_PROPERTY(QVariant keyPairItem READ getKeyPairItem NOTIFY notifyKeyPairItemChanged FINAL)
  Q_PROPERTY(QString quilletState READ getQuilletState NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(bool quilletStatusAvailable READ getQuilletStatusAvailable NOTIFY quilletStatusAvailableChanged FINAL)
  Q_PROPERTY(qlonglong remainingPinAttempts READ getRemainingPinAttempts NOTIFY remainingPinAttemptsChanged FINAL)
  Q_PROPERTY(qlonglong remainingPukAttempts READ getRemainingPukAttempts NOTIFY remainingPukAttemptsChanged FINAL)
  Q_PROPERTY(qlonglong availableSlots READ getAvailableSlots NOTIFY availableSlotsChanged FINAL)
  Q_PROPERTY(QString quilletUid READ getQuilletUid NOTIFY quilletUidChanged FINAL)
  Q_PROPERTY(QString keyUid READ getKeyUid NOTIFY keyUidChanged FINAL)
  Q_PROPERTY(QString cardMetadataName READ getCardMetadataName NOTIFY cardMetadataNameChanged FINAL)
  Q_PROPERTY(QString cardMetadataWalletAccountsJson READ getCardMetadataWalletAccountsJson NOTIFY
                 cardMetadataWalletAccountsJsonChanged FINAL)

 public:
  explicit View(QObject* parent = nullptr) : BridgeObject(parent) {}

  // The counters and the state announce only a change; the card's identity and
  // metadata are announced on every report, as the dialogs refresh on them.
  void setQuilletState(const QString& state);
  void setQuilletStatusAvailable(bool available);
  void setRemainingPinAttempts(qlonglong attempts);
  void setRemainingPukAttempts(qlonglong attempts);
  void setAvailableSlots(qlonglong count);
  void setQuilletUid(const QString& uid);
  void setKeyUid(const QString& keyUid);
  void setCardMetadataName(const QString& name);
  void setCardMetadataWalletAccountsJson(const QString& json);

 signals:
  void keyPairModelChanged();
  void notifyKeyPairItemChanged();
  void quilletStateChanged();
  void quilletStatusAvailableChanged();
  void remainingPinAttemptsChanged();
  void remainingPukAttemptsChanged();
  void availableSlotsChanged();
  void quilletUidChanged();
  void keyUidChanged();
  void cardMetadataNameChanged();
  void cardMetadataWalletAccountsJsonChanged();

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

 private:
  QString m_quilletState;
  bool m_quilletStatusAvailable = false;
  qlonglong m_remainingPinAttempts = 0;
  qlonglong m_remainingPukAttempts = 0;
  qlonglong m_availableSlots = 0;
  QString m_quilletUid;
  QString m_keyUid;
  QString m_cardMetadataName;
  QString m_cardMetadataWalletAccountsJson = QStringLiteral("[]");
};

}  // namespace quillet_management
