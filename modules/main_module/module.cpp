#include "modules/main_module/module.h"

#include <utility>

#include "modules/main_module/delegate.h"
#include "modules/main_module/view.h"
#include "modules/profile_section/privacy_view.h"
#include "modules/profile_section/view.h"
#include "services/global/qml_engine.h"

namespace main_module {

Module::Module(Delegate& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<UrlsManager> urlsManager, Services services)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_urlsManager(std::move(urlsManager)),
      m_services(std::move(services)),
      m_view(std::make_unique<View>()),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))) {}

Module::~Module() = default;

void Module::load() {
  m_privacyView = std::make_unique<profile_section::PrivacyView>(m_services.privacy);
  m_profileSectionView = std::make_unique<profile_section::View>(m_privacyView.get());
  m_profileSectionVariant = QVariant::fromValue(static_cast<QObject*>(m_profileSectionView.get()));
  global::setContextProperty("profileSectionModule", m_profileSectionVariant);
  global::setContextProperty("mainModule", m_viewVariant);
  checkIfModuleDidLoad();
}

// The section modules report here as they load; with none built yet, the window
// has loaded as soon as the view is shown.
void Module::checkIfModuleDidLoad() { m_delegate.runPostOnboardingTasks(); }

// Profiles that need migrating are detected with the accounts work.
void Module::checkAndPerformProfileMigrationIfNeeded() {}

void Module::destroy() {
  m_viewVariant = QVariant();
  m_view.reset();
  m_profileSectionVariant = QVariant();
  m_profileSectionView.reset();
  m_privacyView.reset();
}

}  // namespace main_module
