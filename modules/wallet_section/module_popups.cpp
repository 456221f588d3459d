// The popups the wallet section opens: adding an account and editing one.
#include "modules/wallet_section/module.h"

#include "modules/wallet_section/add_account_popup/module.h"
#include "modules/wallet_section/view.h"

namespace wallet_section {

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

void Module::destroyAddAccountPopup() {
  if (!m_addAccountModule) return;
  emit m_view->destroyAddAccountPopup();
  m_addAccountModule->destroy();
  m_addAccountModule.reset();
}

}  // namespace wallet_section
