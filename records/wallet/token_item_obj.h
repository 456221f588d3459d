// Token data that services write out: the token item handed out with a transaction
// message, and the token criteria of a community permission. "type" is the token
// kind's number in both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/json/field_table.h"
#include "records/wallet/chain_address_table.h"
#include "records/wallet/token_dto.h"
#include "records/wallet/token_type.h"

namespace records::wallet {

// Held by reference; an absent item is written as null.
struct TokenItemObj {
  std::string key;
  std::string groupKey;
  std::string crossChainId;
  std::string address;
  std::string name;
  std::string symbol;
  std::int64_t decimals = 0;
  std::int64_t chainId = 0;
  std::string logoUri;
  bool customToken = false;
  CommunityDataDto communityData;
  bool soulbound = false;
  // 0 is a community's owner token; a token built without a level holds none of the
  // community levels (2, as a backend record without one gets).
  std::int64_t privilegesLevel = 2;
  TokenType type = TokenType::Native;
};

constexpr auto recordFields(Of<TokenItemObj>) {
  using R = TokenItemObj;
  return table<R>("TokenItemObj:ObjectType", field("key", &R::key), field("groupKey", &R::groupKey),
                  field("crossChainId", &R::crossChainId), field("address", &R::address),
                  field("name", &R::name), field("symbol", &R::symbol), field("decimals", &R::decimals),
                  field("chainId", &R::chainId), field("logoUri", &R::logoUri),
                  field("customToken", &R::customToken), field("communityData", &R::communityData),
                  field("soulbound", &R::soulbound), field("privilegesLevel", &R::privilegesLevel),
                  field("type", &R::type, AsNumber{}));
}

struct TokenCriteriaDto {
  // Chain id to the token's contract address on that chain, in the backend's order.
  ChainAddressTable contractAddresses;
  TokenType type = TokenType::Native;
  std::string symbol;
  std::string name;
  std::string amount;
  std::int64_t decimals = 0;
  std::vector<std::string> tokenIds;
  std::string ensPattern;
  std::string amountInWei;
};

constexpr auto recordFields(Of<TokenCriteriaDto>) {
  using R = TokenCriteriaDto;
  return table<R>("TokenCriteriaDto", field("contract_addresses", &R::contractAddresses),
                  field("type", &R::type, AsNumber{}), field("symbol", &R::symbol), field("name", &R::name),
                  field("amount", &R::amount), field("decimals", &R::decimals),
                  field("tokenIds", &R::tokenIds), field("ens_pattern", &R::ensPattern),
                  field("amountInWei", &R::amountInWei));
}

}  // namespace records::wallet
