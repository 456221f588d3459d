#include "services/wallet_account/service.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

#include "core/json/field_table.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/exception_type.h"

namespace wallet_account {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<accounts::Service> accountsService,
                 std::shared_ptr<token::Service> tokenService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<currency::Service> currencyService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_accountsService(std::move(accountsService)),
      m_tokenService(std::move(tokenService)),
      m_networkService(std::move(networkService)),
      m_currencyService(std::move(currencyService)) {}

// Nothing to load yet: the wallet accounts arrive with the wallet work.
void Service::init() {}

void Service::destroy() {}

std::optional<records::accounts::WalletAccountDto> Service::getAccountByAddress(const std::string&) const {
  return std::nullopt;
}

std::optional<records::accounts::KeypairDto> Service::getKnownKeypairByKeyUid(const std::string& keyUid) {
  if (!m_keypairs) {
    const nlohmann::ordered_json result = callPrivateRPC("accounts_getKeypairs", nlohmann::ordered_json::array()).result;
    std::vector<records::accounts::KeypairDto> keypairs;
    if (result.is_array())
      for (const auto& item : result) keypairs.push_back(*records::accounts::toKeypairDto(item));
    m_keypairs = std::move(keypairs);
  }
  for (const records::accounts::KeypairDto& keypair : *m_keypairs)
    if (keypair.keyUid == keyUid) return keypair;
  return std::nullopt;
}

void Service::addressWasShown(const std::string& address) {
  static const vlog::Logger log{"wallet-account-service"};
  try {
    callPrivateRPC("accounts_addressWasShown", nlohmann::ordered_json::array({address}));
  } catch (const std::exception& error) {
    log.error("error: ", {{"procName", std::string("addressWasShown")},
                          {"errName", exceptionTypeName(error)},
                          {"errDesription", std::string(error.what())}});
  }
}

void Service::refreshWalletData() {}

}  // namespace wallet_account
