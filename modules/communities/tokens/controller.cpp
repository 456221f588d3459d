#include "modules/communities/tokens/controller.h"

#include <utility>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "records/communities/community_dto.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/community_tokens/community_token_events.h"
#include "records/router/send_details_dto.h"
#include "records/wallet/transaction_event_args.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/transaction_args.h"

namespace communities::tokens {

namespace {

// The service's calls are taken where the service has them; a service without one
// leaves the call to the module, which tells the user that it cannot be done.
template <class S, class... A>
bool callComputeDeployTokenFee(S* service, const A&... args) {
  if constexpr (requires { service->computeDeployTokenFee(args...); }) {
    if (!service) return false;
    service->computeDeployTokenFee(args...);
    return true;
  } else {
    return false;
  }
}

template <class S, class... A>
bool callComputeDeployOwnerContractsFee(S* service, const A&... args) {
  if constexpr (requires { service->computeDeployOwnerContractsFee(args...); }) {
    if (!service) return false;
    service->computeDeployOwnerContractsFee(args...);
    return true;
  } else {
    return false;
  }
}

template <class S, class... A>
bool callComputeAirdropFee(S* service, const A&... args) {
  if constexpr (requires { service->computeAirdropFee(args...); }) {
    if (!service) return false;
    service->computeAirdropFee(args...);
    return true;
  } else {
    return false;
  }
}

template <class S, class... A>
bool callComputeSetSignerFee(S* service, const A&... args) {
  if constexpr (requires { service->computeSetSignerFee(args...); }) {
    if (!service) return false;
    service->computeSetSignerFee(args...);
    return true;
  } else {
    return false;
  }
}

template <class S, class... A>
bool callComputeSelfDestructFee(S* service, const A&... args) {
  if constexpr (requires { service->computeSelfDestructFee(args...); }) {
    if (!service) return false;
    service->computeSelfDestructFee(args...);
    return true;
  } else {
    return false;
  }
}

template <class S, class... A>
bool callComputeBurnFee(S* service, const A&... args) {
  if constexpr (requires { service->computeBurnFee(args...); }) {
    if (!service) return false;
    service->computeBurnFee(args...);
    return true;
  } else {
    return false;
  }
}

template <class S, class... A>
bool callStoreDeployedContract(S* service, const A&... args) {
  if constexpr (requires { service->storeDeployedContract(args...); }) {
    if (!service) return false;
    service->storeDeployedContract(args...);
    return true;
  } else {
    return false;
  }
}

template <class S, class... A>
bool callStoreDeployedOwnerContract(S* service, const A&... args) {
  if constexpr (requires { service->storeDeployedOwnerContract(args...); }) {
    if (!service) return false;
    service->storeDeployedOwnerContract(args...);
    return true;
  } else {
    return false;
  }
}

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
  on.on(transaction::kSignRouterTransactionsEvent, [&module](const transaction::SigningRequestArgs& a) {
    if (a.data) module.prepareSignaturesForTransactions(*a.data);
  });
  on.on(records::wallet::kTransactionSentEvent,
        [&module](const records::wallet::TransactionArgs& a) { module.onTransactionSent(a); });
}

std::shared_ptr<const records::communities::CommunityDto> Controller::getCommunityById(
    const std::string& communityId) const {
  if (m_services.community) return m_services.community->getCommunityById(communityId);
  return std::make_shared<const records::communities::CommunityDto>();
}

community_tokens::CommunityTokenDto Controller::findContractByUniqueId(const std::string& key) const {
  if (!m_services.communityTokens) throw VeltrixError("Contract not found");
  return m_services.communityTokens->findContractByUniqueId(key);
}

bool Controller::computeDeployTokenFee(const std::string& uuid, std::int64_t chainId,
                                       const std::string& accountAddress, const std::string& communityId,
                                       const records::router::DeploymentParameters& params) {
  return callComputeDeployTokenFee(m_services.communityTokens.get(), uuid, chainId, accountAddress, communityId,
                                   params);
}

bool Controller::computeDeployOwnerContractsFee(const std::string& uuid, std::int64_t chainId,
                                                const std::string& accountAddress, const std::string& communityId,
                                                const records::router::DeploymentParameters& owner,
                                                const records::router::DeploymentParameters& master) {
  return callComputeDeployOwnerContractsFee(m_services.communityTokens.get(), uuid, chainId, accountAddress,
                                            communityId, owner, master);
}

bool Controller::computeAirdropFee(const std::vector<TokenAndAmount>& tokens,
                                   const std::vector<std::string>& walletAddresses, const std::string& addressFrom,
                                   const std::string& uuid) {
  return callComputeAirdropFee(m_services.communityTokens.get(), tokens, walletAddresses, addressFrom, uuid);
}

bool Controller::computeSetSignerFee(std::int64_t chainId, const std::string& contractAddress,
                                     const std::string& addressFrom, const std::string& communityId,
                                     const std::string& uuid) {
  return callComputeSetSignerFee(m_services.communityTokens.get(), chainId, contractAddress, addressFrom,
                                 communityId, uuid);
}

bool Controller::computeSelfDestructFee(const std::vector<WalletAndAmount>& wallets,
                                        const std::string& contractUniqueKey, const std::string& addressFrom,
                                        const std::string& uuid) {
  return callComputeSelfDestructFee(m_services.communityTokens.get(), wallets, contractUniqueKey, addressFrom, uuid);
}

bool Controller::computeBurnFee(const std::string& contractUniqueKey, const std::string& amount,
                                const std::string& addressFrom, const std::string& uuid) {
  return callComputeBurnFee(m_services.communityTokens.get(), contractUniqueKey, amount, addressFrom, uuid);
}

bool Controller::storeDeployedContract(std::int64_t sendType, const std::string& addressFrom,
                                       const std::string& addressTo, std::int64_t chainId, const std::string& txHash,
                                       const records::router::DeploymentParameters& params) {
  const auto type = static_cast<records::wallet::SendType>(sendType);
  return callStoreDeployedContract(m_services.communityTokens.get(), type, addressFrom, addressTo, chainId, txHash,
                                   params);
}

bool Controller::storeDeployedOwnerContract(const std::string& addressFrom, std::int64_t chainId,
                                            const std::string& txHash,
                                            const records::router::DeploymentParameters& owner,
                                            const records::router::DeploymentParameters& master) {
  return callStoreDeployedOwnerContract(m_services.communityTokens.get(), addressFrom, chainId, txHash, owner,
                                        master);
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
