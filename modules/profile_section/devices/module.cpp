#include "modules/profile_section/devices/module.h"

#include <utility>

#include <QString>

#include "core/events/event_emitter.h"
#include "modules/profile_section/devices/model.h"
#include "records/devices/device_events.h"
#include "records/devices/local_pairing_status.h"
#include "records/signals/payload_dtos.h"
#include "services/devices/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/settings/service.h"

namespace profile_devices {

namespace {

std::string loggedInKeyUid() {
  const auto* profile = global::getUserProfile();
  return profile ? profile->getKeyUid().toStdString() : std::string();
}

}  // namespace

Module::Module(profile_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<settings::Service> settingsService, std::shared_ptr<devices::Service> devicesService)
    : PageModule(delegate, &profile_section::AccessInterface::devicesModuleDidLoad),
      m_events(std::move(events)),
      m_settingsService(std::move(settingsService)),
      m_devicesService(std::move(devicesService)) {
  makeView();
}

Module::~Module() = default;

void Module::subscribe() {
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on(devices::kDevicesLoaded,
                      [this](const devices::InstallationsArgs& args) { onDevicesLoaded(args.installations); });
  m_subscriptions->on(devices::kDevicesErrorLoading, [this](const Args&) { onDevicesLoadingErrored(); });
  m_subscriptions->on(devices::kUpdateDevice, [this](const devices::UpdateInstallationArgs& args) {
    if (args.installation) updateOrAddDevice(*args.installation);
  });
  m_subscriptions->on(devices::kInstallationNameUpdated, [this](const devices::UpdateInstallationNameArgs& args) {
    updateInstallationName(args.installationId, args.name);
  });
  m_subscriptions->on(devices::kLocalPairingStatusUpdateEvent,
                      [this](const devices::LocalPairingStatus& status) { onLocalPairingStatusUpdate(status); });
}

void Module::unsubscribe() { m_subscriptions.reset(); }

std::string Module::getMyInstallationId() const {
  return m_settingsService ? m_settingsService->settings().installationId : std::string();
}

bool Module::isCurrentDevice(const signal_records::InstallationDto& installation) const {
  return installation.id == getMyInstallationId();
}

void Module::onDevicesLoaded(const std::vector<std::shared_ptr<signal_records::InstallationDto>>& installations) {
  if (!view()) return;
  std::vector<DeviceItem> items;
  items.reserve(installations.size());
  for (const auto& installation : installations)
    if (installation) items.push_back(makeDeviceItem(*installation, isCurrentDevice(*installation)));
  view()->devicesModel().setItems(std::move(items));
  view()->setDevicesLoading(false);
  emit view()->deviceSetupChanged();
}

void Module::onDevicesLoadingErrored() {
  if (!view()) return;
  view()->setDevicesLoading(false);
  view()->setDevicesLoadingError(true);
}

void Module::updateOrAddDevice(const signal_records::InstallationDto& installation) {
  if (!view()) return;
  Model& model = view()->devicesModel();
  if (model.findIndexByInstallationId(installation.id) < 0)
    model.addItem(makeDeviceItem(installation, isCurrentDevice(installation)));
  else
    model.updateItem(installation);
}

void Module::updateInstallationName(const std::string& installationId, const std::string& name) {
  if (!view()) return;
  // The "set up" mark is read anew at each read; it is announced after the next load.
  view()->devicesModel().updateItemName(installationId, name);
}

void Module::onLocalPairingStatusUpdate(const devices::LocalPairingStatus& status) {
  if (!view() || status.pairingType != devices::PairingType::AppSync) return;
  // The service's own object, which it keeps updating; a status it no longer keeps is
  // shown as it is now.
  std::shared_ptr<const devices::LocalPairingStatus> shown =
      m_devicesService ? m_devicesService->localPairingStatus() : nullptr;
  if (shown.get() != &status) shown = std::make_shared<devices::LocalPairingStatus>(status);
  view()->setLocalPairingStatus(std::move(shown));
}

void Module::loadDevices() {
  if (!view()) return;
  view()->setDevicesLoading(true);
  // A new load starts without the last one's error.
  view()->setDevicesLoadingError(false);
  if (m_devicesService) m_devicesService->loadDevices();
  else onDevicesLoadingErrored();
}

void Module::setInstallationName(const std::string& installationId, const std::string& name) {
  if (m_devicesService) m_devicesService->setInstallationName(installationId, name);
}

// A failed call of either is the backend bridge's to log; it ends at the view's
// boundary and the page has nothing to show for it.
void Module::syncAllDevices() {
  if (m_devicesService) m_devicesService->syncAllDevices();
}

void Module::advertise() {
  if (m_devicesService) m_devicesService->advertise();
}

std::string Module::pairDevice(const std::string& installationId) {
  if (!m_devicesService) return "the devices cannot be changed now";
  return m_devicesService->enableInstallation(installationId);
}

std::string Module::unpairDevice(const std::string& installationId) {
  if (!m_devicesService) return "the devices cannot be changed now";
  return m_devicesService->disableInstallation(installationId);
}

std::string Module::deleteDevice(const std::string& installationId) {
  if (!m_devicesService) return "the devices cannot be changed now";
  return m_devicesService->deleteInstallation(installationId);
}

void Module::generateConnectionStringAndRunSetupSyncingPopup(bool messageSyncingEnabled) {
  m_messageSyncingEnabled = messageSyncingEnabled;
  if (view()) emit view()->authenticationRequested(QString::fromStdString(loggedInKeyUid()));
}

void Module::onUserAuthenticated(const std::string& password, const std::string& pin, const std::string& /*keyUid*/,
                                 const std::string& chatPrivateKey) {
  // A cancelled authentication gives neither. The profile offered is the logged-in
  // one, whatever key UID the answer names.
  if (password.empty() && pin.empty()) return;
  if (!m_devicesService || !view()) return;
  const auto sent =
      m_devicesService->getConnectionStringForBootstrappingAnotherDevice(password, chatPrivateKey, m_messageSyncingEnabled);
  // The new pairing shows from now on, not the last one's end.
  view()->setLocalPairingStatus(m_devicesService->localPairingStatus());
  // A failure is never handed on as an empty connection string: the dialog shows why.
  // (The service names a reason for every answer that is no connection string.)
  if (!sent.error.empty()) {
    emit view()->openPopupWithConnectionStringError(QString::fromStdString(sent.error));
    return;
  }
  emit view()->openPopupWithConnectionStringSignal(QString::fromStdString(sent.connectionString));
}

std::string Module::validateConnectionString(const std::string& connectionString) const {
  if (!m_devicesService) return "the connection string cannot be checked now";
  return m_devicesService->validateConnectionString(connectionString);
}

void Module::inputConnectionStringForBootstrapping(const std::string& connectionString) {
  if (!m_devicesService) return;
  m_devicesService->inputConnectionStringForBootstrapping(connectionString);
  if (view()) view()->setLocalPairingStatus(m_devicesService->localPairingStatus());
}

}  // namespace profile_devices
