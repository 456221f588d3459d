/*
 * Gives QML the two account lists and the current selection, and passes the page's changes on to
 * the module. Account and keypair edits do not touch the lists here; the module updates them when
 * the matching events arrive. Only the drag preview and the selection are handled on the spot. The
 * selected keypair and account are shared references into the keypair list, so they outlive a
 * refill until reselect() replaces them.
 */
#include "modules/profile_section/wallet/accounts/view.h"

#include "core/utils/ascii_case.h"
#include "modules/profile_section/wallet/accounts/model.h"
#include "modules/profile_section/wallet/accounts/module.h"
#include "modules/shared_models/key_pair_account_model.h"
#include "modules/shared_models/key_pair_model.h"
#include "qml_bridge/boundary_guard.h"

namespace profile_section::wallet::accounts {

// The variant wraps the pointer of m_accounts, so that member has to be declared before
// m_accountsVariant.
View::View(Module& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_accounts(std::make_unique<Model>()),
      m_accountsVariant(QVariant::fromValue(static_cast<QObject*>(m_accounts.get()))),
      m_keyPairModel(std::make_unique<shared_models::KeyPairModel>()) {}

View::~View() = default;

// The module fills the lists during this call, so the models must exist by then, as they do from
// the constructor.
void View::load() { m_delegate.viewDidLoad(); }

// Sets keypair and account together, or clears both when no account has the address. Letter case
// is ignored, so a checksummed address finds the same account as its lower-case form.
void View::selectAccount(const QString& address) {
  m_selectedKeyPair.reset();
  m_selectedAccount.reset();
  const std::string wanted = address.toStdString();
  for (const auto& keypair : m_keyPairModel->items()) {
    for (const auto& account : keypair->getAccountsModel()->items())
      if (equalsIgnoringAsciiCase(account->getAddress().toStdString(), wanted)) {
        m_selectedKeyPair = keypair;
        m_selectedAccount = account;
        break;
      }
    // The inner break leaves only the loop over one keypair's accounts; this one ends the search.
    if (m_selectedAccount) break;
  }
  // Both signals go out even if the same items were found again. reselect() relies on this to make
  // the page read values that changed inside an item.
  emit selectedKeyPairChanged();
  emit selectedAccountChanged();
}

// With nothing selected it does nothing and emits no signal.
void View::reselect() {
  if (m_selectedAccount) selectAccount(m_selectedAccount->getAddress());
}

QVariant View::getSelectedKeyPair() const {
  BRIDGE_SLOT -> QVariant {
    return m_selectedKeyPair ? QVariant::fromValue(static_cast<QObject*>(m_selectedKeyPair.get())) : QVariant();
  };
}

QVariant View::getSelectedAccount() const {
  BRIDGE_SLOT -> QVariant {
    return m_selectedAccount ? QVariant::fromValue(static_cast<QObject*>(m_selectedAccount.get())) : QVariant();
  };
}

void View::setSelectedAccount(const QString& address) {
  BRIDGE_SLOT { selectAccount(address); };
}

QVariant View::getAccounts() const {
  BRIDGE_SLOT { return m_accountsVariant; };
}

void View::updateAccount(const QString& address, const QString& accountName, const QString& colorId,
                         const QString& emoji) {
  BRIDGE_SLOT {
    m_delegate.updateAccount(address.toStdString(), accountName.toStdString(), colorId.toStdString(),
                             emoji.toStdString());
  };
}

// Nothing is returned to QML; a failure comes back through the operationFailed signal.
void View::deleteAccount(const QString& address, const QString& password) {
  BRIDGE_SLOT { m_delegate.deleteAccount(address.toStdString(), password.toStdString()); };
}

void View::deleteKeypair(const QString& keyUid, const QString& password) {
  BRIDGE_SLOT { m_delegate.deleteKeypair(keyUid.toStdString(), password.toStdString()); };
}

QVariant View::getKeyPairModel() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_keyPairModel.get())); };
}

bool View::keypairNameExists(const QString& name) const {
  BRIDGE_SLOT { return m_keyPairModel->keypairNameExists(name); };
}

void View::renameKeypair(const QString& keyUid, const QString& name) {
  BRIDGE_SLOT { m_delegate.renameKeypair(keyUid.toStdString(), name.toStdString()); };
}

// Moves the row in the shown list only, for a drag in progress; nothing is stored.
void View::moveAccount(qlonglong fromRow, qlonglong toRow) {
  BRIDGE_SLOT { m_accounts->moveItem(fromRow, toRow); };
}

// Takes the rows as they were before the drag, not after its steps: dragging row 0 past 1 to 2 is
// moveAccount(0, 1), moveAccount(1, 2), then moveAccountFinally(0, 2).
void View::moveAccountFinally(qlonglong fromRow, qlonglong toRow) {
  BRIDGE_SLOT { m_delegate.moveAccountFinally(fromRow, toRow); };
}

void View::updateWatchAccountHiddenFromTotalBalance(const QString& address, bool hideFromTotalBalance) {
  BRIDGE_SLOT { m_delegate.updateWatchAccountHiddenFromTotalBalance(address.toStdString(), hideFromTotalBalance); };
}

}  // namespace profile_section::wallet::accounts
