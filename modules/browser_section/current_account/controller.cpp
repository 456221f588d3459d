/*
 * Answers the account module's questions from four shared services, each of which may be null. A
 * missing service gives a neutral answer (no accounts, no chains, a zero balance, a default
 * format) instead of a crash. Nothing is cached, so each call reads the services as they are at
 * that moment.
 */
#include "modules/browser_section/current_account/controller.h"

#include <utility>

#include "core/utils/ascii_case.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

namespace browser_section::current_account {

Controller::Controller(std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<network::Service> networkService, std::shared_ptr<token::Service> tokenService,
                       std::shared_ptr<currency::Service> currencyService)
    : m_walletAccountService(std::move(walletAccountService)),
      m_networkService(std::move(networkService)),
      m_tokenService(std::move(tokenService)),
      m_currencyService(std::move(currencyService)) {}

Controller::~Controller() = default;

std::vector<AccountRef> Controller::getWalletAccounts() const {
  return m_walletAccountService ? m_walletAccountService->getWalletAccounts() : std::vector<AccountRef>{};
}

// The list is fetched anew, so an index means something only against the wallet's present order.
// With three accounts, 0 to 2 give a record, while -1 and 3 give null.
AccountRef Controller::getAccountByIndex(std::int64_t index) const {
  const auto accounts = getWalletAccounts();
  if (index < 0 || index >= static_cast<std::int64_t>(accounts.size())) return nullptr;
  return accounts[static_cast<std::size_t>(index)];
}

// The settings are reached through the wallet account service, so without that service the answer
// is "USD" too. A kept "eur" comes back as "EUR".
std::string Controller::getCurrentCurrency() const {
  auto* settings = m_walletAccountService ? m_walletAccountService->settingsService().get() : nullptr;
  const std::string currency = settings ? asciiUpper(settings->getCurrency()) : std::string();
  return currency.empty() ? std::string("USD") : currency;
}

records::wallet::CurrencyFormatDto Controller::getCurrencyFormat(const std::string& currency) const {
  // Without the service the currency code is passed for both arguments of the default format.
  if (!m_currencyService) return currency::defaultCurrencyFormat(currency, currency);
  return m_currencyService->getCurrencyFormat(currency);
}

std::vector<std::int64_t> Controller::getEnabledChainIds() const {
  return m_networkService ? m_networkService->getEnabledChainIds() : std::vector<std::int64_t>{};
}

// The service totals over a list of addresses, so the single address is wrapped in a list of one.
double Controller::getCurrencyBalanceForAddress(const std::string& address,
                                                const std::vector<std::int64_t>& chainIds) const {
  return m_walletAccountService ? m_walletAccountService->getTotalCurrencyBalance({address}, chainIds) : 0.0;
}

bool Controller::isTokenDataLoading() const { return m_tokenService && m_tokenService->getTokensMarketValuesLoading(); }

}  // namespace browser_section::current_account
