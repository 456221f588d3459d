// The popups the wallet section opens: adding an account and editing one.
#include "modules/wallet_section/module.h"

#include <QCoreApplication>
#include <QMetaObject>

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

// The popup asks to be closed from inside its own handlers (a store, a cancel): it is
// forgotten at once and deleted once they have returned, so nothing runs on a
// deleted module or view.
void Module::destroyAddAccountPopup() {
  if (!m_addAccountModule) return;
  emit m_view->destroyAddAccountPopup();
  std::shared_ptr<add_account::AccessInterface> closed(m_addAccountModule.release());
  QObject* context = QCoreApplication::instance();
  if (!context) {
    closed->destroy();
    return;
  }
  QMetaObject::invokeMethod(context, [closed] { closed->destroy(); }, Qt::QueuedConnection);
}

}  // namespace wallet_section
