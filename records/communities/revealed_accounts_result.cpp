#include "records/communities/revealed_accounts_result.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/communities/membership_request_dto.h"
#include "records/messages/tree_values.h"

namespace records::communities {

CommunityMembersRevealedAccountsArgs readRevealedAccountsResult(std::string_view text) {
  const nlohmann::ordered_json result = records::treeFromText(text);
  if (!result.is_object()) throw ValueError("the result is not a JSON object");
  if (std::string error = records::tree::textOf(result, "error"); !error.empty()) throw VeltrixError(error);
  CommunityMembersRevealedAccountsArgs args;
  args.communityId = records::tree::textOf(result, "communityId");
  if (const auto* accounts = records::tree::memberOf(result, "response"))
    args.membersRevealedAccounts = toRevealedAccountsByMember(*accounts);
  return args;
}

}  // namespace records::communities
