// The token and currency services' answers that the balances use.
#include "services/wallet_account/service.h"

#include "records/wallet/token_item_obj.h"
#include "services/currency/service.h"
#include "services/token/service.h"

namespace wallet_account {

// getTokenByKey queues a key it does not know for the missing-token fetch, which
// "tokensListUpdated" answers.
std::shared_ptr<const records::wallet::TokenItemObj> Service::tokenByKey(const std::string& key) const {
  return m_tokenService ? m_tokenService->getTokenByKey(key) : nullptr;
}

double Service::tokenPrice(const std::string& key) const {
  return m_tokenService ? m_tokenService->getTokenPrice(key) : 0.0;
}

double Service::amountToFloat(const std::string& tokenKey, const UInt256& amount) const {
  return m_currencyService ? m_currencyService->amountToFloat(tokenKey, amount) : 0.0;
}

}  // namespace wallet_account
