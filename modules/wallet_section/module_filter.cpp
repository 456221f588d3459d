// The wallet section's filter operations, their announcement to QML and to the
// sub-modules, the total balance and the display currency.
#include "modules/wallet_section/module.h"

#include <QStringList>

#include "modules/wallet_section/activity/controller.h"
#include "modules/wallet_section/controller.h"
#include "modules/wallet_section/filter.h"
#include "modules/wallet_section/keypair_operability.h"
#include "modules/wallet_section/overview/module.h"
#include "modules/wallet_section/view.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"
#include "services/wallet_common/currency_amount.h"

namespace wallet_section {

std::vector<std::string> Module::getNonHiddenWalletAddresses() const {
  std::vector<std::string> addresses;
  if (!m_services.walletAccount) return addresses;
  for (const auto& account : m_services.walletAccount->getWalletAccounts())
    if (!account->hideFromTotalBalance) addresses.push_back(account->address);
  return addresses;
}

void Module::setFilterAddress(const QString& address) {
  const std::string text = address.toStdString();
  const auto keypair =
      m_services.walletAccount ? m_services.walletAccount->getKeypairByAccountAddress(text) : nullptr;
  m_view->setKeypairOperabilityForObservedAccount(
      keypair ? QString::fromStdString(keypairOperability(*keypair)) : QString());
  m_filter->setAddress(text);
  m_allCollectiblesModule->setSelectedAccount(text);
  m_overviewModule->setIsAllAccounts(false);
  m_view->setAddressFilters(address);
  notifyFilterChanged();
  propagateFilter();
}

void Module::setFilterAllAddresses() {
  m_view->setKeypairOperabilityForObservedAccount(QString());
  m_filter->setAddresses(getNonHiddenWalletAddresses());
  m_allCollectiblesModule->setSelectedAccount("");
  m_view->setAddressFilters(QString::fromStdString(m_filter->joinedAddresses()));
  m_overviewModule->setIsAllAccounts(true);
  refreshFilter();
}

void Module::notifyFilterChanged() {
  emit m_view->filterChanged(m_overviewModule->getIsAllAccounts() ? QString() : m_view->getAddressFilters());
}

// The sub-modules hear of a change in this fixed order; the token selector, the
// second send, saved and followed addresses, buying crypto and networks modules do
// not follow the filter.
void Module::propagateFilter() {
  const Filter& filter = *m_filter;
  m_overviewModule->filterChanged(filter.addresses(), filter.chainIds());
  m_accountsModule->filterChanged(filter);
  m_sendModule->filterChanged(filter);
  m_activityController->setFilterAddressesAndChains(filter.addresses(), filter.chainIds());
  m_allTokensModule->filterChanged(filter);
  m_allCollectiblesModule->refreshWalletAccounts();
  m_assetsModule->filterChanged(filter);
  m_assetsViewModule->filterChanged(filter);
  m_filter->clearChanged();
}

void Module::refreshFilter() {
  notifyFilterChanged();
  propagateFilter();
}

void Module::setTotalCurrencyBalance() {
  if (!m_services.walletAccount) return;
  const double total =
      m_services.walletAccount->getTotalCurrencyBalance(getNonHiddenWalletAddresses(), m_filter->chainIds());
  m_view->setTotalCurrencyBalance(m_controller->currencyAmount(total, m_controller->currentCurrency()));
}

QString Module::getCurrentCurrency() const { return QString::fromStdString(m_controller->currentCurrency()); }

void Module::updateCurrency(const QString& currency) {
  // The setting is saved as given; the settings service's copy is lower-cased and
  // "currencyUpdated" is announced once the backend took it.
  if (m_services.settings) m_services.settings->saveCurrency(currency.toStdString());
}

std::shared_ptr<wallet_common::CurrencyAmount> Module::getCurrencyAmount(double amount,
                                                                         const QString& tokenKey) const {
  return m_controller->currencyAmount(amount, tokenKey.toStdString());
}

}  // namespace wallet_section
