// What the accounts module reaches of the services: the wallet account service's
// store and operations, the user's currency and its format, the test-networks
// setting and whether the token market data is still loading.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/accounts/wallet_account_dto.h"
#include "records/wallet/currency_format_dto.h"

namespace currency { class Service; }
namespace network { class Service; }
namespace wallet_account { class Service; }

namespace wallet_section::accounts {

class AccessInterface;

using AccountRef = std::shared_ptr<records::accounts::WalletAccountDto>;

class Controller {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<network::Service> networkService, std::shared_ptr<currency::Service> currencyService);
  ~Controller();

  // The user's currency in ASCII upper case; "USD" when none is kept.
  std::string getCurrentCurrencyOrDefault() const;
  records::wallet::CurrencyFormatDto getCurrencyFormat(const std::string& currency) const;
  double getCurrencyBalanceForAddress(const std::string& address, const std::vector<std::int64_t>& chainIds) const;
  bool areTestNetworksEnabled() const;
  // The token prices or market values are still being fetched.
  bool tokensLoading() const;

  std::vector<AccountRef> getWalletAccounts() const;
  std::vector<AccountRef> getAccountsByAddresses(const std::vector<std::string>& addresses) const;
  AccountRef getAccountByAddress(const std::string& address) const;
  bool isQuilletAccount(const AccountRef& account) const;
  void deleteAccount(const std::string& address, const std::string& password);
  // The service's refusal, empty once the change is stored.
  std::string updateWalletAccount(const std::string& address, const std::string& accountName,
                                  const std::string& colorId, const std::string& emoji);
  void updateWatchAccountHiddenFromTotalBalance(const std::string& address, bool hideFromTotalBalance);

 private:
  [[maybe_unused]] AccessInterface& m_delegate;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<currency::Service> m_currencyService;
};

}  // namespace wallet_section::accounts
