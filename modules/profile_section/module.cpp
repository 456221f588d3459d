#include "modules/profile_section/module.h"

#include <utility>

#include "modules/main_module/io_interface.h"
#include "modules/profile_section/view.h"
#include "services/global/qml_engine.h"

namespace profile_section {

Module::Module(main_module::AccessInterface& delegate, Services services, const SubModuleFactory& factory)
    : m_delegate(delegate),
      m_services(std::move(services)),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))) {
  AccessInterface& self = *this;
  m_profileModule = factory.profile(self, m_services);
  m_contactsModule = factory.contacts(self, m_services);
  m_privacyModule = factory.privacy(self, m_services);
  m_aboutModule = factory.about(self, m_services);
  m_advancedModule = factory.advanced(self, m_services);
  m_devicesModule = factory.devices(self, m_services);
  m_syncModule = factory.sync(self, m_services);
  m_orvaneNetworkModule = factory.orvaneNetwork(self, m_services);
  m_notificationsModule = factory.notifications(self, m_services);
  m_ensUsernamesModule = factory.ensUsernames(self, m_services);
  m_communitiesModule = factory.communities(self, m_services);
  m_quilletNewModule = factory.quilletNew(self, m_services);
  m_walletModule = factory.wallet(self, m_services);
  global::setContextProperty("profileSectionModule", m_viewVariant);
}

Module::~Module() = default;

std::array<SubModule*, 13> Module::submodules() const {
  return {m_profileModule.get(),     m_contactsModule.get(),      m_privacyModule.get(),
          m_aboutModule.get(),       m_advancedModule.get(),      m_devicesModule.get(),
          m_syncModule.get(),        m_orvaneNetworkModule.get(), m_notificationsModule.get(),
          m_ensUsernamesModule.get(), m_communitiesModule.get(),  m_quilletNewModule.get(),
          m_walletModule.get()};
}

void Module::load() {
  m_view->load();
  for (SubModule* module : submodules())
    if (module) module->load();
}

// Runs at every report: once all thirteen have loaded, each later report tells the
// main module again, whose own check only reads isLoaded.
void Module::checkAllSubmodulesLoaded() {
  for (const SubModule* module : submodules())
    if (!module || !module->isLoaded()) return;
  m_moduleLoaded = true;
  m_delegate.profileSectionDidLoad();
}

// Every submodule lets go of its view, the notifications, ENS, wallet ones too: a view
// left alive after the services go could still be reached from QML.
void Module::destroy() {
  for (SubModule* module : submodules())
    if (module) module->destroy();
  m_viewVariant = QVariant();
  m_view.reset();
}

}  // namespace profile_section
