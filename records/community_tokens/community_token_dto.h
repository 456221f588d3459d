// The community token record as the backend sends it. The community tokens service
// extends it with the fields it shows; the signal records carry it whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/uint256.h"
#include "records/community_tokens/community_token_types.h"
#include "records/signals/signal_reading.h"

namespace community_tokens {

// Read by toCommunityTokenDto below. Inside the signal records (the codec at the end)
// every key is optional and a value that is not an object (null included) reads as an
// object without keys: reading it never fails, and no key is read there yet.
struct CommunityTokenDto {
  TokenType tokenType = TokenType::Native;
  std::string communityId;
  std::string address;  // the contract address
  std::string name;
  std::string symbol;
  std::string description;
  UInt256 supply;
  bool infiniteSupply = false;
  bool transferable = false;
  bool remoteSelfDestruct = false;
  std::int64_t chainId = 0;
  std::uint8_t deployState = 0;
  std::string image;
  std::int64_t decimals = 0;
  std::string deployer;  // the deploying account's address
  std::uint8_t privilegesLevel = 0;  // 0 is the owner token
};

constexpr auto recordFields(records::Of<CommunityTokenDto>) {
  return records::table<CommunityTokenDto>("CommunityTokenDto");
}

// One record read from the backend's JSON: a missing key or a value of another kind
// gives the field's default, a kind, deploy state or rank out of range its fallback
// (a collectible, failed, an ordinary token); only a supply text that is not a
// decimal number of at most 256 bits fails (ValueError). A value that is no object
// gives the empty record.
CommunityTokenDto toCommunityTokenDto(const nlohmann::ordered_json& value);
// The records of a JSON array, in order; another value gives none.
std::vector<CommunityTokenDto> toCommunityTokenDtoList(const nlohmann::ordered_json& node);

}  // namespace community_tokens

template <>
struct records::Codec<community_tokens::CommunityTokenDto>
    : signal_records::LenientRecordCodec<community_tokens::CommunityTokenDto> {};
