// The all-tokens module's road to the services: the token service's lists, preferences,
// market data and requests, the settings service's token display settings, currency
// formats and community token descriptions, and the five events the module follows
// through it (among them a received community token, which may ask for a refresh).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"

class EventEmitter;
namespace community_tokens {
class Service;
struct CommunityTokenReceivedArgs;
}  // namespace community_tokens
namespace currency { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace wallet_common { class CurrencyAmount; }
namespace records::wallet { struct CurrencyFormatDto; }

namespace all_tokens {

class AccessInterface;

class Controller {
 public:
  // The community tokens service may be absent: descriptions are then empty.
  Controller(AccessInterface& module, std::shared_ptr<EventEmitter> events, std::shared_ptr<token::Service> tokenService,
             std::shared_ptr<currency::Service> currencyService, std::shared_ptr<settings::Service> settingsService,
             std::shared_ptr<community_tokens::Service> communityTokensService);
  ~Controller();

  // Subscribes the historical-data answer and the settings service's display news.
  void init();
  // No event reaches the module after it.
  void destroy();

  // Refreshes the token service's tokens when it holds no token of the received one's key.
  void checkReceivedCommunityToken(const community_tokens::CommunityTokenReceivedArgs& received);

  void getHistoricalDataForToken(const std::string& tokenKey, const std::string& currency, std::int64_t range);

  token::Service& tokenService() const { return *m_tokenService; }
  settings::Service& settingsService() const { return *m_settingsService; }
  // The settings service's currency in capitals.
  std::string currency() const;
  records::wallet::CurrencyFormatDto currentCurrencyFormat() const;
  // The description of the first community token on that chain at that address.
  std::string communityTokenDescription(std::int64_t chainId, const std::string& address) const;
  // A new amount of the threshold in the current currency, kept until the next one.
  std::shared_ptr<wallet_common::CurrencyAmount> makeThresholdAmount();

 private:
  AccessInterface& m_module;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<currency::Service> m_currencyService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<community_tokens::Service> m_communityTokensService;
  std::shared_ptr<wallet_common::CurrencyAmount> m_thresholdAmount;
  // Last: its handlers go before what they use.
  EventSubscriptions m_subscriptions;
};

}  // namespace all_tokens
