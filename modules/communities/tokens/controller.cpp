/*
 * Connects the event bus to the tokens module. Each subscribed event is unpacked into plain
 * arguments or passed on whole to a Module method, except the change of community tokens, which
 * starts a new fetch through the service instead. Nothing is delivered until init() has run, and
 * the subscriptions last as long as the controller. The services may be null, so the calls made
 * here test them first.
 */
#include "modules/communities/tokens/controller.h"

#include <utility>

#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "records/communities/community_dto.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/community_tokens/community_token_events.h"
#include "records/community_tokens/token_transaction.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/transaction_args.h"

namespace communities::tokens {

// Only stores its arguments: Module creates the controller from its own constructor, so the
// delegate is not complete yet and must not be called here.
Controller::Controller(Module& delegate, std::shared_ptr<EventEmitter> events, Module::Services services)
    : m_delegate(delegate), m_events(std::move(events)), m_services(std::move(services)) {}

// Defined here because the header only forward-declares EventSubscriptions, and unique_ptr needs
// the complete type to delete it.
Controller::~Controller() = default;

void Controller::init() {
  // Without a bus there is nothing to subscribe to, and a second call keeps the existing
  // subscriptions.
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  EventSubscriptions& on = *m_subscriptions;
  // Capturing this reference binds the lambdas to the Module itself, not to a local, so they stay
  // valid after init() returns.
  Module& module = m_delegate;
  on.on(community_tokens::kOwnerTokenReceivedEvent, [&module](const community_tokens::OwnerTokenReceivedArgs& a) {
    module.onOwnerTokenReceived(a.communityId, a.communityName, a.chainId, a.contractAddress);
  });
  on.on(community_tokens::kTokenReceivedEvent, [&module](const community_tokens::CommunityTokenReceivedArgs& a) {
    // A watch-only account holds nothing the user can act on.
    if (a.isWatchOnlyAccount) return;
    module.onCommunityTokenReceived(a.name, a.symbol, a.image, a.communityId, a.communityName,
                                    community_tokens::receivedAmountText(a.amount), a.chainId, a.txHash, a.isFirst,
                                    a.tokenType, a.accountName, a.walletAddress);
  });
  on.on(records::communities::kCommunityLostOwnership,
        [&module](const records::communities::CommunityIdArgs& a) { module.onLostOwnership(a.communityId); });
  on.on(community_tokens::kOwnerTokenOwnerAddressEvent,
        [&module](const community_tokens::OwnerTokenOwnerAddressArgs& a) {
          module.onOwnerTokenOwnerAddress(a.chainId, a.contractAddress, a.address, a.addressName);
        });
  // Captures the controller, not the module, as the fetch goes straight to the service.
  on.on(records::communities::kCommunityTokensChanged, [this](const Args&) { getAllCommunityTokensAsync(); });
  on.on(transaction::kSuggestedRoutesReadyEvent,
        [&module](const transaction::RoutesReadyArgs& a) { module.suggestedRoutesReady(a); });
  on.on(community_tokens::kSigningRequestedEvent, [&module](const community_tokens::SigningRequestedArgs& a) {
    module.onSigningRequested(a.keyUid, a.txHash, a.path, a.address);
  });
  on.on(community_tokens::kTransactionErrorEvent,
        [&module](const community_tokens::TransactionErrorArgs& a) { module.onTransactionError(a.error); });
}

std::shared_ptr<const records::communities::CommunityDto> Controller::getCommunityById(
    const std::string& communityId) const {
  // The service's pointer is passed on as it is, so callers still test for null; the empty record
  // stands in only when there is no service.
  if (m_services.community) return m_services.community->getCommunityById(communityId);
  return std::make_shared<const records::communities::CommunityDto>();
}

void Controller::getAllCommunityTokensAsync() {
  if (m_services.communityTokens) m_services.communityTokens->getAllCommunityTokensAsync();
}

}  // namespace communities::tokens
