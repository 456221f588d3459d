/*
 * Passes the accounts module's questions and orders on to the services. Account operations go to
 * the wallet account service, which also gives access to the settings and token services. Those
 * two and the currency service may be absent, and each method that needs one has an answer for
 * that case. The wallet account service is used without a check, so it must be supplied at
 * construction.
 */
#include "modules/wallet_section/accounts/controller.h"

#include <utility>

#include "core/utils/ascii_case.h"
#include "services/currency/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

namespace wallet_section::accounts {

Controller::Controller(AccessInterface& delegate, std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<network::Service> networkService,
                       std::shared_ptr<currency::Service> currencyService)
    : m_delegate(delegate),
      m_walletAccountService(std::move(walletAccountService)),
      m_networkService(std::move(networkService)),
      m_currencyService(std::move(currencyService)) {}
Controller::~Controller() = default;

// Missing settings and an empty stored currency both end as an empty string and so share one
// fallback: "eur" gives "EUR", while nothing stored gives "USD".
std::string Controller::getCurrentCurrencyOrDefault() const {
  const auto& settings = m_walletAccountService->settingsService();
  const std::string currency = settings ? asciiUpper(settings->getCurrency()) : std::string();
  return currency.empty() ? std::string("USD") : currency;
}

records::wallet::CurrencyFormatDto Controller::getCurrencyFormat(const std::string& currency) const {
  // Without a currency service the format is built from the currency code alone, so amounts can
  // still be shown.
  if (!m_currencyService) return currency::defaultCurrencyFormat(currency, currency);
  return m_currencyService->getCurrencyFormat(currency);
}

double Controller::getCurrencyBalanceForAddress(const std::string& address,
                                                const std::vector<std::int64_t>& chainIds) const {
  // The service totals over a list of addresses; a list of one gives the balance of that single
  // account on the given chains.
  return m_walletAccountService->getTotalCurrencyBalance({address}, chainIds);
}

bool Controller::areTestNetworksEnabled() const {
  const auto& settings = m_walletAccountService->settingsService();
  // With no settings service the answer is false, the same as when test networks are switched off.
  return settings && settings->areTestNetworksEnabled();
}

bool Controller::tokensLoading() const {
  const auto& tokens = m_walletAccountService->tokenService();
  // Without a token service nothing is being fetched, so this is false and rows do not wait for
  // prices that cannot come.
  return tokens && tokens->getTokensMarketValuesLoading();
}

std::vector<AccountRef> Controller::getWalletAccounts() const { return m_walletAccountService->getWalletAccounts(); }

std::vector<AccountRef> Controller::getAccountsByAddresses(const std::vector<std::string>& addresses) const {
  return m_walletAccountService->getAccountsByAddresses(addresses);
}

AccountRef Controller::getAccountByAddress(const std::string& address) const {
  return m_walletAccountService->getAccountByAddress(address);
}

bool Controller::isQuilletAccount(const AccountRef& account) const {
  return m_walletAccountService->isQuilletAccount(account);
}

// The password is only passed through; the controller keeps no copy.
void Controller::deleteAccount(const std::string& address, const std::string& password) {
  m_walletAccountService->deleteAccount(address, password);
}

// The returned text has to be checked by the caller: a refusal is reported through it, and only an
// empty string means success.
std::string Controller::updateWalletAccount(const std::string& address, const std::string& accountName,
                                            const std::string& colorId, const std::string& emoji) {
  return m_walletAccountService->updateWalletAccount(address, accountName, colorId, emoji);
}

// Unlike updateWalletAccount, this hands no result text back to the caller.
void Controller::updateWatchAccountHiddenFromTotalBalance(const std::string& address, bool hideFromTotalBalance) {
  m_walletAccountService->updateWatchAccountHiddenFromTotalBalance(address, hideFromTotalBalance);
}

}  // namespace wallet_section::accounts
