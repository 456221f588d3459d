/*
 * Stands between QML and the devices module, holding the state the page reads back. The setters
 * take in loading flags and a pairing status and emit the matching change signal, which makes QML
 * read the getters again. The slots run inside BRIDGE_SLOT and either return held state or convert
 * their text to std::string and forward to the module. Pairing, unpairing and deleting also touch
 * the installations model, after the module has reported success, so the rows follow the outcome
 * and not the request.
 */
#include "modules/profile_section/devices/view.h"

#include <exception>
#include <utility>

#include "modules/profile_section/devices/model.h"
#include "modules/profile_section/devices/module.h"
#include "qml_bridge/boundary_guard.h"
#include "records/devices/local_pairing_status.h"
#include "records/signals/payload_dtos.h"
#include "services/global/qr_code.h"

namespace profile_devices {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Stands in for a status whenever there is none, so m_localPairingStatus is never null and the
// getters below dereference it unchecked.
std::shared_ptr<const devices::LocalPairingStatus> idleStatus() {
  return std::make_shared<devices::LocalPairingStatus>(devices::PairingType::AppSync, devices::LocalPairingMode::Receiver);
}

}  // namespace

// The model is created before the variant that wraps it, as the members are declared in that
// order. The cast to QObject* makes the variant hold a plain QObject pointer, which QML can use
// without knowing the Model type.
View::View(Module& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_model(new Model(this)),
      m_modelVariant(QVariant::fromValue(static_cast<QObject*>(m_model))),
      m_localPairingStatus(idleStatus()) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

// Emits on a real change only: setting false while already false returns early and wakes no
// binding.
void View::setDevicesLoading(bool loading) {
  if (m_devicesLoading == loading) return;
  m_devicesLoading = loading;
  emit devicesLoadingChanged();
}

void View::setDevicesLoadingError(bool failed) {
  if (m_devicesLoadingError == failed) return;
  m_devicesLoadingError = failed;
  emit devicesLoadingErrorChanged();
}

// Emits without comparing, unlike the loading setters: the same object may come back with changed
// contents, which comparing pointers would miss. Null puts the idle status back.
void View::setLocalPairingStatus(std::shared_ptr<const devices::LocalPairingStatus> status) {
  m_localPairingStatus = status ? std::move(status) : idleStatus();
  emit localPairingStatusChanged();
}

QVariant View::getModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}

// Worked out from the model and the current installation id on each read, so bindings see a new
// answer only after deviceSetupChanged is emitted.
bool View::getIsDeviceSetup() const {
  BRIDGE_SLOT { return m_model->isDeviceSetup(m_delegate.getMyInstallationId()); };
}

bool View::getDevicesLoading() const {
  BRIDGE_SLOT { return m_devicesLoading; };
}

bool View::getDevicesLoadingError() const {
  BRIDGE_SLOT { return m_devicesLoadingError; };
}

void View::loadDevices() {
  BRIDGE_SLOT { m_delegate.loadDevices(); };
}

void View::setInstallationName(const QString& installationId, const QString& name) {
  BRIDGE_SLOT { m_delegate.setInstallationName(installationId.toStdString(), name.toStdString()); };
}

void View::syncAll() {
  BRIDGE_SLOT { m_delegate.syncAllDevices(); };
}

void View::advertise() {
  BRIDGE_SLOT { m_delegate.advertise(); };
}

// Hands the enum to QML as its number, so the page compares against values such as 2 for an error;
// reordering the enum would change what the page shows.
qlonglong View::getLocalPairingState() const {
  BRIDGE_SLOT { return static_cast<qlonglong>(m_localPairingStatus->state); };
}

QString View::getLocalPairingError() const {
  BRIDGE_SLOT { return qs(m_localPairingStatus->error); };
}

// The installation is null until the pairing has received one; this getter and the next two then
// return an empty string.
QString View::getLocalPairingInstallationId() const {
  BRIDGE_SLOT { return m_localPairingStatus->installation ? qs(m_localPairingStatus->installation->id) : QString(); };
}

QString View::getLocalPairingInstallationName() const {
  BRIDGE_SLOT {
    return m_localPairingStatus->installation ? qs(m_localPairingStatus->installation->metadata.name) : QString();
  };
}

QString View::getLocalPairingInstallationDeviceType() const {
  BRIDGE_SLOT {
    return m_localPairingStatus->installation ? qs(m_localPairingStatus->installation->metadata.deviceType) : QString();
  };
}

void View::generateConnectionStringAndRunSetupSyncingPopup(bool messageSyncingEnabled) {
  BRIDGE_SLOT { m_delegate.generateConnectionStringAndRunSetupSyncingPopup(messageSyncingEnabled); };
}

void View::authenticationCompleted(const QString& password, const QString& pin, const QString& keyUid,
                                   const QString& chatPrivateKey) {
  BRIDGE_SLOT {
    m_delegate.onUserAuthenticated(password.toStdString(), pin.toStdString(), keyUid.toStdString(),
                                   chatPrivateKey.toStdString());
  };
}

// Trims pasted whitespace just as inputConnectionStringForBootstrapping does, so the text checked
// here is the text used there. Changing one calls for changing the other.
QString View::validateConnectionString(const QString& connectionString) const {
  BRIDGE_SLOT { return qs(m_delegate.validateConnectionString(connectionString.trimmed().toStdString())); };
}

void View::inputConnectionStringForBootstrapping(const QString& connectionString) {
  BRIDGE_SLOT { m_delegate.inputConnectionStringForBootstrapping(connectionString.trimmed().toStdString()); };
}

// An empty result means success, and only then is the row enabled; on a failure the row keeps its
// state and the reason goes back to QML.
QString View::pairDevice(const QString& installationId) {
  BRIDGE_SLOT {
    const std::string id = installationId.toStdString();
    const std::string result = m_delegate.pairDevice(id);
    if (result.empty()) m_model->setItemEnabled(id, true);
    return qs(result);
  };
}

QString View::unpairDevice(const QString& installationId) {
  BRIDGE_SLOT {
    const std::string id = installationId.toStdString();
    const std::string result = m_delegate.unpairDevice(id);
    if (result.empty()) m_model->setItemEnabled(id, false);
    return qs(result);
  };
}

// The row goes only after the module has deleted the installation, so a refused deletion leaves it
// listed.
QString View::deleteDevice(const QString& installationId) {
  BRIDGE_SLOT {
    const std::string id = installationId.toStdString();
    const std::string result = m_delegate.deleteDevice(id);
    if (result.empty()) m_model->removeItemById(id);
    return qs(result);
  };
}

QString View::qrCode(const QString& text) const {
  BRIDGE_SLOT {
    if (text.isEmpty()) return QString();
    try {
      // Encoding can throw, for instance on a text too long for a QR code; the inner catch turns
      // that into the empty string the page expects.
      return qs(global::qrCodePngDataUrl(text.toStdString(), 2));
    } catch (const std::exception&) {
      return QString();
    }
  };
}

}  // namespace profile_devices
