// Prices and market values of the tokens, kept with the currency they were asked in.
#include "core/events/args.h"
#include "core/events/event_emitter.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/token/token_helpers.h"

namespace token {

std::string Service::getCurrency() const {
  std::string currency = m_settingsService ? m_settingsService->settings().currency : std::string();
  if (currency.empty()) currency = "USD";
  return asciiUpper(std::move(currency));
}

TokenMarketValuesDto Service::getTokenMarketValues(const std::string& key) const {
  const auto found = m_tokenMarketValues.find(key);
  if (found == m_tokenMarketValues.end() || found->second.currency != getCurrency()) return {};
  return found->second.values;
}

bool Service::setTokenPrice(const std::string& key, double price) {
  PriceEntry entry{price, getCurrency()};
  auto [at, fresh] = m_tokenPrices.try_emplace(key, entry);
  if (fresh) return true;
  if (at->second.price == price && at->second.currency == entry.currency) return false;
  at->second = std::move(entry);
  return true;
}

}  // namespace token
