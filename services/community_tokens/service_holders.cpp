// The holders of one community token at a time, fetched in the background while the
// main window follows that token: an asset's holders are the community members whose
// wallets hold some of it, a collectible's the owners the backend reports for its
// contract, matched to members where they can be. Each token is fetched at most once
// in 300 s (unless a transaction outcome asks for a refresh); the lists are cached
// per token and announced.
#include <QDateTime>
#include <QString>

#include <algorithm>

#include <exception>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "records/communities/community_dto.h"
#include "records/community_tokens/community_token_events.h"
#include "records/community_tokens/community_token_task_args.h"
#include "records/community_tokens/token_holders.h"
#include "records/messages/tree_values.h"
#include "services/backend_calls/community_calls.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"

namespace community_tokens {
namespace {

using Json = nlohmann::ordered_json;
using records::communities::CommunityDto;
using records::communities::MemberRole;

const vlog::Logger kLog{"community-tokens-service"};

// How long a token's holders count as fresh, from the start of their fetch.
constexpr std::int64_t kHoldersPeriodSeconds = 300;
// The longest interval the timer takes.
constexpr std::int64_t kMaxWaitMs = std::numeric_limits<int>::max();

bool isPrivileged(const CommunityDto& community) {
  return community.isControlNode || community.memberRole == MemberRole::Owner ||
         community.memberRole == MemberRole::Admin || community.memberRole == MemberRole::TokenMaster;
}

Json communityMembers(const std::string& communityId, std::int64_t chainId) {
  return backend_calls::CommunitiesBackend::getCommunityMembersForWalletAddresses(communityId, chainId).result;
}

// Two backend calls whatever the number of members.
std::vector<CommunityCollectibleOwner> assetOwners(const FetchAssetOwnersArg& arg) {
  const Json members = communityMembers(arg.communityId, arg.chainId);
  const Json balances = callPrivateRPC("wallet_getBalancesByChain",
                                       Json::array({Json::array({arg.chainId}), memberWalletAddresses(members),
                                                    Json::array({arg.contractAddress})}))
                            .result;
  return assetHolders(members, balances);
}

std::vector<CommunityCollectibleOwner> collectibleOwners(const FetchCollectibleOwnersArg& arg) {
  const Json owners =
      callPrivateRPC("wallet_getCollectibleOwnersByContractAddress", Json::array({arg.chainId, arg.contractAddress}))
          .result;
  return collectibleHolders(owners, communityMembers(arg.communityId, arg.chainId));
}

// Runs `fetch` and delivers its list, or its failure's message, with the token asked
// about and the fetch's number.
template <class Arg, class Fetch>
void deliverOwners(std::string_view argText, Fetch fetch) {
  const auto arg = decodeTaskArg<Arg>(argText);
  Json delivered{{"chainId", arg.chainId}, {"contractAddress", arg.contractAddress}, {"communityId", arg.communityId}};
  try {
    delivered["result"] = collectibleOwnerToJson(fetch(arg));
    delivered["error"] = "";
  } catch (const std::logic_error&) {
    throw;
  } catch (const std::exception& error) {
    delivered["result"] = "";
    delivered["error"] = error.what();
  }
  delivered["requestId"] = arg.requestId;
  deliverTaskResult(arg, delivered);
}

// The fetch task of the token's kind, numbered.
template <class Arg>
Arg ownersTaskArg(Arg arg, const CommunityTokenDto& token, std::int64_t requestId) {
  arg.chainId = token.chainId;
  arg.contractAddress = token.address;
  arg.communityId = token.communityId;
  arg.requestId = requestId;
  return arg;
}

void fetchAssetOwnersTask(std::string_view argText) { deliverOwners<FetchAssetOwnersArg>(argText, assetOwners); }

void fetchCollectibleOwnersTask(std::string_view argText) {
  deliverOwners<FetchCollectibleOwnersArg>(argText, collectibleOwners);
}

}  // namespace

std::size_t Service::TokenKeyHash::operator()(const TokenKey& key) const {
  return std::hash<std::string>{}(key.contractAddress) ^ (std::hash<std::int64_t>{}(key.chainId) << 1);
}

bool Service::startTokenHoldersManagement(std::int64_t chainId, const std::string& contractAddress) {
  const CommunityTokenDto token = getCommunityTokenBy(chainId, contractAddress);
  const auto community = m_communityService ? m_communityService->getCommunityById(token.communityId) : nullptr;
  if (!community || !isPrivileged(*community)) {
    kLog.warn("can't get token holders - not privileged user");
    return false;
  }
  m_tokenHoldersToken = token;
  m_tokenHoldersManagementStarted = true;
  restartTokenHoldersTimer(chainId, contractAddress);
  return true;
}

void Service::stopTokenHoldersManagement() {
  m_tokenHoldersManagementStarted = false;
  m_tokenHoldersTimer.stop();
}

std::vector<CommunityCollectibleOwner> Service::getCommunityTokenOwners(std::int64_t chainId,
                                                                         const std::string& contractAddress) const {
  const auto cached = m_tokenOwnersCache.find(TokenKey{chainId, contractAddress});
  return cached == m_tokenOwnersCache.end() ? std::vector<CommunityCollectibleOwner>{} : cached->second;
}

void Service::refreshTokenHolders(const CommunityTokenDto& token) {
  m_tokenHoldersLastUpdated.erase(TokenKey{token.chainId, token.address});
  if (m_tokenHoldersManagementStarted && m_tokenHoldersToken.chainId == token.chainId &&
      m_tokenHoldersToken.address == token.address)
    restartTokenHoldersTimer(token.chainId, token.address);
}

void Service::restartTokenHoldersTimer(std::int64_t chainId, const std::string& contractAddress) {
  if (!m_tokenHoldersManagementStarted) return;
  m_tokenHoldersTimer.stop();
  std::int64_t wait = 0;
  if (const auto last = m_tokenHoldersLastUpdated.find(TokenKey{chainId, contractAddress});
      last != m_tokenHoldersLastUpdated.end()) {
    const std::int64_t now = m_clock ? m_clock() : QDateTime::currentSecsSinceEpoch();
    // A clock set back since the last fetch makes the wait longer than one period.
    wait = std::max<std::int64_t>(kHoldersPeriodSeconds - (now - last->second), 0);
  }
  // Only a clock set back by weeks gives a wait beyond what the timer can hold.
  m_tokenHoldersTimer.setInterval(int(std::min<std::int64_t>(wait, kMaxWaitMs / 1000) * 1000));
  m_tokenHoldersTimer.start();
}

void Service::onTokenHoldersTimeout() {
  BRIDGE_SLOT {
    try {
      const CommunityTokenDto token = m_tokenHoldersToken;
      m_tokenHoldersLastUpdated[TokenKey{token.chainId, token.address}] =
          m_clock ? m_clock() : QDateTime::currentSecsSinceEpoch();
      if (token.deployState != 2) return;
      if (token.tokenType != TokenType::ERC721 && token.tokenType != TokenType::ERC20) {
        kLog.debug("Unable to fetch token hodlers for token type ",
                   {{"token", records::wallet::logValueText(token.tokenType)}});
        return;
      }
      if (!m_threadpool) throw VeltrixError("no task pool");
      // A refresh while a fetch of the token runs starts another: only the answer of the
      // one started last counts (answersTokenHoldersFetch).
      const std::int64_t requestId = ++m_lastTokenHoldersRequest;
      if (token.tokenType == TokenType::ERC721)
        m_threadpool->start(ownersTaskArg(
            taskArgFor<FetchCollectibleOwnersArg>(this, fetchCollectibleOwnersTask, "onCommunityTokenOwnersFetched"),
            token, requestId));
      else
        m_threadpool->start(ownersTaskArg(
            taskArgFor<FetchAssetOwnersArg>(this, fetchAssetOwnersTask, "onCommunityTokenOwnersFetched"), token,
            requestId));
      m_tokenHoldersRequestAsked[TokenKey{token.chainId, token.address}] = requestId;
    } catch (const std::logic_error&) {
      throw;
    } catch (const std::exception& error) {
      kLog.error("onTokenHoldersTimeout raised", {{"msg", std::string(error.what())}});
    }
  };
}

bool Service::answersTokenHoldersFetch(std::int64_t chainId, const std::string& contractAddress,
                                       std::int64_t requestId) const {
  const auto asked = m_tokenHoldersRequestAsked.find(TokenKey{chainId, contractAddress});
  return asked == m_tokenHoldersRequestAsked.end() || asked->second == requestId;
}

// Whatever the reply, the timer is armed again (while management is on), so that a
// failed fetch is tried again after the rest of the period. A reply of a fetch that a
// later one of the same token has overtaken changes nothing: the later one's reply,
// come or still to come, holds the newer list and arms the timer.
void Service::onCommunityTokenOwnersFetched(const QString& response) {
  BRIDGE_SLOT {
    CommunityTokenOwnersArgs args;
    try {
      const Json reply = records::treeFromText(response.toStdString());
      if (const Json* chainId = records::tree::memberOf(reply, "chainId"); chainId && chainId->is_number_integer())
        args.chainId = chainId->get<std::int64_t>();
      args.contractAddress = records::tree::textOf(reply, "contractAddress");
      args.communityId = records::tree::textOf(reply, "communityId");
      const Json* requestId = records::tree::memberOf(reply, "requestId");
      if (!answersTokenHoldersFetch(args.chainId, args.contractAddress,
                                    requestId && requestId->is_number_integer() ? requestId->get<std::int64_t>() : 0)) {
        kLog.debug("holders of an earlier fetch dropped",
                   {{"chainId", args.chainId}, {"contractAddress", args.contractAddress}});
        return;
      }
      if (const std::string error = records::tree::textOf(reply, "error"); !error.empty()) throw VeltrixError(error);
      const Json* result = records::tree::memberOf(reply, "result");
      args.owners = toCommunityCollectibleOwners(result ? *result : Json());
      m_tokenOwnersCache[TokenKey{args.chainId, args.contractAddress}] = args.owners;
      m_events->emitEvent(kTokenOwnersFetchedEvent, args);
    } catch (const std::logic_error&) {
      throw;
    } catch (const std::exception& error) {
      kLog.error("Can't fetch community token owners", {{"chainId", args.chainId},
                                                         {"contractAddress", args.contractAddress},
                                                         {"errorMsg", std::string(error.what())}});
      CommunityTokenOwnersArgs failed;
      failed.communityId = args.communityId;
      failed.contractAddress = args.contractAddress;
      failed.chainId = args.chainId;
      failed.error = error.what();
      m_events->emitEvent(kTokenOwnersLoadingFailedEvent, failed);
    }
    restartTokenHoldersTimer(args.chainId, args.contractAddress);
  };
}

}  // namespace community_tokens
