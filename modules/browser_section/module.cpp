/*
 * Wires the browser section together: it builds the activity list, bookmarks, dapps and current
 * account, shows them to QML, and gives web pages a wallet through the provider. load must come
 * before activation, and it also makes the provider. Parts report back through
 * checkIfModuleDidLoad, which tells the owner. The provider reaches the parts through callbacks
 * that hold this module, so destroy drops it before them.
 */
#include "modules/browser_section/module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>
#include <utility>

#include "core/config/process_state.h"
#include "modules/browser_section/current_account/module.h"
#include "modules/browser_section/provider/provider.h"
#include "platform/common/owner_only.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/network/service.h"
#include "modules/wallet_section/activity/controller.h"
#include "services/global/qml_engine.h"

namespace browser_section {

// Members are built in the order the header declares them, so the activity controller must stay
// declared before the view, which takes its raw pointer.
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
          events, services.walletAccount, services.network, services.token, services.currency)),
      m_networkService(services.network) {}

Module::~Module() = default;

// The current account is given no delegate to report to, so it loads first: when the later parts
// trigger the check, it can already be counted.
void Module::load() {
  global::setContextProperty("browserSection", m_viewVariant);
  m_currentAccountModule->load();
  m_bookmarkModule->load();
  m_dappsModule->load();
  m_view->load();
  makeProvider();
  global::setContextProperty("dappProvider", QVariant::fromValue(static_cast<QObject*>(m_provider.get())));
}

void Module::makeProvider() {
  provider::Wallet wallet;
  wallet.currentAddress = [this]() -> std::string {
    const current_account::View* shown = m_currentAccountModule ? m_currentAccountModule->view() : nullptr;
    return shown ? shown->address().toStdString() : std::string();
  };
  // Throws when there is no network, which the provider turns into an internal error for the page.
  // The service is captured as a shared pointer, so it lives as long as this callback.
  wallet.chainId = [network = m_networkService]() -> std::int64_t {
    const auto appNetwork = network ? network->resolveAppNetwork() : nullptr;
    if (!appNetwork) throw std::runtime_error("no app network");
    return appNetwork->chainId();
  };
  // Must name the same permission as grant below: the provider reads a grant back through this
  // check before it tells a page the account.
  wallet.isGranted = [this](const std::string& host, const std::string& address) {
    return m_dappsModule && m_dappsModule->hasPermission(host, address, "web3");
  };
  wallet.grant = [this](const std::string& host, const std::string& address) {
    if (m_dappsModule) m_dappsModule->addPermission(host, address, "web3");
  };
  // Each profile's pages keep their cookies and storage in a folder of their own.
  QString keyUid;
  // Without a profile keyUid stays empty; storageFolder then gives an empty path, and the provider
  // gets an empty storage name as well.
  if (const global::UserProfile* profile = global::getUserProfile()) keyUid = profile->getKeyUid();
  std::string dataFolder;
  try {
    dataFolder = startup::folders().dataFolder;
  } catch (const std::logic_error&) {
    // No program around the module (a test of it alone): pages keep nothing on disk.
  }
  const QString folder = provider::storageFolder(dataFolder, keyUid);
  // Downloads wait beside the profile's web storage (or in the temporary folder) until
  // the user keeps them.
  const QString held = folder.isEmpty()
                           ? QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath("veltrix-held-downloads")
                           : folder + QStringLiteral("/held-downloads");
  // Cookies, storage and downloads are the owner's alone, also where an earlier run or
  // the user left them open.
  if (!folder.isEmpty()) {
    makeOwnerOnlyFolder(QFile::encodeName(QFileInfo(folder).absolutePath()).toStdString());
    makeOwnerOnlyFolder(QFile::encodeName(folder).toStdString());
    restrictTreeToOwner(QFile::encodeName(folder).toStdString());
  }
  makeOwnerOnlyFolder(QFile::encodeName(held).toStdString());
  m_provider = std::make_unique<provider::Provider>(std::move(wallet), folder.isEmpty() ? QString() : "veltrix-" + keyUid,
                                                     folder, held,
                                                     QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
}

// Each user goes before what it uses: the provider's callbacks call the parts, the variant points
// at the view, and the view was given the activity controller's raw pointer.
void Module::destroy() {
  m_provider.reset();
  m_viewVariant = QVariant();
  m_view.reset();
  m_activityController.reset();
  if (m_bookmarkModule) m_bookmarkModule->destroy();
  if (m_dappsModule) m_dappsModule->destroy();
  if (m_currentAccountModule) m_currentAccountModule->destroy();
}

// Keeps no mark of having told the owner: each report that finds all three parts loaded calls
// didLoad again.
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
