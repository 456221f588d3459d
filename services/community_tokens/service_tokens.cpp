// Every community's tokens, read in the background at login and whenever the
// communities report that their tokens changed.
#include <QString>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "records/messages/tree_values.h"
#include "services/community_tokens/service.h"

namespace community_tokens {
namespace {

using Json = nlohmann::ordered_json;

const vlog::Logger kLog{"community-tokens-service"};

void getAllCommunityTokensTask(std::string_view argText) {
  const auto arg = decodeTaskArg<GetAllCommunityTokensArg>(argText);
  Json delivered;
  try {
    const records::rpc::RpcResponse reply = callPrivateRPC("zephelext_getAllCommunityTokens", Json::array());
    delivered = Json{{"response", records::toTree(reply)}, {"error", ""}};
  } catch (const std::logic_error&) {
    throw;
  } catch (const std::exception& error) {
    delivered = Json{{"error", error.what()}};
  }
  deliverTaskResult(arg, delivered);
}

}  // namespace

void Service::getAllCommunityTokensAsync() {
  if (!m_threadpool) return;
  m_threadpool->start(taskArgFor<GetAllCommunityTokensArg>(this, getAllCommunityTokensTask, "onGotAllCommunityTokens"));
  ++m_tokenListReadsUnanswered;
}

void Service::keepStoredToken(const CommunityTokenDto& token) {
  m_communityTokens.push_back(token);
  noteChangedToken(token);
}

void Service::noteChangedToken(const CommunityTokenDto& token) {
  if (m_tokenListReadsUnanswered == 0) return;
  std::erase(m_removedDuringListReads, std::pair(token.chainId, token.address));
  for (CommunityTokenDto& changed : m_changedDuringListReads)
    if (changed.chainId == token.chainId && changed.address == token.address) {
      changed = token;
      return;
    }
  m_changedDuringListReads.push_back(token);
}

void Service::noteRemovedToken(std::int64_t chainId, const std::string& address) {
  if (m_tokenListReadsUnanswered == 0) return;
  std::erase_if(m_changedDuringListReads, [&](const CommunityTokenDto& changed) {
    return changed.chainId == chainId && changed.address == address;
  });
  m_removedDuringListReads.emplace_back(chainId, address);
}

// A failed read keeps the tokens known so far: an empty list would make every
// community look as if it had none. The reads run side by side with the user's
// deployments, removals and the chain's outcomes, and one asked before such a change may
// answer after it: the changes made meanwhile are made again on its list (a token just
// deployed stays, and its holders and airdrops are asked for by it; a removed one does
// not come back; a confirmed one stays confirmed), until every read asked before them
// has answered.
void Service::onGotAllCommunityTokens(const QString& response) {
  if (m_tokenListReadsUnanswered > 0) --m_tokenListReadsUnanswered;
  BRIDGE_SLOT {
    try {
      const Json result = records::treeFromText(response.toStdString());
      const Json* reply = result.is_object() ? records::tree::memberOf(result, "response") : nullptr;
      if (!reply) {
        const std::string error = records::tree::textOf(result, "error");
        throw VeltrixError(error.empty() ? std::string("key not found: response") : error);
      }
      const Json* tokens = records::tree::memberOf(*reply, "result");
      m_communityTokens = tokens ? toCommunityTokenDtoList(*tokens) : std::vector<CommunityTokenDto>{};
      for (const auto& removed : m_removedDuringListReads)
        std::erase_if(m_communityTokens, [&removed](const CommunityTokenDto& token) {
          return token.chainId == removed.first && token.address == removed.second;
        });
      for (const CommunityTokenDto& changed : m_changedDuringListReads) {
        if (CommunityTokenDto* listed = storedToken(changed.chainId, changed.address))
          *listed = changed;
        else
          m_communityTokens.push_back(changed);
      }
    } catch (const std::logic_error&) {
      throw;
    } catch (const std::exception& error) {
      kLog.error("Error getting all community tokens async", {{"message", std::string(error.what())}});
    }
    if (m_tokenListReadsUnanswered == 0) {
      m_changedDuringListReads.clear();
      m_removedDuringListReads.clear();
    }
  };
}

}  // namespace community_tokens
