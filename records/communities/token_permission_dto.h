// The token permissions of a community (what a member must hold to join or to see
// and post in channels) and the metadata of the tokens a community issued. Read
// from the backend's JSON trees by the lenient rules; only a chain id that is not
// a decimal integer fails the reading ("invalid integer: <name>").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/wallet/token_item_obj.h"
#include "records/wallet/token_type.h"

namespace records::communities {

using records::wallet::TokenCriteriaDto;
using records::wallet::TokenType;

// 0 to 6, passed on unchanged; 0 also for a missing or unusable kind.
using TokenPermissionType = std::uint8_t;
// 0 to 3, passed on unchanged; 0 also for a missing or unusable state.
using TokenPermissionState = std::uint8_t;

struct CommunityTokenPermissionDto {
  std::string id;
  TokenPermissionType type = 0;
  std::vector<TokenCriteriaDto> tokenCriteria;
  std::vector<std::string> chatIds;
  bool isPrivate = false;
  TokenPermissionState state = 0;
};

struct CommunityTokensMetadataDto {
  records::wallet::ChainAddressTable contractAddresses;
  std::string description;
  std::string image;
  std::string symbol;
  std::string name;
  TokenType tokenType = TokenType::Native;
};

TokenCriteriaDto toTokenCriteriaDto(const nlohmann::ordered_json& node);
CommunityTokenPermissionDto toCommunityTokenPermissionDto(const nlohmann::ordered_json& node);
CommunityTokensMetadataDto toCommunityTokensMetadataDto(const nlohmann::ordered_json& node);

// Whether a text is a contract id: a decimal chain id, "-", then an address.
bool isContractIdText(const std::string& text);

// The criterion as the backend takes it back: "contract_addresses", "type",
// "symbol", "name", "amount", "decimals", "tokenIds", "ens_pattern", "amountInWei".
nlohmann::ordered_json writeTokenCriteriaDto(const TokenCriteriaDto& criteria);

}  // namespace records::communities
