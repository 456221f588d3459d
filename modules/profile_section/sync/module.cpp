#include "modules/profile_section/sync/module.h"

#include <utility>

#include "core/events/event_emitter.h"
#include "records/accounts/account_events.h"
#include "records/devices/device_events.h"
#include "records/settings/settings_events.h"
#include "services/devices/service.h"
#include "services/general/service.h"
#include "services/settings/service.h"

namespace profile_section::sync {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

Module::Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<settings::Service> settingsService, std::shared_ptr<general::Service> generalService,
               std::shared_ptr<::devices::Service> devicesService)
    : PageModule(delegate, &AccessInterface::syncModuleDidLoad),
      m_events(std::move(events)),
      m_settingsService(std::move(settingsService)),
      m_generalService(std::move(generalService)),
      m_devicesService(std::move(devicesService)) {
  makeView();
}

Module::~Module() = default;

void Module::subscribe() {
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on(records::accounts::kLocalBackupImportCompletedEvent,
                      [this](const records::accounts::LocalBackupImportCompletedArgs& args) {
                        onLocalBackupImportCompleted(args.error);
                      });
  m_subscriptions->on(::devices::kBackupCompleted,
                      [this](const ::devices::BackupCompletedArgs& args) { onBackupCompleted(args.error); });
  m_subscriptions->on(records::settings::kUseMailserversUpdated, [this](const Args&) {
    if (view()) emit view()->useMailserversChanged();
  });
}

void Module::unsubscribe() { m_subscriptions.reset(); }

bool Module::getUseMailservers() const { return m_settingsService && m_settingsService->settings().useMailservers; }

bool Module::setUseMailservers(bool value) {
  return m_settingsService && m_settingsService->toggleUseMailservers(value);
}

void Module::performLocalBackup() {
  // Without the service, or without the event bus that carries its answer, the
  // export ends here so that the page never stays in progress.
  if (!m_devicesService || !m_subscriptions) {
    onBackupCompleted("the backup cannot be made now");
    return;
  }
  m_devicesService->performLocalBackup();
}

void Module::importLocalBackupFile(const std::string& filePath) {
  if (!m_generalService || !m_subscriptions) {
    onLocalBackupImportCompleted("the backup cannot be imported now");
    return;
  }
  m_generalService->importLocalBackupFile(filePath);
}

void Module::onBackupCompleted(const std::string& error) {
  if (view()) view()->backupCompleted(qs(error));
}

void Module::onLocalBackupImportCompleted(const std::string& error) {
  if (view()) view()->backupImportCompleted(qs(error));
}

}  // namespace profile_section::sync
