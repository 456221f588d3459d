/*
 * Unpacks the text a background token details read leaves behind, turning a reported error into an
 * exception. The checks run in a fixed order: object, community id, error, then the required
 * members.
 */
#include "records/community_tokens/tokens_details_result.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/community_tokens/community_token_dto.h"
#include "records/messages/tree_values.h"
#include "records/signals/signal_reading.h"

namespace community_tokens {
namespace {

// A node that is no object counts as lacking the key, so a null "communityTokensResponse" is
// reported as a missing "result".
const nlohmann::ordered_json& required(const nlohmann::ordered_json& node, const char* key) {
  const nlohmann::ordered_json* member = node.is_object() ? records::tree::memberOf(node, key) : nullptr;
  if (!member) signal_records::failKeyNotFound(key);
  return *member;
}

}  // namespace

CommunityTokensDetailsArgs readTokensDetailsResult(std::string_view text, std::string& communityId) {
  const nlohmann::ordered_json result = records::treeFromText(text);
  if (!result.is_object()) throw ValueError("the result is not a JSON object");
  // Must come before the error check, or the caller's id would still be unset when that check
  // throws.
  communityId = records::tree::textOf(result, "communityId");
  if (std::string error = records::tree::textOf(result, "error"); !error.empty()) throw VeltrixError(error);
  CommunityTokensDetailsArgs args;
  args.communityId = communityId;
  args.communityTokens = toCommunityTokenDtoList(required(required(result, "communityTokensResponse"), "result"));
  args.communityTokenJsonItems = required(result, "communityTokenJsonItems");
  return args;
}

}  // namespace community_tokens
