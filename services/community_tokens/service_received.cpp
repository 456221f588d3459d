// Community tokens that the user's wallet accounts receive: the "wallet" signal's report
// turned into the service's announcement and an activity-center notification.
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "records/community_tokens/community_token_events.h"
#include "records/community_tokens/received_community_token.h"
#include "records/signals/wallet_signal.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/community_tokens/service.h"
#include "services/wallet_account/service.h"

namespace community_tokens {

namespace {

const vlog::Logger kLog{"community-tokens-service"};

}  // namespace

void Service::onWalletSignal(const signal_records::WalletSignal& signal) {
  if (signal.eventType == "wallet-community-token-received") processReceivedCommunityToken(signal.message, signal.accounts);
}

void Service::processReceivedCommunityToken(const std::string& message, const std::vector<std::string>& accounts) {
  try {
    const ReceivedCommunityTokenPayload payload = readReceivedCommunityTokenPayload(message);
    if (payload.communityData.id.empty()) return;  // not a community token
    CommunityTokenReceivedArgs args = receivedTokenArgs(payload);
    if (!accounts.empty()) {
      args.walletAddress = accounts.front();
      const auto account = m_walletAccountService ? m_walletAccountService->getAccountByAddress(args.walletAddress) : nullptr;
      if (!account) {
        kLog.error("getAccountByAddress result is nil", {{"accountAddress", args.walletAddress}});
        return;
      }
      args.accountName = account->name;
      for (const auto& watched : m_walletAccountService->getStoredWatchOnlyAccounts())
        if (watched && watched->address == args.walletAddress) args.isWatchOnlyAccount = true;
    }
    m_events->emitEvent(kTokenReceivedEvent, args);
    const auto reply = callPrivateRPC("zephelext_registerReceivedCommunityTokenNotification",
                                      nlohmann::ordered_json::array({args.communityId, args.isFirst, receivedTokenToJson(args)}));
    if (reply.result.is_object())
      if (const auto found = reply.result.find("activityCenterNotifications"); found != reply.result.end())
        backend_calls::parseRawActivityCenterNotifications(*m_events, *found);
  } catch (const VeltrixError& error) {
    kLog.error("Error registering community token received notification", {{"msg", std::string(error.what())}});
  }
}

}  // namespace community_tokens
