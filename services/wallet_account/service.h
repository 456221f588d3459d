// The wallet account service: wallet accounts and keypairs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/accounts/wallet_account_dto.h"

class EventEmitter;
class ThreadPool;
namespace accounts { class Service; }
namespace currency { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace token { class Service; }

namespace wallet_account {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<accounts::Service> accountsService, std::shared_ptr<token::Service> tokenService,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<currency::Service> currencyService);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // The wallet account with that address (case ignored); none until the wallet
  // accounts are kept here.
  std::optional<records::accounts::WalletAccountDto> getAccountByAddress(const std::string& address) const;
  // The keypair of that key UID among the known keypairs, read from the backend
  // (accounts_getKeypairs) on first use. A failed read raises and is tried again
  // at the next call.
  std::optional<records::accounts::KeypairDto> getKnownKeypairByKeyUid(const std::string& keyUid);
  // Marks the address as shown to the user (accounts_addressWasShown); a failure is
  // logged, never raised.
  void addressWasShown(const std::string& address);
  // Reloads balances and collectibles once the wallet data is kept here.
  void refreshWalletData();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<currency::Service> m_currencyService;
  std::optional<std::vector<records::accounts::KeypairDto>> m_keypairs;
};

}  // namespace wallet_account
