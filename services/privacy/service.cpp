#include "services/privacy/service.h"

#include <utility>

#include "services/accounts/service.h"
#include "services/settings/service.h"

namespace privacy {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<accounts::Service> accountsService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_accountsService(std::move(accountsService)) {}

bool Service::isProfileMigratedToDEKEncryption() const {
  return m_accountsService->isProfileMigratedToDEKEncryption();
}

std::string Service::getMnemonic() const { return m_settingsService->settings().mnemonic; }

bool Service::removeMnemonic() {
  if (!m_settingsService->saveSetting("mnemonic", std::string())) return false;
  records::settings::SettingsDto settings = m_settingsService->settings();
  settings.mnemonic.clear();
  m_settingsService->setSettings(std::move(settings));
  return true;
}

void Service::destroy() {}

}  // namespace privacy
