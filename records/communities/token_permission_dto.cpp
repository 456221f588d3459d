#include "records/communities/token_permission_dto.h"

#include <charconv>

#include <QString>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/messages/tree_values.h"

namespace records::communities {

namespace {

using Json = nlohmann::ordered_json;
using records::tree::integerOf;
using records::tree::memberOf;
using records::tree::textOf;

// An integer member inside [low, high], else 0.
std::int64_t rangedOf(const Json& node, const char* key, std::int64_t low, std::int64_t high) {
  const std::int64_t value = integerOf(node, key);
  return value >= low && value <= high ? value : 0;
}

bool isIntegerNode(const Json* node) { return node && (node->is_number_integer()); }

std::string unicodeLower(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}

// A chain id table: member names are decimal chain ids, values addresses in lower case,
// in the order of the members.
records::wallet::ChainAddressTable chainIdTable(const Json& node) {
  records::wallet::ChainAddressTable table;
  const Json* member = memberOf(node, "contract_addresses");
  if (!member || !member->is_object()) return table;
  for (const auto& [name, value] : member->items()) {
    std::int64_t chainId = 0;
    const char* begin = name.data();
    const char* end = begin + name.size();
    const auto [at, error] = std::from_chars(begin, end, chainId);
    if (name.empty() || error != std::errc() || at != end) throw ValueError("invalid integer: " + name);
    table.insertOrAssign(chainId, value.is_string() ? unicodeLower(value.get<std::string>()) : std::string());
  }
  return table;
}

std::vector<std::string> textList(const Json& node, const char* key) {
  std::vector<std::string> list;
  const Json* member = memberOf(node, key);
  if (!member || !member->is_array()) return list;
  for (const auto& element : *member) list.push_back(element.is_string() ? element.get<std::string>() : std::string());
  return list;
}

}  // namespace

bool isContractIdText(const std::string& text) {
  const auto dash = text.find('-');
  if (dash == std::string::npos || dash == 0) return false;
  std::int64_t chainId = 0;
  const auto [at, error] = std::from_chars(text.data(), text.data() + dash, chainId);
  return error == std::errc() && at == text.data() + dash;
}

TokenCriteriaDto toTokenCriteriaDto(const Json& node) {
  TokenCriteriaDto criteria;
  if (!node.is_object()) return criteria;
  criteria.amount = textOf(node, "amount");
  criteria.amountInWei = textOf(node, "amountInWei");
  criteria.decimals = integerOf(node, "decimals");
  criteria.symbol = textOf(node, "symbol");
  criteria.name = textOf(node, "name");
  criteria.ensPattern = textOf(node, "ens_pattern");
  criteria.type = static_cast<TokenType>(rangedOf(node, "type", 0, 5));
  criteria.contractAddresses = chainIdTable(node);
  criteria.tokenIds = textList(node, "tokenIds");
  if (const Json* key = memberOf(node, "key")) {
    if (criteria.type == TokenType::ENS && key->is_string()) {
      criteria.ensPattern = key->get<std::string>();
    } else {
      const std::string text = key->is_string() ? key->get<std::string>() : std::string();
      if (!isContractIdText(text)) criteria.symbol = text;
    }
  }
  return criteria;
}

CommunityTokenPermissionDto toCommunityTokenPermissionDto(const Json& node) {
  CommunityTokenPermissionDto permission;
  if (!node.is_object()) return permission;
  permission.id = textOf(node, "id");
  permission.isPrivate = records::tree::flagOf(node, "is_private");
  permission.type = static_cast<TokenPermissionType>(rangedOf(node, "type", 0, 6));
  permission.state = static_cast<TokenPermissionState>(rangedOf(node, "state", 0, 3));
  // Criteria that are no list are no criteria.
  if (const Json* criteria = memberOf(node, "token_criteria"); criteria && criteria->is_array())
    for (const auto& element : *criteria) permission.tokenCriteria.push_back(toTokenCriteriaDto(element));
  permission.chatIds = textList(node, "chat_ids");
  if (const Json* key = memberOf(node, "key"); key && key->is_string()) permission.id = key->get<std::string>();
  return permission;
}

CommunityTokensMetadataDto toCommunityTokensMetadataDto(const Json& node) {
  CommunityTokensMetadataDto metadata;
  if (!node.is_object()) return metadata;
  metadata.description = textOf(node, "description");
  metadata.image = textOf(node, "image");
  metadata.symbol = textOf(node, "symbol");
  metadata.name = textOf(node, "name");
  if (const Json* type = memberOf(node, "tokenType"); isIntegerNode(type)) {
    const std::int64_t value = integerOf(node, "tokenType");
    const bool known = !type->is_number_unsigned() || type->get<std::uint64_t>() <= 5;
    metadata.tokenType = known && value >= 0 && value <= 5 ? static_cast<TokenType>(value) : TokenType::ERC721;
  }
  metadata.contractAddresses = chainIdTable(node);
  return metadata;
}

Json writeTokenCriteriaDto(const TokenCriteriaDto& criteria) { return records::toTree(criteria); }

}  // namespace records::communities
