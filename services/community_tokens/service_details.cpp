// The details of a community's tokens, read in the background: each token's remaining
// supply, whether a burn is pending, the holders a pending remote destruction targets
// and the amount remote destruction took. The community sections show them.
#include <QString>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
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
#include "records/community_tokens/community_token_event_args.h"
#include "records/community_tokens/community_token_events.h"
#include "records/community_tokens/community_token_task_args.h"
#include "records/community_tokens/tokens_details_result.h"
#include "records/messages/tree_values.h"
#include "records/signals/signal_reading.h"
#include "services/backend_calls/community_token_calls.h"
#include "services/community_tokens/service.h"

namespace community_tokens {
namespace {

using Json = nlohmann::ordered_json;

const vlog::Logger kLog{"community-tokens-service"};
// The details task's own line about a token's remote state carries no topic.
const vlog::Logger kUntopicedLog{""};

std::string lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// The backend's result as text; another kind of value gives the empty text.
std::string textResult(const records::rpc::RpcResponse& reply) {
  return reply.result.is_string() ? reply.result.get<std::string>() : std::string();
}

// The pending transactions of a type, in reply order.
std::vector<Json> pendingTransactionsOfType(std::string_view type) {
  const Json result = callPrivateRPC("wallet_getPendingTransactions", Json::array()).result;
  std::vector<Json> pending;
  if (!result.is_array()) return pending;
  for (const Json& transaction : result)
    if (transaction.is_object() && records::tree::textOf(transaction, "type") == type) pending.push_back(transaction);
  return pending;
}

std::int64_t integerOf(const Json& node, const char* key) {
  const Json* value = records::tree::memberOf(node, key);
  return value && value->is_number_integer() ? value->get<std::int64_t>() : 0;
}

struct RemoteDestruction {
  std::int64_t chainId = 0;
  std::string contractAddress;
  Json addresses;
};

// The target of a pending remote destruction from its "additionalData" text. Text that
// is no JSON, or an object without "chainId", "contractAddress" or a list of
// "addresses", raises: the remote state of the token being read is then unknown.
RemoteDestruction readRemoteDestruction(const Json& transaction) {
  const Json data = records::treeFromText(records::tree::textOf(transaction, "additionalData"));
  const auto member = [&data](const char* key) -> const Json& {
    const Json* value = data.is_object() ? records::tree::memberOf(data, key) : nullptr;
    if (!value) signal_records::failKeyNotFound(key);
    return *value;
  };
  const Json& chainId = member("chainId");
  const Json& contractAddress = member("contractAddress");
  const Json& addresses = member("addresses");
  if (!addresses.is_array()) throw ValueError("addresses should be a list");
  RemoteDestruction destruction;
  destruction.chainId = chainId.is_number_integer() ? chainId.get<std::int64_t>() : 0;
  destruction.contractAddress = contractAddress.is_string() ? contractAddress.get<std::string>() : std::string();
  destruction.addresses = addresses;
  return destruction;
}

// The state of one token; a token that is not deployed costs no backend call.
Json tokenStateItem(const CommunityTokenDto& token, const std::vector<CommunityTokenDto>& tokens) {
  std::string remainingSupply = token.supply.toDecimal();
  std::int64_t burnState = 2;
  Json remoteDestructedAddresses = Json::array();
  std::string destructedAmount = "0";
  if (token.deployState == 2) {
    try {
      remainingSupply =
          token.infiniteSupply ? "0" : textResult(backend_calls::remainingSupply(token.chainId, token.address));
      for (const Json& burn : pendingTransactionsOfType("BurnCommunityToken"))
        if (integerOf(burn, "network_id") == token.chainId &&
            lowered(records::tree::textOf(burn, "to")) == lowered(token.address))
          burnState = 1;
      for (const Json& destruct : pendingTransactionsOfType("RemoteDestructCollectible")) {
        const RemoteDestruction data = readRemoteDestruction(destruct);
        if (data.chainId != token.chainId || data.contractAddress != token.address) continue;
        for (const Json& target : data.addresses)
          remoteDestructedAddresses.push_back(target.is_string() ? target.get<std::string>() : std::string());
        break;
      }
      for (const CommunityTokenDto& same : tokens) {
        if (same.chainId != token.chainId || same.address != token.address) continue;
        if (same.tokenType == TokenType::ERC721)
          destructedAmount = textResult(backend_calls::remoteDestructedAmount(token.chainId, token.address));
        break;
      }
    } catch (const std::logic_error&) {
      throw;
    } catch (const std::exception& error) {
      kUntopicedLog.error("Remote token state retrieval error", {{"message", std::string(error.what())}});
      remoteDestructedAddresses = Json::array();
      destructedAmount = "0";
    }
  }
  return Json{{"address", token.address},
              {"remainingSupply", remainingSupply},
              {"burnState", burnState},
              {"remoteDestructedAddresses", remoteDestructedAddresses},
              {"destructedAmount", destructedAmount},
              {"error", ""}};
}

void getCommunityTokensDetailsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<GetCommunityTokensDetailsArg>(argText);
  Json delivered;
  try {
    records::rpc::RpcResponse reply;
    try {
      reply = callPrivateRPC("zephelext_getCommunityTokens", Json::array({arg.communityId}));
    } catch (const RpcException& error) {
      throw VeltrixError(std::string("Error getCommunityTokens") + error.what());
    }
    const std::vector<CommunityTokenDto> tokens = toCommunityTokenDtoList(reply.result);
    Json items = Json::array();
    for (const CommunityTokenDto& token : tokens) items.push_back(tokenStateItem(token, tokens));
    delivered = Json{{"communityTokensResponse", Json{{"result", reply.result}}},
                     {"communityTokenJsonItems", std::move(items)},
                     {"communityId", arg.communityId},
                     {"error", ""}};
  } catch (const std::logic_error&) {
    throw;
  } catch (const std::exception& error) {
    delivered = Json{{"communityId", arg.communityId}, {"error", error.what()}};
  }
  deliverTaskResult(arg, delivered);
}

}  // namespace

bool Service::getCommunityTokensDetailsAsync(const std::string& communityId) {
  if (!m_threadpool) return false;
  auto arg = taskArgFor<GetCommunityTokensDetailsArg>(this, getCommunityTokensDetailsTask, "onCommunityTokensDetailsLoaded");
  arg.communityId = communityId;
  m_threadpool->start(arg);
  return true;
}

// A failure is told too, so that a section waiting for its tokens stops waiting.
void Service::onCommunityTokensDetailsLoaded(const QString& response) {
  BRIDGE_SLOT {
    std::string communityId;
    try {
      const CommunityTokensDetailsArgs args = readTokensDetailsResult(response.toStdString(), communityId);
      if (m_events) m_events->emitEvent(kTokenDetailsLoadedEvent, args);
    } catch (const std::logic_error&) {
      throw;
    } catch (const std::exception& error) {
      kLog.error("Error getting community tokens details", {{"message", std::string(error.what())}});
      CommunityTokensDetailsFailedArgs failed;
      failed.communityId = communityId;
      failed.error = error.what();
      if (m_events) m_events->emitEvent(kTokenDetailsLoadingFailedEvent, failed);
    }
  };
}

}  // namespace community_tokens
