#include "records/community_tokens/community_token_dto.h"

#include <nlohmann/json.hpp>

#include "records/messages/tree_values.h"

namespace community_tokens {
namespace {

using Json = nlohmann::ordered_json;

std::string textOf(const Json& node, const char* key) {
  const Json* value = records::tree::memberOf(node, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

bool flagOf(const Json& node, const char* key) {
  const Json* value = records::tree::memberOf(node, key);
  return value && value->is_boolean() && value->get<bool>();
}

// A JSON integer; anything else (a float included) is 0.
std::int64_t integerOf(const Json& node, const char* key) {
  const Json* value = records::tree::memberOf(node, key);
  if (!value || !value->is_number_integer()) return 0;
  return value->is_number_unsigned() && value->get<std::uint64_t>() > std::uint64_t(INT64_MAX)
             ? -1
             : value->get<std::int64_t>();
}

}  // namespace

CommunityTokenDto toCommunityTokenDto(const Json& value) {
  CommunityTokenDto token;
  if (!value.is_object()) return token;
  const std::int64_t tokenType = integerOf(value, "tokenType");
  // A kind the wallet does not know is taken for a collectible.
  token.tokenType = TokenType(tokenType >= 0 && tokenType <= 5 ? tokenType : 2);
  token.communityId = textOf(value, "communityId");
  token.address = textOf(value, "address");
  token.name = textOf(value, "name");
  token.symbol = textOf(value, "symbol");
  token.description = textOf(value, "description");
  // Wider than 256 bits fails rather than wrapping to a smaller supply.
  token.supply = parseUInt256Exact(textOf(value, "supply"));
  token.infiniteSupply = flagOf(value, "infiniteSupply");
  token.transferable = flagOf(value, "transferable");
  token.remoteSelfDestruct = flagOf(value, "remoteSelfDestruct");
  token.chainId = integerOf(value, "chainId");
  const std::int64_t deployState = integerOf(value, "deployState");
  token.deployState = std::uint8_t(deployState >= 0 && deployState <= 2 ? deployState : 0);
  token.image = textOf(value, "image");
  token.decimals = integerOf(value, "decimals");
  token.deployer = textOf(value, "deployer");
  const std::int64_t privileges = integerOf(value, "privilegesLevel");
  token.privilegesLevel = std::uint8_t(privileges >= 0 && privileges <= 2 ? privileges : 2);
  return token;
}

std::vector<CommunityTokenDto> toCommunityTokenDtoList(const Json& node) {
  std::vector<CommunityTokenDto> tokens;
  if (!node.is_array()) return tokens;
  tokens.reserve(node.size());
  for (const Json& element : node) tokens.push_back(toCommunityTokenDto(element));
  return tokens;
}

}  // namespace community_tokens
