// The popups the wallet section opens: adding an account, editing one, and making a
// keypair this device cannot sign with fully operable.
#include "modules/wallet_section/module.h"

#include "modules/keypair_import/module.h"
#include "modules/popup_state/delete_after_handler.h"
#include "modules/wallet_section/add_account_popup/module.h"
#include "modules/wallet_section/filter.h"
#include "modules/wallet_section/view.h"
#include "services/wallet_account/service.h"

namespace wallet_section {

using popup_state::deleteAfterHandler;

add_account::AccessInterface* Module::newAddAccountModule() {
  destroyAddAccountPopup();
  if (!m_services.walletAccount) return nullptr;
  m_addAccountModule =
      std::make_unique<add_account::Module>(*this, m_services.events, m_services.accounts, m_services.walletAccount);
  return m_addAccountModule.get();
}

void Module::runAddAccountPopup(bool addingWatchOnlyAccount) {
  if (auto* popup = newAddAccountModule()) popup->loadForAddingAccount(addingWatchOnlyAccount);
}

void Module::runEditAccountPopup(const QString& address) {
  if (auto* popup = newAddAccountModule()) popup->loadForEditingAccount(address);
}

QVariant Module::getAddAccountModule() const {
  return m_addAccountModule ? m_addAccountModule->getModuleAsVariant() : QVariant();
}

void Module::onAddAccountModuleLoaded() { emit m_view->displayAddAccountPopup(); }

// The popup asks to be closed from inside its own handlers (a store, a cancel): it is
// forgotten at once and deleted once they have returned, so nothing runs on a
// deleted module or view.
void Module::destroyAddAccountPopup() {
  if (!m_addAccountModule) return;
  emit m_view->destroyAddAccountPopup();
  deleteAfterHandler(m_addAccountModule);
}

void Module::runKeypairImportPopup() {
  if (!m_services.walletAccount || m_filter->addresses().size() != 1) return;
  const auto keypair = m_services.walletAccount->getKeypairByAccountAddress(m_filter->addresses().front());
  if (!keypair) return;
  // A popup still held is replaced, not closed: QML shows the new module in the same
  // popup when it loads, and the old one is released once this call has returned.
  deleteAfterHandler(m_keypairImportModule);
  m_keypairImportModule = std::make_unique<keypair_import::Module>(
      *this, m_services.events, m_services.accounts, m_services.walletAccount, m_services.devices,
      "wallet-section-module");
  // The module stays reachable while it loads: its first step tells QML to show it.
  keypair_import::AccessInterface* module = m_keypairImportModule.get();
  module->load(QString::fromStdString(keypair->keyUid), keypair_import::ImportOption::SelectImportMethod);
  if (m_keypairImportModule.get() == module) emit m_view->keypairImportModuleChanged();
}

QVariant Module::getKeypairImportModule() const {
  return m_keypairImportModule ? m_keypairImportModule->getModuleAsVariant() : QVariant();
}

void Module::onKeypairImportModuleLoaded() { emit m_view->displayKeypairImportPopup(); }

void Module::destroyKeypairImportPopup() {
  if (!m_keypairImportModule) return;
  emit m_view->destroyKeypairImportPopup();
  deleteAfterHandler(m_keypairImportModule);
  emit m_view->keypairImportModuleChanged();
}

}  // namespace wallet_section
