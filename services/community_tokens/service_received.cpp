// Community tokens that the user's wallet accounts receive: the "wallet" signal's reports
// turned into the service's announcements and activity-center notifications.
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "records/collectibles/collectible_dto.h"
#include "records/communities/community_dto.h"
#include "records/community_tokens/community_token_events.h"
#include "records/community_tokens/received_community_token.h"
#include "records/signals/wallet_signal.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/backend_calls/community_token_calls.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/wallet_account/service.h"

namespace community_tokens {

namespace {

using Json = nlohmann::ordered_json;

const vlog::Logger kLog{"community-tokens-service"};

// The addresses are compared as exact text, so upper and lower case count as different. Without a
// wallet service no account is taken as watch-only.
bool isWatchOnly(const wallet_account::Service* wallet, const std::string& address) {
  if (!wallet) return false;
  for (const auto& watched : wallet->getStoredWatchOnlyAccounts())
    if (watched && watched->address == address) return true;
  return false;
}

}  // namespace

void Service::forwardActivityCenterNotifications(const records::rpc::RpcResponse& reply) {
  // Replies without an object or without the notifications key are passed over, so callers can
  // hand in a reply without checking it first.
  if (!reply.result.is_object()) return;
  if (const auto found = reply.result.find("activityCenterNotifications"); found != reply.result.end())
    backend_calls::parseRawActivityCenterNotifications(*m_events, *found);
}

// Takes the first of the accounts. With no accounts it returns true and leaves the address and
// name untouched. It returns false only when an account is named that the wallet service does not
// yield.
bool Service::fillReceivingAccount(const std::vector<std::string>& accounts, CommunityTokenReceivedArgs& args) const {
  if (accounts.empty()) return true;
  // Set before the lookup, so the address stays in `args` even when the account is not found.
  args.walletAddress = accounts.front();
  const auto account = m_walletAccountService ? m_walletAccountService->getAccountByAddress(args.walletAddress) : nullptr;
  if (!account) {
    kLog.error("getAccountByAddress result is nil", {{"accountAddress", args.walletAddress}});
    return false;
  }
  args.accountName = account->name;
  return true;
}

void Service::announceReceivedToken(const CommunityTokenReceivedArgs& args) {
  // The event goes out before the backend is asked to register the notification. If that call
  // throws, the caller's handler logs it and the token has already been announced.
  m_events->emitEvent(kTokenReceivedEvent, args);
  forwardActivityCenterNotifications(backend_calls::registerReceivedCommunityTokenNotification(
      args.communityId, args.isFirst, receivedTokenToJson(args)));
}

// Other wallet event types are passed over here.
void Service::onWalletSignal(const signal_records::WalletSignal& signal) {
  if (signal.eventType == "wallet-community-token-received")
    processReceivedCommunityToken(signal.message, signal.accounts);
  else if (signal.eventType == "wallet-collectibles-community-collectibles-received")
    processReceivedCollectibles(signal.message, signal.accounts);
}

void Service::processReceivedCommunityToken(const std::string& message, const std::vector<std::string>& accounts) {
  try {
    const ReceivedCommunityTokenPayload payload = readReceivedCommunityTokenPayload(message);
    if (payload.communityData.id.empty()) return;  // not a community token
    CommunityTokenReceivedArgs args = receivedTokenArgs(payload);
    // A named account that cannot be found drops the token: no event and no notification.
    if (!fillReceivingAccount(accounts, args)) return;
    // Announced for a watch-only account too: the tokens module decides what it shows.
    args.isWatchOnlyAccount = !accounts.empty() && isWatchOnly(m_walletAccountService.get(), args.walletAddress);
    announceReceivedToken(args);
  } catch (const VeltrixError& error) {
    kLog.error("Error registering community token received notification", {{"msg", std::string(error.what())}});
  }
}

void Service::processReceivedCollectibles(const std::string& message, const std::vector<std::string>& accounts) {
  // One handler covers the whole list. A VeltrixError at the third collectible leaves the first
  // two announced and the rest untouched.
  try {
    const Json tree = records::treeFromText(message);
    // Valid JSON that is no array gives an empty list, so the loop below has nothing to announce.
    const auto received = tree.is_array() ? collectibles::toCollectibleDtos(tree)
                                          : std::vector<std::shared_ptr<collectibles::CollectibleDto>>{};
    // A watch-only account ends the handling here, unlike in processReceivedCommunityToken, which
    // announces the token with a flag. The first account stands for the whole message.
    if (!accounts.empty() && isWatchOnly(m_walletAccountService.get(), accounts.front())) return;
    for (const auto& collectible : received) {
      // Collectibles that belong to no community have no community data and are left to others.
      if (!collectible || !collectible->community_data) continue;
      const auto& community = *collectible->community_data;
      const collectibles::ContractID& contract = collectible->id->contractID;
      // The privileges level tells the kinds apart: 0 is the owner token, 1 the master token and 2
      // an ordinary community collectible.
      if (community.privileges_level == 0) {
        // A community that the service does not know counts as not owned, so the token is
        // announced. Receiving the owner token of a community the user already owns offers no new
        // ownership.
        const auto known = m_communityService ? m_communityService->getCommunityById(community.id) : nullptr;
        // The user already owns the community.
        if (known && known->memberRole == records::communities::MemberRole::Owner) continue;
        kLog.debug("received owner token", {{"contractAddress", contract.address}, {"chainId", contract.chainID}});
        OwnerTokenReceivedArgs owner;
        owner.communityId = community.id;
        owner.communityName = community.name;
        owner.chainId = contract.chainID;
        owner.contractAddress = contract.address;
        m_events->emitEvent(kOwnerTokenReceivedEvent, owner);
        FinaliseOwnershipStatusArgs pending;
        // Pending lasts until isPending = false follows for this community, from a successful
        // set-signer transaction or from declineOwnership.
        pending.isPending = true;
        pending.communityId = community.id;
        m_events->emitEvent(kFinaliseOwnershipStatusEvent, pending);
        // Comes after both events, so these have gone out even if the backend call throws.
        forwardActivityCenterNotifications(backend_calls::registerOwnerTokenReceivedNotification(community.id));
      } else if (community.privileges_level == 2) {
        CommunityTokenReceivedArgs args;
        // Filled anew for each collectible, because `args` is local to the loop. An account that
        // cannot be found skips this collectible without ending the loop.
        if (!fillReceivingAccount(accounts, args)) continue;
        if (collectible->collectible_data) {
          args.name = collectible->collectible_data->name;
          args.image = collectible->collectible_data->image_url.value_or(std::string());
        }
        args.collectibleId = collectible->id;
        args.communityId = community.id;
        args.communityName = community.name;
        args.chainId = contract.chainID;
        // A collectible reported without an amount counts as one piece. In the same way a missing
        // hash becomes empty text and a missing first flag becomes false.
        args.amount = collectible->received_amount.value_or(1.0);
        args.txHash = collectible->latest_tx_hash.value_or(std::string());
        args.isFirst = collectible->is_first.value_or(false);
        args.tokenType = 2;
        announceReceivedToken(args);
      }
      // A master token (1) is not announced.
    }
  } catch (const VeltrixError& error) {
    kLog.error("Error registering collectibles token received notification", {{"msg", std::string(error.what())}});
  }
}

}  // namespace community_tokens
