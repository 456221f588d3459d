/*
 * Holds the wallet section's shared services and answers small queries from them on demand. Each
 * answer reads the current service state when called and caches nothing, so a settings or network
 * change shows up at the next call. The settings, currency and network services may each be null,
 * and the query that needs one then falls back to a default.
 */
#include "modules/wallet_section/controller.h"

#include <utility>

#include "core/utils/ascii_case.h"
#include "records/wallet/currency_format_dto.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/wallet_common/currency_amount.h"

namespace wallet_section {

Controller::Controller(AccessInterface& delegate, std::shared_ptr<settings::Service> settingsService,
                       std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<currency::Service> currencyService,
                       std::shared_ptr<network::Service> networkService)
    : m_delegate(delegate),
      m_settingsService(std::move(settingsService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_currencyService(std::move(currencyService)),
      m_networkService(std::move(networkService)) {}

std::string Controller::currentCurrency() const {
  // Read from the kept record: a profile that never chose a currency reads "USD"
  // without anything being saved or announced.
  const std::string kept = m_settingsService ? m_settingsService->settings().currency : std::string();
  // Nothing kept gives "USD", and a kept "eur" is returned as "EUR".
  return kept.empty() ? std::string("USD") : asciiUpper(kept);
}

std::shared_ptr<wallet_common::CurrencyAmount> Controller::currencyAmount(double amount, const std::string& key) const {
  // Without a currency service the key doubles as the symbol, with 0 display decimals and trailing
  // zeroes stripped.
  if (!m_currencyService) return wallet_common::newCurrencyAmount(amount, key, key, 0, true);
  const records::wallet::CurrencyFormatDto format = m_currencyService->getCurrencyFormat(key);
  return wallet_common::newCurrencyAmount(amount, format.key, format.symbol, format.displayDecimals,
                                          format.stripTrailingZeroes);
}

std::vector<std::int64_t> Controller::enabledChainIds() const {
  // An empty list can mean no network service as well as no enabled chain.
  return m_networkService ? m_networkService->getEnabledChainIds() : std::vector<std::int64_t>{};
}

}  // namespace wallet_section
