/*
 * Shows the permissions service's grants as a list of dapps and passes requests for changes to the
 * service. The list is never edited in place: each change is followed by fetchDapps, which
 * rebuilds it from what the service then holds, so a change that failed needs no undoing. The
 * first fill comes from loadDapps, and the view has to exist for a rebuild to do anything.
 */
#include "modules/browser_section/dapps/module.h"

#include <utility>
#include <vector>

#include "modules/browser_section/dapps/accounts_model.h"
#include "modules/browser_section/dapps/controller.h"
#include "modules/browser_section/dapps/dapps_model.h"
#include "modules/browser_section/dapps/permissions_model.h"
#include "services/dapp_permissions/service.h"
#include "services/global/qml_engine.h"

namespace browser_section::dapps {

Module::Module(Delegate& delegate, std::shared_ptr<dapp_permissions::Service> dappPermissionsService,
               std::shared_ptr<wallet_account::Service> walletAccountService)
    : m_delegate(delegate),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(std::move(dappPermissionsService), std::move(walletAccountService))) {}

Module::~Module() = default;

void Module::load() {
  global::setContextProperty("dappPermissionsModule", m_viewVariant);
  m_view->load();
}

void Module::destroy() {
  // The variant holds a bare pointer to the view, so it is emptied before the view is deleted.
  m_viewVariant = QVariant();
  m_view.reset();
}

void Module::viewDidLoad() {
  // Set first, so the module already counts as loaded when the delegate hears of it.
  m_moduleLoaded = true;
  m_delegate.dappsDidLoad();
}

void Module::loadDapps() {
  // Later calls return here; from then on the list is renewed by the methods that change
  // permissions, which call fetchDapps directly.
  if (m_dappsLoaded) return;
  fetchDapps();
  m_dappsLoaded = true;
}

// Groups the service's entries, each a name with one address, into one row per name, in the order
// the names first appear. Entries (A, 0x1), (B, 0x1), (A, 0x2) give two rows: A with accounts 0x1
// and 0x2, and B with 0x1, provided the wallet knows both addresses.
void Module::fetchDapps() {
  if (!m_view) return;
  DappsModel& model = m_view->dappsModel();
  // Cleared before the service is looked for, so without a service the list ends up empty and not
  // stale.
  model.clear();
  auto* service = m_controller->dappPermissions();
  if (!service) return;
  std::vector<DappItem> items;
  for (const auto& entry : service->getDapps()) {
    const QString name = QString::fromStdString(entry.name);
    // Points into the vector, which may move its elements when it grows. It is therefore looked up
    // afresh for each entry and taken from back() after a push.
    DappItem* item = nullptr;
    for (auto& known : items)
      if (known.name == name) {
        item = &known;
        break;
      }
    if (!item) {
      DappItem fresh{name, std::make_shared<AccountsModel>(), std::make_shared<PermissionsModel>()};
      // In the order they were granted.
      for (const auto permission : entry.permissions)
        fresh.permissions->addItem(QString::fromStdString(dapp_permissions::permissionText(permission)));
      items.push_back(std::move(fresh));
      item = &items.back();
    }
    // An address without a wallet account gives null, which addItem skips; the dapp keeps its row
    // even if no account is left in it.
    item->accounts->addItem(m_controller->getAccountByAddress(entry.address));
  }
  // Rows go to the model only when their accounts are complete, so QML does not see a dapp half
  // filled.
  for (auto& item : items) model.addItem(std::move(item));
}

// Only asks, so the list is not rebuilt; without a service the answer is false.
bool Module::hasPermission(const std::string& hostname, const std::string& address, const std::string& permission) {
  auto* service = m_controller->dappPermissions();
  return service && service->hasPermission(hostname, address, dapp_permissions::parseDappPermission(permission));
}

void Module::addPermission(const std::string& hostname, const std::string& address, const std::string& permission) {
  if (auto* service = m_controller->dappPermissions())
    service->addPermission(hostname, address, dapp_permissions::parseDappPermission(permission));
  fetchDapps();
}

std::string Module::removePermission(const std::string& dapp, const std::string& address,
                                     const std::string& permission) {
  std::string error;
  if (auto* service = m_controller->dappPermissions())
    error = service->removePermission(dapp, address, dapp_permissions::parseDappPermission(permission));
  // Runs whether or not an error came back, so the list shows the service's state in both cases.
  // The error is kept in a local until the rebuild is done.
  fetchDapps();
  return error;
}

std::string Module::disconnectAddress(const std::string& dapp, const std::string& address) {
  // Stays empty when there is no service to ask.
  std::string error;
  if (auto* service = m_controller->dappPermissions()) error = service->disconnectAddress(dapp, address);
  fetchDapps();
  return error;
}

void Module::disconnect(const std::string& dapp) {
  if (auto* service = m_controller->dappPermissions()) service->disconnect(dapp);
  fetchDapps();
}

}  // namespace browser_section::dapps
