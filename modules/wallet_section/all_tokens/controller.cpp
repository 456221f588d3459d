/*
 * Links the all-tokens module to the services it reads from and asks. Events come in through the
 * handlers that init() subscribes and leave as calls on the module, or, for a received community
 * token, as a possible refresh of the token service. Requests and reads go the other way, straight
 * to a service, with the currency read anew on each use. The handlers capture this object, so
 * destroy() or the destructor has to end the subscriptions before the module goes away.
 */
#include "modules/wallet_section/all_tokens/controller.h"

#include <QString>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/utils/ascii_case.h"
#include "modules/wallet_section/all_tokens/event_guard.h"
#include "modules/wallet_section/all_tokens/io_interface.h"
#include "records/community_tokens/community_token_events.h"
#include "records/community_tokens/received_community_token.h"
#include "records/settings/settings_events.h"
#include "records/wallet/currency_format_dto.h"
#include "services/community_tokens/service.h"
#include "services/currency/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/token/token_events.h"
#include "services/token/token_item.h"
#include "services/wallet_common/currency_amount.h"

namespace all_tokens {


// The events pointer is copied into m_events first and moved only into m_subscriptions, which is
// declared and so initialised last. Declaring it before m_events would leave m_events null.
Controller::Controller(AccessInterface& module, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<token::Service> tokenService, std::shared_ptr<currency::Service> currencyService,
                       std::shared_ptr<settings::Service> settingsService,
                       std::shared_ptr<community_tokens::Service> communityTokensService)
    : m_module(module),
      m_events(events),
      m_tokenService(std::move(tokenService)),
      m_currencyService(std::move(currencyService)),
      m_settingsService(std::move(settingsService)),
      m_communityTokensService(std::move(communityTokensService)),
      m_subscriptions(std::move(events)) {}

Controller::~Controller() = default;

void Controller::init() {
  onGuarded(m_subscriptions, token::kTokenHistoricalDataLoaded, [this](const token::TokenHistoricalDataArgs& args) {
    m_module.tokenHistoricalDataResolved(QString::fromStdString(args.result));
  });
  onGuarded(m_subscriptions, community_tokens::kTokenReceivedEvent,
            [this](const community_tokens::CommunityTokenReceivedArgs& args) { checkReceivedCommunityToken(args); });
  // This handler and the two below drop the payload and only say which setting changed; the new
  // value is to be read from settingsService().
  onGuarded(m_subscriptions, records::settings::kDisplayAssetsBelowBalanceUpdated,
            [this](const Args&) { m_module.displayAssetsBelowBalanceChanged(); });
  onGuarded(m_subscriptions, records::settings::kDisplayAssetsBelowBalanceThresholdUpdated,
            [this](const Args&) { m_module.displayAssetsBelowBalanceThresholdChanged(); });
  onGuarded(m_subscriptions, records::settings::kShowCommunityAssetWhenSendingTokensUpdated,
            [this](const Args&) { m_module.showCommunityAssetWhenSendingTokensChanged(); });
}

void Controller::destroy() { m_subscriptions.disconnectAll(); }

// A received community token the token service does not hold yet makes it refresh its
// tokens, which brings the token to the models through their own events.
void Controller::checkReceivedCommunityToken(const community_tokens::CommunityTokenReceivedArgs& received) {
  // A throwaway record: it exists so that createTokenItem can work out the key and group key to
  // compare with, and it is not added to the service.
  records::wallet::TokenDto record;
  record.address = received.address;
  record.name = received.name;
  record.symbol = received.symbol;
  record.decimals = received.decimals;
  record.chainId = received.chainId;
  record.logoUri = received.image;
  record.communityData.id = received.communityId;
  record.privilegesLevel = 0;
  const token::TokenItem item = token::createTokenItem(record, records::wallet::TokenType::ERC20);
  const auto& groups = m_tokenService->tokenGroupsByKey();
  // Sharing a group is not enough. If the group holds tokens A and B and C arrives, both are
  // compared, neither matches, and the refresh below runs. It also runs when the group is missing
  // or null.
  if (const auto found = groups.find(item->groupKey()); found != groups.end() && found->second)
    for (const token::TokenItem& held : found->second->tokens)
      if (held && held->key() == item->key()) return;
  m_tokenService->refreshTokens(false);
}

// Returns no data: the answer arrives later through the historical-data handler in init(). The
// currency is passed as given, not put in capitals here.
void Controller::getHistoricalDataForToken(const std::string& tokenKey, const std::string& currency,
                                           std::int64_t range) {
  m_tokenService->getHistoricalDataForToken(tokenKey, currency, range);
}

// A stored "usd" comes out as "USD", the form used for the format lookup and the threshold amount.
std::string Controller::currency() const { return asciiUpper(m_settingsService->getCurrency()); }

records::wallet::CurrencyFormatDto Controller::currentCurrencyFormat() const {
  return m_currencyService->getCurrencyFormat(currency());
}

// Without the service the result is empty, which a caller cannot tell from a token that has no
// description.
std::string Controller::communityTokenDescription(std::int64_t chainId, const std::string& address) const {
  if (!m_communityTokensService) return std::string();
  return m_communityTokensService->findCommunityToken(chainId, address).description;
}

std::shared_ptr<wallet_common::CurrencyAmount> Controller::makeThresholdAmount() {
  // The amount takes the threshold and currency of this moment, so a change of either needs a new
  // call. The member's reference keeps the amount alive even if the caller drops its own; the next
  // call releases it.
  m_thresholdAmount = wallet_common::newCurrencyAmount(double(m_settingsService->displayAssetsBelowBalanceThreshold()),
                                                       std::string(), currency(), 9, true);
  return m_thresholdAmount;
}

}  // namespace all_tokens
