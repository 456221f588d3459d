// The outcomes of community token transactions and the token actions the backend
// reports: the stored token brought up to date, the outcome announced for the main
// module, and for a handed-over control node an activity-center notification.
#include <nlohmann/json.hpp>

#include <string>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "records/community_tokens/community_token_events.h"
#include "records/activity_center/activity_center_notification_dto.h"
#include "records/signals/community_signals.h"
#include "services/activity_center/service.h"
#include "services/community_tokens/service.h"

namespace community_tokens {
namespace {

using Json = nlohmann::ordered_json;
using signal_records::CommunityTokenActionSignal;
using signal_records::CommunityTokenTransactionStatusChangedSignal;

const vlog::Logger kLog{"community-tokens-service"};

// The router's send types of community token transactions.
enum SendType : std::int64_t {
  // These values are compared directly with the signal's sendType, so they have to stay equal to
  // the numbers the backend sends. A changed value would lead a signal into another branch or into
  // none.
  kCommunityBurn = 9,
  kCommunityDeployAssets = 10,
  kCommunityDeployCollectibles = 11,
  kCommunityDeployOwnerToken = 12,
  kCommunityMintTokens = 13,
  kCommunityRemoteBurn = 14,
  kCommunitySetSignerPubKey = 15,
};

ContractTransactionState statusOf(bool success) {
  return success ? ContractTransactionState::Completed : ContractTransactionState::Failed;
}

// The deployment events carry this number instead of a ContractTransactionState, so the two
// results are not interchangeable.
std::uint8_t deployStateOf(bool success) { return success ? 2 : 0; }

// The outcome of an airdrop, burn or remote destruction of the signal's token.
template <class A>
A outcomeOf(const CommunityTokenTransactionStatusChangedSignal& signal) {
  // Works for argument types that have these three fields. Burn and remote destruction share
  // RemoteDestructArgs and are told apart by the event name, not by the arguments.
  A args;
  args.communityToken = signal.communityToken;
  args.transactionHash = signal.hash;
  args.status = statusOf(signal.success);
  return args;
}

// Runs one send type's handling; a catchable failure ends it with `failure` logged.
template <class F>
void guarded(const char* failure, F&& handle) {
  // Steps that finished before the exception are not undone, so the order inside `handle` decides
  // what a failure leaves behind. Exceptions that are not a VeltrixError pass on to the caller.
  try {
    handle();
  } catch (const VeltrixError& error) {
    kLog.error(failure, {{"msg", std::string(error.what())}});
  }
}

}  // namespace

void Service::onCommunityTokenTransactionStatusChanged(const CommunityTokenTransactionStatusChangedSignal& signal) {
  // The error text is logged without ending the handling: `success` alone decides below whether
  // the transaction counts as completed.
  if (!signal.errorString.empty())
    kLog.error(
        "Community token transaction has finished but the system error occured. Probably state of the token in "
        "database is broken.",
        {{"errorString", signal.errorString}, {"transactionHash", signal.hash}, {"transactionSuccess", signal.success}});
  const CommunityTokenDto& token = signal.communityToken;
  switch (signal.sendType) {
    case kCommunityBurn:
      guarded("Error processing collectible burn pending transaction event", [&] {
        // A failed burn leaves the stored token as it was, but its outcome is still announced,
        // with status Failed.
        if (signal.success) replaceCommunityToken(token.chainId, token.address, token);
        m_events->emitEvent(kTokenBurnStatusEvent, outcomeOf<RemoteDestructArgs>(signal));
      });
      break;
    case kCommunityDeployAssets:
    case kCommunityDeployCollectibles:
      // Logged outside the guarded block, which runs for failed deployments too and announces them
      // with deploy state 0.
      if (!signal.success)
        kLog.error("Community contract not deployed", {{"chainId", token.chainId}, {"address", token.address}});
      guarded("Error processing community token deployment pending transaction event", [&] {
        // A failed deployment is stored too: its record says it failed.
        replaceCommunityToken(token.chainId, token.address, token);
        CommunityTokenDeployedStatusArgs args;
        args.communityId = token.communityId;
        args.contractAddress = token.address;
        args.chainId = token.chainId;
        args.transactionHash = signal.hash;
        args.deployState = deployStateOf(signal.success);
        m_events->emitEvent(kTokenDeployStatusEvent, args);
      });
      break;
    case kCommunityDeployOwnerToken:
      onOwnerTokenDeployStatus(signal);
      break;
    case kCommunityMintTokens:
      guarded("Error processing airdrop pending transaction event", [&] {
        // The outcome goes out before the holders are refreshed, so an exception from the refresh
        // cannot hold it back. A failed airdrop skips the refresh.
        m_events->emitEvent(kAirdropStatusEvent, outcomeOf<AirdropArgs>(signal));
        if (signal.success) refreshTokenHolders(token);
      });
      break;
    case kCommunityRemoteBurn:
      guarded("Error processing collectible self destruct pending transaction event", [&] {
        // Same order as for the airdrop: first the outcome, then, after a success, the holders of
        // the token.
        m_events->emitEvent(kTokenRemoteDestructStatusEvent, outcomeOf<RemoteDestructArgs>(signal));
        if (signal.success) refreshTokenHolders(token);
      });
      break;
    case kCommunitySetSignerPubKey:
      guarded("Error processing set signer transaction", [&] { onSetSignerStatus(signal); });
      break;
    default:
      // Other send types are passed over without an event. At most the error text above has been
      // logged for them.
      break;
  }
}

// While they deploy, the owner and master tokens are stored under the transaction
// hash with "-owner" and "-master"; the outcome puts the contracts in their place.
void Service::onOwnerTokenDeployStatus(const CommunityTokenTransactionStatusChangedSignal& signal) {
  const CommunityTokenDto& owner = signal.ownerToken;
  const CommunityTokenDto& master = signal.masterToken;
  // Logged only. The tokens below are replaced for a failed deployment as well, and the event then
  // carries deploy state 0.
  if (!signal.success)
    kLog.error("Owner token contract not deployed", {{"chainId", owner.chainId}, {"address", owner.address}});
  guarded("Error processing owner token deployment pending transaction event", [&] {
    // The second argument is the address the token is stored under until now. For hash 0xab the
    // records 0xab-owner and 0xab-master are replaced, both looked up on the owner token's chain
    // because one hash stands for the two contracts.
    replaceCommunityToken(owner.chainId, signal.hash + "-owner", owner);
    replaceCommunityToken(owner.chainId, signal.hash + "-master", master);
    OwnerTokenDeployedStatusArgs args;
    args.communityId = owner.communityId;
    args.chainId = owner.chainId;
    args.ownerContractAddress = owner.address;
    args.masterContractAddress = master.address;
    args.transactionHash = signal.hash;
    args.deployState = deployStateOf(signal.success);
    m_events->emitEvent(kOwnerTokenDeployStatusEvent, args);
  });
}

// Success and failure differ in the notification registered with the backend, and only success
// emits the status event. After a failure the pending state is not ended here.
void Service::onSetSignerStatus(const CommunityTokenTransactionStatusChangedSignal& signal) {
  const std::string& communityId = signal.communityToken.communityId;
  const char* method = "zephelext_registerReceivedOwnershipNotification";
  if (signal.success) {
    FinaliseOwnershipStatusArgs args;
    args.isPending = false;
    args.communityId = communityId;
    // Emitted before the backend call, so listeners learn that the ownership is settled even if
    // registering the notification throws.
    m_events->emitEvent(kFinaliseOwnershipStatusEvent, args);
  } else {
    kLog.error("Signer not set");
    method = "zephelext_registerSetSignerFailedNotification";
  }
  // An exception here is logged by the surrounding guarded call and skips the rest, so the older
  // notification then stays unread.
  forwardActivityCenterNotifications(callPrivateRPC(method, Json::array({communityId})));
  // The community's ownership notification, answered either way, no longer waits unread.
  if (m_activityCenterService)
    if (const auto notification = m_activityCenterService->getNotificationForTypeAndCommunityId(communityId))
      m_activityCenterService->markActivityCenterNotificationRead(notification->id);
}

// Handles actions the backend reports, which have no send type or success flag to check. An
// airdrop or remote destruction changes who holds the token, a burn changes the token record
// itself.
void Service::onCommunityTokenAction(const CommunityTokenActionSignal& signal) {
  const CommunityTokenDto& token = signal.communityToken;
  switch (signal.actionType) {
    case CommunityTokenActionType::Airdrop:
    case CommunityTokenActionType::RemoteDestruct:
      refreshTokenHolders(token);
      break;
    case CommunityTokenActionType::Burn: {
      // The stored token is brought up to date first, so a listener to the event that asks the
      // service finds the new record.
      replaceCommunityToken(token.chainId, token.address, token);
      // The transaction hash and status keep their defaults, as this signal is not read for
      // either.
      RemoteDestructArgs args;
      args.communityToken = token;
      m_events->emitEvent(kTokenBurnActionReceivedEvent, args);
      break;
    }
    default:
      // An unknown action type is logged with its value and changes nothing.
      kLog.warn("Unknown token action", {{"actionType", signal.actionType}});
      break;
  }
}

}  // namespace community_tokens
