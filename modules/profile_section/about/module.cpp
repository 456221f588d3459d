/*
 * Feeds the about page: most texts are build constants, while the node's version and the release
 * check go through the about service. The check's answer does not come back from the call but as
 * an event, which load subscribes to and versionFetched passes to the view.
 */
#include "modules/profile_section/about/module.h"

#include <utility>

#include "build_settings.h"
#include "core/events/event_emitter.h"
#include "services/about/about_events.h"
#include "services/about/service.h"
#include "services/global/qml_engine.h"

namespace profile_section::about {

Module::Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<::about::Service> aboutService)
    : PageModule(delegate, &AccessInterface::aboutModuleDidLoad),
      m_events(std::move(events)),
      m_aboutService(std::move(aboutService)) {
  // The view is made before the context property is set, so it exists by the time QML can look the
  // name up.
  makeView();
  global::setContextProperty("aboutModule", getModuleAsVariant());
}

Module::~Module() = default;

void Module::load() {
  PageModule::load();
  // A second load would otherwise deliver each answer twice.
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on(::about::kVersionFetched,
                      [this](const ::about::VersionArgs& args) { versionFetched(args.available, args.version, args.url); });
}

// Also clears the guard in load, so a later load subscribes again.
void Module::unsubscribe() { m_subscriptions.reset(); }

std::string Module::getAppVersion() const { return build_settings::kVersion; }

std::string Module::getGitCommit() const { return build_settings::kGitCommit; }

std::string Module::getNodeVersion() const { return m_aboutService ? m_aboutService->getNodeVersion() : std::string(); }

std::string Module::getVeltrixdVersion() const { return build_settings::kBackendVersion; }

void Module::checkForUpdates() {
  if (m_aboutService) m_aboutService->checkForUpdates();
}

void Module::versionFetched(bool available, const std::string& version, const std::string& url) {
  if (view()) {
    view()->versionFetched(available, QString::fromStdString(version), QString::fromStdString(url));
  }
}

}  // namespace profile_section::about
