#include "modules/communities/tokens/controller.h"

#include <utility>

#include "core/errors.h"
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

namespace {

// The management calls are taken where the service has them; without one the module
// logs that the action is not available.
template <class S, class... A>
bool callRemoveCommunityToken(S* service, const A&... args) {
  if constexpr (requires { service->removeCommunityToken(args...); }) {
    if (!service) return false;
    service->removeCommunityToken(args...);
    return true;
  } else {
    return false;
  }
}

template <class S, class... A>
bool callRefreshCommunityToken(S* service, const A&... args) {
  if constexpr (requires { service->refreshCommunityToken(args...); }) {
    if (!service) return false;
    service->refreshCommunityToken(args...);
    return true;
  } else {
    return false;
  }
}

template <class S, class... A>
bool callDeclineOwnership(S* service, const A&... args) {
  if constexpr (requires { service->declineOwnership(args...); }) {
    if (!service) return false;
    service->declineOwnership(args...);
    return true;
  } else {
    return false;
  }
}

}  // namespace

Controller::Controller(Module& delegate, std::shared_ptr<EventEmitter> events, Module::Services services)
    : m_delegate(delegate), m_events(std::move(events)), m_services(std::move(services)) {}

Controller::~Controller() = default;

void Controller::init() {
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  EventSubscriptions& on = *m_subscriptions;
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
  if (m_services.community) return m_services.community->getCommunityById(communityId);
  return std::make_shared<const records::communities::CommunityDto>();
}

bool Controller::removeCommunityToken(const std::string& communityId, std::int64_t chainId,
                                      const std::string& address) {
  return callRemoveCommunityToken(m_services.communityTokens.get(), communityId, chainId, address);
}

bool Controller::refreshCommunityToken(std::int64_t chainId, const std::string& address) {
  return callRefreshCommunityToken(m_services.communityTokens.get(), chainId, address);
}

bool Controller::declineOwnership(const std::string& communityId) {
  return callDeclineOwnership(m_services.communityTokens.get(), communityId);
}

bool Controller::asyncGetOwnerTokenOwnerAddress(std::int64_t chainId, const std::string& contractAddress) {
  return m_services.communityTokens && m_services.communityTokens->asyncGetOwnerTokenOwnerAddress(chainId, contractAddress);
}

void Controller::getAllCommunityTokensAsync() {
  if (m_services.communityTokens) m_services.communityTokens->getAllCommunityTokensAsync();
}

}  // namespace communities::tokens
