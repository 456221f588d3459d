// What the owner of a community does with its tokens besides transactions: forgetting a
// token, having an owner token's deployment followed again, declining an ownership
// handed over, and asking who holds a community's owner token.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "records/activity_center/activity_center_notification_dto.h"
#include "records/communities/community_dto.h"
#include "records/community_tokens/community_token_events.h"
#include "services/activity_center/service.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"

namespace community_tokens {
namespace {

using Json = nlohmann::ordered_json;
using records::communities::CommunityDto;

const vlog::Logger kLog{"community-tokens-service"};
// The owner token details are the module's question: its line carries no topic.
const vlog::Logger kModuleLog{""};

// The permission whose criteria name the owner token.
constexpr int kOwnerTokenPermissionType = 6;

}  // namespace

// The backend forgets the token first. If that call throws a VeltrixError, the erase is skipped,
// the service keeps its copy, and the failure event goes out in place of the removal event.
void Service::removeCommunityToken(const std::string& communityId, std::int64_t chainId, const std::string& address) {
  try {
    callPrivateRPC("zephelext_removeCommunityToken", Json::array({chainId, address}));
    // A token is identified by chain and address together, since the same contract address can
    // exist on several chains. If nothing matches, nothing is erased and the removal is still
    // announced.
    std::erase_if(m_communityTokens, [chainId, &address](const CommunityTokenDto& token) {
      return token.chainId == chainId && token.address == address;
    });
    noteRemovedToken(chainId, address);
    CommunityTokenRemovedArgs args;
    args.communityId = communityId;
    args.contractAddress = address;
    args.chainId = chainId;
    m_events->emitEvent(kTokenRemovedEvent, args);
  } catch (const VeltrixError& error) {
    kLog.error("Error removing community token", {{"message", std::string(error.what())}});
    // The plain Args carries neither chain nor address, so a listener cannot tell from this event
    // which token was kept.
    m_events->emitEvent(kRemoveTokenFailedEvent, Args{});
  }
}

// Changes nothing in the service's own token list and emits no event. A failure is logged here and
// the caller is not told of it.
void Service::refreshCommunityToken(std::int64_t chainId, const std::string& address) {
  try {
    callPrivateRPC("communitytokens_reTrackOwnerTokenDeploymentTransaction", Json::array({chainId, address}));
  } catch (const VeltrixError& error) {
    kLog.error("can't retrack token transaction", {{"message", std::string(error.what())}});
  }
}

void Service::declineOwnership(const std::string& communityId) {
  if (m_activityCenterService)
    if (const auto notification = m_activityCenterService->getNotificationForTypeAndCommunityId(communityId))
      m_activityCenterService->deleteActivityCenterNotifications({notification->id});
  // A VeltrixError in here is logged and then passed over, so the status event below still goes
  // out when the backend could not register the refusal.
  try {
    forwardActivityCenterNotifications(
        callPrivateRPC("zephelext_registerSetSignerDeclinedNotification", Json::array({communityId})));
  } catch (const VeltrixError& error) {
    kLog.error("Error registering decline set signer notification", {{"msg", std::string(error.what())}});
  }
  FinaliseOwnershipStatusArgs args;
  // Ends the pending state that processReceivedCollectibles announces with isPending = true for
  // the same community id.
  args.isPending = false;
  args.communityId = communityId;
  m_events->emitEvent(kFinaliseOwnershipStatusEvent, args);
}

// The first permission of the owner token type that names a contract decides. From it the first
// criterion is read, and of that the first chain and address pair.
Service::OwnerTokenContract Service::ownerTokenContractOf(const CommunityDto& community) {
  for (const auto& [key, permission] : community.tokenPermissions) {
    if (permission.type != kOwnerTokenPermissionType) continue;
    // Missing criteria end the whole search with the default contract, while a criterion without
    // addresses lets the loop go on to the next permission.
    if (permission.tokenCriteria.empty()) break;
    const auto& addresses = permission.tokenCriteria.front().contractAddresses;
    if (addresses.empty()) continue;
    return OwnerTokenContract{addresses.begin()->first, addresses.begin()->second};
  }
  return {};
}

// Returns the community at once. The owner's address follows later through onGetOwnerTokenOwner as
// an event, which answersOwnerTokenDetails can match to this question.
CommunityDto Service::asyncGetOwnerTokenDetails(const std::string& communityId) {
  const auto found = m_communityService ? m_communityService->getCommunityById(communityId) : nullptr;
  CommunityDto community = found ? *found : CommunityDto{};
  // Whatever was asked before no longer answers this question.
  m_ownerTokenDetailsAsked.reset();
  // An empty id covers both an unknown community and an absent community service. No question is
  // outstanding after this return.
  if (community.id.empty()) {
    kModuleLog.error("No community with id", {{"communityId", communityId}});
    return community;
  }
  // Asked also without an owner token (chain 0, no address): the answer tells the page.
  const OwnerTokenContract contract = ownerTokenContractOf(community);
  // The key is remembered only if a task was started. Without a thread pool no answer would come
  // for it.
  if (asyncGetOwnerTokenOwnerAddress(contract.chainId, contract.contractAddress))
    m_ownerTokenDetailsAsked = TokenKey{contract.chainId, contract.contractAddress};
  return community;
}

// Chain and contract must both match. After asking for chain 1 and then for chain 10, the late
// answer for chain 1 gives false. With nothing asked it is false as well.
bool Service::answersOwnerTokenDetails(std::int64_t chainId, const std::string& contractAddress) const {
  return m_ownerTokenDetailsAsked && m_ownerTokenDetailsAsked->chainId == chainId &&
         m_ownerTokenDetailsAsked->contractAddress == contractAddress;
}

}  // namespace community_tokens
