// The devices page's face to QML (QML: profileSectionModule.devicesModule): the
// installations model, the loading flags, and the pairing last followed (state 0
// idle, 1 in progress, 2 error, 3 finished, its error and the installation it
// received). No slot raises.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "qml_bridge/bridge_object.h"

namespace devices { struct LocalPairingStatus; }

namespace profile_devices {

class Model;
class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModel NOTIFY modelChanged FINAL)
  Q_PROPERTY(bool isDeviceSetup READ getIsDeviceSetup NOTIFY deviceSetupChanged FINAL)
  Q_PROPERTY(bool devicesLoading READ getDevicesLoading NOTIFY devicesLoadingChanged FINAL)
  Q_PROPERTY(bool devicesLoadingError READ getDevicesLoadingError NOTIFY devicesLoadingErrorChanged FINAL)
  Q_PROPERTY(qlonglong localPairingState READ getLocalPairingState NOTIFY localPairingStatusChanged FINAL)
  Q_PROPERTY(QString localPairingError READ getLocalPairingError NOTIFY localPairingStatusChanged FINAL)
  Q_PROPERTY(QString localPairingInstallationId READ getLocalPairingInstallationId NOTIFY localPairingStatusChanged FINAL)
  Q_PROPERTY(QString localPairingInstallationName READ getLocalPairingInstallationName NOTIFY
                 localPairingStatusChanged FINAL)
  Q_PROPERTY(QString localPairingInstallationDeviceType READ getLocalPairingInstallationDeviceType NOTIFY
                 localPairingStatusChanged FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);
  ~View() override;

  void load();
  Model& devicesModel() const { return *m_model; }
  void setDevicesLoading(bool loading);
  void setDevicesLoadingError(bool failed);
  // The status of the pairing shown from now on (the service's own object).
  void setLocalPairingStatus(std::shared_ptr<const devices::LocalPairingStatus> status);

 signals:
  void modelChanged();
  void deviceSetupChanged();
  void devicesLoadingChanged();
  void devicesLoadingErrorChanged();
  void localPairingStatusChanged();
  void localPairingPairingErrorChanged();
  // The connection string another device is given.
  void openPopupWithConnectionStringSignal(const QString& rawConnectionString);
  // The page asks the user's password for this profile, then calls authenticationCompleted.
  void authenticationRequested(const QString& keyUid);
  // No connection string could be made: why not (the refused password, the backend's
  // answer), for the dialog to show in place of a string.
  void openPopupWithConnectionStringError(const QString& error);

 public slots:
  QVariant getModel() const;
  bool getIsDeviceSetup() const;
  bool getDevicesLoading() const;
  bool getDevicesLoadingError() const;
  void loadDevices();
  void setInstallationName(const QString& installationId, const QString& name);
  void syncAll();
  void advertise();
  qlonglong getLocalPairingState() const;
  QString getLocalPairingError() const;
  QString getLocalPairingInstallationId() const;
  QString getLocalPairingInstallationName() const;
  QString getLocalPairingInstallationDeviceType() const;
  void generateConnectionStringAndRunSetupSyncingPopup(bool messageSyncingEnabled);
  void authenticationCompleted(const QString& password, const QString& pin, const QString& keyUid,
                               const QString& chatPrivateKey);
  QString validateConnectionString(const QString& connectionString) const;
  void inputConnectionStringForBootstrapping(const QString& connectionString);
  // Each returns "" on success, else why not.
  QString pairDevice(const QString& installationId);
  QString unpairDevice(const QString& installationId);
  QString deleteDevice(const QString& installationId);
  // The QR code of a text, as a PNG data URL for an Image; "" for a text too long.
  QString qrCode(const QString& text) const;

 private:
  Module& m_delegate;
  Model* m_model;  // a child of the view
  QVariant m_modelVariant;
  bool m_devicesLoading = false;
  bool m_devicesLoadingError = false;
  std::shared_ptr<const devices::LocalPairingStatus> m_localPairingStatus;
};

}  // namespace profile_devices
