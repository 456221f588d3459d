#include "modules/browser_section/module.h"

#include <utility>

#include "modules/browser_section/current_account/module.h"
#include "modules/wallet_section/activity/controller.h"
#include "services/global/qml_engine.h"

namespace browser_section {

Module::Module(std::function<void()> didLoad, std::shared_ptr<EventEmitter> events, const Services& services)
    : m_didLoad(std::move(didLoad)),
      m_activityController(std::make_unique<wallet_activity::Controller>(services.currency, services.token,
                                                                         services.savedAddress, services.network,
                                                                         events)),
      m_view(std::make_unique<View>(*this, m_activityController.get())),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_bookmarkModule(std::make_unique<bookmarks::Module>(*this, events, services.bookmarks)),
      m_dappsModule(std::make_unique<dapps::Module>(*this, services.dappPermissions, services.walletAccount)),
      m_currentAccountModule(std::make_unique<current_account::Module>(
          events, services.walletAccount, services.network, services.token, services.currency)) {}

Module::~Module() = default;

void Module::load() {
  global::setContextProperty("browserSection", m_viewVariant);
  m_currentAccountModule->load();
  m_bookmarkModule->load();
  m_dappsModule->load();
  m_view->load();
}

void Module::destroy() {
  m_viewVariant = QVariant();
  m_view.reset();
  m_activityController.reset();
  if (m_bookmarkModule) m_bookmarkModule->destroy();
  if (m_dappsModule) m_dappsModule->destroy();
  if (m_currentAccountModule) m_currentAccountModule->destroy();
}

void Module::checkIfModuleDidLoad() {
  if (!m_bookmarkModule->isLoaded() || !m_dappsModule->isLoaded() || !m_currentAccountModule->isLoaded()) return;
  m_moduleLoaded = true;
  if (m_didLoad) m_didLoad();
}

void Module::onActivated() {
  m_bookmarkModule->onActivated();
  m_dappsModule->loadDapps();
}

}  // namespace browser_section
