// The token service's answers that the balances use.
#include "services/wallet_account/service.h"

#include <cmath>

#include "records/wallet/token_item_obj.h"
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

// The currency service's amountToFloat over the token's decimals, until that
// service offers it. The whole units and the fraction apart, so that neither loses the other's digits
// to the double's 53 bits more than the result must.
double Service::amountToFloat(const records::wallet::TokenItemObj& token, const UInt256& amount) {
  const std::int64_t decimals = token.decimals;
  if (decimals <= 0) return amount.toDouble();
  // 10^77 is the largest power of ten below 2^256.
  if (decimals > 77) return amount.toDouble() / std::pow(10.0, static_cast<double>(decimals));
  const UInt256 scale = UInt256::pow10(static_cast<unsigned>(decimals));
  return (amount / scale).toDouble() + (amount % scale).toDouble() / scale.toDouble();
}

}  // namespace wallet_account
