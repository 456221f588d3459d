// What the browser's current account reaches of the services: the wallet accounts in
// the user's order, the user's currency and its format, the enabled chains, the test
// networks setting and whether the token market data is still loading.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/accounts/wallet_account_dto.h"
#include "records/wallet/currency_format_dto.h"

namespace currency { class Service; }
namespace network { class Service; }
namespace token { class Service; }
namespace wallet_account { class Service; }

namespace browser_section::current_account {

using AccountRef = std::shared_ptr<records::accounts::WalletAccountDto>;

class Controller {
 public:
  Controller(std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<network::Service> networkService, std::shared_ptr<token::Service> tokenService,
             std::shared_ptr<currency::Service> currencyService);
  ~Controller();

  std::vector<AccountRef> getWalletAccounts() const;
  // None outside 0 and the count less one.
  AccountRef getAccountByIndex(std::int64_t index) const;
  // The user's currency in ASCII upper case; "USD" when none is kept.
  std::string getCurrentCurrency() const;
  records::wallet::CurrencyFormatDto getCurrencyFormat(const std::string& currency) const;
  std::vector<std::int64_t> getEnabledChainIds() const;
  double getCurrencyBalanceForAddress(const std::string& address, const std::vector<std::int64_t>& chainIds) const;
  bool isTokenDataLoading() const;

 private:
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<currency::Service> m_currencyService;
};

}  // namespace browser_section::current_account
