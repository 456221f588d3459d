// The Settings wallet page to QML (QML: profileSectionModule.walletModule). Every
// getter asks the module; nothing is copied here.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace profile_section::wallet {

class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant accountsModule READ getAccountsModule CONSTANT FINAL)
  Q_PROPERTY(QVariant collectiblesModel READ getCollectiblesModel CONSTANT FINAL)
  Q_PROPERTY(QVariant keypairImportModule READ getKeypairImportModule NOTIFY keypairImportModuleChanged FINAL)
  Q_PROPERTY(bool hasPairedDevices READ getHasPairedDevices NOTIFY hasPairedDevicesChanged FINAL)
  Q_PROPERTY(bool autoApplyKeypairMigrations READ getAutoApplyKeypairMigrations
                 NOTIFY autoApplyKeypairMigrationsChanged FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);

 signals:
  void keypairImportModuleChanged();
  void displayKeypairImportPopup();
  void destroyKeypairImportPopup();
  void hasPairedDevicesChanged();
  void autoApplyKeypairMigrationsChanged();

 public slots:
  QVariant getAccountsModule() const;
  QVariant getCollectiblesModel() const;
  // Mode 1 choose a keypair, 2 choose how to import, 3 a recovery phrase, 4 a private
  // key, 5 by QR code, 6 export keystores.
  void runKeypairImportPopup(const QString& keyUid, qlonglong mode);
  QVariant getKeypairImportModule() const;
  bool getHasPairedDevices() const;
  bool getAutoApplyKeypairMigrations() const;
  void setAutoApplyKeypairMigrations(bool value);
  // The backend's statistics reply, whole; "" when it could not be asked.
  QString getRpcStats() const;
  void resetRpcStats();
  void refetchTxHistory();

 private:
  Module& m_delegate;
};

}  // namespace profile_section::wallet
