/*
 * Answers QML by calling the supplied function afresh on each request, so the view itself caches
 * no accounts.
 */
#include "modules/communities/wallet_accounts_view.h"

namespace communities {

WalletAccountsView::WalletAccountsView(std::function<QString()> accountsJson, QObject* parent)
    : bridge::BridgeObject(parent), m_accountsJson(std::move(accountsJson)) {}

QString WalletAccountsView::getWalletAccounts() const {
  BRIDGE_SLOT { return m_accountsJson(); };
}

}  // namespace communities
