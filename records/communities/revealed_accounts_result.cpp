#include "records/communities/revealed_accounts_result.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/rpc/rpc_error.h"
#include "records/communities/membership_request_dto.h"
#include "records/messages/tree_values.h"
#include "records/signals/signal_reading.h"

namespace records::communities {

namespace {

using Json = nlohmann::ordered_json;

const Json& requiredMember(const Json& object, std::string_view key) {
  const Json* member = object.is_object() ? records::tree::memberOf(object, key) : nullptr;
  if (!member) signal_records::failKeyNotFound(key);
  return *member;
}

}  // namespace

const Json& revealedAccountsReplyResult(const Json& taskResult) {
  if (const std::string error = records::tree::textOf(taskResult, "error"); !error.empty()) throw VeltrixError(error);
  const Json& reply = requiredMember(taskResult, "response");
  if (const Json* error = reply.is_object() ? records::tree::memberOf(reply, "error") : nullptr;
      error && !error->is_null()) {
    const auto rpcError = records::rpc::readRpcError(records::dumpText(*error));
    throw VeltrixError(rpcError ? rpcError->message : std::string());
  }
  return requiredMember(reply, "result");
}

CommunityMembersRevealedAccountsArgs readRevealedAccountsResult(std::string_view text) {
  const Json result = records::treeFromText(text);
  const Json& accounts = revealedAccountsReplyResult(result);
  if (!accounts.is_object()) throw ValueError("the members' revealed accounts are not an object");
  for (const auto& [member, list] : accounts.items())
    if (!list.is_array()) throw ValueError("the revealed accounts of " + member + " are not a list");
  CommunityMembersRevealedAccountsArgs args;
  const Json& communityId = requiredMember(result, "communityId");
  args.communityId = communityId.is_string() ? communityId.get<std::string>() : std::string();
  args.membersRevealedAccounts = toRevealedAccountsByMember(accounts);
  return args;
}

}  // namespace records::communities
