// The wallet section's controller: the services the section module and its filter
// read, and the few answers built from them that the section, its view and the
// overview share (the display currency, an amount in a currency's format, the
// backend's paired-device and checksum answers).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace currency { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace wallet_account { class Service; }
namespace wallet_common { class CurrencyAmount; }

namespace wallet_section {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<settings::Service> settingsService,
             std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<currency::Service> currencyService, std::shared_ptr<network::Service> networkService);

  AccessInterface& delegate() const { return m_delegate; }
  settings::Service* settingsService() const { return m_settingsService.get(); }
  wallet_account::Service* walletAccountService() const { return m_walletAccountService.get(); }
  network::Service* networkService() const { return m_networkService.get(); }

  // The kept currency in ASCII upper case; "USD" when none is kept.
  std::string currentCurrency() const;
  // The amount in the format the currency service keeps for the key.
  std::shared_ptr<wallet_common::CurrencyAmount> currencyAmount(double amount, const std::string& key) const;
  // The chain ids of the enabled current networks.
  std::vector<std::int64_t> enabledChainIds() const;

 private:
  AccessInterface& m_delegate;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<currency::Service> m_currencyService;
  std::shared_ptr<network::Service> m_networkService;
};

}  // namespace wallet_section
